#pragma once
// Hats: each sits on a figure's HatSlot, its pivot at the middle of its base ring.
#include <string>
#include <vector>

#include "tools/model_synth/model.h"

namespace models {

struct HatFile {
    std::string name;  // hat_<name>.gltf and hat_<name>_loose.gltf
    Model worn;        // one node "Hat<Name>", pivot at the base
    Model loose;       // root "Hat<Name>Loose" at the hat's middle, holding the same mesh
};

// Every hat, worn and loose. The base ring is about 0.17 m across the middle, the size of
// the fighter's head where the HatSlot sits.
std::vector<HatFile> BuildHats();

}  // namespace models
