#pragma once
// The arena: the ground tile and the props standing on it, each with its pivot at the
// middle of its foot on y = 0.
#include "tools/model_synth/model.h"

namespace models {

// 4 × 4 m facing +y, 8 × 8 squares in two faint shades (vertex colours under a white
// "Ground" material, so the game tints it per colour scheme).
Model BuildGroundTile();
Model BuildRock();   // about 0.7 m across, faceted, shades of grey in its vertex colours
Model BuildTree();   // about 1.9 m: a trunk and three tiers of leaves
Model BuildBush();   // about 0.6 m high, three faceted lumps
Model BuildFence();  // one 2 m section along x: two posts, two rails
Model BuildCrate();  // a 0.8 m wooden crate with a darker frame

}  // namespace models
