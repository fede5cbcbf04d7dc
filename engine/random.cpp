#include "engine/random.h"

#include <cmath>

namespace eng {
namespace {
std::mt19937_64& Source() {
    static std::mt19937_64 source{0x5eed5eedULL};
    return source;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Source().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(Source()));
}

float Random::Value() {
    // Draw on a closed grid so both 0 and 1 can come out, as callers rely on.
    constexpr std::uint64_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
    return static_cast<float>(dist(Source())) / static_cast<float>(kSteps);
}

// lerp, not min + (max - min) * t: that can round past `max` (or short of it) at t = 1.
float Random::Range(float min, float max) { return std::lerp(min, max, Value()); }

glm::vec3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the points uniform in the ball.
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (;;) {
        glm::vec3 p(dist(Source()), dist(Source()), dist(Source()));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

std::mt19937_64& Random::Engine() { return Source(); }

}  // namespace eng
