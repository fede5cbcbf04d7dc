/*
 * Checks launch options against real files and folders in a temporary directory. Each test fills
 * an Options value and passes it on with a built-in content folder; the result is either the
 * accepted paths, or no value and an error text that starts with the option's name and the path.
 */
#include "app/launch_paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../engine/render/temp_dir.h"

using duelwise::CheckLaunchPaths;
using duelwise::Options;

namespace {
// The content folder's path is built from the temporary directory, so that member has to stay
// declared first.
struct Fixture {
    dwtest::TempDir dir;
    std::filesystem::path builtIn = dir / "content";
    Fixture() {
        std::filesystem::create_directories(builtIn);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a test uses it.
        std::ofstream(dir / "a-file") << "x";
    }
};
}  // namespace

TEST(LaunchPaths, DefaultsToTheBuiltInContentAndTheSystemDataFolder) {
    Fixture f;
    std::string error;
    const auto paths = CheckLaunchPaths(Options{}, f.builtIn, error);
    ASSERT_TRUE(paths) << error;
    EXPECT_EQ(paths->contentDir, f.builtIn);
    // With no option given the folder stays empty here; it is not filled in with a real path.
    EXPECT_TRUE(paths->dataDir.empty());
    EXPECT_TRUE(paths->screenshot.empty());
}

TEST(LaunchPaths, MakesAMissingDataFolder) {
    Fixture f;
    Options options;
    // Two levels are missing, so making only the last folder would not be enough.
    options.dataDir = (f.dir / "saves" / "nested").string();
    std::string error;
    const auto paths = CheckLaunchPaths(options, f.builtIn, error);
    ASSERT_TRUE(paths) << error;
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir));
    EXPECT_EQ(paths->dataDir, options.dataDir);
}

TEST(LaunchPaths, AcceptsAScreenshotInAnExistingFolderOrTheWorkingOne) {
    Fixture f;
    // The bare name has no parent folder, and that empty parent must be taken as the working
    // folder and not as a missing one.
    for (const std::string& shot : {(f.dir / "x.png").string(), std::string("x.png")}) {
        Options options;
        options.screenshot = shot;
        std::string error;
        const auto paths = CheckLaunchPaths(options, f.builtIn, error);
        ASSERT_TRUE(paths) << error;
        EXPECT_EQ(paths->screenshot, shot);
    }
}

TEST(LaunchPaths, BadPathsAreRejectedNamingTheOptionAndThePath) {
    Fixture f;
    const std::string file = (f.dir / "a-file").string();
    struct Case {
        const char* what;
        Options options;
        std::string error;
    };
    // Changes one field of otherwise default options, so each case can trip only the check it is
    // about.
    auto with = [](auto change) {
        Options o;
        change(o);
        return o;
    };
    // The second case fails for any user, whatever the permissions, because a folder cannot be
    // made below a regular file.
    const Case cases[] = {
        {"data folder is a file", with([&](Options& o) { o.dataDir = file; }),
         "option --data-dir: '" + file + "' is a file, not a folder"},
        {"data folder under a file", with([&](Options& o) { o.dataDir = file + "/saves"; }),
         "option --data-dir: cannot make the folder '" + file + "/saves'"},
        {"content folder missing", with([&](Options& o) { o.contentDir = (f.dir / "nope").string(); }),
         "option --content: there is no folder '" + (f.dir / "nope").string() + "'"},
        {"content is a file", with([&](Options& o) { o.contentDir = file; }),
         "option --content: there is no folder '" + file + "'"},
        {"screenshot folder missing", with([&](Options& o) { o.screenshot = (f.dir / "nope" / "x.png").string(); }),
         "option --screenshot: the folder '" + (f.dir / "nope").string() + "' does not exist"},
        {"screenshot is a folder", with([&](Options& o) { o.screenshot = f.dir.Path().string(); }),
         "option --screenshot: '" + f.dir.Path().string() + "' is a folder; give a file name such as shot.png"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(CheckLaunchPaths(c.options, f.builtIn, error), std::nullopt) << c.what;
        // The system's reason may follow; the start names the option and the path.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}
