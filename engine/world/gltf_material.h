#pragma once
// A glTF material as the world draws it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/world/material.h"

namespace tinygltf {
class Model;
}

namespace eng::world::gltf {

// Material `index` of `model` (which must exist): its name ("Material <index>" when it
// has none); the base colour factor as the colour, turned from the file's linear values
// into the screen's sRGB; alpha from the factor when "alphaMode" is "BLEND", opaque for
// "OPAQUE", and for "MASK" opaque or invisible by "alphaCutoff" (the world has no
// per-pixel test); unlit with KHR_materials_unlit; the base colour texture as the
// sprite of its image, whose URI is relative to `folder` (the model's folder under the
// content root). Throws GltfError naming the material for an unknown alpha mode, a
// texture or image index that does not exist, an image embedded in the file
// (the world draws pictures from files), or a URI that leaves the content root, is not
// a .png or .jpg, or names no file there.
std::shared_ptr<Material> ReadMaterial(const tinygltf::Model& model, int index, std::string_view folder);

// Linear 0…1 to an sRGB byte, as glTF factors and vertex colours are stored linear.
std::uint8_t LinearToSrgbByte(double linear);

}  // namespace eng::world::gltf
