#pragma once
// Ordering thousands of triangles by a 32-bit key each frame, in linear time.
#include <cstdint>
#include <span>
#include <vector>

namespace eng::world {

// Fills `order` with 0…keys.size()-1 arranged so that keys[order[i]] ascend; equal keys
// keep their index order (stable). `scratch` is working space. Both keep their capacity
// between calls, so a frame of the same size allocates nothing.
void RadixSort(std::span<const std::uint32_t> keys, std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& scratch);

// The painter's key of a triangle at `depth` of the object drawn `rank`-th, whose
// triangles lie between `nearest` and `furthest`: objects by ascending rank, and inside
// one object far triangles before near ones (depths quantized to 65,536 steps of the
// object's own span). Ranks past 65,535 share the last one.
std::uint32_t PainterKey(std::uint32_t rank, float depth, float nearest, float furthest);

}  // namespace eng::world
