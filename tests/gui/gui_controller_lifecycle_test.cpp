// A controller's life: Init on every enable but the first, the bags and a waiting Init
// ended by the disable, hiding, its canvas and sorting as a dialog, and misuse.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/awaiters.h"
#include "engine/support/lifetime_counter.h"
#include "gui/gui_test_support.h"
#include "gui/support/gui_fixture.h"

namespace {

using namespace guitest;

// Its Init waits for something that never comes, holding a counter in its frame.
class WaitingInitDialog final : public ProbeController {
public:
    dwtest::LifetimeCounter counter;
    eng::async::Task<> Init() override {
        // A local of the coroutine lives in its frame, so this copy dies only when the frame is
        // destroyed. That lets the live count show whether a suspended Init was really ended.
        dwtest::LifetimeCounter held = counter;
        ++initCount;
        co_await eng::async::WaitUntil([] { return false; });
        ++initCount;  // never reached
    }
};

// Its Init fails.
class ThrowingInitDialog final : public ProbeController {
public:
    eng::async::Task<> Init() override {
        ++initCount;
        throw std::runtime_error("no contract for the throwing dialog");
        // Unreachable, but it is what makes Init a coroutine. Without it the throw would leave the
        // call to Init directly instead of being raised inside the coroutine body.
        co_return;
    }
};

// Remembers the hide hook's calls.
class HookedDialog final : public ProbeController {
public:
    std::vector<bool> hooks;

protected:
    void OnHide(bool hidden) override { hooks.push_back(hidden); }
};

class AControllersLife : public GuiTest {
protected:
    AControllersLife() {
        Register<WaitingInitDialog>();
        Register<ThrowingInitDialog>();
        Register<HookedDialog>();
    }
    // A controller made directly on a new active object (its first enable happens here).
    template <class T>
    T& MakeDirectly() {
        // No manager is involved, so the controller is on no stack. The other two components are
        // in place before T is added, since adding T to an active object enables it at once.
        auto& object = eng::SceneObject::Create("Direct");
        object.AddComponent<eng::RectTransform>();
        object.AddComponent<eng::ui::CanvasGroup>();
        return object.AddComponent<T>();
    }
};

TEST_F(AControllersLife, RunsInitOnEveryEnableButTheInstancesFirst) {
    auto& direct = MakeDirectly<RateUsDialog>();
    // The enable inside MakeDirectly was the first and ran no Init. From here each switch off and
    // on adds one, whether it is the component (1) or its whole object (2).
    EXPECT_EQ(direct.initCount, 0);
    direct.SetEnabled(false);
    direct.SetEnabled(true);
    EXPECT_EQ(direct.initCount, 1);
    direct.GameObject().SetActive(false);
    direct.GameObject().SetActive(true);
    EXPECT_EQ(direct.initCount, 2);
}

TEST_F(AControllersLife, RunsInitOnEveryShowOfAPrefilledInstance) {
    auto& first = manager.Show<RateUsDialog>();
    // Already 1 here, unlike on a directly made controller, because a prefilled instance has spent
    // its first enable before the first Show.
    EXPECT_EQ(first.initCount, 1);
    manager.Close(first);
    auto& second = manager.Show<RateUsDialog>();
    ASSERT_EQ(&second, &first);
    EXPECT_EQ(second.initCount, 2);
}

TEST_F(AControllersLife, ClearsBothBagsWhenDisabledAndOnDispose) {
    auto& dialog = manager.Show<RateUsDialog>();
    dwtest::LifetimeCounter counter;
    auto alive = counter.Watch();
    HoldInBothBags(dialog, counter);
    // Three live counters: the local one plus one held by each bag. After the disable only the
    // local one is left.
    EXPECT_EQ(*alive, 3);
    dialog.SetEnabled(false);
    EXPECT_EQ(*alive, 1);

    dialog.SetEnabled(true);
    // The capture copies the counter, so two are alive until Dispose drops the binding and the
    // count returns to 1.
    dialog.ButtonBindings().Add(eng::rx::Disposable::Create([counter] {}));
    dialog.Dispose();
    EXPECT_EQ(*alive, 1);
    EXPECT_FALSE(dialog.IsDialogOpened());
}

TEST_F(AControllersLife, StopsAnInitStillWaitingWhenItIsClosed) {
    auto& dialog = manager.Show<WaitingInitDialog>();
    auto alive = dialog.counter.Watch();
    EXPECT_EQ(*alive, 2);  // the waiting Init holds a copy
    manager.Close(dialog);
    // Closing destroyed the suspended frame and the copy in it; the one left is the dialog's own
    // member.
    EXPECT_EQ(*alive, 1);
    Frames(2);
    EXPECT_EQ(dialog.initCount, 1);
}

TEST_F(AControllersLife, ShowsDespiteAFailingInitAndReportsTheFailureToTheEngineLog) {
    auto& dialog = manager.Show<ThrowingInitDialog>();
    EXPECT_EQ(dialog.initCount, 1);
    EXPECT_EQ(StackClasses(), (Names{"ThrowingInitDialog"}));
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Exception, "no contract for the throwing dialog"));
}

TEST_F(AControllersLife, HiddenWithoutACanvasMovesFarRightAndShownAgainSitsAtZeroWhereverItWasBefore) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto* rect = lobby.GameObject().GetComponent<eng::RectTransform>();
    // A position that is neither the hidden nor the shown one, so the checks can tell a reset from
    // a restore: (40, -70) becomes (5000, 0) and then (0, 0), not (40, -70) again.
    rect->SetAnchoredPosition({40, -70});
    std::vector<bool> told;
    auto subscription = lobby.HiddenStateChanged().Subscribe([&told](const bool& hidden) { told.push_back(hidden); });

    lobby.Hide(true);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(5000, 0));
    EXPECT_TRUE(lobby.IsHidden());
    lobby.Hide(false);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_FALSE(lobby.IsHidden());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AControllersLife, HiddenWithItsOwnCanvasSwitchesTheCanvasOffAndCallsTheHookBeforeTelling) {
    auto& dialog = manager.Show<HookedDialog>(DisplayMode::Dialog);
    bool hookedBeforeTold = false;
    auto subscription = dialog.HiddenStateChanged().Subscribe(
        [&](const bool&) { hookedBeforeTold = !dialog.hooks.empty(); });
    dialog.Hide(true);
    EXPECT_FALSE(dialog.OwnCanvas()->Enabled());
    // Must be checked before the second Hide: by then hooks already holds an entry, so the handler
    // would set the flag to true whatever the order.
    EXPECT_TRUE(hookedBeforeTold);
    dialog.Hide(false);
    EXPECT_TRUE(dialog.OwnCanvas()->Enabled());
    EXPECT_EQ(dialog.hooks, (std::vector<bool>{true, false}));
}

TEST_F(AControllersLife, OnceShownAsADialogKeepsItsCanvasAsAScreenAndStillSortsTwoAboveTheHighest) {
    auto& rateUs = manager.Show<RateUsDialog>(DisplayMode::Dialog);
    eng::ui::Canvas* canvas = rateUs.OwnCanvas();
    manager.Close(rateUs);
    auto& settings = manager.Show<SettingsDialog>(DisplayMode::Dialog);
    // The closed dialog no longer counts, so two above an empty stack gives 2.
    ASSERT_EQ(settings.SortingOrder(), 2);

    auto& asScreen = manager.Show<RateUsDialog>(DisplayMode::Screen);
    ASSERT_EQ(&asScreen, &rateUs);
    EXPECT_FALSE(asScreen.InOwnCanvas());
    EXPECT_EQ(asScreen.OwnCanvas(), canvas);
    // Two above the settings dialog's 2. The canvas kept from the showing as a dialog carries the
    // same value on top of kStaticSortingOrder, although InOwnCanvas is now false.
    EXPECT_EQ(asScreen.SortingOrder(), 4);
    EXPECT_EQ(canvas->SortingOrder(), kStaticSortingOrder + 4);
}

TEST_F(AControllersLife, WithForceNoAutoSortingKeepsTheAuthoredSortingOrderOfItsCanvas) {
    eng::Templates::UnregisterBuilder("gui/CollectionDialog");  // replaces the fixture's
    RegisterBuilder("gui/CollectionDialog", [](eng::SceneObject& root) {
        BuildController<CollectionDialog>(root, AnimationType::None);
        root.AddComponent<eng::ui::Canvas>().SetSortingOrder(50);
        root.GetComponent<CollectionDialog>()->SetForceNoAutoSorting(true);
    });
    pool.Prefill("gui/CollectionDialog", 1);
    manager.Show<RateUsDialog>(DisplayMode::Dialog);  // auto sorting would give 4

    auto& collection = manager.Show<CollectionDialog>(DisplayMode::Dialog);

    EXPECT_EQ(collection.SortingOrder(), 50);
    EXPECT_EQ(collection.OwnCanvas()->SortingOrder(), 50);
    EXPECT_FALSE(collection.OwnCanvas()->OverrideSorting());
}

TEST_F(AControllersLife, RefusesAnimatorSpeedsThatAreNotPositiveNamingTheReason) {
    auto& dialog = MakeDirectly<RateUsDialog>();
    EXPECT_THROW(dialog.SetOpenSpeed(0), std::invalid_argument);
    EXPECT_THROW(dialog.SetCloseSpeed(-1), std::invalid_argument);
    // EXPECT_THROW checks only the type, so the call is repeated to read the message. If nothing
    // were thrown, this block would pass silently; the checks above it cover that case.
    try {
        dialog.SetOpenSpeed(0);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("positive speed"), std::string::npos) << e.what();
    }
    EXPECT_FLOAT_EQ(dialog.OpenSpeed(), 1);
}

TEST_F(AControllersLife, ClosingOneNoManagerShowedReportsTheFixAndChangesNothing) {
    auto& dialog = MakeDirectly<RateUsDialog>();
    dialog.Close();
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Error, "guitest::RateUsDialog cannot close: no GuiManager showed it"));
    EXPECT_TRUE(dialog.GameObject().ActiveSelf());
}

TEST_F(AControllersLife, AtTheBackKeyDeclinesAsScreenOrPanelAndClosesItselfAsADialog) {
    auto& panel = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    auto& dialog = manager.Show<RateUsDialog>(DisplayMode::DialogHideScreen);
    // The method is called directly on each controller, so the answer follows from its own display
    // mode. True means that it used the key.
    EXPECT_FALSE(panel.OnAndroidBackButton());
    EXPECT_FALSE(lobby.OnAndroidBackButton());
    EXPECT_TRUE(dialog.OnAndroidBackButton());
    // Only the dialog is gone. The names come in stack order, where the screen precedes the panel
    // although the panel was shown first.
    EXPECT_EQ(StackClasses(), (Names{"LobbyScreen", "TopPanel"}));
    EXPECT_EQ(StepsOf("RateUsDialog").back(), "Dispose");
}

}  // namespace
