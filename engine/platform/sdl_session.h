#pragma once
// Keeps SDL subsystems started for as long as the session lives.
#include <cstdint>

namespace eng {

// Starts the SDL subsystems in `flags` (SDL_INIT_…) and stops them when
// destroyed; SDL counts nested starts, so sessions may overlap. Throws
// PlatformError with SDL's reason when a subsystem cannot start.
class SdlSession {
public:
    explicit SdlSession(std::uint32_t flags);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    std::uint32_t _flags;
};

}  // namespace eng
