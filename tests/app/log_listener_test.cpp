// What of the engine log reaches the person running the game, in which form, and where.
#include "app/log_listener.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/log.h"

using duelwise::LogLevel;
using eng::LogType;

TEST(LogListener, EachLevelShowsItsSeveritiesAndThoseAboveIt) {
    struct Case {
        LogLevel level;
        bool error, assert, exception, warning, info, unknown;
    };
    // Columns follow the struct: error, assert, exception, warning, info, unknown. A severity the
    // listener does not know is treated like an error, so it shows at every level but Off.
    const Case cases[] = {
        {LogLevel::Off, false, false, false, false, false, false},
        {LogLevel::Error, true, true, true, false, false, true},
        {LogLevel::Warning, true, true, true, true, false, true},
        {LogLevel::Info, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        const int level = static_cast<int>(c.level);
        EXPECT_EQ(duelwise::Shows(c.level, LogType::Error), c.error) << level;
        EXPECT_EQ(duelwise::Shows(c.level, LogType::Assert), c.assert) << level;
        EXPECT_EQ(duelwise::Shows(c.level, LogType::Exception), c.exception) << level;
        EXPECT_EQ(duelwise::Shows(c.level, LogType::Warning), c.warning) << level;
        EXPECT_EQ(duelwise::Shows(c.level, LogType::Log), c.info) << level;
        // The value 9 plays the severity that has no name of its own.
        EXPECT_EQ(duelwise::Shows(c.level, static_cast<LogType>(9)), c.unknown) << level;
    }
}

TEST(LogListener, LinesSayTheSeverityAndIndentTheStackTrace) {
    struct Case {
        LogType type;
        std::string message, trace, line;
    };
    // Assert and Exception are both printed as "error", and a plain log line gets no severity
    // word. An empty trace adds no line. Every trace line is moved in by four spaces on top of its
    // own indent, so "  in Loader" ends up with six.
    const Case cases[] = {
        {LogType::Error, "broken", "", "duelwise: error: broken"},
        {LogType::Assert, "x > 0", "", "duelwise: error: x > 0"},
        {LogType::Warning, "slow", "", "duelwise: warning: slow"},
        {LogType::Log, "ready", "", "duelwise: ready"},
        {LogType::Exception, "std::runtime_error: bad", "std::runtime_error\n  in Loader",
         "duelwise: error: std::runtime_error: bad\n    std::runtime_error\n      in Loader"},
    };
    for (const auto& c : cases) EXPECT_EQ(duelwise::FormatLogLine(c.type, c.message, c.trace), c.line);
}

TEST(LogListener, PrintsTheShownMessagesKeepsTheFirstErrorAndTakesTheConsoleLoggersPlace) {
    // Switched on first, so that the listener has something to turn off and its destructor
    // something to restore.
    eng::Log::SetConsoleEnabled(true);
    std::ostringstream err;
    {
        duelwise::LogListener listener(LogLevel::Error, err);
        EXPECT_FALSE(eng::Log::ConsoleEnabled()) << "or each message would be printed twice";
        eng::Log::Warning("hidden at this level");
        eng::Log::Error("first");
        eng::Log::Exception(std::runtime_error("second"));
        // Printed even though the level is Error, and without a severity word.
        listener.Say("the game could not start: first");
        EXPECT_EQ(listener.FirstError(), "first");
        EXPECT_TRUE(listener.Finish());
    }
    EXPECT_TRUE(eng::Log::ConsoleEnabled()) << "put back as it was";
    eng::Log::Error("after the listener");
    eng::Log::SetConsoleEnabled(false);
    // The hidden warning and the message logged after the listener's scope are both absent: the
    // first was filtered out, the second came when nothing was listening any more.
    EXPECT_EQ(err.str(),
              "duelwise: error: first\n"
              "duelwise: error: std::runtime_error: second\n    std::runtime_error\n"
              "duelwise: the game could not start: first\n");

    std::ostringstream quiet;
    // The level decides only what is printed. The first error is remembered before that choice, so
    // it is there even at Off.
    duelwise::LogListener off(LogLevel::Off, quiet);
    eng::Log::Error("unseen");
    EXPECT_EQ(off.FirstError(), "unseen") << "a failure still knows its cause";
    EXPECT_TRUE(quiet.str().empty());
}

TEST(LogListener, ALogFileThatFillsUpIsReportedOnceAndFailsTheRun) {
    // A Linux device that opens normally and fails on write, which stands in for a full disk.
    std::FILE* full = std::fopen("/dev/full", "a");  // every write: "No space left on device"
    ASSERT_NE(full, nullptr);
    std::ostringstream err;
    duelwise::LogListener listener(LogLevel::Warning, err, full, "/dev/full");
    eng::Log::Warning("one");
    eng::Log::Warning("two");
    EXPECT_FALSE(listener.Finish());
    EXPECT_FALSE(listener.Finish()) << "the same answer again";
    // The notice stands between the two warnings, so the failed write has to be noticed at the
    // first message. Output left in the stdio buffer would hide it until a later flush. The second
    // warning still reaches the stream but brings no second notice.
    EXPECT_EQ(err.str(),
              "duelwise: warning: one\n"
              "duelwise: cannot write the log file '/dev/full': No space left on device; the log goes on only here\n"
              "duelwise: warning: two\n");
}
