// The history of shown controllers: newest first, at most ten, never cleared.
#include "gui/opened_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Nimbrel::Gui::OpenedGui;
using Names = std::vector<std::string>;

// Last answers an empty string on an empty history, so callers need no check before asking.
TEST(OpenedGuiHistory, IsEmptyAndNamesNothingBeforeTheFirstShow) {
    OpenedGui history;
    EXPECT_TRUE(history.Names().empty());
    EXPECT_EQ(history.Last(), "");
}

TEST(OpenedGuiHistory, KeepsTheTenMostRecentNamesNewestFirstAfterElevenShows) {
    OpenedGui history;
    // Eleven adds against a limit of ten: Screen1, the oldest, drops out, leaving Screen11 down to
    // Screen2.
    for (int i = 1; i <= 11; ++i) history.Add("Screen" + std::to_string(i));
    Names expected;
    for (int i = 11; i >= 2; --i) expected.push_back("Screen" + std::to_string(i));
    EXPECT_EQ(history.Names(), expected);
    EXPECT_EQ(history.Last(), "Screen11");
}

// The second LobbyScreen neither moves nor replaces the first. The names read the same in both
// directions, so this checks the count, not the order.
TEST(OpenedGuiHistory, KeepsRepeatedShowsOfOneClassAsSeparateEntries) {
    OpenedGui history;
    history.Add("LobbyScreen");
    history.Add("RateUsScreen");
    history.Add("LobbyScreen");
    EXPECT_EQ(history.Names(), (Names{"LobbyScreen", "RateUsScreen", "LobbyScreen"}));
}

}  // namespace
