/*
 * Ties SDL's start and stop calls to an object's life, keeping the flags so both calls name the
 * same subsystems.
 */
#include "engine/platform/sdl_session.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/platform/platform_error.h"

namespace eng {

SdlSession::SdlSession(std::uint32_t flags) : _flags(flags) {
    if (SDL_InitSubSystem(flags) != 0) throw PlatformError(std::string("Cannot start SDL: ") + SDL_GetError());
}

SdlSession::~SdlSession() { SDL_QuitSubSystem(_flags); }

}  // namespace eng
