#pragma once
// Facts about the device the game runs on that the game itself asks for.
#include <filesystem>

namespace eng {

// The device's per-user places; more (screen density, safe area) join as the game needs them.
class Platform {
public:
    // Where the game keeps the player's saves: the folder set by SetUserDataDir
    // if any, else the system's per-user data folder for "Duelwise" (made if
    // missing; on Linux ~/.local/share/Duelwise/Duelwise). Throws PlatformError
    // naming the fix (--data-dir) when the system has no such folder.
    static std::filesystem::path UserDataDir();
    // Overrides UserDataDir (the --data-dir option); an empty path restores the system's.
    static void SetUserDataDir(std::filesystem::path dir);
};

}  // namespace eng
