// Every display mode shown over the same scene - a persistent panel, a screen beneath it
// and a dialog - and what each does to them, as one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/support/gui_fixture.h"

namespace {

using namespace guitest;

// Hidden means still on the stack but not shown; Closed means that the controller has left the
// stack.
enum class Seen { Open, Hidden, Closed };

// Lets a failed comparison print words instead of numbers. The final return covers values outside
// the enumeration.
const char* SeenName(Seen seen) {
    switch (seen) {
        case Seen::Open: return "open";
        case Seen::Hidden: return "hidden";
        case Seen::Closed: return "closed";
    }
    return "?";
}

struct ModeRow {
    DisplayMode mode;
    Seen screen;          // LobbyScreen, shown as Screen beneath the panel
    Seen olderDialog;     // RateUsDialog, shown as DialogAddFront
    Names stack;          // bottom to top, after the show
    // Whether TopChanged named the new controller while it was being shown.
    bool topChangedToNew;
    const char* backdropBeneath;  // the dialog the backdrop lies directly beneath
};

// Each row starts from LobbyScreen, TopPanel and RateUsDialog, bottom to top. In the Screen row
// the lobby closes and NewController takes its place beneath the panel; RateUsDialog stays on top,
// so no change to the new controller is announced. In the Persistent row the newcomer does go on
// top, yet the backdrop stays with RateUsDialog because a persistent controller is no dialog.
const ModeRow kRows[] = {
    {DisplayMode::Persistent, Seen::Open, Seen::Open, {"LobbyScreen", "TopPanel", "RateUsDialog", "NewController"}, true,
     "RateUsDialog"},
    {DisplayMode::Screen, Seen::Closed, Seen::Open, {"NewController", "TopPanel", "RateUsDialog"}, false,
     "RateUsDialog"},
    {DisplayMode::DialogAddFront, Seen::Open, Seen::Hidden,
     {"LobbyScreen", "TopPanel", "RateUsDialog", "NewController"}, true, "NewController"},
    {DisplayMode::DialogCloseOthers, Seen::Open, Seen::Closed, {"LobbyScreen", "TopPanel", "NewController"}, true,
     "NewController"},
    {DisplayMode::DialogHideScreen, Seen::Hidden, Seen::Hidden,
     {"LobbyScreen", "TopPanel", "RateUsDialog", "NewController"}, true, "NewController"},
    {DisplayMode::Dialog, Seen::Open, Seen::Open, {"LobbyScreen", "TopPanel", "RateUsDialog", "NewController"}, true,
     "NewController"},
};

class ShowingInEachMode : public GuiTest, public ::testing::WithParamInterface<ModeRow> {
protected:
    // Searches the manager's stack by address. A controller that is not found counts as closed
    // even though its object may live on in the pool, so the reference stays usable after the
    // close.
    Seen SeenOf(GuiControllerBase& controller) const {
        for (const auto& entry : manager.Stack()) {
            if (entry.Controller.Get() == &controller) return controller.IsHidden() ? Seen::Hidden : Seen::Open;
        }
        return Seen::Closed;
    }
    // A higher sibling index draws later and so on top. The numbers can be compared only between
    // children of the same parent.
    int DrawPosition(const GuiControllerBase& controller) const { return controller.GameObject().SiblingIndex(); }
};

TEST_P(ShowingInEachMode, TreatsTheOpenScreenDialogAndPanelAsItsRulesSay) {
    const ModeRow& row = GetParam();
    // The panel is shown before the screen, yet every stack in the table that keeps the lobby has
    // it at the bottom: a screen is inserted beneath persistent controllers, whatever the order of
    // the calls.
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& screen = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& dialog = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront);
    std::vector<GuiControllerBase*> tops;
    // Subscribed after the set-up, so that the list is about the Show under test. The result must
    // be kept in a variable for as long as notifications are wanted.
    auto subscription = manager.TopChanged().Subscribe([&tops](GuiControllerBase* const& top) { tops.push_back(top); });

    auto& shown = manager.Show<NewController>(row.mode);

    SCOPED_TRACE(Nimbrel::Gui::DisplayModeName(row.mode));
    EXPECT_EQ(StackClasses(), row.stack);
    EXPECT_STREQ(SeenName(SeenOf(screen)), SeenName(row.screen));
    EXPECT_STREQ(SeenName(SeenOf(dialog)), SeenName(row.olderDialog));
    EXPECT_EQ(SeenOf(panel), Seen::Open);
    if (row.screen == Seen::Closed) {
        // No frame has run since Show, so a displaced controller has to be back in the pool by the
        // time Show returns.
        EXPECT_TRUE(InPool(screen.GameObject()));
    }
    if (row.olderDialog == Seen::Closed) {
        EXPECT_TRUE(InPool(dialog.GameObject()));
    }

    // Looks for the new controller anywhere in the list, so further notifications during the same
    // Show do no harm.
    const bool toldNew = std::find(tops.begin(), tops.end(), &shown) != tops.end();
    EXPECT_EQ(toldNew, row.topChangedToNew);

    // Draw order follows the stack: a new screen beneath the panel, anything else on top.
    if (row.mode == DisplayMode::Screen) {
        EXPECT_LT(DrawPosition(shown), DrawPosition(panel));
    } else {
        EXPECT_GT(DrawPosition(shown), DrawPosition(panel));
    }

    ASSERT_NE(Backdrop(), nullptr);
    // The table can hold only a name, because the instance does not exist until Show has returned.
    GuiControllerBase* beneath = row.backdropBeneath == std::string("NewController")
                                     ? static_cast<GuiControllerBase*>(&shown)
                                     : static_cast<GuiControllerBase*>(&dialog);
    // Directly beneath means the index just before the dialog's, with no sibling between the two.
    EXPECT_EQ(Backdrop()->SiblingIndex() + 1, DrawPosition(*beneath));
    EXPECT_EQ(BackdropModal()->DialogController(), beneath);
    // True in every row: either the older dialog is still on the stack or the new controller is
    // itself a dialog.
    EXPECT_EQ(manager.ModalWindowOpened(), true);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowingInEachMode, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ModeRow>& info) {
                             // The mode's name becomes the test's suffix, so it must be unique and
                             // free of spaces and punctuation.
                             return Nimbrel::Gui::DisplayModeName(info.param.mode);
                         });

// Own canvas, sorting above the open controllers and a backdrop come with the dialog modes only.
TEST_F(GuiTest, OnlyTheDialogModesGetAnOwnCanvasSortedAboveTheOthersAndABackdrop) {
    struct Row {
        DisplayMode mode;
        bool ownCanvas;
    };
    const Row rows[] = {{DisplayMode::Persistent, false},    {DisplayMode::Screen, false},
                        {DisplayMode::DialogAddFront, true}, {DisplayMode::DialogCloseOthers, true},
                        {DisplayMode::DialogHideScreen, true}, {DisplayMode::Dialog, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Nimbrel::Gui::DisplayModeName(row.mode));
        auto& shown = manager.Show<NewController>(row.mode);
        EXPECT_EQ(shown.InOwnCanvas(), row.ownCanvas);
        EXPECT_EQ(shown.OwnCanvas() != nullptr, row.ownCanvas);
        EXPECT_EQ(Backdrop() != nullptr, row.ownCanvas);
        // Open windows means dialogs: a persistent controller or a screen that is open does not
        // count.
        EXPECT_EQ(manager.HasOpenWindows(), row.ownCanvas);
        if (row.ownCanvas) {
            EXPECT_EQ(shown.SortingOrder(), 2);
            EXPECT_TRUE(shown.OwnCanvas()->OverrideSorting());
            // The controller's order is relative, and its canvas adds the static canvas's order to
            // it. CloseAll at the end of each round lets every dialog start at 2 again.
            EXPECT_EQ(shown.OwnCanvas()->SortingOrder(), kStaticSortingOrder + 2);
        }
        manager.CloseAll();
        // Fresh instances each round, so a canvas from an earlier round does not carry over.
        Register<NewController>();
    }
}

}  // namespace
