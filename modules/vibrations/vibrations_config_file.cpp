/*
 * Builds the vibration list from JSON and converts haptic patterns to and from their names.
 * Loading handles one entry at a time: it reads the fields, resolves the pattern, rejects unknown
 * fields and checks the id before the entry joins the list. The first mistake ends the load, so a
 * caller gets a whole configuration or none.
 */
#include "modules/vibrations/vibrations_config_file.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"

namespace Corvane::Common::Modules::Vibrations {
namespace {

// Serves both directions, so the names accepted in content are the names printed. A new pattern
// needs a row here and a larger array size.
constexpr std::array<std::pair<std::string_view, HapticPattern>, 8> kPatterns{{
    {"Click", HapticPattern::Click},
    {"Tick", HapticPattern::Tick},
    {"Light", HapticPattern::Light},
    {"Medium", HapticPattern::Medium},
    {"Heavy", HapticPattern::Heavy},
    {"Success", HapticPattern::Success},
    {"Warning", HapticPattern::Warning},
    {"Failure", HapticPattern::Failure},
}};

// The comparison is exact, so "click" fails while "Click" passes. The names passed over are
// gathered on the way for the error text.
HapticPattern ReadPattern(const eng::FieldReader& entry) {
    const eng::ContentLocation at = entry.LocationOf("type");
    const auto name = entry.Optional<std::string>("type", "Click");
    std::string known;
    for (const auto& [patternName, pattern] : kPatterns) {
        if (patternName == name) return pattern;
        known += (known.empty() ? "" : ", ") + std::string(patternName);
    }
    at.Fail("unknown haptic pattern '" + name + "'; use one of " + known);
}

}  // namespace

std::string HapticPatternName(HapticPattern pattern) {
    for (const auto& [name, value] : kPatterns) {
        if (value == pattern) return std::string(name);
    }
    return std::to_string(static_cast<std::int32_t>(pattern));
}

VibrationsConfig LoadVibrationsConfig(const std::filesystem::path& file) {
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader root(json, file.string());
    VibrationsConfig config;
    std::map<std::int32_t, std::size_t> seen;  // id -> the entry that gave it first
    const auto entries = root.Objects("Vibrations");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const eng::FieldReader& entry = entries[i];
        VibrationInfo info;
        info.id = entry.Required<std::int32_t>("id");
        info.description = entry.Optional<std::string>("description", "");
        info.type = ReadPattern(entry);
        entry.RejectUnknownFields();
        // emplace keeps the existing value, so for ids 3, 5, 3 the third entry fails and the
        // message points to Vibrations[0].
        if (auto [it, added] = seen.emplace(info.id, i); !added) {
            // Lookups take the first entry of an id, so a second one could never play.
            entry.LocationOf("id").Fail("id " + std::to_string(info.id) + " is already given by Vibrations[" +
                                        std::to_string(it->second) + "]; give every vibration its own id");
        }
        config.Vibrations.push_back(std::move(info));
    }
    root.RejectUnknownFields();
    return config;
}

}  // namespace Corvane::Common::Modules::Vibrations
