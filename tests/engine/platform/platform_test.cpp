/*
 * Checks where the game keeps a user's files: under XDG_DATA_HOME, in a folder made on demand,
 * unless an override is set. The tests point that variable at a temporary folder.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../render/temp_dir.h"

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        // Copied into a string because the setenv below may invalidate the pointer. The optional
        // tells an unset variable from an empty one.
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};
}  // namespace

TEST(PlatformUserDataDir, IsTheSystemsPerUserFolderForTheGame) {
    dwtest::TempDir home;
    ScopedEnv xdg("XDG_DATA_HOME", home.Path().string());
    // Clears the override first, since one that was set would win over the variable.
    eng::Platform::SetUserDataDir({});
    const auto dir = eng::Platform::UserDataDir();
    EXPECT_EQ(dir, home.Path() / "Duelwise" / "Duelwise");
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "made when missing";
}

TEST(PlatformUserDataDir, TheOverrideWinsUntilCleared) {
    dwtest::TempDir home;
    ScopedEnv xdg("XDG_DATA_HOME", home.Path().string());
    eng::Platform::SetUserDataDir("/srv/duelwise-saves");
    EXPECT_EQ(eng::Platform::UserDataDir(), std::filesystem::path("/srv/duelwise-saves"));
    eng::Platform::SetUserDataDir({});
    EXPECT_EQ(eng::Platform::UserDataDir(), home.Path() / "Duelwise" / "Duelwise");
}
