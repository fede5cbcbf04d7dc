#pragma once
// Counting loops and inclusive random integers.
#include <limits>
#include <random>

#include "engine/random.h"

namespace Corvane::Common::Extensions {

class IntExtension {
public:
    // action(0) … action(count - 1); nothing for a count of 0 or less.
    template <class F>
    static void Every(int count, F&& action) {
        for (int i = 0; i < count; ++i) action(i);
    }

    // An integer drawn from 0 to max, both included; 0 for a max of 0 or less.
    static int RandomInRange(int max) {
        if (max < std::numeric_limits<int>::max()) return eng::Random::Range(0, max + 1);
        // max + 1 would overflow; draw from the engine's source directly.
        std::uniform_int_distribution<int> dist(0, max);
        return dist(eng::Random::Engine());
    }
};

}  // namespace Corvane::Common::Extensions
