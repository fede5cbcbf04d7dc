#pragma once
// The painters' only source of chance: a fixed-seed generator whose sequence is the
// same on every machine, so the pictures come out byte for byte the same.
#include <cstddef>
#include <cstdint>
#include <span>

namespace sprites {

// splitmix64 rather than <random>: the standard distributions may differ between
// library versions, and the pictures must not.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    // A number in [0, 1).
    float Unit();
    // A number in [low, high).
    float Between(float low, float high) { return low + (high - low) * Unit(); }
    // A whole number in [0, count); count must be at least 1.
    int Below(int count);
    // One of `choices` (which must not be empty), each as likely as the others.
    template <class T>
    const T& Pick(std::span<const T> choices) {
        return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
    }

private:
    std::uint64_t Next();
    std::uint64_t _state;
};

}  // namespace sprites
