// The display modes as a table: what each one does to the screens and dialogs already open.
#include "gui/display_mode.h"

#include <gtest/gtest.h>

namespace {

using Nimbrel::Gui::DialogsRule;
using Nimbrel::Gui::DisplayMode;
using Nimbrel::Gui::DisplayRules;
using Nimbrel::Gui::ScreensRule;

struct ModeCase {
    DisplayMode mode;
    const char* name;
    bool isDialog;
    bool isScreen;
    DisplayRules rules;
};

// One row per mode, read straight off the design table: columns are screens, dialogs,
// below the persistent panel, own canvas with backdrop, sorting reset.
const ModeCase kModes[] = {
    {DisplayMode::Persistent, "Persistent", false, false, {ScreensRule::Keep, DialogsRule::Keep, false, false, false}},
    {DisplayMode::Screen, "Screen", false, true, {ScreensRule::Close, DialogsRule::Keep, true, false, false}},
    {DisplayMode::DialogAddFront, "DialogAddFront", true, false,
     {ScreensRule::Keep, DialogsRule::Hide, false, true, false}},
    {DisplayMode::DialogCloseOthers, "DialogCloseOthers", true, false,
     {ScreensRule::Keep, DialogsRule::HideThenClose, false, true, true}},
    {DisplayMode::DialogHideScreen, "DialogHideScreen", true, false,
     {ScreensRule::Hide, DialogsRule::Hide, false, true, false}},
    {DisplayMode::Dialog, "Dialog", true, false, {ScreensRule::Keep, DialogsRule::Keep, false, true, false}},
};

class EachDisplayMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(EachDisplayMode, HasItsNameKindAndRules) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(Nimbrel::Gui::DisplayModeName(c.mode), c.name);
    EXPECT_EQ(Nimbrel::Gui::IsDialog(c.mode), c.isDialog);
    EXPECT_EQ(Nimbrel::Gui::IsScreen(c.mode), c.isScreen);
    const DisplayRules rules = Nimbrel::Gui::RulesOf(c.mode);
    EXPECT_EQ(rules.screens, c.rules.screens);
    EXPECT_EQ(rules.dialogs, c.rules.dialogs);
    EXPECT_EQ(rules.goesBelowPersistent, c.rules.goesBelowPersistent);
    EXPECT_EQ(rules.dialog, c.rules.dialog);
    EXPECT_EQ(rules.resetsSortingOrder, c.rules.resetsSortingOrder);
    // A mode has its own canvas and backdrop exactly when it is a dialog mode.
    EXPECT_EQ(rules.dialog, Nimbrel::Gui::IsDialog(c.mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, EachDisplayMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(DisplayModeNumbers, AreTheAuthoredOnes) {
    EXPECT_EQ(static_cast<int>(DisplayMode::Persistent), 0);
    EXPECT_EQ(static_cast<int>(DisplayMode::Screen), 1);
    EXPECT_EQ(static_cast<int>(DisplayMode::DialogAddFront), 2);
    EXPECT_EQ(static_cast<int>(DisplayMode::DialogCloseOthers), 3);
    EXPECT_EQ(static_cast<int>(DisplayMode::DialogHideScreen), 4);
    EXPECT_EQ(static_cast<int>(DisplayMode::Dialog), 5);
}

TEST(DisplayModeOutsideTheEnumeration, IsNamedByItsNumberAndChangesNothingOpen) {
    const auto unknown = static_cast<DisplayMode>(9);
    EXPECT_EQ(Nimbrel::Gui::DisplayModeName(unknown), "9");
    EXPECT_FALSE(Nimbrel::Gui::IsDialog(unknown));
    EXPECT_FALSE(Nimbrel::Gui::IsScreen(unknown));
    EXPECT_EQ(Nimbrel::Gui::RulesOf(unknown), DisplayRules{});
    EXPECT_FALSE(Nimbrel::Gui::IsDialog(static_cast<DisplayMode>(-1)));
    EXPECT_FALSE(Nimbrel::Gui::IsDialog(static_cast<DisplayMode>(6)));
}

}  // namespace
