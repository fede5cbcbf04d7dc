/*
 * Runs values through chains of observable operators and checks what arrives, when the chain
 * completes and whether it lets go of its source. Most tests push into a subject by hand and
 * record the results, since delivery happens inside the OnNext call and needs no waiting. The
 * throttling tests also make a main loop and move its clocks by beginning frames with chosen
 * times, so they don't depend on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/main_loop.h"
#include "engine/exceptions.h"
#include "engine/rx/observables.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"

namespace {

using eng::async::MainLoop;
using eng::async::TimeKind;
using eng::rx::Observable;
using eng::rx::Observer;
using eng::rx::Subject;
using eng::rx::Unit;

// Records what a subscription hears, values and end alike.
template <class T>
struct Recording {
    std::vector<T> values;
    int completions = 0;
    // The callbacks hold a pointer to this recording, so it must stay in place for as long as the
    // subscription can still deliver. The empty middle handler is the one for errors.
    Observer<T> AsObserver() {
        return Observer<T>{[this](const T& v) { values.push_back(v); }, {}, [this] { ++completions; }};
    }
};

TEST(Operators, WhereSelectAndSkipShapeTheValues) {
    Subject<int> s;
    Recording<std::string> r;
    auto d = s.AsObservable()
                 .Where([](const int& v) { return v > 0; })
                 .Skip(1)
                 .Select([](const int& v) { return std::to_string(v * 10); })
                 .Subscribe(r.AsObserver());
    // Where drops -1 and 0, Skip then uses up the 1, and 2 and 3 come out as "20" and "30". Skip
    // counts only values that passed the filter before it.
    for (int v : {-1, 1, 0, 2, 3}) s.OnNext(v);
    s.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<std::string>{"20", "30"}));
    EXPECT_EQ(r.completions, 1);
}

TEST(Operators, TakeCompletesAfterItsCountAndLetsGoOfTheSource) {
    struct Case {
        int count;
        std::vector<int> expected;
        int completions;
    };
    // Take(0) completes without any value and Take(2) right after the 2. Take(5) sees only three
    // values from a source that hasn't ended, so it doesn't complete.
    for (const Case& c : {Case{0, {}, 1}, Case{2, {1, 2}, 1}, Case{5, {1, 2, 3}, 0}}) {
        Subject<int> s;
        Recording<int> r;
        auto d = s.AsObservable().Take(c.count).Subscribe(r.AsObserver());
        for (int v : {1, 2, 3}) s.OnNext(v);
        EXPECT_EQ(r.values, c.expected) << "Take(" << c.count << ")";
        EXPECT_EQ(r.completions, c.completions) << "Take(" << c.count << ")";
        if (c.completions == 1) {
            EXPECT_EQ(s.ObserverCount(), 0u) << "Take(" << c.count << ") kept its source";
        }
    }
}

TEST(Operators, FirstOfAPropertyCompletesInsideTheSubscribeCallAndHoldsNothing) {
    eng::rx::ReactiveProperty<int> p(4);
    Recording<int> r;
    // The property hands over its current value during Subscribe, so First finishes before d has
    // been assigned. It must release the source without help from the returned handle.
    auto d = p.AsObservable().First().Subscribe(r.AsObserver());
    EXPECT_EQ(r.values, (std::vector<int>{4}));
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST(Operators, FirstWithAPredicateWaitsForAMatch) {
    Subject<int> s;
    Recording<int> r;
    auto d = s.AsObservable().First([](const int& v) { return v % 2 == 0; }).Subscribe(r.AsObserver());
    // 1 and 3 don't match, 4 does and ends the sequence, so 6 is not heard although it would match
    // too.
    for (int v : {1, 3, 4, 6}) s.OnNext(v);
    EXPECT_EQ(r.values, (std::vector<int>{4}));
    EXPECT_EQ(r.completions, 1);
}

TEST(Operators, DisposingATakeFromInsideItsLastValueSuppressesTheCompletion) {
    Subject<int> s;
    int completions = 0;
    // Declared ahead of the subscription so that the callback can refer to it. It is assigned by
    // the time OnNext runs the callback.
    eng::rx::Disposable d;
    d = s.AsObservable().Take(1).Subscribe([&](const int&) { d.Dispose(); }, [&] { ++completions; });
    s.OnNext(1);
    // The single value would normally be followed by completion, but the handler has already
    // disposed the subscription by then.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST(Operators, ErrorsPassThroughTheOperators) {
    Subject<int> s;
    std::string error;
    auto d = s.AsObservable()
                 .Where([](const int&) { return true; })
                 .Select([](const int& v) { return v; })
                 .Take(3)
                 .Subscribe([](const int&) {},
                            [&](std::exception_ptr e) {
                                // An exception_ptr can't be read directly; rethrowing it is the
                                // way to get at the message.
                                try {
                                    std::rethrow_exception(e);
                                } catch (const std::exception& ex) {
                                    error = ex.what();
                                }
                            },
                            [] {});
    s.OnError(std::make_exception_ptr(std::runtime_error("lost connection")));
    EXPECT_EQ(error, "lost connection");
}

TEST(Operators, ADefaultMadeObservableCompletesAtOnce) {
    Recording<int> r;
    Observable<int>().Subscribe(r.AsObserver());
    EXPECT_EQ(r.completions, 1);
    EXPECT_TRUE(r.values.empty());
}

TEST(Operators, ThrottleFirstLetsOneThroughThenDropsForTheSpanOnTheGivenClock) {
    MainLoop loop;
    Subject<int> clicks;
    std::vector<int> passed;
    auto d = clicks.AsObservable().ThrottleFirst(0.5, loop.Scheduler(TimeKind::Unscaled)).Subscribe([&](const int& v) {
        passed.push_back(v);
    });
    // (unscaled time of the frame, click id)
    const std::vector<std::pair<double, int>> clicksAt = {{0.0, 1}, {0.0, 2}, {0.2, 3}, {0.49, 4},
                                                          {0.5, 5}, {0.7, 6}, {1.2, 7}};
    // Click 1 passes at 0.0 and closes the gate until 0.5. Click 5 arrives exactly then and
    // passes, closing it until 1.0, so 6 is dropped and 7 passes at 1.2. Dropped clicks don't
    // extend the span.
    for (auto [time, id] : clicksAt) {
        loop.BeginFrame(0, time);
        clicks.OnNext(id);
    }
    EXPECT_EQ(passed, (std::vector<int>{1, 5, 7}));
}

TEST(Operators, ThrottleFirstWithoutASchedulerUsesTheMainLoopsGameClock) {
    MainLoop loop;
    Subject<Unit> taps;
    int passed = 0;
    // No scheduler is given, so the operator has to find the main loop made above by itself; that
    // loop must exist before this line.
    auto d = taps.AsObservable().ThrottleFirst(1.0).Subscribe([&](const Unit&) { ++passed; });
    loop.BeginFrame(0.0, 0.0);
    taps.OnNext({});
    loop.BeginFrame(0.5, 5.0);  // plenty of real time, but game time is what counts
    taps.OnNext({});
    EXPECT_EQ(passed, 1);
    // Game time has now reached the full second while real time stands still, so the next tap
    // passes.
    loop.BeginFrame(1.0, 5.0);
    taps.OnNext({});
    EXPECT_EQ(passed, 2);
}

TEST(Operators, ThrottleFirstWithoutAMainLoopFailsWithAMessageNamingTheFix) {
    // The test relies on no main loop being current, so one left over from another test in the
    // same process is caught here first.
    ASSERT_EQ(MainLoop::TryCurrent(), nullptr);
    Subject<int> s;
    try {
        s.AsObservable().ThrottleFirst(1.0).Subscribe([](const int&) {});
        FAIL() << "subscribing without a main loop should fail";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("create an eng::Engine"), std::string::npos) << e.what();
    }
}

}  // namespace
