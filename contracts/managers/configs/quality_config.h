#pragma once
// The graphics settings of each of the four quality levels. Authored in
// content/config/quality.json; the quality manager picks the level.
#include <cstdint>
#include <map>
#include <string>

namespace Nimbrel::GameGraphics {

enum class Quality : std::int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3 };
enum class GeneralDownsample : std::int32_t { Native = 0, Downsample2x2 = 1, Downsample4x4 = 2 };
// Values are sample counts.
enum class AntiAliasing : std::int32_t { None = 1, Multisampling2x = 2, Multisampling4x = 4, Multisampling8x = 8 };
// Values are frames per second.
enum class TargetFps : std::int32_t { Fps30 = 30, Fps60 = 60 };

// Names as content files and logs spell them ("Medium", "Fps60"); a value outside its
// enumeration gives its number.
std::string QualityName(Quality value);
std::string GeneralDownsampleName(GeneralDownsample value);
std::string AntiAliasingName(AntiAliasing value);
std::string TargetFpsName(TargetFps value);

// The settings of one level.
struct QualityData {
    // Field names match the content file; the types are spelt out in full because a
    // member may not share an unqualified name with its own type.
    ::Nimbrel::GameGraphics::GeneralDownsample GeneralDownsample = ::Nimbrel::GameGraphics::GeneralDownsample::Native;
    // Kept for authors; the game does not read it.
    ::Nimbrel::GameGraphics::AntiAliasing GeneralAntiAliasing = ::Nimbrel::GameGraphics::AntiAliasing::None;
    ::Nimbrel::GameGraphics::TargetFps GeneralTargetFps = ::Nimbrel::GameGraphics::TargetFps::Fps30;
    bool PostProcessEnabled = true;
    bool operator==(const QualityData&) const = default;
};

// Keyed by the level's name exactly as QualityName spells it.
using QualitySettingsDict = std::map<std::string, QualityData, std::less<>>;

// Once loaded the dictionary holds all four level names and nothing else.
struct QualityConfig {
    QualitySettingsDict qualitySettingsDict;

    // The settings of `quality`, or null when the dictionary lacks its name.
    const QualityData* Find(Quality quality) const {
        auto it = qualitySettingsDict.find(QualityName(quality));
        return it == qualitySettingsDict.end() ? nullptr : &it->second;
    }
};

}  // namespace Nimbrel::GameGraphics
