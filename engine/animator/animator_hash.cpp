#include "engine/animator/animator_hash.h"

namespace eng {

std::int32_t AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : name) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);  // two's complement: the same bits as the unsigned hash
}

}  // namespace eng
