#pragma once
// The engine's one seedable source of uniform random numbers.
#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace eng {

// Uniform draws from one process-wide source (main thread only).
class Random {
public:
    // Reseeds the process-wide source; the same seed gives the same draws.
    static void InitState(std::uint64_t seed);
    // An integer r with min <= r < max; returns min when max <= min.
    static int Range(int min, int max);
    // A float r with min <= r <= max (both ends included; the ends may come in either order).
    static float Range(float min, float max);
    // A float from 0 to 1, both included.
    static float Value();
    // A point inside (or on) the unit sphere.
    static glm::vec3 InsideUnitSphere();
    // The source itself, for standard distributions.
    static std::mt19937_64& Engine();
};

}  // namespace eng
