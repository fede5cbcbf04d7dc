#include "app/run_main.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "engine/platform/platform.h"
#include "engine/render/image_file.h"
#include "../engine/render/temp_dir.h"

using duelwise::RunMain;

namespace {
struct Result {
    int code;
    std::string out, err;
};

Result RunGame(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunMain(args, out, err);
    eng::Platform::SetUserDataDir({});  // each run starts from the system's folder
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(RunMain, BadOptionsExitWithTwoAndNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--fast"}, "duelwise: unknown option '--fast' (see --help)\n"},
        {{"--headless", "--frames", "0"}, "duelwise: option --frames needs a whole number of at least 1, not '0'\n"},
        {{"--headless", "--content", "/no/such/content"}, "duelwise: option --content: there is no folder '/no/such/content'\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunGame(c.args);
        EXPECT_EQ(r.code, duelwise::kExitBadUsage) << r.err;
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(RunMain, HelpPrintsTheUsageAndExitsWithZero) {
    const auto r = RunGame({"--help"});
    EXPECT_EQ(r.code, duelwise::kExitOk);
    EXPECT_EQ(r.out, duelwise::UsageText());
    EXPECT_TRUE(r.err.empty());
}

TEST(RunMain, AHeadlessRunWritesAScreenshotOfTheGame) {
    dwtest::TempDir dir;
    const auto shot = dir / "last.png";
    const auto r = RunGame({"--headless", "--frames", "5", "--seed", "3", "--screenshot", shot.string(), "--data-dir",
                        (dir / "data").string()});
    ASSERT_EQ(r.code, duelwise::kExitOk) << r.err;
    const auto image = eng::render::LoadImageFile(shot);
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_GT(image.DistinctColors(8), 2u) << "background, overlay panel and text";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data")) << "--data-dir is made";
}

TEST(RunMain, AScreenshotThatCannotBeWrittenIsAFatalErrorNamingTheFile) {
    dwtest::TempDir dir;
    // /proc exists but takes no new files, not even from root.
    const std::string shot = "/proc/duelwise-shot.png";
    const auto r = RunGame({"--headless", "--frames", "1", "--screenshot", shot, "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, duelwise::kExitFatal);
    EXPECT_EQ(r.err.rfind("duelwise: Cannot write '" + shot + "'", 0), 0u) << r.err;
}
