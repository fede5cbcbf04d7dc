// Showing controllers: where they go in the stack and the draw order, what they hide, the
// backdrop and sorting of dialogs, the steps of a show in order, the history and lookups.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include <filesystem>
#include <optional>

#include "engine/content/content.h"
#include "engine/content/temp_content_dir.h"
#include "engine/exceptions.h"
#include "engine/support/lifetime_counter.h"
#include "gui/gui_test_support.h"
#include "gui/support/gui_fixture.h"
#include "utils/routine_manager.h"

namespace {

using namespace guitest;
using Changes = std::vector<Nimbrel::Gui::GuiStackChange>;

using ShowingAController = GuiTest;

// Dereferences the RectTransform unchecked, so it is only for controllers whose object has one.
glm::vec2 Anchored(const GuiControllerBase& c) { return c.GameObject().GetComponent<eng::RectTransform>()->AnchoredPosition(); }

TEST_F(ShowingAController, PutsAScreenBeneathTheOpenPersistentPanelInStackAndDrawOrderWithoutTopChanged) {
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    std::vector<GuiControllerBase*> tops;
    // Subscribed after the panel is shown, so the list holds only what the screen's show causes.
    auto subscription = manager.TopChanged().Subscribe([&tops](GuiControllerBase* const& top) { tops.push_back(top); });

    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);

    // Stack names run from the bottom to the top. The screen was shown last and still goes under
    // the persistent panel.
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "TopPanel"}));
    // Later siblings are drawn over earlier ones, so the slot directly before the panel puts the
    // screen right beneath it.
    EXPECT_EQ(lobby.GameObject().SiblingIndex() + 1, panel.GameObject().SiblingIndex());
    // The panel was on top before and still is, so subscribers hear nothing.
    EXPECT_TRUE(tops.empty());
    EXPECT_EQ(manager.GetStackLast(), &panel);
}

TEST_F(ShowingAController, PlacesItUnderTheStaticCanvasStretchedAtZeroWithScaleOne) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& object = lobby.GameObject();
    auto* rect = object.GetComponent<eng::RectTransform>();
    EXPECT_EQ(object.Parent(), &canvasObject);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0));
    // Anchors at 0 and 1 with both offsets at 0 make the rectangle exactly as large as the canvas,
    // whatever the canvas size.
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1));
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(0));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(0));
}

TEST_F(ShowingAController, ShowingASecondScreenClosesTheFirstWithAnimationAndBothShowUntilItEnds) {
    // Both screens are registered again with a cross-fade, so that closing takes several frames
    // and the overlap can be observed.
    Register<LobbyScreen>(AnimationType::CrossFade);
    Register<GameScreen>(AnimationType::CrossFade);
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    // Long enough for the first fade-in to finish, so the drop in alpha seen later can come only
    // from the close.
    Frames(30);
    ASSERT_FLOAT_EQ(lobby.Alpha(), 1);

    auto& game = manager.Show<GameScreen>(DisplayMode::Screen);
    // The old screen leaves the stack as soon as the new one is shown, although its object stays
    // visible until its fade has ended.
    EXPECT_EQ(StackClasses(), (Names{"GameScreen"}));
    Frames(8);
    // Half-way: the old one fading out, the new one fading in, both still under the canvas.
    EXPECT_TRUE(lobby.GameObject().ActiveInHierarchy());
    EXPECT_GT(lobby.Alpha(), 0);
    EXPECT_LT(lobby.Alpha(), 1);
    EXPECT_GT(game.Alpha(), 0);
    EXPECT_LT(game.Alpha(), 1);
    EXPECT_EQ(StepsOf("LobbyScreen").back(), "AnimateClose");

    // With the 8 frames above this makes 28 since the second show, enough for both fades to end.
    // Only then is the old screen disposed and its object back in the pool.
    Frames(20);
    EXPECT_TRUE(InPool(lobby.GameObject()));
    EXPECT_EQ(StepsOf("LobbyScreen").back(), "Dispose");
    EXPECT_FLOAT_EQ(game.Alpha(), 1);
}

TEST_F(ShowingAController, ADialogHideScreenMovesTheScreenAsideAndItsCloseBringsTheScreenBackReplayingItsOpen) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& collection = manager.Show<CollectionDialog>(DisplayMode::DialogHideScreen);
    EXPECT_TRUE(lobby.IsHidden());
    EXPECT_EQ(Anchored(lobby), glm::vec2(5000, 0));  // no canvas of its own: moved off screen
    ASSERT_NE(Backdrop(), nullptr);
    // Kept in a variable because Backdrop() gives null after the close, and the test still has to
    // find where the object went.
    eng::SceneObject* backdrop = Backdrop();
    const int opensBefore = lobby.openedCount;

    // No frames are run after this call, so with false the dialog must be gone and the screen back
    // by the time it returns.
    manager.Close(collection, false);

    EXPECT_EQ(Backdrop(), nullptr);
    // The backdrop is given back for reuse, not destroyed.
    EXPECT_TRUE(InPool(*backdrop));
    EXPECT_FALSE(lobby.IsHidden());
    EXPECT_EQ(Anchored(lobby), glm::vec2(0, 0));
    EXPECT_EQ(lobby.openedCount, opensBefore + 1);
    // AnimateOpen comes before Setup in a show. Coming back from hiding adds just Unhide and
    // AnimateOpen: neither Init nor Setup runs again, so work that must be redone then belongs in
    // the opening step.
    EXPECT_EQ(StepsOf("LobbyScreen"), (Names{"Init", "AnimateOpen", "Setup Screen", "Hide", "Unhide", "AnimateOpen"}));
}

TEST_F(ShowingAController, ADialogHideScreenAlsoHidesTheOlderDialogsByTheirOwnCanvas) {
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    manager.Show<CollectionDialog>(DisplayMode::DialogHideScreen);
    EXPECT_TRUE(rateUs.IsHidden());
    ASSERT_NE(rateUs.OwnCanvas(), nullptr);
    // Hiding works in two ways. A controller with its own canvas has that canvas disabled and
    // stays in place, while one without is moved 5000 units aside, as the lobby is in the test
    // before.
    EXPECT_FALSE(rateUs.OwnCanvas()->Enabled());
    EXPECT_EQ(Anchored(rateUs), glm::vec2(0));  // a dialog is switched off, not moved
}

TEST_F(ShowingAController, ClosingTheSecondOfTwoAddFrontDialogsBringsBackTheFirstAndMovesTheBackdropBeneathIt) {
    auto& first = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront);
    auto& second = manager.Show<SettingsDialog>(DisplayMode::DialogAddFront);
    // In this mode a new dialog hides the one before it, so one of the two is visible at a time.
    EXPECT_TRUE(first.IsHidden());
    EXPECT_FALSE(second.IsHidden());
    EXPECT_EQ(BackdropModal()->DialogController(), &second);

    manager.Close(second, false);

    EXPECT_FALSE(first.IsHidden());
    EXPECT_TRUE(first.OwnCanvas()->Enabled());
    EXPECT_EQ(StepsOf("RateUsDialog").back(), "AnimateOpen");
    // One open from its own show and one replayed when the second dialog closed.
    EXPECT_EQ(first.openedCount, 2);
    ASSERT_NE(Backdrop(), nullptr);
    // The same backdrop serves whichever dialog is in front, so on a close it has to move in three
    // ways: its sibling slot, the dialog it points at and its sorting order.
    EXPECT_EQ(Backdrop()->SiblingIndex() + 1, first.GameObject().SiblingIndex());
    EXPECT_EQ(BackdropModal()->DialogController(), &first);
    EXPECT_EQ(Backdrop()->GetComponent<eng::ui::Canvas>()->SortingOrder(), first.OwnCanvas()->SortingOrder() - 1);
}

TEST_F(ShowingAController, ADialogOverADialogLeavesBothVisibleWithTheBackdropSortedJustBelowTheTopOne) {
    auto& first = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront);
    auto& second = manager.Show<SettingsDialog>(DisplayMode::Dialog);
    EXPECT_FALSE(first.IsHidden());
    EXPECT_FALSE(second.IsHidden());
    EXPECT_EQ(first.SortingOrder(), 2);
    // Dialog orders go up in steps of 2, here 2 and then 4. The gap leaves a free value under each
    // dialog for the backdrop.
    EXPECT_EQ(second.SortingOrder(), 4);
    // The controller keeps an order relative to the static canvas, and its own canvas gets the sum
    // of the two.
    EXPECT_EQ(second.OwnCanvas()->SortingOrder(), kStaticSortingOrder + 4);
    auto* backdropCanvas = Backdrop()->GetComponent<eng::ui::Canvas>();
    ASSERT_NE(backdropCanvas, nullptr);
    EXPECT_TRUE(backdropCanvas->OverrideSorting());
    // One below the top dialog's 4 and one above the first dialog's 2, so the first dialog stays
    // visible but lies behind the backdrop.
    EXPECT_EQ(backdropCanvas->SortingOrder(), kStaticSortingOrder + 3);
    EXPECT_EQ(Backdrop()->SiblingIndex() + 1, second.GameObject().SiblingIndex());
    EXPECT_EQ(manager.GetCurrentMaxSortingOrder(), 4);
}

TEST_F(ShowingAController, ADialogCloseOthersHidesThenClosesTheOlderDialogsAndSortsAtTheStaticCanvasPlusTwo) {
    // With a fade the older dialog is still closing after the show returns, so the steps can be
    // checked before it is disposed.
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront);
    Frames(30);
    auto& settings = manager.Show<SettingsDialog>(DisplayMode::DialogCloseOthers);

    // Hide comes first and AnimateClose after it. Dispose is absent because no frame has run since
    // the close began.
    EXPECT_EQ(StepsOf("RateUsDialog"), (Names{"Init", "AnimateOpen", "Setup DialogAddFront", "Hide", "AnimateClose"}));
    EXPECT_EQ(StackClasses(), (Names{"SettingsDialog"}));
    // The order was worked out while the older dialog still held 2, hence 2 + 2 = 4. The canvas is
    // then set as if this were the only dialog, at the static order plus 2, so the two values
    // differ here.
    EXPECT_EQ(settings.SortingOrder(), 4);  // kept: only its canvas is re-sorted
    EXPECT_EQ(settings.OwnCanvas()->SortingOrder(), kStaticSortingOrder + 2);
    EXPECT_EQ(Backdrop()->GetComponent<eng::ui::Canvas>()->SortingOrder(), kStaticSortingOrder + 1);
    Frames(30);
    EXPECT_TRUE(InPool(rateUs.GameObject()));
    // Checked again after the older dialog's object has left the canvas, since its removal changes
    // the sibling indexes.
    EXPECT_EQ(Backdrop()->SiblingIndex() + 1, settings.GameObject().SiblingIndex());
}

TEST_F(ShowingAController, RunsInitThenOpensThenSetsUpAndRunsTheInitMethodOnceItIsInTheStack) {
    bool wasOnTop = false;
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront, [&](RateUsDialog& c) {
        steps.push_back("initMethod");
        // Records from inside the callback whether the controller is on top of the stack already,
        // so the init method may look itself up through the manager.
        wasOnTop = manager.GetStackLast() == &c;
        c.GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    });
    // The caller's method runs last, after Init, the opening and Setup, so it sees a controller
    // that is fully set up and can override what those steps did.
    EXPECT_EQ(steps, (Names{"RateUsDialog.Init", "RateUsDialog.AnimateOpen", "RateUsDialog.Setup DialogAddFront",
                            "initMethod"}));
    EXPECT_TRUE(wasOnTop);
    // The callback turned the object by one radian, yet the rotation is the identity afterwards:
    // the show resets it after the init method, so a rotation set there does not last.
    EXPECT_EQ(rateUs.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(rateUs.Manager(), &manager);
    EXPECT_EQ(rateUs.initCount, 1);
}

TEST_F(ShowingAController, ByTypeTellsNoStackChangeAndKeepsNoHistoryWhileShowOfTDoesBoth) {
    Changes changes;
    auto subscription = manager.OnGuiStackChanged().Subscribe(
        [&changes](const Nimbrel::Gui::GuiStackChange& c) { changes.push_back(c); });

    // This overload takes the class as a value. It opens the screen like the template one but
    // skips both the stack notification and the history.
    auto& byType = manager.Show(GuiType::Of<LobbyScreen>(), DisplayMode::Screen);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(manager.LastOpenedGui(), "");

    auto& typed = manager.Show<RateUsDialog>();
    EXPECT_EQ(typed.GetDisplayMode(), DisplayMode::DialogAddFront);  // the default mode
    // A single entry, for the typed show. The earlier screen is not reported late.
    EXPECT_EQ(changes, (Changes{{&typed, true}}));
    EXPECT_EQ(manager.OpenedGui(), (Names{"RateUsDialog"}));
    EXPECT_EQ(manager.TryGet<LobbyScreen>(), &byType);  // open, only untold
}

TEST_F(ShowingAController, KeepsTheTenMostRecentClassNamesNewestFirstAfterElevenShows) {
    EXPECT_EQ(manager.LastOpenedGui(), "");
    EXPECT_TRUE(manager.OpenedGui().empty());
    manager.Show<LobbyScreen>(DisplayMode::Screen);  // the oldest: trimmed below
    // Five rounds of two shows make ten, and with the lobby eleven, one more than the history
    // holds. The repeated names also show that a class is listed once per show and not merged.
    for (int i = 0; i < 5; ++i) {
        manager.Show<GameScreen>(DisplayMode::Screen);
        manager.Show<WinScreen>(DisplayMode::Screen);
    }
    // An ASSERT, because front and back below may not be called on an empty list.
    ASSERT_EQ(manager.OpenedGui().size(), 10u);
    EXPECT_EQ(manager.OpenedGui().front(), "WinScreen");
    // The oldest name left is the GameScreen of the first round, as the lobby before it was
    // dropped.
    EXPECT_EQ(manager.OpenedGui().back(), "GameScreen");
    EXPECT_EQ(manager.LastOpenedGui(), "WinScreen");
    EXPECT_EQ(std::count(manager.OpenedGui().begin(), manager.OpenedGui().end(), "LobbyScreen"), 0);
}

TEST_F(ShowingAController, WithoutATemplateFailsNamingTheClassAndLeavesWhatItsModeHidAsItIs) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    Changes changes;
    auto subscription = manager.OnGuiStackChanged().Subscribe(
        [&changes](const Nimbrel::Gui::GuiStackChange& c) { changes.push_back(c); });

    try {
        manager.Show<UntemplatedDialog>(DisplayMode::DialogHideScreen);
        FAIL() << "a class without a template was shown";
    } catch (const Nimbrel::Gui::MissingGuiTemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("guitest::UntemplatedDialog"), std::string::npos) << e.what();
    }
    // The log line is expected exactly when kDevLog is set, so the test holds in both kinds of
    // build. The exception is thrown in either case.
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "No such gui in GuiPool: guitest::UntemplatedDialog"),
              dwtest::kDevLog);
    // The mode's hiding happens before the template is looked up and is not rolled back. A caller
    // that catches this error still has a hidden screen in the stack.
    EXPECT_TRUE(lobby.IsHidden());
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen"}));
    // The backdrop comes after the lookup, so the failed show leaves none behind.
    EXPECT_EQ(Backdrop(), nullptr);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(manager.LastOpenedGui(), "LobbyScreen");
}

TEST_F(ShowingAController, WhoseTemplateLacksTheControllerFailsNamingBothAndGivesTheInstanceBack) {
    // The template's usual builder is replaced by one that makes an object with a RectTransform
    // and no controller.
    eng::Templates::UnregisterBuilder(TemplateOf<WinScreen>());
    eng::Templates::RegisterBuilder(TemplateOf<WinScreen>(), [](eng::SceneObject& root) {
        root.AddComponent<eng::RectTransform>();
    });
    pool.Prefill(TemplateOf<WinScreen>(), 1);
    try {
        manager.Show<WinScreen>(DisplayMode::Screen);
        FAIL() << "a template without its controller was shown";
    } catch (const eng::InvalidOperationException& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("gui/WinScreen"), std::string::npos) << message;
        EXPECT_NE(message.find("guitest::WinScreen"), std::string::npos) << message;
    }
    // The instance had been taken from the pool before the missing controller was noticed. It has
    // to go back, or each failed show would leave one more marked as spawned.
    EXPECT_TRUE(pool.Spawned(TemplateOf<WinScreen>()).empty());
    EXPECT_TRUE(manager.Stack().empty());
}

TEST_F(ShowingAController, MadeByTheShowItselfWarnsThatItsInitDoesNotRunAndNamesThePrefill) {
    // Registers the screen with nothing prefilled, so the first show has to make the instance
    // itself.
    Register<UnprefilledScreen>(AnimationType::None, 0);
    auto& made = manager.Show<UnprefilledScreen>(DisplayMode::Screen);
    // The controller is usable but its Init has been skipped, which is what the warning is about.
    EXPECT_EQ(made.initCount, 0);
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Warning, "prefill the pool with gui/UnprefilledScreen"));

    manager.Close(made, false);
    auto& again = manager.Show<UnprefilledScreen>(DisplayMode::Screen);  // the same instance, reused
    EXPECT_EQ(&again, &made);
    // Init runs now, because this time the instance comes out of the pool.
    EXPECT_EQ(again.initCount, 1);
    // Still the one warning from the first show: reuse adds none.
    EXPECT_EQ(log.OfType(eng::LogType::Warning).size(), 1u);
}

TEST_F(ShowingAController, PutsTheBackdropBeneathADialogThatIsTheCanvasesFirstChildAndPointsItAtThatDialog) {
    // Nothing else under the canvas: the dialog is its first child when it is shown.
    auto& elsewhere = eng::SceneObject::Create("Elsewhere");
    // The fade group and the back button listener normally sit under the canvas too. Both are
    // moved away so that no sibling comes before the dialog.
    fadeGroup->GameObject().SetParent(&elsewhere);
    manager.GetBackButtonListener()->GameObject().SetParent(&elsewhere);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    ASSERT_NE(Backdrop(), nullptr);
    // The dialog starts at index 0, where there is no lower slot. The backdrop has to take 0
    // itself and push the dialog to 1.
    EXPECT_EQ(Backdrop()->SiblingIndex(), 0);
    EXPECT_EQ(rateUs.GameObject().SiblingIndex(), 1);
    EXPECT_EQ(BackdropModal()->DialogController(), &rateUs);
}

// An empty content root for one test; the root before it comes back afterwards.
class EmptyContentRoot {
public:
    EmptyContentRoot() {
        // Read before the temporary directory is made, since making it is what changes the root.
        // If no root was set, the optional stays empty and the destructor restores nothing.
        if (eng::Content::HasRoot()) _previous = eng::Content::Root();
        _empty.emplace();
    }
    ~EmptyContentRoot() {
        // The temporary directory goes first, so that nothing its clean-up does to the root can
        // undo the one set next.
        _empty.reset();
        if (_previous) eng::Content::SetRoot(*_previous);
    }

private:
    std::optional<std::filesystem::path> _previous;
    std::optional<testing_content::TempContentDir> _empty;
};

TEST_F(ShowingAController, ADialogStillOpensWithoutABackdropTemplateAndTheErrorNamesIt) {
    EmptyContentRoot noFiles;  // the authored Modal.json would stand in for the builder
    // With the builder gone and no files to read, there is no source left for the backdrop's
    // template.
    eng::Templates::UnregisterBuilder("gui/Modal");
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    // A missing backdrop is logged as an error, but it does not stop the show as a missing
    // controller template does.
    EXPECT_EQ(StackClasses(), (Names{"RateUsDialog"}));
    EXPECT_EQ(Backdrop(), nullptr);
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Error, "The dialog opens without a backdrop"));
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Error, "gui/Modal"));
    manager.Close(rateUs);
    // Closing also has to cope with there being no backdrop to move or give back.
    EXPECT_TRUE(manager.Stack().empty());
}

using LookingUpControllers = GuiTest;

TEST_F(LookingUpControllers, ByClassFindsSubclassesAndImplementedInterfacesFromTheBottom) {
    auto& shop = manager.Show<ShopDialog>(DisplayMode::Dialog);
    auto& sale = manager.Show<SaleShopDialog>(DisplayMode::Dialog);
    // Both dialogs match, as SaleShopDialog is a ShopDialog as well. The search starts at the
    // bottom, so the one shown first wins.
    EXPECT_EQ(manager.TryGet<ShopDialog>(), &shop);
    EXPECT_EQ(manager.GetAll<ShopDialog>(), (std::vector<ShopDialog*>{&shop, &sale}));
    EXPECT_EQ(manager.TryGet<SaleShopDialog>(), &sale);
    // An interface works as a lookup key too, and the result arrives as a pointer to that
    // interface.
    IHasBadge* badge = manager.TryGet<IHasBadge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Badge(), 3);
    // The untyped lookup finds the same object and returns it as a controller.
    EXPECT_EQ(manager.TryGet(GuiType::Of<IHasBadge>()), &sale);
    EXPECT_EQ(manager.TryGet<LobbyScreen>(), nullptr);
}

TEST_F(LookingUpControllers, ByModeWalksFromTheTopForTheLastAndFromTheBottomForTheList) {
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    auto& settings = manager.Show<SettingsDialog>(DisplayMode::Dialog);
    auto& collection = manager.Show<CollectionDialog>(DisplayMode::DialogAddFront);
    // The collection dialog lies higher, but its mode is DialogAddFront. Modes are compared
    // exactly, so it does not count as a Dialog.
    EXPECT_EQ(manager.GetStackLast(DisplayMode::Dialog), &settings);
    EXPECT_EQ(manager.GetStackLast(DisplayMode::Persistent), &panel);
    EXPECT_EQ(manager.GetStackLast(DisplayMode::Screen), nullptr);
    EXPECT_EQ(manager.GetStack(DisplayMode::Dialog), (std::vector<GuiControllerBase*>{&rateUs, &settings}));
    EXPECT_EQ(manager.GetStackLast(), &collection);
}

TEST_F(LookingUpControllers, TheHighestSortingOrderIsZeroUntilADialogIsOpen) {
    EXPECT_EQ(manager.GetCurrentMaxSortingOrder(), 0);
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    // Screens take no sorting order of their own, so the maximum stays where it was.
    EXPECT_EQ(manager.GetCurrentMaxSortingOrder(), 0);
    // An open screen does not count as a window or as modal. Only the dialogs below turn these two
    // true.
    EXPECT_FALSE(manager.HasOpenWindows());
    EXPECT_FALSE(manager.ModalWindowOpened());
    manager.Show<RateUsDialog>(DisplayMode::Dialog);
    manager.Show<SettingsDialog>(DisplayMode::Dialog);
    EXPECT_EQ(manager.GetCurrentMaxSortingOrder(), 4);
    EXPECT_TRUE(manager.HasOpenWindows());
    EXPECT_TRUE(manager.ModalWindowOpened());
}

TEST_F(LookingUpControllers, TryGetOrCreateReturnsTheOpenOneOrShowsOneInTheGivenMode) {
    auto& made = manager.TryGetOrCreate<RateUsDialog>(DisplayMode::Dialog);
    EXPECT_EQ(made.GetDisplayMode(), DisplayMode::Dialog);
    // The mode matters only when something has to be shown. Here the open dialog is returned and
    // the other mode is ignored.
    auto& found = manager.TryGetOrCreate<RateUsDialog>(DisplayMode::DialogHideScreen);
    EXPECT_EQ(&found, &made);
    EXPECT_EQ(manager.Stack().size(), 1u);
}

class WaitingForAController : public GuiTest {
protected:
    // Waiting lookups run as routines on this shared runner, so it must exist before one is
    // started.
    WaitingForAController() { Nimbrel::Utils::RoutineManager::Init(); }
};

TEST_F(WaitingForAController, WithoutWaitingCallsBackOnlyWhenItIsOpen) {
    int calls = 0;
    // Without the waiting flag a lookup that finds nothing ends there, and the callback is
    // dropped.
    manager.TryGet<RateUsDialog>([&calls](RateUsDialog&) { ++calls; });
    EXPECT_EQ(calls, 0);
    manager.Show<RateUsDialog>();
    manager.TryGet<RateUsDialog>([&calls](RateUsDialog&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitingForAController, CallsBackAtOnceWhenItIsOpenAlready) {
    auto& rateUs = manager.Show<RateUsDialog>();
    RateUsDialog* got = nullptr;
    manager.TryGet<RateUsDialog>([&got](RateUsDialog& c) { got = &c; }, true);
    // No frame has run since the lookup, so the callback was made inside TryGet itself.
    EXPECT_EQ(got, &rateUs);
}

TEST_F(WaitingForAController, CallsBackInTheFirstFrameAfterItJoinsTheStackAndThenLetsTheCallbackGo) {
    dwtest::LifetimeCounter counter;
    auto alive = counter.Watch();
    RateUsDialog* got = nullptr;
    // The lambda captures the counter by value, so the number of live counters tells whether the
    // callback still exists.
    manager.TryGet<RateUsDialog>([&got, counter](RateUsDialog& c) { got = &c; }, true);
    Frames(3);
    EXPECT_EQ(got, nullptr);
    // One is the local variable above and the other sits in the stored callback.
    EXPECT_EQ(*alive, 2);  // the waiting routine holds its copy

    auto& rateUs = manager.Show<RateUsDialog>();
    // Show does not call waiting lookups directly. The routine looks at the stack once a frame, so
    // the caller has the controller before the callback gets it.
    EXPECT_EQ(got, nullptr);
    Frames(1);
    EXPECT_EQ(got, &rateUs);
    EXPECT_EQ(*alive, 1);  // the routine ended and freed its callback
}

TEST_F(WaitingForAController, StopsWaitingWhenItsHandleIsDisposed) {
    dwtest::LifetimeCounter counter;
    auto alive = counter.Watch();
    int calls = 0;
    auto waiting = manager.TryGet<RateUsDialog>([&calls, counter](RateUsDialog&) { ++calls; }, true);
    waiting.Dispose();
    // Down to the local counter without a frame having run: disposing frees the callback at once.
    EXPECT_EQ(*alive, 1);
    manager.Show<RateUsDialog>();
    // More than the single frame a live waiter needs, so a call that was merely late would show up
    // too.
    Frames(2);
    EXPECT_EQ(calls, 0);
}

// Uses the fixture that does not call RoutineManager::Init, unlike the other waiting tests.
TEST_F(LookingUpControllers, WaitingWithoutTheSharedRoutineRunnerFailsNamingItsInit) {
    try {
        manager.TryGet<RateUsDialog>([](RateUsDialog&) {}, true);
        FAIL() << "waited without a routine runner";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("RoutineManager::Init()"), std::string::npos) << e.what();
    }
}

}  // namespace
