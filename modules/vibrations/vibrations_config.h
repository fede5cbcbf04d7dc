#pragma once
// The vibrations screens may ask for, by id. Authored in content/config/vibrations.json.
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Common::Modules::Vibrations {

// The kind of pulse an entry is meant as, kept with the entry for authors; every
// accepted request plays the same short pulse whatever its kind.
enum class HapticPattern : std::int32_t { Click = 0, Tick = 1, Light = 2, Medium = 3, Heavy = 4, Success = 5, Warning = 6, Failure = 7 };

// "Click"; a value outside the enumeration gives its number.
std::string HapticPatternName(HapticPattern pattern);

// One known vibration.
struct VibrationInfo {
    // Free text for authors.
    std::string description;
    // The key PlayVibration is executed with.
    std::int32_t id = 0;
    HapticPattern type = HapticPattern::Click;
    bool operator==(const VibrationInfo&) const = default;
};

// Once loaded every id appears at most once.
struct VibrationsConfig {
    std::vector<VibrationInfo> Vibrations;

    // The entry of `id`, or null.
    const VibrationInfo* Find(std::int32_t id) const {
        for (const auto& entry : Vibrations) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }
};

}  // namespace Corvane::Common::Modules::Vibrations
