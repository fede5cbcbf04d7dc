#pragma once
// Writes a model as one self-contained glTF 2.0 text file: the JSON, with the vertex and
// index data in a single base64 buffer inside it.
#include <filesystem>
#include <string>

#include "tools/model_synth/model.h"

namespace models {

// The file's text. Positions are rounded to 1/8192 m, normals to 1/16384 and node
// offsets to 0.1 mm first, so the bytes do not hang on the last bit of a sine; colours go from sRGB to the linear
// values glTF stores. Throws std::invalid_argument naming the model and mesh if a
// primitive has more vertices than 16-bit indices reach.
std::string WriteGltf(const Model& model);
// Writes WriteGltf(model) to `file`; throws std::runtime_error naming the file if it cannot.
void WriteGltfFile(const std::filesystem::path& file, const Model& model);

}  // namespace models
