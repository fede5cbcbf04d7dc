#pragma once
// Failures of the platform layer: no display, no window, no per-user folder.
#include <stdexcept>

namespace eng {

// The platform could not give what the game needs; the message says what to do.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// There is no display to open a window on (e.g. a server or CI without X).
class NoDisplayError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

}  // namespace eng
