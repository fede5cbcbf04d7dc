#pragma once
// A small glTF model written by the tests themselves, as text with its buffer in a
// base64 data URI or as a .glb, so every expected value below is worked out by hand:
//
//   node 0 "Body": translation (1, 2, 3), 90° about +y, scale 2; mesh 0; child node 1
//   node 1 "Head": translation (0, 1, 0); mesh 0 again (one mesh, two nodes)
//   node 2 "Hat":  a matrix that only moves by (0.5, 0, 0); mesh 1
//   mesh 0 "Body": primitive 0 one triangle (0,0,0) (1,0,0) (0,1,0) with normals +z,
//                  unsigned short indices, material 0 "Red" (factor 1, 0, 0, 1);
//                  primitive 1 a square of two triangles without normals, with UVs,
//                  no index list, material 1 "Glass" (linear 0.5 grey at alpha 0.5,
//                  BLEND, unlit)
//   mesh 1 "Brim":  one triangle (0,0,0) (0,0,1) (1,0,0) facing up, vertex colours white,
//                  red and linear 0.5 grey at alpha 0.5, no normals, no material
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dwtest {

inline std::string Base64(const std::string& bytes) {
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) | (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) |
                       std::uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The document and its one buffer, built up accessor by accessor.
class GltfTestModel {
public:
    GltfTestModel() {
        using nlohmann::json;
        const int bodyPositions = Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
        const int bodyNormals = Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
        const int bodyIndices = Shorts({0, 1, 2});
        const int squarePositions = Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3");
        const int squareUvs = Floats({0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1}, "VEC2");
        const int brimPositions = Floats({0, 0, 0, 0, 0, 1, 1, 0, 0}, "VEC3");
        const int brimColors = Floats({1, 1, 1, 1, 1, 0, 0, 1, 0.5f, 0.5f, 0.5f, 0.5f}, "VEC4");
        doc["asset"] = {{"version", "2.0"}};
        doc["scene"] = 0;
        doc["scenes"] = json::array({{{"nodes", {0, 2}}}});
        doc["nodes"] = json::array({
            {{"name", "Body"},
             {"translation", {1, 2, 3}},
             {"rotation", {0, 0.70710678, 0, 0.70710678}},
             {"scale", {2, 2, 2}},
             {"mesh", 0},
             {"children", {1}}},
            {{"name", "Head"}, {"translation", {0, 1, 0}}, {"mesh", 0}},
            {{"name", "Hat"}, {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1}}, {"mesh", 1}},
        });
        doc["meshes"] = json::array({
            {{"name", "Body"},
             {"primitives",
              {{{"attributes", {{"POSITION", bodyPositions}, {"NORMAL", bodyNormals}}},
                {"indices", bodyIndices},
                {"material", 0}},
               {{"attributes", {{"POSITION", squarePositions}, {"TEXCOORD_0", squareUvs}}}, {"material", 1}}}}},
            {{"name", "Brim"}, {"primitives", {{{"attributes", {{"POSITION", brimPositions}, {"COLOR_0", brimColors}}}}}}},
        });
        doc["materials"] = json::array({
            {{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
            {{"name", "Glass"},
             {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.5, 0.5, 0.5}}}},
             {"alphaMode", "BLEND"},
             {"extensions", {{"KHR_materials_unlit", json::object()}}}},
        });
        doc["extensionsUsed"] = {"KHR_materials_unlit"};
    }

    // The .gltf text with the buffer in a data URI.
    std::string Text() const {
        nlohmann::json d = doc;
        d["buffers"] = {{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
        return d.dump(2);
    }
    // The .gltf text with the buffer in the file `uri` beside it (write Bin() there).
    std::string TextWithBufferFile(const std::string& uri) const {
        nlohmann::json d = doc;
        d["buffers"] = {{{"byteLength", bin.size()}, {"uri", uri}}};
        return d.dump(2);
    }
    // The .glb: header, JSON chunk padded with spaces, BIN chunk padded with zeros.
    std::string Glb() const {
        nlohmann::json d = doc;
        d["buffers"] = {{{"byteLength", bin.size()}}};
        std::string json = d.dump();
        while (json.size() % 4 != 0) json += ' ';
        std::string data = bin;
        while (data.size() % 4 != 0) data += '\0';
        std::string out = "glTF";
        Word(out, 2);
        Word(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + data.size()));
        Word(out, static_cast<std::uint32_t>(json.size()));
        Word(out, 0x4E4F534A);  // "JSON"
        out += json;
        Word(out, static_cast<std::uint32_t>(data.size()));
        Word(out, 0x004E4942);  // "BIN"
        out += data;
        return out;
    }
    const std::string& Bin() const { return bin; }

    nlohmann::json doc;  // tests change it to break the model in one place

private:
    static void Word(std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    int View(const std::string& bytes) {
        while (bin.size() % 4 != 0) bin += '\0';
        views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes.size()}});
        bin += bytes;
        doc["bufferViews"] = views;
        return static_cast<int>(views.size()) - 1;
    }
    int Accessor(const std::string& bytes, int componentType, std::size_t count, const char* type) {
        const int view = View(bytes);
        accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        doc["accessors"] = accessors;
        return static_cast<int>(accessors.size()) - 1;
    }
    int Floats(const std::vector<float>& values, const char* type) {
        std::string bytes(values.size() * 4, '\0');
        std::memcpy(bytes.data(), values.data(), bytes.size());
        const std::size_t components = type[3] - '0';
        return Accessor(bytes, 5126, values.size() / components, type);
    }
    int Shorts(const std::vector<std::uint16_t>& values) {
        std::string bytes(values.size() * 2, '\0');
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return Accessor(bytes, 5123, values.size(), "SCALAR");
    }

    std::string bin;
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json accessors = nlohmann::json::array();
};

}  // namespace dwtest
