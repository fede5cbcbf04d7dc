#pragma once
// A list that announces additions and removals.
#include <algorithm>
#include <vector>

#include "engine/rx/subject.h"

namespace eng::rx {

template <class T>
class ReactiveCollection {
public:
    struct Event {
        std::size_t index;
        T value;
    };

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
    void Clear() {
        while (!_items.empty()) Remove(_items.back());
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
