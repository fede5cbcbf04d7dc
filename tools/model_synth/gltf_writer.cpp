/*
 * Turns a Model into one self-contained glTF text, with the vertex data embedded as base64.
 * WriteGltf keeps nodes, meshes and materials in the model's order, so the model's own indices can
 * be written unchanged. Each primitive appends its arrays to a shared BufferBuilder, which hands
 * back the accessor numbers that the mesh JSON refers to; the builder's arrays go into the file
 * once the meshes are done. Colours are converted from sRGB to linear on the way out.
 */
#include "tools/model_synth/gltf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/model_synth/base64.h"

namespace models {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedByte = 5121;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Snaps to a multiple of 1 / steps. The callers pass powers of two, so a float holds the result
// exactly: 0.1 at 8192 steps becomes 819 / 8192, about 0.09998.
float Round(float v, float steps) { return std::round(v * steps) / steps; }
// Four decimals are finer than any screen shows and keep the factors readable.
double Tidy(double v) { return std::round(v * 10000.0) / 10000.0; }

float Linear(float srgb) { return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f); }
glm::vec4 LinearColor(glm::vec4 c) { return {Linear(c.r), Linear(c.g), Linear(c.b), c.a}; }

// The buffer and the JSON arrays that describe slices of it.
class BufferBuilder {
public:
    // Accessor and view numbers are positions in these arrays, so entries may only be appended;
    // removing or reordering one would break numbers already handed out.
    Json accessors = Json::array();
    Json bufferViews = Json::array();
    std::vector<std::uint8_t> bytes;

    // Adds one tightly packed view holding `data` and an accessor over it; returns the accessor.
    template <typename T>
    int Add(const std::vector<T>& data, std::size_t count, int componentType, const char* type, int target,
            bool normalized = false) {
        while (bytes.size() % 4 != 0) bytes.push_back(0);  // every view starts 4-aligned
        const std::size_t length = data.size() * sizeof(T);
        const std::size_t offset = bytes.size();
        bytes.resize(offset + length);
        std::memcpy(bytes.data() + offset, data.data(), length);
        bufferViews.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}, {"target", target}});
        Json accessor = {{"bufferView", bufferViews.size() - 1}, {"componentType", componentType}};
        if (normalized) accessor["normalized"] = true;
        // Counts elements, not the numbers in `data`: 24 positions arrive as 72 floats, fill 288
        // bytes and have a count of 24.
        accessor["count"] = count;
        accessor["type"] = type;
        accessors.push_back(std::move(accessor));
        return static_cast<int>(accessors.size() - 1);
    }
};

Json WritePrimitive(const Model& model, const Mesh& mesh, const Primitive& primitive, BufferBuilder& buffer) {
    const Geometry& g = primitive.geometry;
    // The highest index is one below the vertex count, so 65536 vertices end at 65535, the most a
    // uint16_t holds. The narrowing copy of the indices below relies on this.
    if (g.positions.size() > 65536) {
        throw std::invalid_argument(model.name + ": mesh '" + mesh.name + "' has " +
                                    std::to_string(g.positions.size()) +
                                    " vertices in one primitive; 16-bit indices reach 65536");
    }
    std::vector<float> positions, normals, floatColors;
    std::vector<std::uint8_t> byteColors;
    glm::vec3 least(INFINITY), most(-INFINITY);
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const float p = Round(g.positions[i][k], 8192), n = Round(g.normals[i][k], 16384);
            positions.push_back(p);
            normals.push_back(n);
            // Measured on the rounded value, so the bounds written to the file agree exactly with
            // the stored positions.
            least[k] = std::min(least[k], p);
            most[k] = std::max(most[k], p);
        }
        if (g.colors.empty()) continue;
        const glm::vec4 c = LinearColor(g.colors[i]);
        for (int k = 0; k < 4; ++k) {
            floatColors.push_back(Round(c[k], 65536));
            // Clamped first, since a value above 1 would wrap round in a byte. A linear 0.214 is
            // stored as 55. Both colour forms are gathered here, and colorStorage picks the one
            // that is written.
            byteColors.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255)));
        }
    }
    std::vector<std::uint16_t> indices(g.indices.begin(), g.indices.end());
    const std::size_t count = g.positions.size();

    Json attributes;
    attributes["POSITION"] = buffer.Add(positions, count, kFloat, "VEC3", kArrayBuffer);
    // glTF requires bounds on the POSITION accessor. back() is that accessor only until the next
    // Add, so these two lines must stay ahead of the normals.
    buffer.accessors.back()["min"] = {least.x, least.y, least.z};
    buffer.accessors.back()["max"] = {most.x, most.y, most.z};
    attributes["NORMAL"] = buffer.Add(normals, count, kFloat, "VEC3", kArrayBuffer);
    if (!g.colors.empty()) {
        attributes["COLOR_0"] = model.colorStorage == ColorStorage::Byte
                                    ? buffer.Add(byteColors, count, kUnsignedByte, "VEC4", kArrayBuffer, true)
                                    : buffer.Add(floatColors, count, kFloat, "VEC4", kArrayBuffer);
    }
    const int indexAccessor = buffer.Add(indices, indices.size(), kUnsignedShort, "SCALAR", kElementArrayBuffer);
    return {{"attributes", attributes}, {"indices", indexAccessor}, {"material", primitive.material}};
}

Json WriteMaterial(const Material& m) {
    const glm::vec4 c = LinearColor(m.color);
    Json material = {{"name", m.name},
                     {"pbrMetallicRoughness",
                      {{"baseColorFactor", {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)}},
                       {"metallicFactor", 0.0},
                       {"roughnessFactor", 0.9}}}};
    // Without this, glTF's default of OPAQUE would make a renderer ignore the alpha.
    if (m.color.a < 1) material["alphaMode"] = "BLEND";
    // An empty object is the whole extension; its presence is the switch. WriteGltf lists the name
    // in extensionsUsed whenever a material sets this.
    if (m.unlit) material["extensions"] = {{"KHR_materials_unlit", Json::object()}};
    return material;
}

Json WriteNode(const Model& model, std::size_t index) {
    const Node& node = model.nodes[index];
    Json out = {{"name", node.name}};
    // A zero translation is left out, as glTF assumes it when absent; the identity rotation below
    // is treated likewise.
    if (node.translation != glm::vec3(0)) {
        out["translation"] = {Tidy(node.translation.x), Tidy(node.translation.y), Tidy(node.translation.z)};
    }
    if (node.rotation != glm::quat(1, 0, 0, 0)) {
        const glm::quat q = glm::normalize(node.rotation);
        out["rotation"] = {Tidy(q.x), Tidy(q.y), Tidy(q.z), Tidy(q.w)};  // glTF order: x, y, z, w
    }
    if (node.mesh) out["mesh"] = *node.mesh;
    Json children = Json::array();
    // The model stores parents and glTF wants children, so the list is gathered by scanning for
    // nodes that point here.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].parent == static_cast<int>(index)) children.push_back(i);
    }
    if (!children.empty()) out["children"] = children;
    // The string must be valid JSON by itself, or parse throws and no text is produced.
    if (!node.extrasJson.empty()) out["extras"] = Json::parse(node.extrasJson);
    return out;
}

}  // namespace

std::string WriteGltf(const Model& model) {
    Json file;
    file["asset"] = {{"version", "2.0"}, {"generator", "Duelwise model_synth"}};
    bool unlit = false;
    for (const auto& m : model.materials) unlit = unlit || m.unlit;
    if (unlit) file["extensionsUsed"] = {"KHR_materials_unlit"};
    Json roots = Json::array();
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].parent < 0) roots.push_back(i);
    }
    file["scene"] = 0;
    file["scenes"] = {{{"name", model.name}, {"nodes", roots}}};
    file["nodes"] = Json::array();
    for (std::size_t i = 0; i < model.nodes.size(); ++i) file["nodes"].push_back(WriteNode(model, i));

    BufferBuilder buffer;
    file["meshes"] = Json::array();
    for (const auto& mesh : model.meshes) {
        Json primitives = Json::array();
        for (const auto& p : mesh.primitives) primitives.push_back(WritePrimitive(model, mesh, p, buffer));
        file["meshes"].push_back({{"name", mesh.name}, {"primitives", primitives}});
    }
    file["materials"] = Json::array();
    for (const auto& m : model.materials) file["materials"].push_back(WriteMaterial(m));
    // Must come after the mesh loop: these are copies, and views added later would be missing from
    // the file.
    file["accessors"] = buffer.accessors;
    file["bufferViews"] = buffer.bufferViews;
    file["buffers"] = {{{"byteLength", buffer.bytes.size()},
                        {"uri", "data:application/octet-stream;base64," + EncodeBase64(buffer.bytes)}}};
    return file.dump(1) + "\n";
}

void WriteGltfFile(const std::filesystem::path& file, const Model& model) {
    // Built before the file is opened, because opening truncates it. If WriteGltf throws, for
    // instance on too many vertices, the previous file is left as it was.
    const std::string text = WriteGltf(model);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk shows up in the test below. A failed
    // open leaves the stream in error and is caught there too.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot write the model file");
}

}  // namespace models
