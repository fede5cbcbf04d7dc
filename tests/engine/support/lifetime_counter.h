#pragma once
// Counts live copies of itself, so a test can see whether captured state was freed.
#include <memory>

namespace dwtest {

// Every copy (captured in a lambda, stored in a frame) counts as alive until destroyed.
class LifetimeCounter {
public:
    LifetimeCounter() : _alive(std::make_shared<int>(0)) { ++*_alive; }
    LifetimeCounter(const LifetimeCounter& other) : _alive(other._alive) { ++*_alive; }
    LifetimeCounter(LifetimeCounter&& other) noexcept : _alive(other._alive) { ++*_alive; }
    LifetimeCounter& operator=(const LifetimeCounter&) = delete;
    ~LifetimeCounter() { --*_alive; }

    // Live instances sharing this counter, this one included.
    int Alive() const { return *_alive; }
    // A watcher that reads the count without being counted itself.
    std::shared_ptr<int> Watch() const { return _alive; }

private:
    std::shared_ptr<int> _alive;
};

}  // namespace dwtest
