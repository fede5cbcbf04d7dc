#pragma once
// What a cache gave back when it dropped the resources nobody else holds.
#include <cstddef>

namespace eng {

struct ReleaseStats {
    std::size_t count = 0;  // resources dropped
    std::size_t bytes = 0;  // their data, where the cache knows it (0 where it does not)

    ReleaseStats& operator+=(const ReleaseStats& other) {
        count += other.count;
        bytes += other.bytes;
        return *this;
    }
};

}  // namespace eng
