// Closing controllers: one at a time with the after-steps when the animation ends, and
// the bulk closes with their events (or none), the backdrop and the exact-class rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/lifetime_counter.h"
#include "gui/gui_test_support.h"
#include "gui/support/gui_fixture.h"

namespace {

using namespace guitest;
using Nimbrel::Gui::GuiStackChange;
using Changes = std::vector<GuiStackChange>;
using Tops = std::vector<GuiControllerBase*>;

// A controller the manager only deactivates on close.
class KeptDialog final : public ProbeController {};

// Tests call Listen only after their setup, so tops and changes hold just the events of the close
// being tested. KeptDialog gets a builder of its own because its flag has to be set on the built
// controller.
class ClosingControllers : public GuiTest {
protected:
    ClosingControllers() {
        RegisterBuilder(TemplateOf<KeptDialog>(), [](eng::SceneObject& root) {
            BuildController<KeptDialog>(root, AnimationType::None);
            root.GetComponent<KeptDialog>()->SetDontDestroyWhenClose(true);
        });
        pool.Prefill(TemplateOf<KeptDialog>(), 1);
    }
    // Records every TopChanged and OnGuiStackChanged from now on.
    void Listen() {
        subscriptions.Add(manager.TopChanged().Subscribe([this](GuiControllerBase* const& top) { tops.push_back(top); }));
        subscriptions.Add(manager.OnGuiStackChanged().Subscribe([this](const GuiStackChange& c) { changes.push_back(c); }));
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const auto& m : log.messages) count += m.condition.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    Tops tops;
    Changes changes;
    // Declared after tops and changes, so it is destroyed before the vectors its handlers write
    // to.
    eng::rx::DisposableBag subscriptions;
};

TEST_F(ClosingControllers, AControllerThatIsNotOpenGetsAWarningNamingItsFullClassAndNoCloseAnimation) {
    auto& rateUs = manager.Show<RateUsDialog>();
    manager.Close(rateUs);
    // Taken after the first, valid close; a second close animation would add steps to this count.
    const auto closesBefore = StepsOf("RateUsDialog").size();
    Listen();

    manager.Close(rateUs);

    // Compared with kDevLog rather than with true: where that constant is false, the warning must
    // be absent.
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Warning,
                             "Cannot close screen guitest::RateUsDialog. It's not in the GUI stack"),
              dwtest::kDevLog);
    EXPECT_EQ(StepsOf("RateUsDialog").size(), closesBefore);
    EXPECT_TRUE(tops.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ClosingControllers, TellsTheNewTopThenTheStackChangeAndTheLastCloseTellsNoTop) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    std::vector<std::string> order;
    subscriptions.Add(manager.TopChanged().Subscribe([&](GuiControllerBase* const& top) {
        order.push_back(top == nullptr ? "top none" : "top " + Nimbrel::Gui::ShortClassName(*top));
    }));
    subscriptions.Add(manager.OnGuiStackChanged().Subscribe([&](const GuiStackChange& c) {
        order.push_back("closed " + Nimbrel::Gui::ShortClassName(*c.controller));
    }));

    manager.Close(rateUs);
    manager.Close(lobby);

    // Each close tells the top first. With the dialog gone the lobby is on top, and with the lobby
    // gone the top is null, recorded as "top none".
    EXPECT_EQ(order, (Names{"top LobbyScreen", "closed RateUsDialog", "top none", "closed LobbyScreen"}));
}

TEST_F(ClosingControllers, AnAnimatedCloseRunsItsAfterStepsWhenTheAnimationEndsOnTheStackAsItIsThen) {
    // Registers the class with a fade, so its close takes frames and leaves a gap between leaving
    // the stack and the after-steps.
    Register<SettingsDialog>(AnimationType::CrossFade);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront);
    auto& settings = manager.Show<SettingsDialog>(DisplayMode::DialogAddFront);
    Frames(30);
    Listen();

    manager.Close(settings);
    EXPECT_EQ(StackClasses(), (Names{"RateUsDialog"}));  // off the stack at once
    EXPECT_TRUE(settings.GameObject().ActiveInHierarchy());
    EXPECT_TRUE(rateUs.IsHidden());  // nothing brought back yet
    EXPECT_TRUE(changes.empty());

    // While the fade plays, a new dialog opens: the after-steps find it on top.
    auto& collection = manager.Show<CollectionDialog>(DisplayMode::Dialog);
    Frames(30);

    EXPECT_TRUE(InPool(settings.GameObject()));
    EXPECT_TRUE(rateUs.IsHidden());  // the newest dialog is the collection, which is not hidden
    EXPECT_EQ(changes.back(), (GuiStackChange{&settings, false}));
    // The top and the backdrop's dialog come from the stack as it is after the fade, so both name
    // the collection and not rateUs, which was the newest one left when the close began.
    EXPECT_EQ(tops.back(), &collection);
    EXPECT_EQ(BackdropModal()->DialogController(), &collection);
}

TEST_F(ClosingControllers, CloseAllEmptiesTheStackAtOnceWithoutEventsAndDespawnsAfterTheAnimations) {
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    Frames(30);
    // Fetched before the close, since the manager gives up the backdrop there and the test still
    // has to find the object in the pool.
    eng::SceneObject* backdrop = Backdrop();
    Listen();

    manager.CloseAll();

    EXPECT_TRUE(manager.Stack().empty());
    EXPECT_TRUE(InPool(*backdrop));
    EXPECT_TRUE(InPool(lobby.GameObject()));            // no animation
    EXPECT_TRUE(rateUs.GameObject().ActiveInHierarchy());  // still fading
    Frames(30);
    EXPECT_TRUE(InPool(rateUs.GameObject()));
    EXPECT_TRUE(tops.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ClosingControllers, CloseAllWithAPredicateKeepsTheOthersInOrderAndDropsTheBackdrop) {
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    manager.Show<SettingsDialog>(DisplayMode::Dialog);
    Listen();

    // True means close. The cast also matches subclasses, unlike the exact class comparison in
    // CloseAllExcept.
    manager.CloseAll([](GuiControllerBase& c) { return dynamic_cast<SettingsDialog*>(&c) != nullptr; });

    EXPECT_EQ(manager.Stack().size(), 2u);
    EXPECT_EQ(manager.Stack()[0].Controller.Get(), &panel);
    EXPECT_EQ(manager.Stack()[1].Controller.Get(), &rateUs);
    // The backdrop goes although rateUs, a dialog, stays open: this bulk close does not move it
    // under the remaining one.
    EXPECT_EQ(Backdrop(), nullptr);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ClosingControllers, CloseAllExceptKeepsTheExactClassesTellsEachCloseAndTheTopOnceAndLeavesHiddenOnesHidden) {
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& shop = manager.Show<ShopDialog>(DisplayMode::Dialog);
    // This mode hides both the lobby and the shop beneath it. The bulk close does not bring them
    // back, as the checks at the end show.
    auto& sale = manager.Show<SaleShopDialog>(DisplayMode::DialogHideScreen);
    ASSERT_TRUE(lobby.IsHidden());
    Listen();

    manager.CloseAllExcept({GuiType::Of<TopPanel>(), GuiType::Of<LobbyScreen>(), GuiType::Of<ShopDialog>()});

    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "TopPanel", "ShopDialog"}));
    EXPECT_EQ(changes, (Changes{{&sale, false}}));  // a subclass of a kept class is not kept
    // The top is told once, with the stack as the bulk close leaves it, and it is the shop even
    // though that is still hidden.
    EXPECT_EQ(tops, (Tops{&shop}));
    EXPECT_TRUE(lobby.IsHidden());
    EXPECT_TRUE(shop.IsHidden());
    EXPECT_EQ(Backdrop(), nullptr);
    EXPECT_FALSE(panel.IsHidden());
}

TEST_F(ClosingControllers, CloseAllExceptWithModalInTheListKeepsTheBackdrop) {
    manager.Show<TopPanel>(DisplayMode::Persistent);
    manager.Show<RateUsDialog>(DisplayMode::Dialog);
    eng::SceneObject* backdrop = Backdrop();

    // Modal is no entry of the stack; naming its class in the list is how a caller keeps the
    // backdrop, here with no dialog left above it.
    manager.CloseAllExcept({GuiType::Of<TopPanel>(), GuiType::Of<Nimbrel::Gui::Modal>()});

    EXPECT_EQ(StackClasses(), (Names{"TopPanel"}));
    EXPECT_EQ(Backdrop(), backdrop);
    EXPECT_FALSE(InPool(*backdrop));
}

TEST_F(ClosingControllers, ImmediatelyCloseAllExceptDespawnsAtOnceAndSwitchesOffTheKeptOnesAnimationsToo) {
    Register<TopPanel>(AnimationType::CrossFade);
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    Frames(30);

    manager.ImmediatelyCloseAllExcept({GuiType::Of<TopPanel>()});

    EXPECT_TRUE(InPool(rateUs.GameObject()));  // no frame needed
    // The kept panel was not closed but lost its animation too, so the later Close puts it in the
    // pool at once, despite its CrossFade and with no Frames call between.
    EXPECT_TRUE(panel.AnimationDisabled());
    manager.Close(panel);
    EXPECT_TRUE(InPool(panel.GameObject()));
}

TEST_F(ClosingControllers, CloseOfAClassClosesItsSubclassesAndCloseAllDialogsLeavesScreensAndPanels) {
    manager.Show<TopPanel>(DisplayMode::Persistent);
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    manager.Show<ShopDialog>(DisplayMode::Dialog);
    manager.Show<SaleShopDialog>(DisplayMode::Dialog);
    manager.Show<RateUsDialog>(DisplayMode::Dialog);

    // Removes both the shop and the sale, as the class form matches subclasses. CloseAllExcept
    // compares exact classes instead, so the two treat SaleShopDialog differently.
    manager.Close<ShopDialog>();
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "TopPanel", "RateUsDialog"}));

    // Only RateUsDialog is left for this to close. The backdrop goes with the last dialog.
    manager.CloseAllDialogs();
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "TopPanel"}));
    EXPECT_EQ(Backdrop(), nullptr);
}

TEST_F(ClosingControllers, ADontDestroyWhenCloseControllerIsOnlyDeactivatedUnderTheCanvas) {
    auto& kept = manager.Show<KeptDialog>();
    manager.Close(kept);
    EXPECT_FALSE(kept.GameObject().ActiveSelf());
    // The instance keeps its place under the canvas and still counts as spawned, so it has not
    // gone back to the pool. Its Dispose step has run all the same.
    EXPECT_EQ(kept.GameObject().Parent(), &canvasObject);
    EXPECT_TRUE(pool.IsSpawned(kept.GameObject()));
    EXPECT_EQ(StepsOf("KeptDialog").back(), "Dispose");
}

TEST_F(ClosingControllers, CloseImmediateOfAReusedInstanceDespawnsItOnceAndTellsOnce) {
    auto& rateUs = manager.Show<RateUsDialog>();
    manager.Close(rateUs);  // animated: the manager's despawn step stays in OnClose
    auto& again = manager.Show<RateUsDialog>();
    ASSERT_EQ(&again, &rateUs);
    Listen();
    // The first close already ran Dispose, so the test counts from here and expects exactly one
    // more. A step left over from that close could show up as a second Dispose or as a second
    // entry in changes.
    const auto disposesBefore = std::count(steps.begin(), steps.end(), "RateUsDialog.Dispose");

    again.CloseImmediate();

    EXPECT_TRUE(InPool(again.GameObject()));
    EXPECT_EQ(changes, (Changes{{&again, false}}));
    EXPECT_EQ(tops, (Tops{nullptr}));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "RateUsDialog.Dispose"), disposesBefore + 1);
    EXPECT_EQ(log.OfType(eng::LogType::Error).size(), 0u);
}

TEST_F(ClosingControllers, CloseImmediateClearsTheBagsAndRunsTheControllersOwnOnClose) {
    auto& rateUs = manager.Show<RateUsDialog>();
    dwtest::LifetimeCounter counter;
    auto alive = counter.Watch();
    HoldInBothBags(rateUs, counter);
    int ownOnClose = 0;
    rateUs.OnClose = [&ownOnClose] { ++ownOnClose; };

    rateUs.CloseImmediate();

    // Of the three counters, the local one and one in each bag, only the local one is left.
    EXPECT_EQ(*alive, 1);
    EXPECT_EQ(ownOnClose, 1);
    EXPECT_TRUE(manager.Stack().empty());
}

TEST_F(ClosingControllers, AClickOnTheBackdropClosesTheDialogAboveItUnlessThatDialogIsModal) {
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    auto& settings = manager.Show<SettingsDialog>(DisplayMode::Dialog);
    settings.SetIsModal(true);
    // The direct call stands in for a pointer click. The dialog on top is modal, so both stay
    // open.
    BackdropModal()->OnClicked();
    EXPECT_EQ(StackClasses(), (Names{"RateUsDialog", "SettingsDialog"}));

    settings.SetIsModal(false);
    // The same click, with the flag cleared, closes only the top dialog, and the backdrop moves
    // down to rateUs.
    BackdropModal()->OnClicked();
    EXPECT_EQ(StackClasses(), (Names{"RateUsDialog"}));
    EXPECT_EQ(BackdropModal()->DialogController(), &rateUs);
}

}  // namespace
