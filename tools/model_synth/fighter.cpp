#include "tools/model_synth/fighter.h"

namespace models {

FigureBuild FighterBuild() { return FigureBuild{}; }

const std::vector<Skin>& FighterSkins() {
    // Body colours far apart in hue so two duellists never look alike; skin tones vary too.
    static const std::vector<Skin> skins{
        {"red",
         {{0.86f, 0.22f, 0.20f, 1}, {0.20f, 0.22f, 0.36f, 1}, {0.98f, 0.80f, 0.66f, 1}, {0.95f, 0.95f, 0.95f, 1}}},
        {"blue",
         {{0.20f, 0.45f, 0.90f, 1}, {0.16f, 0.16f, 0.19f, 1}, {0.86f, 0.65f, 0.50f, 1}, {0.90f, 0.32f, 0.20f, 1}}},
        {"green",
         {{0.30f, 0.75f, 0.35f, 1}, {0.36f, 0.26f, 0.18f, 1}, {0.72f, 0.52f, 0.38f, 1}, {0.96f, 0.96f, 0.92f, 1}}},
        {"yellow",
         {{0.98f, 0.80f, 0.20f, 1}, {0.52f, 0.22f, 0.50f, 1}, {0.55f, 0.38f, 0.27f, 1}, {0.20f, 0.20f, 0.23f, 1}}},
    };
    return skins;
}

Model BuildFighter(const Skin& skin) { return BuildFigure("Fighter", FighterBuild(), skin.palette); }

}  // namespace models
