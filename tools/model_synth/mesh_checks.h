#pragma once
// Whether a primitive's triangles face out: the back faces are culled, so a part wound
// the wrong way shows its inside or vanishes.
#include <string>
#include <string_view>
#include <vector>

#include "tools/model_synth/gltf_read.h"

namespace models {

// Adds a problem ("<file>: <where>: …") for
// - a triangle whose winding disagrees with its vertices' normals (it faces in while the
//   light treats it as facing out), and
// - a closed piece (every edge shared by exactly one triangle running the other way,
//   vertices joined by position) with a signed volume that is not positive: wound inside
//   out as a whole, normals and all.
void CheckFacesOut(std::string_view file, const ReadPrimitive& primitive, std::vector<std::string>& problems);

// The signed volume of the closed pieces of `primitive` (positive when they face out)
// and how many pieces are not closed.
struct Pieces {
    std::vector<double> closedVolumes;
    int open = 0;
};
Pieces SplitPieces(const ReadPrimitive& primitive);

}  // namespace models
