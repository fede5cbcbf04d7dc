#pragma once
// One page of the skin collection: its skins and the price of the next random one.
// The pages are authored in content/config/collection.json.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Nimbrel::HyperCasualTemplate::Configs {

// One skin as authored.
struct SkinItemConfig {
    // The picture shown for the skin, by resource name ("skins/street_01").
    std::string preview;
    // Relative chance in a random purchase; 0 is never drawn.
    std::int32_t weight = 0;
    bool operator==(const SkinItemConfig&) const = default;
};

// Skin ids are global: the skins of all pages, page by page and in order within a
// page, are numbered 0, 1, 2 ... Once loaded a page has at least one skin and one price.
struct CollectionConfig {
    std::vector<SkinItemConfig> skinItemConfigs;
    // The price of the next skin by how many of the page's skins are unlocked.
    std::vector<std::int32_t> skinPrices;

    // skinPrices[min(unlocked, count - 1)]: the last price holds once the list is used
    // up; a negative count asks the first price.
    std::int32_t GetSkinItemPrice(std::int32_t unlockedSkinItemsNumber) const {
        const auto last = static_cast<std::int32_t>(skinPrices.size()) - 1;
        const auto index = std::clamp(unlockedSkinItemsNumber, 0, std::max(last, 0));
        return skinPrices.at(static_cast<std::size_t>(index));
    }
};

}  // namespace Nimbrel::HyperCasualTemplate::Configs
