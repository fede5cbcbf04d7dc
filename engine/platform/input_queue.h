#pragma once
// Input events waiting for the engine's input step, and the events of the current frame.
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/current_instance.h"
#include "engine/platform/input_event.h"
#include "engine/rx/disposable.h"

namespace eng {

// Drivers push platform input here as it arrives; at the engine's input step
// `Dispatch` makes the waiting events this frame's events and hands each, in
// arrival order, to every listener. One queue is current at a time (the
// driver's); game code reaches it through `Current()`. Main thread only.
class InputQueue {
public:
    using Listener = std::function<void(const InputEvent&)>;
    // Returns true for an event it takes for itself.
    using Claimant = std::function<bool(const InputEvent&)>;

    // Becomes the current queue until destroyed (then the previous one is current again).
    InputQueue();
    ~InputQueue();
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // The driver's queue; throws InvalidOperationException when no driver is running.
    static InputQueue& Current();
    static InputQueue* TryCurrent();

    // Queues `event` for the next Dispatch.
    void Push(InputEvent event);
    std::size_t PendingCount() const { return _pending.size(); }

    // The input step: the claimant sees every waiting event first, in arrival order;
    // the ones it does not take become this frame's events, key states follow them,
    // and listeners hear each. A listener or claimant that throws is reported to the
    // log; an event whose claimant threw is not taken.
    void Dispatch();

    // Lets `claimant` take events before anybody else hears them (the developer console,
    // for input over it or while it has the keyboard): a taken event is not among
    // FrameEvents, moves no key state and reaches no listener. One claimant at a time,
    // until the handle is disposed. Throws ArgumentNullException("claimant") for an empty
    // one and InvalidOperationException while another is set.
    rx::Disposable SetClaimant(Claimant claimant);

    // Hears every dispatched event until the handle is disposed. Listeners added
    // during a dispatch hear from the next event on.
    rx::Disposable Listen(Listener listener);

    // The events dispatched at this frame's input step, in arrival order.
    const std::vector<InputEvent>& FrameEvents() const { return _frame; }
    // Whether `key` went down (auto-repeats not counted) or up in this frame.
    bool KeyWentDown(Key key) const;
    bool KeyWentUp(Key key) const;
    // Whether `key` is held after this frame's events.
    bool KeyHeld(Key key) const { return _held.contains(key); }

private:
    struct Listeners;

    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _frame;
    std::set<Key> _held;
    std::shared_ptr<Listeners> _listeners;  // shared so a handle may outlive the queue
    CurrentInstance<InputQueue> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
