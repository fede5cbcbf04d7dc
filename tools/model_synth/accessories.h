#pragma once
// Accessory pairs worn on a fighter's parts. Each piece is built in the space of the part
// it goes on, so it is attached as a child of that part with no offset or turn.
#include <string>
#include <vector>

#include "tools/model_synth/model.h"

namespace models {

struct AccessoryFile {
    std::string fileName;  // <kind>_l.gltf or <kind>_r.gltf
    Model model;           // one node "<Kind>.L" or "<Kind>.R"
};

// Gloves (on Hand), shoulder pads (on UpperArm) and boots (on Foot), left then right;
// each right piece is the left one mirrored across x = 0.
std::vector<AccessoryFile> BuildAccessories();

}  // namespace models
