// The broadcaster's argument carrier: checked reads, the read cursor, copies, and the
// value without an array.
#include "utils/event_params.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "broadcaster_log_lines.h"
#include "engine/support/log_capture.h"

namespace {

using Nimbrel::Utils::EventParams;
using broadcaster_test::Logged;

class EventParamsTest : public ::testing::Test {
protected:
    std::vector<std::string> Errors() const { return broadcaster_test::ErrorLines(log); }
    dwtest::LogCapture log;
};

TEST_F(EventParamsTest, NextAdvancesPastAnArgumentOfAnotherTypeAndLogsPastTheEnd) {
    EventParams args(5, "a");

    EXPECT_EQ(args.Next<int>(), 5);
    // A mismatch uses the argument up and gives the type's default without logging. Only a read
    // past the end is reported.
    EXPECT_EQ(args.Next<int>(), 0) << "\"a\" is not an int";
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(args.Next<int>(), 0);
    EXPECT_EQ(Errors(), Logged({"Index is 2 but args count is 2"}));
    // Three reads of two arguments: the failed read past the end moves the cursor as well.
    EXPECT_EQ(args.CurrentPosition(), 3u);
}

TEST_F(EventParamsTest, ElementAtReadsByIndexWhateverTheCursor) {
    EventParams args(5, std::string("a"));
    EXPECT_EQ(args.ElementAt<std::string>(1), "a");
    // Two reads bring the cursor to the end, where Next would fail; ElementAt depends only on its
    // index.
    args.Next<int>();
    args.Next<int>();
    EXPECT_EQ(args.ElementAt<std::string>(1), "a");
    EXPECT_EQ(args.ElementAt<int>(0), 5);
    EXPECT_EQ(args.ElementAt<std::string>(0), "") << "an int read as a string gives the default";
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EventParamsTest, StringLiteralsAreStoredAsStrings) {
    EventParams args("lobby", 2.5f);
    EXPECT_EQ(args.ElementAt<std::string>(0), "lobby");
    // The literal was converted when it was stored, so no argument of type const char* exists and
    // the default, null, comes back.
    EXPECT_EQ(args.ElementAt<const char*>(0), nullptr);
    EXPECT_EQ(args.ElementAt<float>(1), 2.5f);
    // A std::string must not be built from a null pointer, so the carrier has to catch this case
    // before it converts.
    const char* none = nullptr;
    EXPECT_EQ(EventParams(none, 1).ElementAt<std::string>(0), "") << "a null text is an empty one";
}

TEST_F(EventParamsTest, FirstOfFindsTheFirstArgumentOfTheType) {
    EventParams args(std::string("x"), 1, 2, true);
    EXPECT_EQ(args.FirstOf<int>(), 1);
    // The ints before it are not taken for bools: the stored type must match exactly. For the same
    // reason no int is converted for the double below, which gives 0.0.
    EXPECT_TRUE(args.FirstOf<bool>());
    EXPECT_EQ(args.FirstOf<double>(), 0.0);
    EXPECT_EQ(args.CurrentPosition(), 0u);
}

TEST_F(EventParamsTest, ACopyReadsTheSameArgumentsWithItsOwnCursor) {
    EventParams original(1, 2);
    original.Next<int>();
    // The copy starts at the original's position, 1, and moves on alone: it reads 2 and the
    // original can still read the same 2.
    EventParams copy = original;

    EXPECT_EQ(copy.Next<int>(), 2);
    EXPECT_EQ(original.CurrentPosition(), 1u);
    EXPECT_EQ(original.Next<int>(), 2);
}

TEST_F(EventParamsTest, TheValueWithoutAnArrayAndTheSharedEmptyOneBehaveAlike) {
    for (const EventParams& none : {EventParams(), EventParams::Empty}) {
        EXPECT_EQ(none.Count(), 0u);
        EXPECT_EQ(none.begin(), none.end());
        EXPECT_TRUE(static_cast<const EventParams::Args&>(none).empty());
        EXPECT_EQ(none.FirstOf<int>(), 0);
        // The indexer throws and logs nothing, while ElementAt on the next line logs and gives the
        // default. One log line per value makes the two expected after the loop.
        EXPECT_THROW(none[0], std::out_of_range);
        EXPECT_EQ(none.ElementAt<int>(0), 0);
    }
    EXPECT_EQ(Errors(), Logged({"Index is 0 but args count is 0", "Index is 0 but args count is 0"}));
}

TEST_F(EventParamsTest, TheIndexerAndEnumerationSeeEveryArgumentInOrder) {
    // Given an Args array, the constructor takes its elements as the arguments instead of storing
    // the array as a single one.
    EventParams args(EventParams::Args{std::any(3), std::any(std::string("b"))});
    EXPECT_EQ(std::any_cast<int>(args[0]), 3);
    EXPECT_EQ(std::any_cast<std::string>(args[1]), "b");
    // Caught by hand because the text matters too: it must point the caller to ElementAt.
    try {
        (void)args[2];
        FAIL() << "no error for an index past the end";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("use ElementAt"), std::string::npos) << e.what();
    }
    std::vector<std::string> types;
    for (const std::any& arg : args) types.push_back(arg.type() == typeid(int) ? "int" : "string");
    EXPECT_EQ(types, (std::vector<std::string>{"int", "string"}));
}

}  // namespace
