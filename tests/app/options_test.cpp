/*
 * Checks how a list of command-line strings becomes an Options value, or a refusal with an exact
 * message. Tables of cases drive the larger tests: good lines go through Parsed, which reports an
 * unexpected refusal and hands back the options, while bad lines call ParseOptions directly so
 * that both the empty result and the error text can be compared. The remaining tests cover the two
 * debugging flags, the logging options and the usage text. No state is shared between tests.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using duelwise::Options;
using duelwise::ParseOptions;

namespace {
using Args = std::vector<std::string>;

// Uses EXPECT rather than ASSERT because googletest's fatal assertions only compile in functions
// returning void. A refused line is therefore recorded as a failure and the caller still gets a
// default Options, so its own checks run on without reading an empty optional.
Options Parsed(const Args& args) {
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << "rejected: " << error;
    return options.value_or(Options{});
}
}  // namespace

TEST(Options, NoArgumentsGiveTheDefaults) {
    const Options o = Parsed({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.help);
    // Frames and seed are optionals, so "not given" stays distinct from any number. A seed of 0 is
    // a real seed, as the table in the next test shows.
    EXPECT_EQ(o.frames, std::nullopt);
    EXPECT_EQ(o.seed, std::nullopt);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.contentDir.empty());
    EXPECT_TRUE(o.screenshot.empty());
}

TEST(Options, GoodCommandLinesSetTheirFields) {
    // Rows fill this by position, so the order of the fields matters: the two strings of
    // directories and the screenshot would swap silently. An empty {} for frames or seed means the
    // option was not given.
    struct Case {
        Args args;
        bool headless, help;
        std::optional<std::int64_t> frames;
        std::optional<std::uint64_t> seed;
        std::string dataDir, contentDir, screenshot;
    };
    // Values are accepted both as the next argument and after an equals sign. 18446744073709551615
    // is the largest 64-bit unsigned value, so the seed must not pass through a signed type.
    // "-odd-name" shows that a leading single dash does not stop a string from being a directory.
    const Case cases[] = {
        {{"--headless"}, true, false, {}, {}, "", "", ""},
        {{"--help"}, false, true, {}, {}, "", "", ""},
        {{"-h"}, false, true, {}, {}, "", "", ""},
        {{"--frames", "60"}, false, false, 60, {}, "", "", ""},
        {{"--frames=1"}, false, false, 1, {}, "", "", ""},
        {{"--seed", "0"}, false, false, {}, 0, "", "", ""},
        {{"--seed=18446744073709551615"}, false, false, {}, 18446744073709551615ull, "", "", ""},
        {{"--data-dir", "/tmp/saves"}, false, false, {}, {}, "/tmp/saves", "", ""},
        {{"--content=levels"}, false, false, {}, {}, "", "levels", ""},
        {{"--screenshot", "shot.png"}, false, false, {}, {}, "", "", "shot.png"},
        {{"--data-dir", "-odd-name"}, false, false, {}, {}, "-odd-name", "", ""},
        {{"--headless", "--frames", "60", "--seed", "42", "--screenshot", "/tmp/x.png", "--data-dir", "d", "--content", "c"},
         true, false, 60, 42, "d", "c", "/tmp/x.png"},
    };
    for (const auto& c : cases) {
        const Options o = Parsed(c.args);
        // The rows share the same assertion lines, so the printed arguments are what tells a
        // failing row apart.
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(o.headless, c.headless) << line;
        EXPECT_EQ(o.help, c.help) << line;
        EXPECT_EQ(o.frames, c.frames) << line;
        EXPECT_EQ(o.seed, c.seed) << line;
        EXPECT_EQ(o.dataDir, c.dataDir) << line;
        EXPECT_EQ(o.contentDir, c.contentDir) << line;
        EXPECT_EQ(o.screenshot, c.screenshot) << line;
    }
}

TEST(Options, TheDebugOverlayIsOffUnlessAskedFor) {
    std::string error;
    EXPECT_FALSE(duelwise::ParseOptions({}, error)->debugOverlay);
    const auto on = duelwise::ParseOptions({"--debug-overlay", "--headless"}, error);
    // Must be fatal: the checks below read through the optional, which would be empty after a
    // refusal.
    ASSERT_TRUE(on) << error;
    EXPECT_TRUE(on->debugOverlay);
    EXPECT_TRUE(on->headless) << "a flag of its own, not mistaken for another";
    // A flag refuses any attached value, even an affirmative one. The error string is reused
    // across the calls, so the message compared next has to come from this last one.
    EXPECT_FALSE(duelwise::ParseOptions({"--debug-overlay=yes"}, error));
    EXPECT_EQ(error, "option --debug-overlay takes no value, but got 'yes'");
}

TEST(Options, TheFixedStepIsOffUnlessAskedFor) {
    std::string error;
    EXPECT_FALSE(duelwise::ParseOptions({}, error)->fixedStep);
    const auto on = duelwise::ParseOptions({"--fixed-step", "--debug-overlay"}, error);
    ASSERT_TRUE(on) << error;
    EXPECT_TRUE(on->fixedStep);
    EXPECT_TRUE(on->debugOverlay) << "a flag of its own, not mistaken for another";
    // Together with the overlay test, this catches one flag setting another's field.
    EXPECT_FALSE(on->headless);
    EXPECT_FALSE(duelwise::ParseOptions({"--fixed-step=1"}, error));
    EXPECT_EQ(error, "option --fixed-step takes no value, but got '1'");
}

TEST(Options, BadCommandLinesAreRejectedWithAMessageNamingTheOption) {
    struct Case {
        Args args;
        std::string error;
    };
    // Messages are compared whole, so rewording one means changing its row. A missing value and an
    // empty one differ: "--frames" lacks its number, while "--frames=" has '' rejected as one.
    // 99999999999999999999 overflows a signed 64-bit count, and 18446744073709551616 is one past
    // the largest seed. "-h" and "--help" count as the same option given twice.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"--fast=yes"}, "unknown option '--fast' (see --help)"},
        {{"level3"}, "unexpected argument 'level3': duelwise takes only options (see --help)"},
        {{"--frames"}, "option --frames needs a number of frames"},
        {{"--frames", "0"}, "option --frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "-5"}, "option --frames needs a whole number of at least 1, not '-5'"},
        {{"--frames", "ten"}, "option --frames needs a whole number of at least 1, not 'ten'"},
        {{"--frames", "60s"}, "option --frames needs a whole number of at least 1, not '60s'"},
        {{"--frames", "1.5"}, "option --frames needs a whole number of at least 1, not '1.5'"},
        {{"--frames="}, "option --frames needs a whole number of at least 1, not ''"},
        {{"--frames", "99999999999999999999"},
         "option --frames needs a whole number of at least 1, not '99999999999999999999'"},
        {{"--frames", "--headless"}, "option --frames needs a number of frames, but got the option '--headless'"},
        {{"--seed"}, "option --seed needs a number"},
        {{"--seed", "-1"}, "option --seed needs an unsigned whole number (0 to 18446744073709551615), not '-1'"},
        {{"--seed", "18446744073709551616"},
         "option --seed needs an unsigned whole number (0 to 18446744073709551615), not '18446744073709551616'"},
        {{"--data-dir"}, "option --data-dir needs a directory"},
        {{"--data-dir", ""}, "option --data-dir needs a directory, not an empty value"},
        {{"--data-dir", "--headless"}, "option --data-dir needs a directory, but got the option '--headless'"},
        {{"--content="}, "option --content needs a directory, not an empty value"},
        {{"--screenshot"}, "option --screenshot needs a file name"},
        {{"--headless=yes"}, "option --headless takes no value, but got 'yes'"},
        {{"--frames", "5", "--frames", "6"}, "option --frames is given more than once"},
        {{"-h", "--help"}, "option --help is given more than once"},
        {{"--headless", "--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"--log-level"}, "option --log-level needs a level (error, warning, info or off)"},
        {{"--log-level", "loud"}, "option --log-level needs error, warning, info or off, not 'loud'"},
        {{"--log-level=Error"}, "option --log-level needs error, warning, info or off, not 'Error'"},
        {{"--log-level="}, "option --log-level needs error, warning, info or off, not ''"},
        {{"--log-level", "--headless"}, "option --log-level needs a level (error, warning, info or off), but got the option '--headless'"},
        {{"--log-level", "info", "--log-level", "off"}, "option --log-level is given more than once"},
        {{"--log-file"}, "option --log-file needs a file name"},
        {{"--log-file="}, "option --log-file needs a file name, not an empty value"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message left by one row cannot satisfy the next.
        std::string error;
        // One bad argument voids the whole line: "--headless --bogus" yields no options at all,
        // not a partly filled set.
        EXPECT_EQ(ParseOptions(c.args, error), std::nullopt) << ::testing::PrintToString(c.args);
        EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, TheLogLevelIsWarningUnlessAskedAndTheLogFileIsNoneUnlessNamed) {
    EXPECT_EQ(Parsed({}).logLevel, duelwise::LogLevel::Warning);
    EXPECT_TRUE(Parsed({}).logFile.empty());
    struct Case {
        Args args;
        duelwise::LogLevel level;
        std::string file;
    };
    // Level and file are independent: the last row names a file alone and the level stays at
    // Warning.
    const Case cases[] = {
        {{"--log-level", "error"}, duelwise::LogLevel::Error, ""},
        {{"--log-level=warning"}, duelwise::LogLevel::Warning, ""},
        {{"--log-level", "info"}, duelwise::LogLevel::Info, ""},
        {{"--log-level", "off", "--log-file", "run.log"}, duelwise::LogLevel::Off, "run.log"},
        {{"--log-file=/tmp/dw.log", "--headless"}, duelwise::LogLevel::Warning, "/tmp/dw.log"},
    };
    for (const auto& c : cases) {
        const Options o = Parsed(c.args);
        EXPECT_EQ(o.logLevel, c.level) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.logFile, c.file) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = duelwise::UsageText();
    for (const char* option : {"--headless", "--frames N", "--seed N", "--data-dir DIR", "--content DIR",
                               "--screenshot FILE", "--log-level LEVEL", "--log-file FILE", "-h, --help"}) {
        // A plain substring search, placeholder included, so changing "--frames N" to another
        // placeholder fails here too.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}
