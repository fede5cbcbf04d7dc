/*
 * Turns upgrade levels and skin unlock flags into compact JSON text and back. Both decoders go
 * through Parse, which yields a JSON array or fills in the problem, and then check an element
 * before converting it. The first bad element ends the decoding, and `values` is set after the
 * whole list has passed, so a caller gets the complete list or a problem, not part of a list.
 */
#include "managers/stored_arrays.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Nimbrel::HyperCasualTemplate::Managers {
namespace {

using nlohmann::json;

// Parses without exceptions: a broken stored string is expected input, not a failure.
std::optional<json> Parse(std::string_view text, std::string& problem) {
    json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        problem = "it is not valid JSON";
        return std::nullopt;
    }
    if (!value.is_array()) {
        problem = "it is not a JSON array";
        return std::nullopt;
    }
    return value;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so the two are
// compared apart: 3000000000 fails in the unsigned branch, -5 passes in the signed one. 2.0 is
// stored as a float and fails at once.
bool FitsInt32(const json& v) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::string EncodeUpgradeLevels(const std::vector<std::int32_t>& levels) { return json(levels).dump(); }

std::string EncodeSkinItems(const std::vector<SkinItemData>& items) {
    // Started as an explicit array so that an empty list is written as [] and not as null, which
    // Parse would refuse.
    json out = json::array();
    for (const auto& item : items) out.push_back({{"IsUnlocked", item.IsUnlocked}});
    return out.dump();
}

Decoded<std::int32_t> DecodeUpgradeLevels(std::string_view text) {
    Decoded<std::int32_t> result;
    auto value = Parse(text, result.problem);
    if (!value) return result;
    std::vector<std::int32_t> levels;
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (!FitsInt32((*value)[i])) {
            result.problem = "element " + std::to_string(i) + " is not a whole number";
            return result;
        }
        levels.push_back((*value)[i].get<std::int32_t>());
    }
    result.values = std::move(levels);
    return result;
}

Decoded<SkinItemData> DecodeSkinItems(std::string_view text) {
    Decoded<SkinItemData> result;
    auto value = Parse(text, result.problem);
    if (!value) return result;
    std::vector<SkinItemData> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const json& element = (*value)[i];
        auto unlocked = element.is_object() ? element.find("IsUnlocked") : element.end();
        if (!element.is_object() || unlocked == element.end() || !unlocked->is_boolean()) {
            result.problem = "element " + std::to_string(i) + " is not an object with a true/false \"IsUnlocked\"";
            return result;
        }
        items.push_back(SkinItemData{unlocked->get<bool>()});
    }
    result.values = std::move(items);
    return result;
}

}  // namespace Nimbrel::HyperCasualTemplate::Managers
