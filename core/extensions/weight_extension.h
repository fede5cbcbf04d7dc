#pragma once
// Weighted random picks over sequences of IWeighted items.
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>

#include "core/extensions/weighted.h"
#include "engine/exceptions.h"
#include "engine/random.h"

namespace Corvane::Common::Extensions {

class WeightExtension {
public:
    // One item of `items`, item i with chance w_i / W (W the sum of the weights): draws
    // r from [0, W) and returns the item at which r minus the running sum turns negative.
    // Items of weight 0 are never returned. Elements may be IWeighted values or pointers
    // (raw or smart) to them; the result refers to the element itself. One template
    // serves every sequence, arrays included.
    // Throws InvalidOperationException for an empty sequence, a null item, a negative
    // weight, or a total weight that is 0 or does not fit an int.
    template <std::ranges::forward_range R>
    static std::ranges::range_reference_t<R> GetRandomWeight(R&& items) {
        std::int64_t total = 0;
        std::size_t index = 0;
        for (auto&& item : items) {
            const std::int32_t w = WeightOf(item, index);
            if (w < 0) {
                throw eng::InvalidOperationException("GetRandomWeight: item " + std::to_string(index) +
                                                     " has the negative weight " + std::to_string(w) +
                                                     "; give every item a weight of 0 or more");
            }
            total += w;
            ++index;
        }
        if (index == 0) {
            throw eng::InvalidOperationException(
                "GetRandomWeight needs at least one item: check the sequence is not empty before drawing");
        }
        if (total <= 0) {
            throw eng::InvalidOperationException(
                "GetRandomWeight needs a total weight above 0: give at least one item a positive weight");
        }
        if (total > std::numeric_limits<int>::max()) {
            throw eng::InvalidOperationException("GetRandomWeight: the weights add up to " + std::to_string(total) +
                                                 ", more than an int holds; scale them down");
        }
        std::int64_t r = eng::Random::Range(0, static_cast<int>(total));
        auto last = std::ranges::begin(items);
        index = 0;
        for (auto it = std::ranges::begin(items); it != std::ranges::end(items); ++it, ++index) {
            r -= WeightOf(*it, index);
            if (r < 0) return *it;
            last = it;
        }
        return *last;  // unreachable: r < W, so the running sum passes r by the last item
    }

private:
    template <class E>
    static std::int32_t WeightOf(const E& item, std::size_t index) {
        if constexpr (std::is_base_of_v<IWeighted, E>) {
            return item.Weight();
        } else {
            if (item == nullptr) {
                throw eng::InvalidOperationException("GetRandomWeight: item " + std::to_string(index) +
                                                     " is null; remove it or give it a value");
            }
            return item->Weight();
        }
    }
};

}  // namespace Corvane::Common::Extensions
