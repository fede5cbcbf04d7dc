#pragma once
// The colour schemes levels are dressed in. Authored in content/config/colors.json.
#include <cstdint>
#include <string>
#include <vector>

namespace Nimbrel::HyperCasualTemplate::Configs {

// Once loaded `colorSchemes` is never empty.
struct ColorConfig {
    // One look of a level.
    struct Scheme {
        std::int32_t id = 0;
        // The ground material, by name.
        std::string ground;
        bool operator==(const Scheme&) const = default;
    };

    std::vector<Scheme> colorSchemes;

    // The scheme of level number `levelNumber`: index levelNumber mod count (a negative
    // number counts from the end, so it never indexes outside the list).
    const Scheme& GetScheme(std::int32_t levelNumber) const {
        const auto count = static_cast<std::int64_t>(colorSchemes.size());
        const auto index = ((static_cast<std::int64_t>(levelNumber) % count) + count) % count;
        return colorSchemes.at(static_cast<std::size_t>(index));
    }
};

}  // namespace Nimbrel::HyperCasualTemplate::Configs
