#pragma once
// A group of handles disposed together: managers, systems and controllers keep
// their subscriptions in one and clear it when they go away.
#include <exception>
#include <vector>

#include "engine/log.h"
#include "engine/rx/disposable.h"

namespace eng::rx {

// Holds handles. `Clear` disposes them all and stays usable; `Dispose` does the same and
// from then on disposes every handle added at once.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    // A throwing handle cannot leave a destructor; it is reported to the engine log instead.
    ~CompositeDisposable() override {
        LogIfThrows([this] { Dispose(); }, nullptr, "a disposable of a bag being destroyed");
    }

    // Keeps `d` until the next Clear; disposes it at once when this bag is disposed.
    void Add(Disposable d) {
        if (!d) return;
        if (_disposed) {
            d.Dispose();
            return;
        }
        _items.push_back(std::move(d));
    }
    // Disposes every held handle in the order they were added. Every handle is disposed
    // even when one throws; the first exception is raised afterwards.
    void Clear() {
        std::exception_ptr failure;
        // A handle's disposal may add to this bag again; loop until it is quiet.
        while (!_items.empty()) {
            auto items = std::move(_items);
            _items.clear();
            for (auto& d : items) {
                try {
                    d.Dispose();
                } catch (...) {
                    if (!failure) failure = std::current_exception();
                }
            }
        }
        if (failure) std::rethrow_exception(failure);
    }
    // Disposes everything held and everything added later.
    void Dispose() override {
        _disposed = true;
        Clear();
    }
    // Handles held now.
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
