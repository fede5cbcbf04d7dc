// Timers on a behaviour: when they fire, on which clock, and when they end for good.
#include "utils/behaviour_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/lifetime_counter.h"
#include "engine/ui/rect_transform.h"

namespace {

namespace Ext = Nimbrel::Utils::BehaviourExtensions;

// Adds nothing to the base; it gives the timers a component to belong to.
class Host : public eng::Behaviour {};

class BehaviourTimerTest : public ::testing::Test {
protected:
    // Runs `frames` frames of 1/60 s and returns the frame numbers (from 1) on which
    // `fired` grew.
    std::vector<int> Run(int frames, const int& fired) {
        // `fired` comes by reference because the timers' actions raise the caller's variable while
        // engine.Frame runs. A frame is listed once even if the count grew by more than one in it.
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            const int before = fired;
            engine.Frame(1.0 / 60);
            if (fired > before) at.push_back(i);
        }
        return at;
    }

    // The order of these three matters: the object is created once the engine exists, and the host
    // is added to that object.
    eng::Engine engine;
    eng::SceneObject& object = eng::SceneObject::Create("Message");
    Host& host = object.AddComponent<Host>();
};

TEST_F(BehaviourTimerTest, AOneShotTimerFiresOnceAfterItsDelay) {
    int fired = 0;
    auto timer = Ext::StartBehaviourTimer(&host, 0.5f, [&] { ++fired; });
    ASSERT_TRUE(timer.has_value());
    // Two seconds, four times the delay, so a second call would show up here.
    const auto at = Run(120, fired);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GE(at[0], 30);  // 0.5 s at 60 fps, give or take the rounding of 1/60
    EXPECT_LE(at[0], 31);
    EXPECT_TRUE(timer->Done());
}

TEST_F(BehaviourTimerTest, ARepeatingTimerMeasuresEachDelayFromThePreviousCall) {
    int fired = 0;
    // The returned handle is dropped and the timer still runs: keeping the handle is needed only
    // to stop or query it.
    Ext::StartBehaviourTimer(&host, 0.25f, true, [&] { ++fired; });
    const auto at = Run(100, fired);
    // Six delays of at most 16 frames need 96 frames, so 100 must show six calls.
    ASSERT_GE(at.size(), 6u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        // 0.25 s is 15 frames of 1/60 s, or 16 when the summed steps fall just short.
        EXPECT_GE(at[i] - at[i - 1], 15) << "call " << i;
        EXPECT_LE(at[i] - at[i - 1], 16) << "call " << i;
    }
}

TEST_F(BehaviourTimerTest, AZeroDelayRepeatingTimerFiresOncePerFrameInsteadOfSpinning) {
    int fired = 0;
    Ext::StartBehaviourTimer(&host, 0.0f, true, [&] { ++fired; });
    // Starting does not call the action, even with no delay; the first call belongs to the next
    // frame.
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Run(5, fired), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BehaviourTimerTest, StoppingBeforeItFiresPreventsTheCallClearsTheHandleAndFreesTheAction) {
    int fired = 0;
    dwtest::LifetimeCounter captured;
    auto timer = Ext::StartBehaviourTimer(&host, 0.2f, [&fired, captured] { ++fired; });
    engine.Frame(1.0 / 60);
    // The lambda holds a copy of the counter, so two are alive while the timer keeps its action.
    // Back at 1, only the local one is left.
    ASSERT_EQ(captured.Alive(), 2);
    // Takes the handle by reference and empties it, so the caller is not left holding a stopped
    // timer.
    Ext::StopBehaviourTimer(&host, timer);
    EXPECT_FALSE(timer.has_value());
    EXPECT_EQ(captured.Alive(), 1);
    Run(60, fired);
    EXPECT_EQ(fired, 0);
    Ext::StopBehaviourTimer(&host, timer);  // an empty handle is left alone
    EXPECT_FALSE(timer.has_value());
}

TEST_F(BehaviourTimerTest, WithTheGameClockStoppedOnlyARealTimeTimerFires) {
    // With the scale at 0 the game clock stands still, while the frames still bring real time
    // forward: 0.1 s passes in about 6 of the 60 frames below.
    engine.GetTime().timeScale = 0;
    for (bool ignoreTimeScale : {true, false}) {
        int fired = 0;
        Ext::StartBehaviourTimer(&host, 0.1f, false, ignoreTimeScale, [&] { ++fired; });
        Run(60, fired);
        EXPECT_EQ(fired, ignoreTimeScale ? 1 : 0) << "ignoreTimeScale " << ignoreTimeScale;
    }
}

enum class HostGoes { Destroyed, Deactivated };

TEST_F(BehaviourTimerTest, ATimerEndsForGoodWithItsComponentsObjectAndFreesItsAction) {
    for (HostGoes how : {HostGoes::Destroyed, HostGoes::Deactivated}) {
        // A new object for each round, since the first round destroys its own.
        eng::SceneObject& o = eng::SceneObject::Create("Toast");
        Host& h = o.AddComponent<Host>();
        int fired = 0;
        dwtest::LifetimeCounter captured;
        // Repeating and on real time, so neither a first call nor the game clock can end it; the
        // host's going must.
        Ext::StartBehaviourTimer(&h, 0.1f, true, true, [&fired, captured] { ++fired; });
        engine.Frame(1.0 / 60);
        if (how == HostGoes::Destroyed) engine.Destroy(o);
        if (how == HostGoes::Deactivated) o.SetActive(false);
        Run(3, fired);
        // Only four frames, 0.067 s, have passed since the start, less than the 0.1 s delay. The
        // action was therefore freed because the host went, not because it had run.
        EXPECT_EQ(captured.Alive(), 1);
        // Switching the object on again must not revive the timer. The destroyed object is not
        // touched here, as it may already be freed.
        if (how == HostGoes::Deactivated) o.SetActive(true);
        Run(60, fired);
        EXPECT_EQ(fired, 0);
    }
}

TEST_F(BehaviourTimerTest, NoComponentOrAnInactiveOneStartsNothing) {
    int fired = 0;
    EXPECT_FALSE(Ext::StartBehaviourTimer(nullptr, 0.1f, [&] { ++fired; }).has_value());
    object.SetActive(false);
    EXPECT_FALSE(Ext::StartBehaviourTimer(&host, 0.1f, [&] { ++fired; }).has_value());
    // Active again for 30 frames, well past the delay, to show that the refused timer was not
    // merely postponed.
    object.SetActive(true);
    Run(30, fired);
    EXPECT_EQ(fired, 0);
}

TEST(BehaviourScreenRect, IsTheRectTransformOfTheComponentsObjectIfItHasOne) {
    eng::Engine engine;
    eng::SceneObject& ui = eng::SceneObject::Create("Ui");
    auto& rect = ui.AddComponent<eng::RectTransform>();
    Host& onUi = ui.AddComponent<Host>();
    Host& plain = eng::SceneObject::Create("Plain").AddComponent<Host>();
    // Compares addresses: the result must be the object's own component, not an equal rectangle.
    EXPECT_EQ(Ext::GetScreenRect(&onUi), &rect);
    EXPECT_EQ(Ext::GetScreenRect(&plain), nullptr);
    EXPECT_EQ(Ext::GetScreenRect(nullptr), nullptr);
}

}  // namespace
