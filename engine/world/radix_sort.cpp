/*
 * Sorts indices with one stable pass per key byte, lowest byte first, and packs rank and depth
 * into the keys that give painter's order.
 */
#include "engine/world/radix_sort.h"

#include <array>
#include <algorithm>
#include <numeric>
#include <utility>

namespace eng::world {

void RadixSort(std::span<const std::uint32_t> keys, std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& scratch) {
    const std::size_t n = keys.size();
    order.resize(n);
    scratch.resize(n);
    std::iota(order.begin(), order.end(), 0u);
    // All four byte histograms in one read of the keys.
    std::array<std::array<std::uint32_t, 256>, 4> counts{};
    for (const std::uint32_t key : keys) {
        for (int d = 0; d < 4; ++d) ++counts[d][(key >> (8 * d)) & 0xFF];
    }
    for (int d = 0; d < 4; ++d) {
        auto& count = counts[d];
        // Every key has the same byte here: this pass would move nothing.
        if (count[(keys.empty() ? 0 : keys[0] >> (8 * d)) & 0xFF] == n) continue;
        std::uint32_t sum = 0;
        // Counts become start positions: 2, 0, 3 turn into 0, 2, 2.
        for (std::uint32_t& c : count) sum += std::exchange(c, sum);
        for (const std::uint32_t i : order) scratch[count[(keys[i] >> (8 * d)) & 0xFF]++] = i;
        // `order` holds the latest arrangement after each pass, so skipped passes need no copy
        // back.
        order.swap(scratch);
    }
}

std::uint32_t PainterKey(std::uint32_t rank, float depth, float nearest, float furthest) {
    const float span = furthest - nearest;
    const float t = span > 0 ? std::clamp((depth - nearest) / span, 0.0f, 1.0f) : 0.0f;
    // Flipped so far sorts first: the furthest depth gives 0, the nearest 65535, as does a zero
    // span.
    const auto nearness = static_cast<std::uint32_t>((1 - t) * 65535.0f + 0.5f);
    return (std::min(rank, 0xFFFFu) << 16) | nearness;
}

}  // namespace eng::world
