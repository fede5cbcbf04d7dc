/*
 * Buffers input between the driver and the game. Push collects events; Dispatch offers them to the
 * claimant, keeps the untaken ones as the frame's events, then updates the held keys and calls the
 * listeners. The key queries read what the last Dispatch left behind. Listeners and claimant live
 * in a shared block that their handles reach only through weak pointers.
 */
#include "engine/platform/input_queue.h"

#include <algorithm>

#include "engine/exceptions.h"
#include "engine/log.h"

namespace eng {

struct InputQueue::Listeners {
    std::vector<std::pair<int, Listener>> entries;
    // Listeners and claimants draw ids from this one counter; it starts at 1, which leaves 0 free
    // to mean no claimant.
    int nextId = 1;
    Claimant claimant;
    int claimantId = 0;  // of the handle that set it; 0: none set
};

InputQueue::InputQueue() : _listeners(std::make_shared<Listeners>()) {}

InputQueue::~InputQueue() = default;

InputQueue& InputQueue::Current() {
    return CurrentInstance<InputQueue>::Get(
        "No input queue: input exists only while a driver (window or headless) runs");
}

InputQueue* InputQueue::TryCurrent() { return CurrentInstance<InputQueue>::TryGet(); }

void InputQueue::Push(InputEvent event) { _pending.push_back(std::move(event)); }

void InputQueue::Dispatch() {
    _frame.clear();
    // Taking the batch out first means that events pushed by a claimant or listener during this
    // call wait for the next Dispatch.
    auto waiting = std::move(_pending);
    _pending.clear();
    // A copy: the claimant may remove itself while it runs.
    const Claimant claimant = _listeners->claimant;
    // The claimant goes through the whole batch before any listener runs, so FrameEvents is
    // already complete when the first listener is called.
    for (InputEvent& event : waiting) {
        bool taken = false;
        if (claimant) LogIfThrows([&] { taken = claimant(event); }, nullptr, "the input claimant");
        if (!taken) _frame.push_back(std::move(event));
    }
    for (const InputEvent& event : _frame) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->down) {
                // Held keys change before the listeners hear the event, so KeyHeld already
                // reflects it for them.
                _held.insert(key->key);
            } else {
                _held.erase(key->key);
            }
        } else if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->gained) {
            _held.clear();  // keys released while away never report their release
        }
        // A snapshot: listeners may add or remove listeners while they run.
        const auto listeners = _listeners->entries;
        for (const auto& entry : listeners) {
            LogIfThrows([&] { entry.second(event); }, nullptr, "an input listener");
        }
    }
}

rx::Disposable InputQueue::Listen(Listener listener) {
    if (!listener) throw ArgumentNullException("listener");
    const int id = _listeners->nextId++;
    _listeners->entries.emplace_back(id, std::move(listener));
    std::weak_ptr<Listeners> weak = _listeners;
    return rx::Disposable::Create([weak, id] {
        // Once the queue is gone the lock fails and disposing does nothing.
        if (auto listeners = weak.lock()) {
            std::erase_if(listeners->entries, [id](const auto& entry) { return entry.first == id; });
        }
    });
}

rx::Disposable InputQueue::SetClaimant(Claimant claimant) {
    if (!claimant) throw ArgumentNullException("claimant");
    if (_listeners->claimant) {
        throw InvalidOperationException(
            "This input queue already has a claimant: dispose the handle of the one set before setting another");
    }
    const int id = _listeners->nextId++;
    _listeners->claimant = std::move(claimant);
    _listeners->claimantId = id;
    std::weak_ptr<Listeners> weak = _listeners;
    return rx::Disposable::Create([weak, id] {
        auto listeners = weak.lock();
        // The id check keeps an old handle from removing a later claimant: handle 3 does nothing
        // while claimant 4 is set.
        if (!listeners || listeners->claimantId != id) return;
        listeners->claimant = nullptr;
        listeners->claimantId = 0;
    });
}

bool InputQueue::KeyWentDown(Key key) const {
    return std::any_of(_frame.begin(), _frame.end(), [key](const InputEvent& e) {
        const auto* k = std::get_if<KeyEvent>(&e);
        return k && k->key == key && k->down && !k->repeat;
    });
}

// A key pressed and released within one frame answers true here and to KeyWentDown, while KeyHeld
// is false. Keys dropped on focus loss do not count as going up.
bool InputQueue::KeyWentUp(Key key) const {
    return std::any_of(_frame.begin(), _frame.end(), [key](const InputEvent& e) {
        const auto* k = std::get_if<KeyEvent>(&e);
        return k && k->key == key && !k->down;
    });
}

}  // namespace eng
