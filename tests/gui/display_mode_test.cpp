// The display modes' names and kinds; what each does to what is open is tested on the
// manager itself (display_mode_rules_test.cpp).
#include "gui/display_mode.h"

#include <gtest/gtest.h>

namespace {

using Nimbrel::Gui::DisplayMode;
using Nimbrel::Gui::DisplayRules;

// One row per mode. A mode can be a dialog, a screen or, as Persistent is, neither; no row is
// both.
struct ModeCase {
    DisplayMode mode;
    const char* name;  // as the show log writes it
    bool isDialog;
    bool isScreen;
};

const ModeCase kModes[] = {
    {DisplayMode::Persistent, "Persistent", false, false},
    {DisplayMode::Screen, "Screen", false, true},
    {DisplayMode::DialogAddFront, "DialogAddFront", true, false},
    {DisplayMode::DialogCloseOthers, "DialogCloseOthers", true, false},
    {DisplayMode::DialogHideScreen, "DialogHideScreen", true, false},
    {DisplayMode::Dialog, "Dialog", true, false},
};

class EachDisplayMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(EachDisplayMode, HasItsNameAndKindAndGetsItsOwnCanvasExactlyWhenItIsADialog) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(Nimbrel::Gui::DisplayModeName(c.mode), c.name);
    EXPECT_EQ(Nimbrel::Gui::IsDialog(c.mode), c.isDialog);
    EXPECT_EQ(Nimbrel::Gui::IsScreen(c.mode), c.isScreen);
    // The rules table and IsDialog must agree, since a mode counted as a dialog by one and not by
    // the other would get only part of a dialog's treatment.
    EXPECT_EQ(Nimbrel::Gui::RulesOf(c.mode).dialog, c.isDialog);
}

// The name doubles as the test's suffix, so it has to be a valid identifier part and differ from
// row to row.
INSTANTIATE_TEST_SUITE_P(Modes, EachDisplayMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Content refers to modes by these numbers, so inserting or reordering enumerators would silently
// turn an authored mode into another. A new mode belongs at the end.
TEST(DisplayModeNumbers, AreTheAuthoredOnes) {
    EXPECT_EQ(static_cast<int>(DisplayMode::Persistent), 0);
    EXPECT_EQ(static_cast<int>(DisplayMode::Screen), 1);
    EXPECT_EQ(static_cast<int>(DisplayMode::DialogAddFront), 2);
    EXPECT_EQ(static_cast<int>(DisplayMode::DialogCloseOthers), 3);
    EXPECT_EQ(static_cast<int>(DisplayMode::DialogHideScreen), 4);
    EXPECT_EQ(static_cast<int>(DisplayMode::Dialog), 5);
}

// An unknown number falls back to default rules instead of failing, and its name is the number
// itself, which keeps it readable in a log.
TEST(DisplayModeOutsideTheEnumeration, IsNamedByItsNumberAndChangesNothingOpen) {
    const auto unknown = static_cast<DisplayMode>(9);
    EXPECT_EQ(Nimbrel::Gui::DisplayModeName(unknown), "9");
    EXPECT_FALSE(Nimbrel::Gui::IsDialog(unknown));
    EXPECT_FALSE(Nimbrel::Gui::IsScreen(unknown));
    EXPECT_EQ(Nimbrel::Gui::RulesOf(unknown), DisplayRules{});
    // -1 and 6 are the direct neighbours of the valid range 0 to 5, where a range check that is
    // off by one would show.
    EXPECT_FALSE(Nimbrel::Gui::IsDialog(static_cast<DisplayMode>(-1)));
    EXPECT_FALSE(Nimbrel::Gui::IsDialog(static_cast<DisplayMode>(6)));
}

}  // namespace
