/*
 * Exercises a log that subscribes to the engine log and keeps recent messages in a bounded buffer,
 * newest first. An engine message goes through the subscribed handler and the type filter into the
 * buffer, which the tests read back as an array. The buffer, filter and switches are static and
 * outlive a single test, so the fixture clears or restores them around each one. The last tests
 * look at the other direction, where the log's own write calls reach the engine log only if the
 * build enables writes.
 */
#include "utils/nimbrel_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/log.h"

namespace {

using Nimbrel::Utils::NimbrelLog;
using Message = NimbrelLog::Message;

// Leaves the engine log's handlers, its console switch and the log's switches as found.
class NimbrelLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        consoleBefore = eng::Log::ConsoleEnabled();
        // Later checks compare against this count, because handlers may already be registered
        // before the test starts.
        handlersBefore = eng::Log::HandlerCount();
        NimbrelLog::Clear();
    }
    void TearDown() override {
        // Handling goes off first, which removes the subscription that the handler count below
        // must no longer include.
        NimbrelLog::SetHandlingEnabled(false);
        NimbrelLog::Clear();
        NimbrelLog::SetLogFilter(eng::LogType::Error);
        eng::Log::SetConsoleEnabled(consoleBefore);
        EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore);
    }

    std::vector<Message> Captured() const {
        auto* messages = NimbrelLog::CurrentMessages();
        // The buffer pointer may be null, which is read here as nothing captured.
        return messages ? messages->ToArray() : std::vector<Message>{};
    }

    bool consoleBefore = true;
    std::size_t handlersBefore = 0;
    eng::Engine engine;
};

TEST_F(NimbrelLogTest, InitInstallsAPersistentLogObjectAndSwitchesTheEngineConsoleOff) {
    // Console, GUI and filter are first set to the opposite of what Init must leave, so the checks
    // below cannot pass on values that were already there.
    eng::Log::SetConsoleEnabled(true);
    NimbrelLog::GUIEnabled = true;
    NimbrelLog::SetLogFilter(eng::LogType::Log);
    NimbrelLog::Init();

    auto* log = NimbrelLog::Instance();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GameObject().Name(), "NimbrelLog [Created in runtime]");
    EXPECT_EQ(&log->GameObject().GetScene(), &engine.PersistentScene());
    ASSERT_NE(NimbrelLog::CurrentMessages(), nullptr);
    EXPECT_EQ(NimbrelLog::CurrentMessages()->MaxSize(), NimbrelLog::c_BufferSize);
    EXPECT_TRUE(NimbrelLog::HandlingEnabled);
    EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore + 1);
    EXPECT_EQ(NimbrelLog::LogFilter, eng::LogType::Error);
    EXPECT_FALSE(NimbrelLog::GUIEnabled);
    EXPECT_FALSE(eng::Log::ConsoleEnabled());
}

TEST_F(NimbrelLogTest, InitTwiceKeepsOneLogObjectAndOneSubscription) {
    NimbrelLog::Init();
    auto* first = NimbrelLog::Instance();
    NimbrelLog::Init();
    EXPECT_EQ(NimbrelLog::Instance(), first);
    // Counting the roots catches a second log object even if Instance still returned the first.
    EXPECT_EQ(engine.PersistentScene().Roots().size(), 1u);
    EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore + 1);
}

TEST_F(NimbrelLogTest, TheDefaultFilterKeepsErrorsAndExceptionsOnlyNewestFirst) {
    NimbrelLog::Init();
    eng::Log::Info("info");
    eng::Log::Warning("warning");
    eng::Log::Assert("assert");
    EXPECT_TRUE(Captured().empty());
    eng::Log::Error("error");
    eng::Log::Exception(std::runtime_error("boom"));
    // The newest message comes first, so the exception written last is at index 0.
    auto captured = Captured();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].Type(), eng::LogType::Exception);
    EXPECT_NE(captured[0].Condition().find("boom"), std::string::npos);
    EXPECT_EQ(captured[1].Type(), eng::LogType::Error);
    EXPECT_EQ(captured[1].Condition(), "error");
}

TEST_F(NimbrelLogTest, TheFilterKeepsTypesUpToItsValueAndAlwaysExceptions) {
    struct Case {
        eng::LogType filter;
        std::vector<eng::LogType> kept;  // of Error, Assert, Warning, Log, Exception, oldest first
    };
    using T = eng::LogType;
    // Types are ordered Error 0, Assert 1, Warning 2, Log 3, Exception 4, and a type is kept when
    // its value is no greater than the filter's. Exception is the special case: with the filter at
    // Warning, 0, 1 and 2 pass by value and 4 passes regardless.
    const std::vector<Case> cases = {
        {T::Error, {T::Error, T::Exception}},
        {T::Warning, {T::Error, T::Assert, T::Warning, T::Exception}},
        {T::Log, {T::Error, T::Assert, T::Warning, T::Log, T::Exception}},
    };
    for (const auto& c : cases) {
        NimbrelLog::Clear();
        NimbrelLog::SetHandlingEnabled(true);
        NimbrelLog::SetLogFilter(c.filter);
        for (T type : {T::Error, T::Assert, T::Warning, T::Log, T::Exception}) eng::Log::Write(type, "m");
        std::vector<T> kept;
        // Captured is newest first; inserting at the front turns it back into the order of
        // writing.
        for (const auto& m : Captured()) kept.insert(kept.begin(), m.Type());
        EXPECT_EQ(kept, c.kept) << "filter " << eng::LogTypeName(c.filter);
    }
}

TEST_F(NimbrelLogTest, TheBufferKeepsTheLatestHundred) {
    NimbrelLog::Init();
    // The loop includes its upper bound, so it writes 101 messages, one more than the buffer
    // holds.
    for (int i = 0; i <= NimbrelLog::c_BufferSize; ++i) eng::Log::Error("error " + std::to_string(i));
    auto captured = Captured();
    ASSERT_EQ(captured.size(), 100u);
    EXPECT_EQ(captured.front().Condition(), "error 100");
    EXPECT_EQ(captured.back().Condition(), "error 1");  // "error 0" fell off the back
}

TEST_F(NimbrelLogTest, EnablingHandlingTwiceCapturesEachMessageOnceAndDisablingStops) {
    NimbrelLog::SetHandlingEnabled(true);
    // A second subscription would store the next error twice.
    NimbrelLog::SetHandlingEnabled(true);
    eng::Log::Error("once");
    EXPECT_EQ(Captured().size(), 1u);
    NimbrelLog::SetHandlingEnabled(false);
    EXPECT_FALSE(NimbrelLog::HandlingEnabled);
    eng::Log::Error("ignored");
    EXPECT_EQ(Captured().size(), 1u);
}

TEST_F(NimbrelLogTest, ThePlainHandlingSwitchStoresWithoutSubscribing) {
    NimbrelLog::HandlingEnabled = true;
    EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore);
    // The flag is already true here, yet this call still has to subscribe. Whether a subscription
    // exists must therefore be tracked apart from the public flag.
    NimbrelLog::SetHandlingEnabled(true);
    // Clearing the plain flag leaves the handler in place, so the error below is still stored.
    // TearDown then relies on SetHandlingEnabled(false) unsubscribing even though the flag already
    // reads false.
    NimbrelLog::HandlingEnabled = false;
    eng::Log::Error("still captured");
    EXPECT_EQ(Captured().size(), 1u);
}

TEST_F(NimbrelLogTest, RemoveAllRemovesMatchesAndANullPredicateEmptiesTheBuffer) {
    NimbrelLog::Init();
    for (const char* text : {"keep", "drop", "keep", "drop"}) eng::Log::Error(text);
    auto& log = *NimbrelLog::Instance();
    log.RemoveAll([](const Message& m) { return m.Condition() == "drop"; });
    auto captured = Captured();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].Condition(), "keep");
    // As with the stack underneath, a null predicate matches every message.
    log.RemoveAll(nullptr);
    EXPECT_TRUE(Captured().empty());
    eng::Log::Error("after");
    NimbrelLog::Clear();
    EXPECT_TRUE(Captured().empty());
}

TEST_F(NimbrelLogTest, DestroyingTheLogObjectTurnsHandlingOff) {
    NimbrelLog::Init();
    engine.Destroy(NimbrelLog::Instance()->GameObject());
    // Destruction takes effect with the frame, so the checks have to come after it.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(NimbrelLog::Instance(), nullptr);
    EXPECT_FALSE(NimbrelLog::HandlingEnabled);
    EXPECT_EQ(eng::Log::HandlerCount(), handlersBefore);
}

TEST_F(NimbrelLogTest, HandlingBeforeInitStillCapturesAndInitKeepsWhatWasCaptured) {
    NimbrelLog::SetHandlingEnabled(true);
    eng::Log::Error("early");
    // Init must reuse the buffer that handling has already filled; a fresh one would lose messages
    // logged during startup.
    NimbrelLog::Init();
    auto captured = Captured();
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].Condition(), "early");
}

TEST(NimbrelLogMessage, TextFormsShowTypeTextTraceAndColour) {
    struct Case {
        int type;
        const char* text;
        const char* colored;
    };
    const std::vector<Case> cases = {
        {0, "[Error] lost : ", "<color=red>[Error] lost : </color>"},
        {1, "[Assert] lost : ", "<color=gray>[Assert] lost : </color>"},
        {2, "[Warning] lost : ", "<color=yellow>[Warning] lost : </color>"},
        {3, "[Log] lost : ", "<color=gray>[Log] lost : </color>"},
        {4, "[Exception] lost : ", "<color=red>[Exception] lost : </color>"},
        {7, "[7] lost : ", "<color=gray>[7] lost : </color>"},
    };
    for (const auto& c : cases) {
        // The value 7 has no named type, so its number is printed in the brackets and the colour
        // falls back to gray. The empty trace still leaves the " : " separator at the end.
        const Message m(static_cast<eng::LogType>(c.type), "lost", "");
        EXPECT_EQ(m.ToString(), c.text);
        EXPECT_EQ(m.ToColoredString(), c.colored);
    }
    EXPECT_EQ(Message(eng::LogType::Error, "a", "at b").ToString(), "[Error] a : at b");
}

// Records what reaches the engine log.
class EngineLogRecorder {
public:
    EngineLogRecorder()
        : _id(eng::Log::AddHandler([this](const std::string& text, const std::string&, eng::LogType type) {
              entries.push_back({type, text});
          })) {}
    ~EngineLogRecorder() { eng::Log::RemoveHandler(_id); }
    struct Entry {
        eng::LogType type;
        std::string text;
        // Lets a whole vector of entries be compared at once, covering type, text and order
        // together.
        bool operator==(const Entry&) const = default;
    };
    // Declared before _id and so constructed first; the vector is ready by the time the handler is
    // registered.
    std::vector<Entry> entries;

private:
    int _id;
};

TEST(NimbrelLogWrites, EachWriteReachesTheEngineLogExactlyWhenTheBuildEnablesWrites) {
    eng::Engine engine;
    auto& context = eng::SceneObject::Create("Context");
    EngineLogRecorder recorder;
    using T = eng::LogType;
    // A number is accepted as well as text and arrives in its usual text form, "42".
    NimbrelLog::Log(42);
    NimbrelLog::Log("plain");
    NimbrelLog::Log("with context", &context);
    NimbrelLog::LogWarning("careful");
    NimbrelLog::LogWarning("careful here", &context);
    NimbrelLog::LogError("failed");
    NimbrelLog::LogError("failed here", &context);
    NimbrelLog::LogFormat("{0} + {1} = {2}", 1, 2, 3);
    NimbrelLog::LogWarningFormat("{0} left", "nothing");
    // Placeholders select by index and not by position: {1} takes "a" and {0} takes "b", giving "a
    // before b".
    NimbrelLog::LogErrorFormat("{1} before {0}", "b", "a");
    NimbrelLog::LogException(std::runtime_error("broken"));

    const std::vector<EngineLogRecorder::Entry> expected = {
        {T::Log, "42"},
        {T::Log, "plain"},
        {T::Log, "with context"},
        {T::Warning, "careful"},
        {T::Warning, "careful here"},
        {T::Error, "failed"},
        {T::Error, "failed here"},
        {T::Log, "1 + 2 = 3"},
        {T::Warning, "nothing left"},
        {T::Error, "a before b"},
        {T::Exception, "std::runtime_error: broken"},
    };
    // With writes disabled nothing at all may arrive, not even the errors or the exception.
    if constexpr (NimbrelLog::WritesEnabled) {
        EXPECT_EQ(recorder.entries, expected);
    } else {
        EXPECT_TRUE(recorder.entries.empty());
    }
}

TEST(NimbrelLogWrites, TheGateRunsOrDropsTheActionAndNeverLetsAFailureOut) {
    int runs = 0;
    // Passing the switch as a template argument lets one build try both outcomes, whatever its own
    // setting is.
    NimbrelLog::CheckLogAs<false>([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    NimbrelLog::CheckLogAs<true>([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // The exception thrown by the action is swallowed by the gate, so a message that fails to
    // format cannot interrupt the code that logs it. A null action is tolerated in the same way.
    EXPECT_NO_THROW(NimbrelLog::CheckLogAs<true>([] { throw std::runtime_error("formatting failed"); }));
    EXPECT_NO_THROW(NimbrelLog::CheckLogAs<true>(nullptr));
    NimbrelLog::CheckLog([&] { ++runs; });
    // CheckLog follows the build's setting: the counter goes from 1 to 2 when writes are enabled
    // and stays at 1 otherwise.
    EXPECT_EQ(runs, NimbrelLog::WritesEnabled ? 2 : 1);
}

}  // namespace
