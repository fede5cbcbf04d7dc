#pragma once
// The ids animator states are compared by.
#include <cstdint>
#include <string_view>

namespace eng {

// The 32-bit FNV-1a hash of `name`'s bytes (offset basis 2166136261, prime 16777619),
// as a signed int. Stable across runs, builds and machines, so hashes may be stored or
// written into code: AnimatorHash("Idle1") is the same everywhere. Case matters.
std::int32_t AnimatorHash(std::string_view name);

}  // namespace eng
