/*
 * Builds the engine's Material from one glTF material's base colour factor, alpha mode, unlit
 * extension and base colour texture. For a texture, ReadMaterial calls Texture, which goes from
 * texture to image to URI, and SpriteOf then turns the URI into a sprite name under the content
 * root. Pictures are looked up on disk but not opened. The material's label is passed down this
 * path, so an error found at its end still names the material.
 */
#include "engine/world/gltf_material.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include <tiny_gltf.h>

#include "engine/content/content.h"
#include "engine/world/gltf_accessors.h"

namespace eng::world::gltf {
namespace {

// The sprite name of the picture at `uri`, relative to `folder`.
std::string SpriteOf(const std::string& uri, std::string_view folder, const std::string& what) {
    // Folder "models/car" and URI "../tex/red.png" join to "models/tex/red.png", which ends as the
    // sprite name "models/tex/red". The ".." parts are resolved before the name check, so that it
    // judges where the path leads; an absolute URI replaces the folder in the join.
    const std::filesystem::path resolved = (std::filesystem::path(std::string(folder)) / uri).lexically_normal();
    const std::string relative = resolved.generic_string();
    // A colon marks a scheme such as http: or a drive letter, neither of which is relative to the
    // folder.
    if (uri.find(':') != std::string::npos || !Content::IsPlainName(relative)) {
        throw GltfError(what + " '" + uri + "' is not a file under the content root");
    }
    const std::string extension = resolved.extension().string();
    if (extension != ".png" && extension != ".jpg") {
        throw GltfError(what + " '" + uri + "' is not a .png or .jpg picture");
    }
    // With an error_code a failed lookup returns false instead of throwing a filesystem_error, so
    // it ends in the GltfError below.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Content::Path(relative), ec)) {
        throw GltfError(what + " '" + uri + "': no file " + relative + " under the content root");
    }
    return std::filesystem::path(resolved).replace_extension().generic_string();
}

std::string Texture(const tinygltf::Model& model, int textureIndex, std::string_view folder, const std::string& name) {
    if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= model.textures.size()) {
        throw GltfError(name + ": base colour texture " + std::to_string(textureIndex) + " does not exist");
    }
    const int source = model.textures[static_cast<std::size_t>(textureIndex)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= model.images.size()) {
        throw GltfError(name + ": texture " + std::to_string(textureIndex) + " names image " + std::to_string(source) +
                        ", which does not exist");
    }
    const tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
    const std::string what = name + ": image " + std::to_string(source);
    if (image.uri.empty()) {
        throw GltfError(what + " is embedded in the file; save it as a .png beside the model and give its file name as the uri");
    }
    return SpriteOf(image.uri, folder, what);
}

}  // namespace

std::uint8_t LinearToSrgbByte(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    // The sRGB curve is a straight line near black and a power above it: 0.5 gives about 0.7354,
    // which is byte 188, and 0.002 gives 0.0258, which is byte 7.
    const double srgb = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(srgb * 255.0));
}

std::shared_ptr<Material> ReadMaterial(const tinygltf::Model& model, int index, std::string_view folder) {
    // A bad index makes at() throw std::out_of_range, not GltfError, so callers check the index
    // first.
    const tinygltf::Material& m = model.materials.at(static_cast<std::size_t>(index));
    const std::string label = "material " + std::to_string(index) + (m.name.empty() ? "" : " '" + m.name + "'");
    auto material = std::make_shared<Material>(m.name.empty() ? "Material " + std::to_string(index) : m.name);

    const auto& factor = m.pbrMetallicRoughness.baseColorFactor;  // four numbers: the library makes sure
    const double alpha = std::clamp(factor[3], 0.0, 1.0);
    std::uint8_t alphaByte = 255;
    if (m.alphaMode == "BLEND") {
        // Alpha is not a colour and skips the sRGB curve: 0.5 becomes 128.
        alphaByte = static_cast<std::uint8_t>(std::lround(alpha * 255.0));
    } else if (m.alphaMode == "MASK") {
        // An alpha equal to the cutoff counts as opaque.
        alphaByte = alpha >= m.alphaCutoff ? 255 : 0;
    } else if (m.alphaMode != "OPAQUE") {
        throw GltfError(label + ": alphaMode \"" + m.alphaMode + "\", expected OPAQUE, MASK or BLEND");
    }
    material->SetColor({LinearToSrgbByte(factor[0]), LinearToSrgbByte(factor[1]), LinearToSrgbByte(factor[2]), alphaByte});
    material->SetLit(m.extensions.count("KHR_materials_unlit") == 0);
    // A negative index means the material has no base colour texture.
    if (m.pbrMetallicRoughness.baseColorTexture.index >= 0) {
        material->SetTexture(Texture(model, m.pbrMetallicRoughness.baseColorTexture.index, folder, label));
    }
    return material;
}

}  // namespace eng::world::gltf
