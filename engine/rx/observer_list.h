#pragma once
// The subscriber list behind subjects, properties and commands. The list is
// replaced as a whole on every change, so a dispatch walks the list as it stood
// when it began; a subscriber disposed during a dispatch is skipped from then on.
#include <memory>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace eng::rx::detail {

// Copy-on-write list of observers with disposal handles.
template <class T>
class ObserverList {
public:
    struct Node {
        Observer<T> observer;
        bool alive = true;
    };
    using List = std::vector<std::shared_ptr<Node>>;

    ObserverList() : _state(std::make_shared<State>()) {}

    // Adds an observer; the handle removes it (safe after the list itself is gone).
    Disposable Add(Observer<T> observer) {
        auto node = std::make_shared<Node>(Node{std::move(observer), true});
        auto next = std::make_shared<List>(*_state->list);
        next->push_back(node);
        _state->list = std::move(next);
        // Weak on both: a handle kept by the observer itself must not keep the node alive.
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Node> weakNode = node;
        return Disposable::Create([weakState, weakNode] {
            auto node = weakNode.lock();
            if (!node) return;
            node->alive = false;
            if (auto state = weakState.lock()) Remove(*state, node);
        });
    }

    // Calls `f` for every observer present when the walk began and not removed since.
    template <class F>
    void ForEach(F&& f) const {
        auto snapshot = _state->list;  // keeps this dispatch's list alive whatever handlers do
        for (const auto& node : *snapshot) {
            if (node->alive) f(node->observer);
        }
    }

    // Empties the list and returns what it held, for completion and errors.
    List TakeAll() {
        auto old = _state->list;
        _state->list = std::make_shared<List>();
        for (auto& node : *old) node->alive = false;
        return *old;
    }

    // Observers attached now.
    std::size_t Count() const { return _state->list->size(); }

private:
    struct State {
        std::shared_ptr<List> list = std::make_shared<List>();
    };
    static void Remove(State& state, const std::shared_ptr<Node>& node) {
        auto next = std::make_shared<List>();
        next->reserve(state.list->size());
        for (auto& n : *state.list) {
            if (n != node) next->push_back(n);
        }
        state.list = std::move(next);
    }
    std::shared_ptr<State> _state;
};

}  // namespace eng::rx::detail
