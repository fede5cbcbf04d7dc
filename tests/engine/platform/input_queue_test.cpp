/*
 * Checks how input events pass from Push to the game. Push only stores an event; Dispatch, called
 * once a frame, offers each stored event to the claimant, if there is one, and passes those it
 * does not take to the listeners, the frame's event list and the key state. Listen and SetClaimant
 * return handles, and disposing a handle ends that registration. Exceptions thrown by either kind
 * of callback end up in the log and do not stop the dispatch.
 */
#include "engine/platform/input_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/exceptions.h"
#include "engine/log.h"

using eng::InputEvent;
using eng::InputQueue;
using eng::Key;
using eng::KeyEvent;

namespace {
// The repeat flag marks the further key-down events that a keyboard sends while a key stays
// pressed.
KeyEvent Down(Key key, bool repeat = false) { return {key, true, repeat}; }
KeyEvent Up(Key key) { return {key, false, false}; }
}  // namespace

TEST(InputQueue, HoldsEventsUntilTheInputStep) {
    InputQueue queue;
    std::vector<InputEvent> heard;
    auto listening = queue.Listen([&](const InputEvent& e) { heard.push_back(e); });
    queue.Push(Down(Key::Space));
    queue.Push(eng::PointerEvent{});

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(queue.PendingCount(), 2u);
    queue.Dispatch();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<KeyEvent>(heard[0]));
    EXPECT_TRUE(std::holds_alternative<eng::PointerEvent>(heard[1]));
    // Dispatch empties the pending list, but the two events stay readable here until the next
    // Dispatch.
    EXPECT_EQ(queue.FrameEvents().size(), 2u);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(InputQueue, FrameEventsLastOneFrame) {
    InputQueue queue;
    queue.Push(Down(Key::Escape));
    queue.Dispatch();
    EXPECT_TRUE(queue.KeyWentDown(Key::Escape));
    // Nothing was pushed, yet this still begins a new frame: it clears the event list and the
    // "went down" answer of the frame before.
    queue.Dispatch();
    EXPECT_FALSE(queue.KeyWentDown(Key::Escape));
    EXPECT_TRUE(queue.FrameEvents().empty());
}

TEST(InputQueue, TracksKeysGoingDownUpAndHeld) {
    struct Case {
        const char* what;
        std::vector<KeyEvent> events;
        bool wentDown, wentUp, held;
    };
    // Going down and going up do not exclude each other: a tap within one frame reports both, and
    // held follows the last event. A repeat with no press before it leaves the key held without
    // counting as a press.
    const Case cases[] = {
        {"pressed", {Down(Key::A)}, true, false, true},
        {"tapped within one frame", {Down(Key::A), Up(Key::A)}, true, true, false},
        {"an auto-repeat is not a new press", {Down(Key::A, true)}, false, false, true},
        {"another key", {Down(Key::B)}, false, false, false},
    };
    for (const auto& c : cases) {
        InputQueue queue;
        // All of a case's events are pushed before the one Dispatch, so they fall into the same
        // frame.
        for (const auto& e : c.events) queue.Push(e);
        queue.Dispatch();
        EXPECT_EQ(queue.KeyWentDown(Key::A), c.wentDown) << c.what;
        EXPECT_EQ(queue.KeyWentUp(Key::A), c.wentUp) << c.what;
        EXPECT_EQ(queue.KeyHeld(Key::A), c.held) << c.what;
    }
}

TEST(InputQueue, LosingFocusReleasesHeldKeys) {
    InputQueue queue;
    queue.Push(Down(Key::Space));
    queue.Dispatch();
    // A key released while another window has the focus may never be reported here, so without
    // this rule it would stay held.
    queue.Push(eng::FocusEvent{false});
    queue.Dispatch();
    EXPECT_FALSE(queue.KeyHeld(Key::Space));
}

TEST(InputQueue, AFailingListenerIsLoggedAndTheOthersStillHear) {
    InputQueue queue;
    int heard = 0;
    std::vector<std::string> logged;
    const int handler = eng::Log::AddHandler(
        [&](const std::string& text, const std::string&, eng::LogType) { logged.push_back(text); });
    // Registered ahead of the counting listener, so that its exception has the chance to cut that
    // one off.
    auto failing = queue.Listen([](const InputEvent&) { throw std::runtime_error("listener broke"); });
    auto counting = queue.Listen([&](const InputEvent&) { ++heard; });
    queue.Push(eng::QuitEvent{});
    queue.Dispatch();
    eng::Log::RemoveHandler(handler);

    EXPECT_EQ(heard, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("listener broke"), std::string::npos);
}

TEST(InputQueue, DisposedListenersHearNothingMore) {
    InputQueue queue;
    int heard = 0;
    auto listening = queue.Listen([&](const InputEvent&) { ++heard; });
    queue.Push(eng::QuitEvent{});
    queue.Dispatch();
    listening.Dispose();
    queue.Push(eng::QuitEvent{});
    queue.Dispatch();
    EXPECT_EQ(heard, 1);
}

TEST(InputQueue, AListenerMayStopListeningWhileHearing) {
    InputQueue queue;
    int heard = 0;
    // Lives outside the lambda so that the listener can dispose its own handle, which changes the
    // set of listeners while the queue is calling them.
    eng::rx::Disposable self;
    self = queue.Listen([&](const InputEvent&) {
        ++heard;
        self.Dispose();
    });
    // Both events go out in a single Dispatch, so the disposal has to take effect between two
    // events and not merely from the next frame on. Otherwise the count would be 2.
    queue.Push(eng::QuitEvent{});
    queue.Push(eng::QuitEvent{});
    queue.Dispatch();
    EXPECT_EQ(heard, 1);
}

TEST(InputQueue, AHandleMayOutliveItsQueue) {
    // Declared outside the block so that the queue is destroyed first.
    eng::rx::Disposable handle;
    {
        InputQueue queue;
        handle = queue.Listen([](const InputEvent&) {});
    }
    handle.Dispose();  // must not touch the dead queue
    EXPECT_EQ(InputQueue::TryCurrent(), nullptr);
}

TEST(InputQueue, TheNewestQueueIsCurrentUntilItGoes) {
    EXPECT_THROW(InputQueue::Current(), eng::InvalidOperationException);
    InputQueue outer;
    {
        InputQueue inner;
        // Queues nest: a new one becomes current when it is built, and the one before it takes
        // over again when the new one is destroyed.
        EXPECT_EQ(&InputQueue::Current(), &inner);
    }
    EXPECT_EQ(&InputQueue::Current(), &outer);
}

TEST(InputQueue, RejectsAnEmptyListener) {
    InputQueue queue;
    // An empty listener is refused when it is registered, not later when an event arrives.
    EXPECT_THROW(queue.Listen(nullptr), eng::ArgumentNullException);
}

TEST(InputQueue, ATakenEventReachesNoListenerNoFrameEventsAndNoKeyState) {
    InputQueue queue;
    std::vector<InputEvent> claimed;
    std::vector<InputEvent> heard;
    // The return value decides: true takes the event, false lets it through. get_if gives null for
    // an event that is not a key, so that test has to come before the key is read.
    auto claim = queue.SetClaimant([&](const InputEvent& e) {
        claimed.push_back(e);
        const auto* key = std::get_if<KeyEvent>(&e);
        return key != nullptr && key->key == Key::F1;
    });
    auto listening = queue.Listen([&](const InputEvent& e) { heard.push_back(e); });
    queue.Push(Down(Key::F1));
    queue.Push(Down(Key::Space));
    queue.Dispatch();

    EXPECT_EQ(claimed.size(), 2u);  // the claimant sees everything, taken or not
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(std::get<KeyEvent>(heard[0]).key, Key::Space);
    EXPECT_EQ(queue.FrameEvents().size(), 1u);
    EXPECT_FALSE(queue.KeyWentDown(Key::F1));
    // A taken press must not leave the key held either, or the game would see a held key whose
    // press it was never told about.
    EXPECT_FALSE(queue.KeyHeld(Key::F1));
    EXPECT_TRUE(queue.KeyHeld(Key::Space));

    claim.Dispose();
    queue.Push(Down(Key::F1));
    queue.Dispatch();
    EXPECT_TRUE(queue.KeyWentDown(Key::F1)) << "a disposed claimant takes nothing";
}

TEST(InputQueue, OneClaimantAtATimeAndAnOldHandleLeavesANewerOneInPlace) {
    InputQueue queue;
    auto first = queue.SetClaimant([](const InputEvent&) { return true; });
    EXPECT_THROW(queue.SetClaimant([](const InputEvent&) { return false; }), eng::InvalidOperationException);
    // The place is already occupied here, yet null gets its own exception, so the check for null
    // comes before the check for an existing claimant.
    EXPECT_THROW(queue.SetClaimant(nullptr), eng::ArgumentNullException);
    // A second handle to the first registration, kept to be disposed only after another claimant
    // has moved in.
    eng::rx::Disposable stale = first;
    first.Dispose();
    auto second = queue.SetClaimant([](const InputEvent&) { return true; });
    // If disposing simply emptied the claimant's place, this would remove the second claimant and
    // the key below would reach the frame's events.
    stale.Dispose();
    queue.Push(Down(Key::A));
    queue.Dispatch();
    EXPECT_TRUE(queue.FrameEvents().empty()) << "the second claimant still takes events";
}

TEST(InputQueue, AFailingClaimantIsLoggedAndTakesNothing) {
    InputQueue queue;
    std::vector<std::string> logged;
    const int handler = eng::Log::AddHandler(
        [&](const std::string& text, const std::string&, eng::LogType) { logged.push_back(text); });
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    auto claim = queue.SetClaimant([](const InputEvent&) -> bool { throw std::runtime_error("claimant broke"); });
    queue.Push(Down(Key::A));
    queue.Dispatch();
    eng::Log::RemoveHandler(handler);

    // A claimant that throws counts as one that returned false, so the event goes on to the game.
    EXPECT_TRUE(queue.KeyWentDown(Key::A));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("claimant broke"), std::string::npos);
}
