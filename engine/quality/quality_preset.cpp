#include "engine/quality/quality_preset.h"

namespace eng::quality {

std::vector<QualityPreset> DefaultQualityPresets() {
    // Low halves both sides (a quarter of the pixels) and holds 30 frames a second, which
    // keeps older phones cool; the others wait for the display unless told otherwise.
    return {
        {"Low", 0.5f, 30, 0},
        {"Medium", 0.75f, 60, 1},
        {"High", 1.0f, 60, 1},
        {"Ultra", 1.0f, 0, 1},
    };
}

}  // namespace eng::quality
