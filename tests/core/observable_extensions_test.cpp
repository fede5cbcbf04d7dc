/*
 * Pushes values through a Subject by hand to check two stream helpers. One runs a scenario for
 * each value and keeps it alive while subscribed; the other lets a click through and drops those
 * that follow within half a second of scaled game time. The click test steps an engine frame by
 * frame, since its frames move that time forward.
 */
#include "core/observable_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace {

using Corvane::Common::Scenario;
using Corvane::Common::Extensions::IObservableExtensions;

class RecordingScenario : public Scenario<int> {
public:
    void Run(int args) override { runs.push_back(args); }
    std::vector<int> runs;
};

TEST(SubscribeScenario, RunsTheScenarioForEachValueUntilDisposedAndHoldsItMeanwhile) {
    eng::rx::Subject<int> source;
    auto scenario = std::make_shared<RecordingScenario>();
    std::weak_ptr<RecordingScenario> watch = scenario;
    // Taken before the move below empties `scenario`. It points into the scenario itself, so it
    // may be read only while the subscription keeps that object alive.
    auto* runs = &scenario->runs;
    auto subscription = IObservableExtensions::SubscribeScenario<int>(source.AsObservable(), std::move(scenario));
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(*runs, (std::vector<int>{1, 2}));
    EXPECT_FALSE(watch.expired());
    subscription.Dispose();
    EXPECT_TRUE(watch.expired());
    source.OnNext(3);
}

TEST(SubscribeScenario, ANullScenarioIsRejectedByName) {
    eng::rx::Subject<int> source;
    try {
        IObservableExtensions::SubscribeScenario<int>(source.AsObservable(), nullptr);
        FAIL() << "a null scenario was accepted";
    } catch (const eng::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "scenario");
    }
    // The refusal must come before anything is attached to the source, or a failed call would
    // leave an observer behind.
    EXPECT_FALSE(source.HasObservers());
}

TEST(ThrottledClicks, AClickGetsThroughAndFurtherClicksInTheNextHalfSecondOfGameTimeAreDropped) {
    struct Case {
        double timeScale;
        int framesStillBlocked;  // 0.1 s frames after the first click that still drop clicks
        int framesOpen;          // frames after which a click gets through again
    };
    // At scale 1 a frame adds 0.1 s of game time: 0.4 s after four frames, 0.6 s after six. At
    // scale 0.5 it adds 0.05 s: 0.45 s after nine, 0.55 s after eleven. Neither stops at exactly
    // 0.5 s, where rounding would decide.
    for (const Case& c : {Case{1.0, 4, 6}, Case{0.5, 9, 11}}) {
        eng::Engine engine;
        engine.GetTime().timeScale = c.timeScale;
        eng::rx::Subject<eng::rx::Unit> clicks;
        int passed = 0;
        auto sub = IObservableExtensions::OnThrottledClickAsObservable(clicks.AsObservable())
                       .Subscribe([&](const eng::rx::Unit&) { ++passed; });
        clicks.OnNext({});
        clicks.OnNext({});
        EXPECT_EQ(passed, 1) << "time scale " << c.timeScale;
        for (int i = 0; i < c.framesStillBlocked; ++i) engine.Frame(0.1);
        clicks.OnNext({});
        EXPECT_EQ(passed, 1) << "time scale " << c.timeScale;
        // Goes on from the frames already run. At scale 1 the window opens 0.2 s after the dropped
        // click, so a dropped click does not restart it.
        for (int i = c.framesStillBlocked; i < c.framesOpen; ++i) engine.Frame(0.1);
        clicks.OnNext({});
        clicks.OnNext({});
        EXPECT_EQ(passed, 2) << "time scale " << c.timeScale;
    }
}

}  // namespace
