/*
 * Asks SDL for the platform's name and, once its video system is initialised, for the diagonal
 * density of display 0.
 */
#include "engine/device_rating/display_facts.h"

#include <SDL2/SDL.h>

namespace eng::device {

DisplayFacts CurrentDisplayFacts() {
    DisplayFacts facts;
    facts.platform = SDL_GetPlatform();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        float diagonal = 0;
        if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) facts.dpi = diagonal;
    }
    return facts;
}

}  // namespace eng::device
