// The contract CGUI: registration, the manager it publishes, and the fades of the fade
// layer on real time, which stop each other and report a missing layer.
#include <gtest/gtest.h>

#include "core/modules.h"
#include "engine/support/lifetime_counter.h"
#include "gui/gui_test_support.h"
#include "gui/support/gui_fixture.h"

namespace {

using namespace guitest;
using Nimbrel::Gui::CGUI;

// Works on the manager, canvas and fade group that GuiTest sets up. Requests go through the
// contract's commands, Frames lets the fades run, and the outcome is read from the fade group's
// alpha and a done counter.
class TheGuiContract : public GuiTest {
protected:
    CGUI& Contract() { return *manager.Contract(); }
    // Frames of 1/60 s of real time with the game clock stopped.
    void PausedFrames(int count) {
        // The time scale stays at 0 for the rest of the test, so whatever still moves afterwards
        // runs on real time.
        engine.GetTime().timeScale = 0;
        Frames(count);
    }
};

TEST_F(TheGuiContract, IsRegisteredInTheModulesContainerAndPublishesTheManager) {
    auto registered = Corvane::Common::Modules::Modules::All().Resolve<CGUI>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered, manager.Contract());
    EXPECT_EQ(registered->GuiManager.Value(), &manager);
    EXPECT_EQ(registered->Target(), &canvasObject);
}

TEST_F(TheGuiContract, IsRegisteredOnlyOnceItNamesItsManagerSoAWaiterFindsTheManagerAtOnce) {
    // Removes the fixture's own registration first; otherwise the waiter would be served at once
    // with the first manager.
    Corvane::Common::Modules::Modules::All().Unregister(typeid(CGUI));
    Nimbrel::Gui::IGuiManager* seen = nullptr;
    // The manager is read inside the callback, at the very moment of registration. Registering
    // first and publishing afterwards would leave `seen` null.
    auto waiting = Corvane::Common::Modules::Modules::All().ResolveAsync<CGUI>().Subscribe(
        [&seen](const std::shared_ptr<CGUI>& c) { seen = c->GuiManager.Value(); });
    EXPECT_EQ(seen, nullptr);

    // Adding the component wakes the manager, and that alone must publish, register and serve the
    // waiter, with no frame in between.
    auto& second = eng::SceneObject::Create("SecondGui").AddComponent<GuiManager>();

    EXPECT_EQ(seen, &second);
}

TEST_F(TheGuiContract, SurvivesADisableAndEnableOfTheManagerWithoutASecondRegistration) {
    manager.SetEnabled(false);
    manager.SetEnabled(true);
    // A second registration on enabling would show up here as a logged exception.
    EXPECT_EQ(log.OfType(eng::LogType::Exception).size(), 0u);
    EXPECT_EQ(Corvane::Common::Modules::Modules::All().Resolve<CGUI>(), manager.Contract());
}

TEST_F(TheGuiContract, StopsPublishingAManagerThatIsDestroyed) {
    // This shared pointer keeps the contract alive after its manager is gone, as any other
    // holder's would.
    auto contract = manager.Contract();
    engine.Destroy(manager);
    Frames(1);
    EXPECT_EQ(contract->GuiManager.Value(), nullptr);
}

TEST_F(TheGuiContract, FadesInOverItsDurationOfRealTimeAboveEveryControllerThenCallsDone) {
    manager.Show<LobbyScreen>(DisplayMode::Screen);
    int done = 0;
    Contract().DoFadeIn.Execute({1.0f, [&done] { ++done; }});
    // Starting a fade moves its layer to the last sibling position, so it covers a controller
    // shown before it.
    EXPECT_EQ(fadeGroup->GameObject().SiblingIndex(), static_cast<int>(canvasObject.ChildCount()) - 1);

    // 30 frames are 0.5 s, the middle of a 1 s fade.
    PausedFrames(30);
    EXPECT_GT(fadeGroup->Alpha(), 0);
    EXPECT_LT(fadeGroup->Alpha(), 1);
    EXPECT_EQ(done, 0);
    // 62 frames in total, about 1.03 s, just past the end.
    PausedFrames(32);
    EXPECT_FLOAT_EQ(fadeGroup->Alpha(), 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fadeGroup->BlocksRaycasts());  // not asked to block
}

TEST_F(TheGuiContract, BlocksPointersFromAFadeInWhenAskedAndStopsAtTheEndOfTheFadeOut) {
    // Has to be set before the fade starts, because blocking is switched on together with the
    // fade-in.
    Contract().IsFadeEffectBlocking = true;
    Contract().DoFadeIn.Execute({0.5f, {}});
    EXPECT_TRUE(fadeGroup->BlocksRaycasts());
    // 40 frames are about 0.67 s, so the 0.5 s fade-in is complete before the fade-out begins.
    Frames(40);
    int done = 0;
    Contract().DoFadeOut.Execute({0.5f, [&done] { ++done; }});
    // A third of the way through the fade-out the layer still blocks; it stops only at the end.
    Frames(10);
    EXPECT_TRUE(fadeGroup->BlocksRaycasts());
    Frames(30);
    EXPECT_FLOAT_EQ(fadeGroup->Alpha(), 0);
    EXPECT_FALSE(fadeGroup->BlocksRaycasts());
    EXPECT_EQ(done, 1);
}

TEST_F(TheGuiContract, AFadeOutStartedDuringAFadeInStopsItForGoodAndStartsFromTheAlphaReached) {
    dwtest::LifetimeCounter counter;
    auto alive = counter.Watch();
    int fadeInDone = 0;
    // The action captures the counter by value, so the live count shows whether the fade still
    // holds its action.
    Contract().DoFadeIn.Execute({1.0f, [&fadeInDone, counter] { ++fadeInDone; }});
    Frames(30);
    const float reached = fadeGroup->Alpha();
    // Half a second into a 1 s fade. The lower bound leaves room for the tolerance used below.
    ASSERT_GT(reached, 0.3f);

    Contract().DoFadeOut.Execute({1.0f, {}});
    EXPECT_EQ(*alive, 1);  // the stopped fade let its done-action go
    Frames(1);
    EXPECT_LT(fadeGroup->Alpha(), reached);
    // One frame of a 1 s fade moves alpha by about 0.017. The two bounds therefore rule out both a
    // restart from 1 and a jump to 0.
    EXPECT_GT(fadeGroup->Alpha(), reached - 0.1f);
    Frames(70);
    EXPECT_FLOAT_EQ(fadeGroup->Alpha(), 0);
    EXPECT_EQ(fadeInDone, 0);
}

TEST_F(TheGuiContract, WithoutAFadeLayerWritesTheEngineErrorAndNeverCallsDone) {
    staticCanvas->SetFadeCanvasGroup(nullptr);
    int done = 0;
    Contract().DoFadeIn.Execute({0.1f, [&done] { ++done; }});
    Contract().DoFadeOut.Execute({0.1f, [&done] { ++done; }});
    Frames(20);
    EXPECT_EQ(done, 0);
    int errors = 0;
    for (const auto& m : log.OfType(eng::LogType::Error)) errors += m.condition == "No fade canvas group attached" ? 1 : 0;
    // One error per request: the fade-in and the fade-out each report the missing layer once and
    // do not repeat it each frame.
    EXPECT_EQ(errors, 2);
}

TEST_F(TheGuiContract, ServesNoFadeWhileTheManagerIsDisabled) {
    manager.SetEnabled(false);
    int done = 0;
    Contract().DoFadeIn.Execute({0.1f, [&done] { ++done; }});
    Frames(20);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(fadeGroup->Alpha(), 0);

    manager.SetEnabled(true);
    Contract().DoFadeIn.Execute({0.1f, [&done] { ++done; }});
    Frames(20);
    // A total of 1 shows that the request made while disabled was dropped, not queued for the next
    // enable.
    EXPECT_EQ(done, 1);
}

// The request is refused as a whole: done is not called either, so a caller that waits for it
// would wait on.
TEST_F(TheGuiContract, RefusesANegativeDurationWithAnErrorNamingIt) {
    int done = 0;
    Contract().DoFadeOut.Execute({-1.0f, [&done] { ++done; }});
    Frames(5);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Error, "DoFadeOut needs a duration of 0 seconds or more"));
}

}  // namespace
