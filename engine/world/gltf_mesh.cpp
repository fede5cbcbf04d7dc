/*
 * Reads a glTF mesh into one engine Mesh with a sub-mesh and a material for each primitive.
 * ReadPart turns a primitive into a Part: it reads and checks the arrays, mirrors x, restores the
 * winding and makes normals if the file has none. ReadMesh collects the parts first, because it
 * must know whether any has UVs or colours before it can join them into shared arrays. Sub-meshes
 * and materials keep the order of the primitives, so equal positions in the two lists belong
 * together.
 */
#include "engine/world/gltf_mesh.h"

#include <numeric>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <tiny_gltf.h>

#include "engine/world/gltf_accessors.h"
#include "engine/world/gltf_material.h"

namespace eng::world::gltf {
namespace {

// One primitive's vertices, already in the engine's axes and winding.
struct Part {
    // One normal for each position once ReadPart returns.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;              // empty when the primitive has none
    std::vector<render::Color> colors;       // empty when the primitive has none
    // Counted from this part's first vertex; ReadMesh shifts them when it joins the parts.
    std::vector<std::uint32_t> indices;
};

// Triangles have no case because ReadPart accepts them before it asks for a name.
std::string ModeName(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS: return "points";
        case TINYGLTF_MODE_LINE: return "lines";
        case TINYGLTF_MODE_LINE_LOOP: return "a line loop";
        case TINYGLTF_MODE_LINE_STRIP: return "a line strip";
        case TINYGLTF_MODE_TRIANGLE_STRIP: return "a triangle strip";
        case TINYGLTF_MODE_TRIANGLE_FAN: return "a triangle fan";
        default: return "mode " + std::to_string(mode);
    }
}

// Gives the accessor index stored under `name`, or -1 when the primitive lacks it; 0 is a valid
// accessor.
int Attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Keeps the vertex arrays parallel. Indices are checked against the positions alone, so a shorter
// attribute array would be read past its end in MakeFlat. `accessor` serves the message only.
template <class T>
void CheckCount(const std::vector<T>& values, std::size_t vertices, int accessor, const char* attribute) {
    if (values.size() != vertices) {
        throw GltfError("accessor " + std::to_string(accessor) + " (" + attribute + ") has " +
                        std::to_string(values.size()) + " elements for " + std::to_string(vertices) + " positions");
    }
}

// Fits normals as well as positions, because mirroring an axis keeps lengths and right angles.
glm::vec3 Mirrored(glm::vec3 v) { return {-v.x, v.y, v.z}; }

// Every triangle its own three vertices, with the triangle's normal.
void MakeFlat(Part& part) {
    // Needs indices already checked and in their final winding, since the corner order decides
    // which way the normal points. A quad of 4 vertices and 6 indices becomes 6 vertices with
    // indices 0 to 5; vertices that no index uses disappear.
    Part flat;
    const bool uvs = !part.uvs.empty(), colors = !part.colors.empty();
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        const glm::vec3 a = part.positions[part.indices[i]], b = part.positions[part.indices[i + 1]],
                        c = part.positions[part.indices[i + 2]];
        // Corners (0,0,0), (1,0,0) and (0,1,0) give (0,0,1). The length is twice the triangle's
        // area, so it is 0 when the corners lie on one line.
        const glm::vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // A degenerate triangle shows nothing; any unit normal keeps the mesh valid.
        const glm::vec3 normal = length > 0 ? cross / length : glm::vec3(0, 1, 0);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t source = part.indices[i + k];
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(part.positions[source]);
            flat.normals.push_back(normal);
            if (uvs) flat.uvs.push_back(part.uvs[source]);
            if (colors) flat.colors.push_back(part.colors[source]);
        }
    }
    part = std::move(flat);
}

Part ReadPart(const tinygltf::Model& model, const tinygltf::Primitive& p) {
    // A mode of -1 passes as triangles, which is glTF's default for a primitive that states none.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
        throw GltfError("is " + ModeName(p.mode) + ", and only triangles are drawn; export it triangulated");
    }
    const int position = Attribute(p, "POSITION");
    if (position < 0) throw GltfError("has no POSITION attribute");
    Part part;
    for (const glm::vec3& v : ReadVec3(model, position)) part.positions.push_back(Mirrored(v));
    // The count as the file has it. Attributes are compared with this number, since MakeFlat may
    // change the size of the arrays at the end.
    const std::size_t vertices = part.positions.size();

    if (p.indices >= 0) {
        part.indices = ReadIndices(model, p.indices);
    } else {
        // Without an index list the vertices are used in order: 6 vertices give 0 to 5, two
        // triangles.
        part.indices.resize(vertices);
        std::iota(part.indices.begin(), part.indices.end(), 0u);
    }
    // Must come before the loops that step by three and read i + 1 and i + 2.
    if (part.indices.size() % 3 != 0) {
        throw GltfError("has " + std::to_string(part.indices.size()) + " indices, not a whole number of triangles");
    }
    // Later steps use the indices to look up vertices without testing them again. A list generated
    // above cannot fail here, so the accessor named in the message is a real one.
    for (std::size_t i = 0; i < part.indices.size(); ++i) {
        if (part.indices[i] >= vertices) {
            throw GltfError("index " + std::to_string(i) + " of accessor " + std::to_string(p.indices) + " is " +
                            std::to_string(part.indices[i]) + ", past the " + std::to_string(vertices) + " vertices");
        }
    }
    // Mirroring one axis turns every triangle inside out; swapping two corners turns it back.
    for (std::size_t i = 0; i < part.indices.size(); i += 3) std::swap(part.indices[i + 1], part.indices[i + 2]);

    if (const int uv = Attribute(p, "TEXCOORD_0"); uv >= 0) {
        part.uvs = ReadVec2(model, uv);
        CheckCount(part.uvs, vertices, uv, "TEXCOORD_0");
    }
    if (const int color = Attribute(p, "COLOR_0"); color >= 0) {
        const auto linear = ReadColors(model, color);
        CheckCount(linear, vertices, color, "COLOR_0");
        for (const glm::vec4& c : linear) {
            // Colours go through the sRGB curve, alpha does not: an alpha of 0.5 is stored as 128.
            part.colors.push_back({LinearToSrgbByte(c.r), LinearToSrgbByte(c.g), LinearToSrgbByte(c.b),
                                   static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f))});
        }
    }
    if (const int normal = Attribute(p, "NORMAL"); normal >= 0) {
        for (const glm::vec3& n : ReadVec3(model, normal)) {
            const float length = glm::length(n);
            // Normals are brought to length 1, so (0,0,2) becomes (0,0,1). One of length zero has
            // no direction and gets straight up, which avoids a division by zero.
            part.normals.push_back(length > 0 ? Mirrored(n / length) : glm::vec3(0, 1, 0));
        }
        CheckCount(part.normals, vertices, normal, "NORMAL");
    } else {
        // Comes last because it copies UVs and colours to the new vertices, so both must have been
        // read and counted already.
        MakeFlat(part);
    }
    return part;
}

}  // namespace

ModelMesh ReadMesh(const tinygltf::Model& model, int index, const MaterialSource& materials) {
    const tinygltf::Mesh& source = model.meshes.at(static_cast<std::size_t>(index));
    std::vector<Part> parts;
    ModelMesh out;
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        try {
            // The part is read before its material is asked for, so a primitive with faults in
            // both reports the one in its geometry.
            parts.push_back(ReadPart(model, source.primitives[p]));
            out.materials.push_back(materials(source.primitives[p].material));
        } catch (const GltfError& e) {
            // Material errors pass through here too and get the same prefix.
            throw GltfError("mesh " + std::to_string(index) + " primitive " + std::to_string(p) + ": " + e.what());
        }
    }

    MeshData data;
    data.name = source.name.empty() ? "Mesh " + std::to_string(index) : source.name;
    bool anyUvs = false, anyColors = false;
    // A mesh-wide array must be either empty or as long as the positions, so one part with UVs or
    // colours obliges the others to supply filler.
    for (const Part& part : parts) {
        anyUvs = anyUvs || !part.uvs.empty();
        anyColors = anyColors || !part.colors.empty();
    }
    for (const Part& part : parts) {
        // Taken before this part's positions are added. If the first part has 4 vertices, index 0
        // of the second becomes 4.
        const auto base = static_cast<std::uint32_t>(data.positions.size());
        // Start and length in the joined index list: after a first part of 6 indices, the second
        // starts at 6.
        data.subMeshes.push_back({static_cast<std::uint32_t>(data.indices.size()),
                                  static_cast<std::uint32_t>(part.indices.size())});
        for (std::uint32_t i : part.indices) data.indices.push_back(base + i);
        data.positions.insert(data.positions.end(), part.positions.begin(), part.positions.end());
        data.normals.insert(data.normals.end(), part.normals.begin(), part.normals.end());
        if (anyUvs) {
            // The positions have already grown by this part, so resizing to their count adds one
            // filler for each of its vertices.
            if (part.uvs.empty()) data.uvs.resize(data.positions.size(), glm::vec2(0));
            else data.uvs.insert(data.uvs.end(), part.uvs.begin(), part.uvs.end());
        }
        if (anyColors) {
            if (part.colors.empty()) data.colors.resize(data.positions.size(), render::colors::White);
            else data.colors.insert(data.colors.end(), part.colors.begin(), part.colors.end());
        }
    }
    out.mesh = std::make_shared<const Mesh>(std::move(data));
    return out;
}

}  // namespace eng::world::gltf
