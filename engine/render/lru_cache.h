#pragma once
// A bounded cache that drops the least recently used entries first.
#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace eng::render {

// Counters of a cache, for the debug overlay, tests and benchmarks.
struct CacheStats {
    std::size_t hits = 0;
    std::size_t misses = 0;
    std::size_t evictions = 0;
    std::size_t entries = 0;
    std::size_t cost = 0;  // sum of the entries' costs (bytes, for textures)
};

// Maps keys to values, holding at most `maxEntries` entries whose costs add up to
// at most `maxCost`; inserting past either bound evicts the least recently used.
// One entry dearer than `maxCost` on its own is still kept (alone), so a caller
// can always use what it just inserted.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    LruCache(std::size_t maxEntries, std::size_t maxCost) : _maxEntries(maxEntries), _maxCost(maxCost) {
        if (maxEntries == 0) throw std::invalid_argument("LruCache: maxEntries must be at least 1");
    }

    // The value at `key`, now the most recently used; null when absent. Counts a hit or a miss.
    Value* Find(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) {
            ++_stats.misses;
            return nullptr;
        }
        ++_stats.hits;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->value;
    }

    // Stores `value` at `key` (replacing an old value) as the most recently used entry,
    // then evicts from the least recently used end until both bounds hold.
    Value& Insert(const Key& key, Value value, std::size_t cost) {
        if (auto it = _index.find(key); it != _index.end()) Erase(it);
        _order.push_front(Entry{key, std::move(value), cost});
        _index.emplace(key, _order.begin());
        _stats.cost += cost;
        while (_order.size() > 1 && (_order.size() > _maxEntries || _stats.cost > _maxCost)) {
            ++_stats.evictions;
            Erase(_index.find(_order.back().key));
        }
        _stats.entries = _order.size();
        return _order.front().value;
    }

    void Clear() {
        _index.clear();
        _order.clear();
        _stats.cost = 0;
        _stats.entries = 0;
    }

    std::size_t Size() const { return _order.size(); }
    const CacheStats& Stats() const { return _stats; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void Erase(typename std::unordered_map<Key, Iterator, Hash>::iterator it) {
        _stats.cost -= it->second->cost;
        _order.erase(it->second);
        _index.erase(it);
        _stats.entries = _order.size();
    }

    std::size_t _maxEntries;
    std::size_t _maxCost;
    std::list<Entry> _order;  // most recent first
    std::unordered_map<Key, Iterator, Hash> _index;
    CacheStats _stats;
};

}  // namespace eng::render
