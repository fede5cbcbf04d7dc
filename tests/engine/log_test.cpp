/*
 * Checks how a logged message travels to the registered handlers and to the console, and how
 * thrown values are turned into messages. Most tests hold a capture object that collects what the
 * handlers receive, then compare type, condition and stack trace. Handlers and the console switch
 * are shared by the whole process, so each test has to undo what it changes, or later tests would
 * hear its handlers or print. Console output is checked separately by capturing the standard
 * streams.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/support/log_capture.h"

namespace {

using dwtest::LogCapture;
using eng::Log;
using eng::LogType;

// Turns the console on for one test and back off afterwards (tests run with it off).
struct ConsoleOn {
    ConsoleOn() { Log::SetConsoleEnabled(true); }
    // Switches the console off rather than restoring an earlier state, so an inner instance would
    // silence the rest of an outer one's scope.
    ~ConsoleOn() { Log::SetConsoleEnabled(false); }
};

TEST(Log, HandlersReceiveTheConditionStackTraceAndType) {
    LogCapture capture;
    Log::Info("info");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Assert("impossible");
    Log::Write(LogType::Error, "with trace", "at Level.Load");
    Log::Exception(std::invalid_argument("bad level"));

    ASSERT_EQ(capture.messages.size(), 6u);
    const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Assert, LogType::Error,
                             LogType::Exception};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(capture.messages[i].type, types[i]) << i;
    EXPECT_EQ(capture.messages[0].condition, "info");
    EXPECT_EQ(capture.messages[0].stackTrace, "");
    EXPECT_EQ(capture.messages[4].stackTrace, "at Level.Load");
    // The condition is the exception's type name, a colon and its what() text; the type name alone
    // also serves as the stack trace.
    EXPECT_EQ(capture.messages[5].condition, "std::invalid_argument: bad level");
    EXPECT_EQ(capture.messages[5].stackTrace, "std::invalid_argument");
}

TEST(Log, AnExceptionOfAnyTypeCanBeReported) {
    LogCapture capture;
    // An int has no what() to quote, so the condition falls back to a fixed text, while the given
    // place still ends up in the stack trace.
    Log::Exception(std::make_exception_ptr(42), nullptr, "routine 'load'");
    // A null exception pointer reports nothing, which is why one message is expected below and not
    // two.
    Log::Exception(std::exception_ptr{});
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].type, LogType::Exception);
    EXPECT_NE(capture.messages[0].condition.find("Unknown exception"), std::string::npos);
    EXPECT_NE(capture.messages[0].stackTrace.find("routine 'load'"), std::string::npos);
}

// Message "one" goes to the handlers registered when it was written: the removed one still hears
// it and the added one does not. Both changes show from "two" on.
TEST(Log, AHandlerAddedOrRemovedInsideAHandlerDoesNotDisturbThatMessage) {
    std::vector<std::string> heard;
    // The ids live outside the handlers and are captured by reference, because the first handler
    // needs the id of one that is registered after it. The negative start value marks "not added
    // yet".
    int late = -1;
    int removable = -1;
    int first = Log::AddHandler([&](const std::string& c, const std::string&, LogType) {
        heard.push_back("first:" + c);
        if (late < 0) late = Log::AddHandler([&](const std::string& c2, const std::string&, LogType) {
            heard.push_back("late:" + c2);
        });
        // This runs again for "two", when the id is already gone, so removing an unknown id has to
        // be harmless.
        Log::RemoveHandler(removable);
    });
    removable = Log::AddHandler([&](const std::string& c, const std::string&, LogType) { heard.push_back("removable:" + c); });

    Log::Info("one");
    Log::Info("two");
    // These handlers refer to local variables, so they must be gone before the test returns.
    Log::RemoveHandler(first);
    Log::RemoveHandler(late);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:one", "removable:one", "first:two", "late:two"}));
}

TEST(Log, AThrowingHandlerDoesNotKeepTheMessageFromTheOthers) {
    // Registered ahead of the capture, so the exception is thrown before the capture's turn comes.
    int bad = Log::AddHandler([](const std::string&, const std::string&, LogType) { throw std::runtime_error("x"); });
    LogCapture capture;
    EXPECT_NO_THROW(Log::Error("still delivered"));
    Log::RemoveHandler(bad);
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].condition, "still delivered");
}

TEST(Log, TheConsoleSwitchSilencesTheDefaultLoggerButNotTheHandlers) {
    LogCapture capture;
    {
        // The inner scope ends the console's time on, so the messages after it are written with
        // the console off.
        ConsoleOn on;
        ::testing::internal::CaptureStderr();
        Log::Error("printed");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Error] printed\n");
    }
    EXPECT_FALSE(Log::ConsoleEnabled());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    Log::Error("quiet");
    Log::Info("quiet too");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The capture heard "printed", "quiet" and "quiet too": the switch has no effect on handlers.
    EXPECT_EQ(capture.messages.size(), 3u);
}

TEST(Log, TypeNamesCoverTheEnumerationAndPrintOthersAsNumbers) {
    EXPECT_EQ(eng::LogTypeName(LogType::Error), "Error");
    EXPECT_EQ(eng::LogTypeName(LogType::Assert), "Assert");
    EXPECT_EQ(eng::LogTypeName(LogType::Warning), "Warning");
    EXPECT_EQ(eng::LogTypeName(LogType::Log), "Log");
    EXPECT_EQ(eng::LogTypeName(LogType::Exception), "Exception");
    // A value outside the enumeration has no name and is printed as its number.
    EXPECT_EQ(eng::LogTypeName(static_cast<LogType>(9)), "9");
}

// What LogIfThrows reports, as a table: the message is Log::Exception's for every kind.
TEST(Log, LogIfThrowsReportsWhatACallThrowsInOneFormatAndLetsNothingOut) {
    struct Case {
        const char* name;
        std::function<void()> call;
        bool returns;
        std::vector<std::string> conditions;
        const char* traceHas;
    };
    const std::vector<Case> cases = {
        {"a standard exception", [] { throw std::runtime_error("disk gone"); }, false,
         {"std::runtime_error: disk gone"}, "std::runtime_error\n  in the save hook"},
        {"a derived one names its own type", [] { throw std::out_of_range("level 9"); }, false,
         {"std::out_of_range: level 9"}, "  in the save hook"},
        {"a value of another type", [] { throw 42; }, false, {"Unknown exception (not derived from std::exception)"},
         "  in the save hook"},
        {"no exception", [] {}, true, {}, ""},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        // Starting from false means the case without an exception passes only if the call really
        // returns true.
        bool returned = false;
        EXPECT_NO_THROW(returned = eng::LogIfThrows(c.call, nullptr, "the save hook")) << c.name;
        EXPECT_EQ(returned, c.returns) << c.name;
        std::vector<std::string> conditions;
        for (const auto& m : capture.messages) {
            EXPECT_EQ(m.type, LogType::Exception) << c.name;
            EXPECT_NE(m.stackTrace.find(c.traceHas), std::string::npos) << c.name << ": " << m.stackTrace;
            conditions.push_back(m.condition);
        }
        EXPECT_EQ(conditions, c.conditions) << c.name;
    }
}

TEST(Log, LogIfThrowsPrintsTheObjectItIsTiedToAndNamesNoPlaceWhenNoneIsGiven) {
    eng::Object button;
    button.SetName("PlayButton");
    LogCapture capture;
    {
        ConsoleOn on;
        ::testing::internal::CaptureStderr();
        eng::LogIfThrows([] { throw 7; }, &button);
        // The console line ends with the object's name in parentheses, so a reader can tell which
        // button failed.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "[Exception] Unknown exception (not derived from std::exception) (PlayButton)\n");
    }
    eng::LogIfThrows([] { throw std::logic_error("x"); });
    ASSERT_EQ(capture.messages.size(), 2u);
    // Without a place the trace holds just the type name, and for a thrown int, which has none to
    // give, it stays empty.
    EXPECT_EQ(capture.messages[0].stackTrace, "");
    EXPECT_EQ(capture.messages[1].stackTrace, "std::logic_error");
}

}  // namespace
