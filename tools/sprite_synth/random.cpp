#include "tools/sprite_synth/random.h"

namespace sprites {

std::uint64_t Random::Next() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Unit() {
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(Next() >> 40) / 16777216.0f;
}

int Random::Below(int count) { return static_cast<int>(Unit() * static_cast<float>(count)) % count; }

}  // namespace sprites
