#include "engine/platform/input_queue.h"

#include <algorithm>

#include "engine/exceptions.h"
#include "engine/log.h"

namespace eng {

struct InputQueue::Listeners {
    std::vector<std::pair<int, Listener>> entries;
    int nextId = 1;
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
    _frame = std::move(_pending);
    _pending.clear();
    for (const InputEvent& event : _frame) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->down) {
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
        if (auto listeners = weak.lock()) {
            std::erase_if(listeners->entries, [id](const auto& entry) { return entry.first == id; });
        }
    });
}

bool InputQueue::KeyWentDown(Key key) const {
    return std::any_of(_frame.begin(), _frame.end(), [key](const InputEvent& e) {
        const auto* k = std::get_if<KeyEvent>(&e);
        return k && k->key == key && k->down && !k->repeat;
    });
}

bool InputQueue::KeyWentUp(Key key) const {
    return std::any_of(_frame.begin(), _frame.end(), [key](const InputEvent& e) {
        const auto* k = std::get_if<KeyEvent>(&e);
        return k && k->key == key && !k->down;
    });
}

}  // namespace eng
