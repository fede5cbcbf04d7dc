#pragma once
// The two JSON strings of the store: "upgradeLevels" as [3,1] and "SkinItemsData" as
// [{"IsUnlocked":true},{"IsUnlocked":false}] (compact, no white space).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/managers/skin_item_data.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

std::string EncodeUpgradeLevels(const std::vector<std::int32_t>& levels);
std::string EncodeSkinItems(const std::vector<SkinItemData>& items);

// A decoded stored string, or why it could not be read ("not valid JSON",
// "element 2 is not a whole number").
template <class T>
struct Decoded {
    std::optional<std::vector<T>> values;
    std::string problem;
};

// An array of whole numbers within 32 bits; anything else is a problem.
Decoded<std::int32_t> DecodeUpgradeLevels(std::string_view text);
// An array of objects each with a boolean "IsUnlocked"; other members are ignored.
Decoded<SkinItemData> DecodeSkinItems(std::string_view text);

}  // namespace Nimbrel::HyperCasualTemplate::Managers
