#include "engine/platform/platform.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/platform/platform_error.h"

namespace eng {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path Platform::UserDataDir() {
    if (!Override().empty()) return Override();
    char* raw = SDL_GetPrefPath("Duelwise", "Duelwise");
    if (raw == nullptr) {
        throw PlatformError(std::string("Cannot find a per-user data folder (") + SDL_GetError() +
                            "): pass --data-dir DIR to choose one");
    }
    std::filesystem::path dir(raw);
    SDL_free(raw);
    // SDL ends the path with a separator; without it the path compares and prints cleanly.
    return dir.has_filename() ? dir : dir.parent_path();
}

void Platform::SetUserDataDir(std::filesystem::path dir) { Override() = std::move(dir); }

}  // namespace eng
