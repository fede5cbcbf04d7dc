#pragma once
// A group of handles disposed together: managers, systems and controllers keep
// their subscriptions in one and clear it when they go away.
#include <vector>

#include "engine/rx/disposable.h"

namespace eng::rx {

// Holds handles; `Clear` disposes them all and stays usable, `Dispose` also refuses
// (disposes at once) everything added later.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    void Add(Disposable d) {
        if (!d) return;
        if (_disposed) {
            d.Dispose();
            return;
        }
        _items.push_back(std::move(d));
    }
    // Disposes every held handle in the order they were added.
    void Clear() {
        // A handle's disposal may add to this bag again; loop until it is quiet.
        while (!_items.empty()) {
            auto items = std::move(_items);
            _items.clear();
            for (auto& d : items) d.Dispose();
        }
    }
    void Dispose() override {
        _disposed = true;
        Clear();
    }
    std::size_t Count() const { return _items.size(); }
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

// The bag every owner clears when it is disabled.
using DisposableBag = CompositeDisposable;

// Puts `d` into `bag` and returns it, for chaining after a subscribe call.
inline Disposable AddTo(Disposable d, CompositeDisposable& bag) {
    bag.Add(d);
    return d;
}

}  // namespace eng::rx
