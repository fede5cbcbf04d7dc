/*
 * Checks when subscription handles run their clean-up, alone and gathered in bags. The tests count
 * or record clean-up calls and ask subjects how many observers remain, so both a missed and a
 * repeated disposal show up. Clearing a composite leaves it usable, while disposing it is final.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/rx/composite_disposable.h"
#include "engine/rx/subject.h"
#include "engine/support/lifetime_counter.h"

namespace {

using eng::rx::CompositeDisposable;
using eng::rx::Disposable;

TEST(Disposable, DisposingTwiceActsOnceAndAnEmptyHandleDoesNothing) {
    int runs = 0;
    auto d = Disposable::Create([&] { ++runs; });
    // The copy shares its state with the original, so disposing both runs the action once.
    Disposable copy = d;
    d.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    Disposable::Empty().Dispose();
    EXPECT_FALSE(Disposable::Empty());
}

TEST(Disposable, ASubscriptionsCapturedStateIsFreedAfterDispose) {
    eng::rx::Subject<int> s;
    dwtest::LifetimeCounter counter;
    auto d = s.Subscribe([counter](const int&) {});
    // One is the local counter and the other the copy captured by the subscribed lambda. Disposing
    // must destroy that lambda, which brings the count down to 1.
    EXPECT_EQ(counter.Alive(), 2);
    d.Dispose();
    EXPECT_EQ(counter.Alive(), 1);
}

TEST(CompositeDisposable, ClearDisposesEverythingInOrderAndStaysUsable) {
    CompositeDisposable bag;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) bag.Add(Disposable::Create([&order, i] { order.push_back(i); }));
    bag.Clear();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bag.Count(), 0u);

    bool later = false;
    bag.Add(Disposable::Create([&] { later = true; }));
    EXPECT_FALSE(later);
    EXPECT_EQ(bag.Count(), 1u);
    bag.Clear();
    EXPECT_TRUE(later);
}

TEST(CompositeDisposable, DisposeAlsoDisposesLaterAdditionsAtOnce) {
    CompositeDisposable bag;
    bag.Dispose();
    bool disposed = false;
    bag.Add(Disposable::Create([&] { disposed = true; }));
    EXPECT_TRUE(disposed);
    EXPECT_EQ(bag.Count(), 0u);
    EXPECT_TRUE(bag.IsDisposed());
}

TEST(CompositeDisposable, AHandleAddedWhileClearingIsDisposedByTheSameClear) {
    CompositeDisposable bag;
    bool inner = false;
    // The outer action adds to the bag while the bag is being cleared, so Clear has to pick up
    // handles that arrive during its own run.
    bag.Add(Disposable::Create([&] { bag.Add(Disposable::Create([&] { inner = true; })); }));
    bag.Clear();
    EXPECT_TRUE(inner);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(CompositeDisposable, AThrowingHandleDoesNotStopTheOthersFromBeingDisposed) {
    CompositeDisposable bag;
    bool after = false;
    bag.Add(Disposable::Create([] { throw std::runtime_error("bad handle"); }));
    bag.Add(Disposable::Create([&] { after = true; }));
    // The exception still reaches the caller, but only after the remaining handles have been
    // disposed.
    EXPECT_THROW(bag.Clear(), std::runtime_error);
    EXPECT_TRUE(after);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(DisposableBag, DestroyingTheBagEndsItsSubscriptions) {
    eng::rx::Subject<int> s;
    int heard = 0;
    {
        // The inner scope destroys the bag before the second value is sent, so only the first is
        // heard.
        eng::rx::DisposableBag bag;
        eng::rx::AddTo(s.Subscribe([&](const int&) { ++heard; }), bag);
        s.OnNext(1);
    }
    s.OnNext(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

}  // namespace
