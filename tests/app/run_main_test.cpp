/*
 * Runs the game in the test's own process by handing RunMain a list of arguments and two string
 * streams, then judges the run by its exit code, by the text in the streams and by the files it
 * leaves. RunGame carries out that round trip and resets the user data folder, which would
 * otherwise carry over from one run to the next. Failing starts are provoked by BrokenContent,
 * which copies the shipped content, damages one text in it and returns a folder to pass with
 * --content. Contents and Count then read files and tally lines for the comparisons.
 */
#include "app/run_main.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/options.h"
#include "engine/platform/platform.h"
#include "engine/render/image_file.h"
#include "../engine/render/temp_dir.h"

using duelwise::RunMain;

namespace {
// What one run left behind. The two streams are kept apart so a test can demand that one of them
// stayed empty.
struct Result {
    int code;
    std::string out, err;
};

// The streams are read after RunMain has returned, so the strings hold the complete output of the
// run.
Result RunGame(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunMain(args, out, err);
    eng::Platform::SetUserDataDir({});  // each run starts from the system's folder
    return {code, out.str(), err.str()};
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's content in `dir`/content with one text of one file replaced; returns the copy's folder.
std::filesystem::path BrokenContent(const dwtest::TempDir& dir, const std::string& file, const std::string& from,
                                    const std::string& to) {
    // Call this once per `dir`: the copy has no overwrite option, so a second call would throw on
    // the files already there.
    const auto root = dir / "content";
    std::filesystem::copy(DW_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
    std::string text = Contents(root / file);
    // Finds the first occurrence, so `from` has to be specific enough to hit the intended place.
    const auto at = text.find(from);
    // EXPECT is used because ASSERT cannot leave a function that returns a value. The check on the
    // next line then keeps npos away from replace, which would throw.
    EXPECT_NE(at, std::string::npos) << file << " no longer holds " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a run reads it.
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
    return root;
}

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" in "aaa" is found at 0 and 1, giving 2.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(RunMain, BadOptionsExitWithTwoAndNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        // The entire expected error text, final newline included, since it is compared for
        // equality.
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
        // Complaints about options belong on the error stream, leaving the output stream empty.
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
    // Neither the picture nor the data folder exists yet, so finding them afterwards proves that
    // the run made them.
    const auto shot = dir / "last.png";
    const auto r = RunGame({"--headless", "--frames", "5", "--seed", "3", "--screenshot", shot.string(), "--data-dir",
                        (dir / "data").string()});
    // Stops the test here on failure, because the picture read next would not be there.
    ASSERT_EQ(r.code, duelwise::kExitOk) << r.err;
    const auto image = eng::render::LoadImageFile(shot);
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // More than two colours are asked for, so a blank or two-tone picture fails.
    EXPECT_GT(image.DistinctColors(8), 2u) << "background, overlay panel and text";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data")) << "--data-dir is made";
}

TEST(RunMain, AScreenshotThatCannotBeWrittenIsAFatalErrorNamingTheFile) {
    dwtest::TempDir dir;
    // /proc exists but takes no new files, not even from root.
    const std::string shot = "/proc/duelwise-shot.png";
    const auto r = RunGame({"--headless", "--frames", "1", "--screenshot", shot, "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, duelwise::kExitFatal);
    // With a start position of 0, rfind can match at index 0 alone, so this means "begins with".
    // The rest of the message is left open.
    EXPECT_EQ(r.err.rfind("duelwise: Cannot write '" + shot + "'", 0), 0u) << r.err;
}

// Each broken file stops the start-up wherever it is read: at the boot (templates, configuration,
// texts) or while the loading screen loads the game scene. A run without a window has nobody to
// show the failure screen to, so it ends with 1 and the cause on standard error, also when it
// was not given a number of frames.
TEST(RunMain, AStartUpThatFailsExitsWithOneNamingTheFileAndTheField) {
    // The check names the line of the question that lacks its wrong answer; terms added
    // above it move that line.
    const std::string terms = Contents(std::filesystem::path(DW_CONTENT_DIR) / "localization/terms.csv");
    const auto lastTermLine = std::to_string(Count(terms.substr(0, terms.find("\nkey_Q300,") + 1), "\n") + 1);
    struct Case {
        const char* label;
        std::string file, from, to;
        // Extra arguments for the run; left empty, the run has no frame limit and must end by
        // itself.
        std::vector<std::string> frames;
        std::string cause;  // the end of the last line, after the file's name
    };
    // The text with a NUL byte is built with an explicit length because a plain literal would be
    // cut at that byte. Renaming key_Q300_wrong takes one term out of the "key_Q" group, and the
    // 899 left are 299 threes and 2 over.
    const Case cases[] = {
        {"a field of the game scene", "scenes/Game.json", R"("sortingOrder": -100)", R"("sortingOrdr": -100)",
         {"--frames", "600"}, "scenes/Game.json: objects[1].components[0].fields.sortingOrdr: unknown field (did you mean 'sortingOrder'?)"},
        {"the same without a frame limit", "scenes/Game.json", R"("sortingOrder": -100)", R"("sortingOrder": "low")",
         {}, "scenes/Game.json: objects[1].components[0].fields.sortingOrder: expected a whole number, found a string (\"low\")"},
        {"a template", "templates/gui/Modal.json", R"("name": "Modal")", R"("name": 5)", {"--frames", "600"},
         "templates/gui/Modal.json: name: expected a string, found a number (5)"},
        {"a configuration file", "config/sound.json", R"("volume": 0.45)", R"("volume": 0.45,)", {"--frames", "600"},
         "config/sound.json: line 3, column 69: invalid JSON"},
        {"the texts", "localization/terms.csv", "STR_LANGUAGE_NAME,English", std::string("STR_LANGUAGE_NAME,Eng\0lish", 27),
         {"--frames", "600"}, "localization/terms.csv: line 2: the control byte NUL (0x00) is in a field"},
        {"the question pool", "localization/terms.csv", "key_Q300_wrong,", "STR_Q300_wrong,", {"--frames", "600"},
         "localization/terms.csv: line " + lastTermLine + ": the question pool has 899 \"key_Q\" terms, not a multiple of three"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since BrokenContent cannot copy twice into the same one.
        dwtest::TempDir dir;
        const auto content = BrokenContent(dir, c.file, c.from, c.to);
        std::vector<std::string> args{"--headless", "--content", content.string(), "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.frames.begin(), c.frames.end());
        const auto r = RunGame(args);
        EXPECT_EQ(r.code, duelwise::kExitFatal) << c.label << ": " << r.err;
        EXPECT_NE(r.err.find(content.string() + "/" + c.cause), std::string::npos) << c.label << ": " << r.err;
        EXPECT_EQ(r.err.back(), '\n');
        // Cuts out the last line. The search starts at size - 2 to step over the final newline: in
        // "a\nbc\n" it starts at 3, finds the newline at 1 and returns "bc\n". With a single line
        // rfind gives npos, which + 1 turns into 0, so the whole text is taken.
        const auto lastLine = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
        EXPECT_EQ(lastLine.rfind("duelwise: ", 0), 0u) << c.label << ": " << lastLine;
        // The part of the cause before its first colon is the file, such as "config/sound.json".
        EXPECT_NE(lastLine.find(c.cause.substr(0, c.cause.find(':'))), std::string::npos)
            << c.label << ": the last line names the file: " << lastLine;
    }
}

TEST(RunMain, TheLogLevelChoosesWhatOfTheLogIsShownButTheCauseOfAFailureIsAlwaysSaid) {
    dwtest::TempDir dir;
    const auto content = BrokenContent(dir, "scenes/Game.json", R"("sortingOrder": -100)", R"("sortingOrdr": -100)");
    // The beginning of the closing message, which does not carry the "error: " mark of the log
    // lines and so can be counted apart from them.
    const std::string cause = "duelwise: the game could not start: Scene 'Game' failed to load: " + content.string() +
                              "/scenes/Game.json: objects[1].components[0].fields.sortingOrdr: unknown field";
    struct Case {
        std::vector<std::string> level;
        std::size_t errorLines;  // "duelwise: error: …" lines of the log
    };
    // No level and "error" give the same count here; "off" must silence the log lines yet leave
    // the cause in place.
    const Case cases[] = {
        {{}, 2},  // the scene load, and the loading screen that keeps the failure up
        {{"--log-level", "error"}, 2},
        {{"--log-level", "off"}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "600", "--content", content.string(), "--data-dir",
                                      (dir / "data").string()};
        args.insert(args.end(), c.level.begin(), c.level.end());
        const auto r = RunGame(args);
        EXPECT_EQ(r.code, duelwise::kExitFatal);
        EXPECT_EQ(Count(r.err, "duelwise: error: "), c.errorLines) << r.err;
        // Exactly one, so the cause is neither lost with the log off nor said twice with it on.
        EXPECT_EQ(Count(r.err, cause), 1u) << r.err;
    }
}

TEST(RunMain, TheLogFileIsAppendedToWithTheSameLinesAndOneThatCannotBeOpenedIsAnOptionError) {
    dwtest::TempDir dir;
    const auto content = BrokenContent(dir, "scenes/Game.json", R"("sortingOrder": -100)", R"("sortingOrdr": -100)");
    const auto log = dir / "run.log";
    // A line already in the file shows whether the run appends or starts the file over.
    std::ofstream(log) << "an earlier run\n";
    const auto r = RunGame({"--headless", "--frames", "600", "--content", content.string(), "--data-dir",
                            (dir / "data").string(), "--log-file", log.string()});
    EXPECT_EQ(r.code, duelwise::kExitFatal);
    EXPECT_EQ(Contents(log), "an earlier run\n" + r.err) << "every line said, in the same order";

    // Two ways for opening to fail: the parent folder is missing, or the path is itself a folder.
    for (const auto& bad : {dir / "no-such-folder" / "run.log", dir.Path()}) {
        const auto refused = RunGame({"--headless", "--frames", "1", "--log-file", bad.string()});
        EXPECT_EQ(refused.code, duelwise::kExitBadUsage);
        // The check ends at the colon because the reason after it is not pinned down.
        EXPECT_EQ(refused.err.rfind("duelwise: option --log-file: cannot open '" + bad.string() + "' for writing: ", 0), 0u)
            << refused.err;
    }
}

// An author's scene opened alone: no loading screen, no start-up queue, only what the scene holds.
TEST(RunMain, SceneOpensOneContentSceneAloneAndAnUnknownNameIsAFatalErrorNamingTheList) {
    dwtest::TempDir dir;
    // The searched text leaves out the closing bracket, so whatever follows "Game" in the list
    // survives the replacement.
    const auto content = BrokenContent(dir, "scenes/scenes.json", R"(["Loading", "Game")",
                                       R"(["Loading", "Game", "Probe")");
    // A scene with a camera and nothing to draw: its background colour should be the sole colour
    // in the picture.
    std::ofstream(content / "scenes" / "Probe.json") << R"({"name": "Probe", "objects": [
        {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -5],
         "components": [{"type": "Camera", "fields": {"backgroundColor": "#1E90C8"}}]}]})";
    const auto shot = dir / "probe.png";
    const std::vector<std::string> common{"--headless", "--frames", "3", "--content", content.string(), "--data-dir",
                                          (dir / "data").string(), "--screenshot", shot.string()};

    auto args = common;
    args.insert(args.end(), {"--scene", "Probe"});
    const auto r = RunGame(args);
    ASSERT_EQ(r.code, duelwise::kExitOk) << r.err;
    const auto image = eng::render::LoadImageFile(shot);
    // (270, 480) is the middle of a 540 by 960 picture, and the three bytes are the pairs of
    // "#1E90C8".
    EXPECT_EQ(image.At(270, 480), (eng::render::Color{0x1E, 0x90, 0xC8, 255})) << "the camera's sky fills the view";
    EXPECT_EQ(image.DistinctColors(8), 1u) << "no loading screen over it";

    // Starting again from `common` drops the earlier --scene Probe.
    args = common;
    args.insert(args.end(), {"--scene", "Nope"});
    const auto bad = RunGame(args);
    EXPECT_EQ(bad.code, duelwise::kExitFatal);
    EXPECT_NE(bad.err.find("Nope"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("scenes.json"), std::string::npos) << "names where scenes are listed: " << bad.err;
}

// A script is read before the game starts: a mistake in it, or a file that is not there,
// is a bad command line naming the option, the file and the field.
TEST(RunMain, AnInputScriptWithAMistakeIsAnOptionErrorNamingTheFileAndTheField) {
    dwtest::TempDir dir;
    const auto script = dir / "bug.json";
    std::ofstream(script) << R"({"events": [{"frame": 10, "key": "Enter"}]})";
    const auto bad = RunGame({"--headless", "--frames", "1", "--input-script", script.string()});
    EXPECT_EQ(bad.code, duelwise::kExitBadUsage);
    EXPECT_EQ(bad.err, "duelwise: option --input-script: " + script.string() +
                           ": events[0].key: unknown key 'Enter' (keys are named as Return, Space, F1, Digit2, A)\n");
    const auto missing = RunGame({"--headless", "--frames", "1", "--input-script", (dir / "none.json").string()});
    EXPECT_EQ(missing.code, duelwise::kExitBadUsage);
    EXPECT_EQ(missing.err.rfind("duelwise: option --input-script: " + (dir / "none.json").string(), 0), 0u) << missing.err;

    // The same option with a valid script, its event inside the three frames run, shows that the
    // refusals above came from the mistakes.
    std::ofstream(script, std::ios::trunc) << R"({"events": [{"frame": 2, "key": "Escape"}]})";
    const auto good = RunGame({"--headless", "--frames", "3", "--input-script", script.string(), "--data-dir",
                               (dir / "data").string()});
    EXPECT_EQ(good.code, duelwise::kExitOk) << good.err;
}
