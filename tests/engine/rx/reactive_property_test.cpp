/*
 * Pins down when a property calls its subscribers: at subscription, on a changed or forced value,
 * while another notification is still running, and after one side has gone. Most tests push what a
 * callback receives into a local vector and compare the whole sequence, so both the order and the
 * number of calls count.
 */
#include "engine/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/composite_disposable.h"
#include "engine/support/lifetime_counter.h"

namespace {

using eng::rx::Disposable;
using eng::rx::ReactiveProperty;

TEST(ReactiveProperty, ANewSubscriberGetsTheCurrentValueAtOnce) {
    ReactiveProperty<int> p(7);
    std::vector<int> seen;
    auto d = p.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{7}));
    p.SetValue(8);
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST(ReactiveProperty, AnEqualValueNotifiesNobodyButForceNotifyDoes) {
    ReactiveProperty<std::string> p("a");
    std::vector<std::string> seen;
    auto d = p.Subscribe([&](const std::string& v) { seen.push_back(v); });
    p.SetValue("a");
    // Assignment follows the same rule as SetValue: an equal value is silent, so seen still holds
    // just the "a" delivered at subscription.
    p = std::string("a");
    EXPECT_EQ(seen.size(), 1u);
    p.SetValueAndForceNotify("a");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a"}));
}

TEST(ReactiveProperty, SubscribeChangesSkipsTheCurrentValue) {
    ReactiveProperty<int> p(1);
    std::vector<int> seen;
    auto d = p.SubscribeChanges([&](const int& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    p.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(ReactiveProperty, ADisposedSubscriberHearsNothingMore) {
    ReactiveProperty<int> p(0);
    int calls = 0;
    auto d = p.Subscribe([&](const int&) { ++calls; });
    d.Dispose();
    p.SetValue(1);
    // The one call is the delivery of 0 at subscription; the change to 1 comes after Dispose.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.ObserverCount(), 0u);
}

// The level flow's state machine: the Finish handler sets Empty while Finish is being
// told. Every subscriber hears Empty before the outer dispatch goes on, and the later
// subscribers still hear Finish afterwards.
TEST(ReactiveProperty, AValueSetInsideANotificationReachesEveryoneBeforeTheOuterOneGoesOn) {
    ReactiveProperty<std::string> state("Boss");
    std::vector<std::string> log;
    auto a = state.SubscribeChanges([&](const std::string& v) {
        log.push_back("a:" + v);
        // The test for Finish ends the recursion: the nested call brings Empty to this same
        // handler, which then sets nothing.
        if (v == "Finish") state.SetValue("Empty");
    });
    auto b = state.SubscribeChanges([&](const std::string& v) { log.push_back("b:" + v); });
    auto c = state.SubscribeChanges([&](const std::string& v) { log.push_back("c:" + v); });

    state.SetValue("Finish");

    // b and c hear Finish last although the property already holds Empty, so a subscriber that
    // needs the present state must read Value() instead of relying on its argument.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Finish", "a:Empty", "b:Empty", "c:Empty", "b:Finish", "c:Finish"}));
    EXPECT_EQ(state.Value(), "Empty");
}

TEST(ReactiveProperty, ASubscriberDisposedDuringADispatchIsNotCalledAfterwards) {
    ReactiveProperty<int> p(0);
    std::vector<std::string> log;
    // Declared before first so that the callback can capture the handle by reference; it is filled
    // in before any value is set.
    Disposable second;
    auto first = p.SubscribeChanges([&](const int&) {
        log.push_back("first");
        second.Dispose();
    });
    second = p.SubscribeChanges([&](const int&) { log.push_back("second"); });
    p.SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(ReactiveProperty, ASubscriberAddedDuringADispatchGetsTheCurrentValueThenOnlyLaterChanges) {
    ReactiveProperty<int> p(0);
    std::vector<int> late;
    eng::rx::CompositeDisposable bag;
    bag.Add(p.SubscribeChanges([&](const int&) {
        // The bag holds one handle at the first change, so the late subscriber is added once. At
        // the second change Count() is 2 and the branch is skipped.
        if (bag.Count() == 1) bag.Add(p.Subscribe([&](const int& v) { late.push_back(v); }));
    }));
    p.SetValue(1);
    EXPECT_EQ(late, (std::vector<int>{1}));  // the value at subscription, not a second time from this dispatch
    p.SetValue(2);
    EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(ReactiveProperty, ASubscriberThatThrowsOnTheCurrentValueIsNotLeftAttached) {
    ReactiveProperty<int> p(1);
    // The throw happens inside Subscribe, so the caller gets no handle and could not detach the
    // callback itself.
    EXPECT_THROW(p.Subscribe([](const int&) { throw std::runtime_error("bad binding"); }), std::runtime_error);
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST(ReactiveProperty, AsObservableStartsWithTheCurrentValue) {
    ReactiveProperty<int> p(3);
    std::vector<int> seen;
    // The filter passes odd numbers: 3 arrives at subscription, 4 is dropped and 5 passes.
    auto d = p.AsObservable().Where([](const int& v) { return v % 2 == 1; }).Subscribe([&](const int& v) {
        seen.push_back(v);
    });
    p.SetValue(4);
    p.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 5}));
}

TEST(ReactiveProperty, AHandleOutlivingThePropertyFreesNothingTwiceAndCanStillBeDisposed) {
    dwtest::LifetimeCounter counter;
    Disposable d;
    {
        ReactiveProperty<int> p(1);
        d = p.Subscribe([counter](const int&) {});
        // One instance is the local counter, the other is the copy captured by the stored
        // callback.
        EXPECT_EQ(counter.Alive(), 2);
    }
    EXPECT_EQ(counter.Alive(), 1);  // the subscriber went with the property
    d.Dispose();                    // and the handle does not touch the freed property
    EXPECT_EQ(counter.Alive(), 1);
}

}  // namespace
