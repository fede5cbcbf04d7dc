#pragma once
// One named set of render options, and the engine's four presets.
#include <string>
#include <vector>

namespace eng::quality {

// What a preset sets when it becomes current.
struct QualityPreset {
    std::string name;
    // The frame is drawn at this fraction of the output's width and height and stretched
    // to fill it (above 0, at most 1); weak devices fill far fewer pixels that way.
    float renderScale = 1;
    // Frames per second the preset allows at most, whatever the target frame rate asks;
    // 0: no cap of its own.
    int maxFrameRate = 0;
    // Display refreshes waited per frame from the moment the preset is switched to (0…4);
    // 0 lets the target frame rate govern.
    int vSyncCount = 0;

    bool operator==(const QualityPreset&) const = default;
};

// The presets the game ships, weakest first: "Low", "Medium", "High", "Ultra". The
// quality manager switches between them by these names, and components that test a
// preset index rely on this order.
std::vector<QualityPreset> DefaultQualityPresets();

}  // namespace eng::quality
