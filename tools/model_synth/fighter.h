#pragma once
// The player's and opponents' fighter: one figure, several colour sets (skins).
#include <string>
#include <vector>

#include "tools/model_synth/figure.h"

namespace models {

struct Skin {
    std::string name;  // the file is fighter_<name>.gltf
    FigurePalette palette;
};

// About 1.8 m, a slightly big head for a friendly look.
FigureBuild FighterBuild();
const std::vector<Skin>& FighterSkins();
// Every skin has the same nodes, meshes and material names; only the colours differ.
Model BuildFighter(const Skin& skin);

}  // namespace models
