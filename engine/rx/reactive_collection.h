#pragma once
// A list that announces additions and removals.
#include <algorithm>
#include <vector>

#include "engine/rx/subject.h"

namespace eng::rx {

// A vector whose additions and removals are announced with the element and its index.
template <class T>
class ReactiveCollection {
public:
    struct Event {
        std::size_t index;
        T value;
    };

    // Appends `value` and announces it.
    void Add(T value) {
        _items.push_back(value);
        _added.OnNext(Event{_items.size() - 1, std::move(value)});
    }
    // Removes the first equal element; false when there was none.
    bool Remove(const T& value) {
        auto it = std::find(_items.begin(), _items.end(), value);
        if (it == _items.end()) return false;
        Event e{static_cast<std::size_t>(it - _items.begin()), *it};
        _items.erase(it);
        _removed.OnNext(e);
        return true;
    }
    // Removes every element, last first, announcing each removal with its true index.
    void Clear() {
        while (!_items.empty()) {
            Event e{_items.size() - 1, std::move(_items.back())};
            _items.pop_back();
            _removed.OnNext(e);
        }
    }
    std::size_t Count() const { return _items.size(); }
    const T& operator[](std::size_t i) const { return _items.at(i); }
    T& operator[](std::size_t i) { return _items.at(i); }
    const std::vector<T>& Items() const { return _items; }

    Observable<Event> ObserveAdd() { return _added.AsObservable(); }
    Observable<Event> ObserveRemove() { return _removed.AsObservable(); }

private:
    std::vector<T> _items;
    Subject<Event> _added;
    Subject<Event> _removed;
};

}  // namespace eng::rx
