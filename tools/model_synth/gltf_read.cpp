/*
 * Parses a glTF text into nodes, meshes and scene roots, collecting messages as it goes instead of
 * stopping at the first problem. One Reader serves one text: it decodes the embedded buffer first,
 * because the accessor checks measure against it, then reads nodes, meshes and materials.
 * Positions, normals, indices and colours are reached through Accessor, which does the bounds
 * checks; the functions above it return an empty result after a problem so that reading can go on.
 * The model is handed out only if the problem list did not grow, so half-read data stays inside.
 */
#include "tools/model_synth/gltf_read.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/transform.hpp>
#include <nlohmann/json.hpp>

#include "tools/model_synth/base64.h"

namespace models {
namespace {

using nlohmann::json;

// The match is exact, so a buffer kept in a separate file or given another media type is refused.
constexpr std::string_view kDataUri = "data:application/octet-stream;base64,";

// Bytes per component. The 0 for an unlisted code is not a size but a mark that Accessor turns
// into a problem.
int ComponentSize(int type) {
    switch (type) {
        case 5120:
        case 5121: return 1;
        case 5122:
        case 5123: return 2;
        case 5125:
        case 5126: return 4;
        default: return 0;
    }
}

// Numbers per element, with 0 for a type not listed here, which Accessor refuses in the same way.
int ComponentCount(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4") return 4;
    if (type == "MAT4") return 16;
    return 0;
}

class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& problems)
        : _file(file), _problems(problems), _before(problems.size()) {}

    // Records the problem and returns; the caller decides whether to go on. A Fail anywhere is
    // enough to make Read return nothing.
    void Fail(const std::string& where, const std::string& what) {
        _problems.push_back(std::string(_file) + ": " + where + ": " + what);
    }

    std::optional<ReadModel> Read(std::string_view text) {
        // With exceptions switched off, a syntax error comes back as a discarded value, which the
        // next line tests.
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            Fail("(file)", "not a JSON object");
            return std::nullopt;
        }
        if (doc.value("/asset/version"_json_pointer, std::string()) != "2.0") Fail("asset.version", "must be \"2.0\"");
        ReadBuffer(doc);
        ReadModel model;
        ReadNodes(doc, model);
        ReadMeshes(doc, model);
        CheckMaterials(doc);
        // Compares with the count at construction rather than with zero, because the caller's list
        // may already hold problems from other files.
        if (_problems.size() != _before) return std::nullopt;
        return model;
    }

private:
    std::string_view _file;
    std::vector<std::string>& _problems;
    std::size_t _before;
    std::vector<std::uint8_t> _buffer;

    // Fills _buffer. After an early return it stays empty, so accessors over non-empty views then
    // report reaching past 0 bytes as well; the buffer message is the cause of those.
    void ReadBuffer(const json& doc) {
        const json buffers = doc.value("buffers", json::array());
        if (buffers.size() != 1) {
            Fail("buffers", "needs exactly one buffer (the model's data inside the file), found " +
                                std::to_string(buffers.size()));
            return;
        }
        const std::string uri = buffers[0].value("uri", std::string());
        if (uri.compare(0, kDataUri.size(), kDataUri) != 0) {
            Fail("buffers[0].uri", "must be a data URI starting with \"" + std::string(kDataUri) + "\"");
            return;
        }
        auto bytes = DecodeBase64(std::string_view(uri).substr(kDataUri.size()));
        if (!bytes) {
            Fail("buffers[0].uri", "is not valid base64");
            return;
        }
        // A wrong byteLength is reported but the data is kept, so the later bounds checks measure
        // the bytes really present and do not add misleading messages.
        const auto declared = buffers[0].value("byteLength", std::size_t{0});
        if (declared != bytes->size()) {
            Fail("buffers[0].byteLength",
                 std::to_string(declared) + " but the data holds " + std::to_string(bytes->size()) + " bytes");
        }
        _buffer = std::move(*bytes);
    }

    // The bytes of accessor `index` element by element, checked against the views and the
    // buffer; empty after a problem.
    struct Slice {
        // Points into _buffer, so a Slice is valid only while _buffer is neither refilled nor
        // resized. ReadBuffer runs once, before the first Slice is made.
        const std::uint8_t* first = nullptr;
        std::size_t count = 0, stride = 0;
        int componentType = 0, components = 0;
        bool normalized = false;
    };

    // Resolves an accessor to a place in the buffer in order: accessor, component layout, view,
    // alignment, then length. Each step needs the one before it, so the first problem ends the
    // call.
    std::optional<Slice> Accessor(const json& doc, const json& index, const std::string& where) {
        const json accessors = doc.value("accessors", json::array());
        // Negative numbers, fractions and strings are not unsigned numbers, so they fail here
        // before being used as an index.
        if (!index.is_number_unsigned() || index.get<std::size_t>() >= accessors.size()) {
            Fail(where, "names no accessor (there are " + std::to_string(accessors.size()) + ")");
            return std::nullopt;
        }
        const std::string at = "accessors[" + std::to_string(index.get<std::size_t>()) + "]";
        const json& a = accessors[index.get<std::size_t>()];
        Slice s;
        s.componentType = a.value("componentType", 0);
        s.components = ComponentCount(a.value("type", std::string()));
        s.count = a.value("count", std::size_t{0});
        s.normalized = a.value("normalized", false);
        const int size = ComponentSize(s.componentType);
        if (size == 0 || s.components == 0 || s.count == 0) {
            Fail(at, "needs a known componentType and type and a count above 0");
            return std::nullopt;
        }
        const json views = doc.value("bufferViews", json::array());
        // A missing bufferView defaults to one past the last view, so the range test below catches
        // it too.
        const auto viewIndex = a.value("bufferView", std::size_t{views.size()});
        if (viewIndex >= views.size()) {
            Fail(at + ".bufferView", "names no buffer view");
            return std::nullopt;
        }
        const json& v = views[viewIndex];
        const auto viewOffset = v.value("byteOffset", std::size_t{0}),
                   viewLength = v.value("byteLength", std::size_t{0});
        if (v.value("buffer", 0) != 0 || viewOffset + viewLength > _buffer.size()) {
            Fail("bufferViews[" + std::to_string(viewIndex) + "]",
                 "reaches past the buffer's " + std::to_string(_buffer.size()) + " bytes");
            return std::nullopt;
        }
        // The size of one element: a float VEC3 is 4 * 3 = 12 bytes. Without a byteStride the
        // elements are taken as tightly packed.
        const std::size_t element = static_cast<std::size_t>(size * s.components);
        s.stride = v.value("byteStride", element);
        const auto offset = a.value("byteOffset", std::size_t{0});
        // glTF asks for both: the offset within the view and the offset within the whole buffer
        // must be multiples of the component size. For floats, a view at 8 with an accessor at 2
        // fails on either count.
        if (offset % static_cast<std::size_t>(size) != 0 ||
            (viewOffset + offset) % static_cast<std::size_t>(size) != 0) {
            Fail(at + ".byteOffset", "is not a multiple of the component size " + std::to_string(size));
            return std::nullopt;
        }
        // The last element needs its own bytes but no padding after it. Three 12-byte elements
        // with a stride of 16 take 16 * 2 + 12 = 44 bytes, not 48. The count is above 0 here, so
        // count - 1 cannot wrap.
        if (offset + s.stride * (s.count - 1) + element > viewLength) {
            Fail(at + ".count", std::to_string(s.count) + " elements do not fit in buffer view " +
                                    std::to_string(viewIndex) + " (" + std::to_string(viewLength) + " bytes)");
            return std::nullopt;
        }
        s.first = _buffer.data() + viewOffset + offset;
        return s;
    }

    // Serves positions and normals alike. An empty result means a problem was recorded, as
    // Accessor refuses a count of 0.
    std::vector<glm::vec3> Vec3s(const json& doc, const json& index, const std::string& where) {
        const auto s = Accessor(doc, index, where);
        if (!s) return {};
        if (s->componentType != 5126 || s->components != 3) {
            Fail(where, "must be float VEC3");
            return {};
        }
        std::vector<glm::vec3> out(s->count);
        // Copied one by one because the stride may be wider than a vector, as with interleaved
        // attributes. It relies on glm::vec3 being three floats without padding.
        for (std::size_t i = 0; i < s->count; ++i) std::memcpy(&out[i], s->first + i * s->stride, sizeof(glm::vec3));
        return out;
    }

    // Widens whichever index width the file uses to 32 bits, so the range check in ReadMeshes has
    // one form to handle.
    std::vector<std::uint32_t> Indices(const json& doc, const json& index, const std::string& where) {
        const auto s = Accessor(doc, index, where);
        if (!s) return {};
        const int size = ComponentSize(s->componentType);
        // Signed and float components are turned away, leaving sizes of 1, 2 and 4 bytes, which
        // fit the 32-bit value filled below.
        if (s->components != 1 || s->componentType == 5120 || s->componentType == 5122 || s->componentType == 5126) {
            Fail(where, "must be unsigned byte, short or int SCALAR");
            return {};
        }
        std::vector<std::uint32_t> out(s->count);
        for (std::size_t i = 0; i < s->count; ++i) {
            // Starts at zero because a narrow index fills just the low bytes: a short stored as 34
            // 12 (hex) becomes 0x1234.
            std::uint32_t v = 0;
            std::memcpy(&v, s->first + i * s->stride, static_cast<std::size_t>(size));  // little-endian, as glTF
            out[i] = v;
        }
        return out;
    }

    // Checks the layout and count but keeps no colours, as ReadPrimitive has no field for them.
    void CheckColors(const json& doc, const json& index, const std::string& where, std::size_t vertices) {
        const auto s = Accessor(doc, index, where);
        if (!s) return;
        // Floats must not be marked normalized and integers must be, since an integer colour means
        // a fraction of its largest value: byte 255 is 1.0.
        const bool floats = s->componentType == 5126 && !s->normalized;
        const bool scaled = (s->componentType == 5121 || s->componentType == 5123) && s->normalized;
        if ((s->components != 3 && s->components != 4) || !(floats || scaled)) {
            Fail(where, "must be VEC3 or VEC4 of floats, or of normalized unsigned bytes or shorts");
        }
        if (s->count != vertices)
            Fail(where, "has " + std::to_string(s->count) + " colours for " + std::to_string(vertices) + " vertices");
    }

    void ReadMeshes(const json& doc, ReadModel& model) {
        const json meshes = doc.value("meshes", json::array());
        const std::size_t materials = doc.value("materials", json::array()).size();
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            // The reference stays good for this round; the next emplace_back may move the vector's
            // storage, and by then it is taken afresh. An empty entry is added even for a mesh
            // without primitives, so mesh indices keep matching the file.
            auto& out = model.meshes.emplace_back();
            const json primitives = meshes[m].value("primitives", json::array());
            if (primitives.empty()) Fail("meshes[" + std::to_string(m) + "]", "has no primitives");
            for (std::size_t p = 0; p < primitives.size(); ++p) {
                const json& prim = primitives[p];
                ReadPrimitive r;
                r.where = "meshes[" + std::to_string(m) + "].primitives[" + std::to_string(p) + "]";
                // An absent mode means 4 in glTF, so leaving it out is accepted.
                if (prim.value("mode", 4) != 4) Fail(r.where + ".mode", "only triangle lists (4) are drawn");
                const json attributes = prim.value("attributes", json::object());
                if (!attributes.contains("POSITION") || !attributes.contains("NORMAL")) {
                    Fail(r.where + ".attributes", "needs POSITION and NORMAL (the game lights every vertex)");
                    // Skipping a primitive shifts the positions of later ones in `out`. That does
                    // no harm, because a problem has been recorded and the model will not be
                    // returned.
                    continue;
                }
                r.positions = Vec3s(doc, attributes["POSITION"], r.where + ".attributes.POSITION");
                r.normals = Vec3s(doc, attributes["NORMAL"], r.where + ".attributes.NORMAL");
                // Also fires when just one of the two could not be read, since that one is then
                // empty.
                if (r.positions.size() != r.normals.size()) {
                    Fail(r.where + ".attributes.NORMAL", std::to_string(r.normals.size()) + " normals for " +
                                                             std::to_string(r.positions.size()) + " positions");
                }
                if (attributes.contains("COLOR_0")) {
                    CheckColors(doc, attributes["COLOR_0"], r.where + ".attributes.COLOR_0", r.positions.size());
                }
                if (!prim.contains("indices")) {
                    Fail(r.where, "needs indices");
                    continue;
                }
                r.indices = Indices(doc, prim["indices"], r.where + ".indices");
                if (r.indices.size() % 3 != 0) Fail(r.where + ".indices", "count is not a multiple of 3");
                for (std::size_t i = 0; i < r.indices.size(); ++i) {
                    if (r.indices[i] >= r.positions.size()) {
                        Fail(r.where + ".indices", "index " + std::to_string(r.indices[i]) + " at " +
                                                       std::to_string(i) + " is not below the vertex count " +
                                                       std::to_string(r.positions.size()));
                        // One message per primitive is enough; a wrong vertex count could
                        // otherwise give thousands.
                        break;
                    }
                }
                // A primitive may go without a material, but one that is named must exist. A
                // negative number becomes a huge size_t and fails the same comparison.
                if (prim.contains("material") && prim.value("material", materials) >= materials) {
                    Fail(r.where + ".material", "names no material");
                }
                out.push_back(std::move(r));
            }
        }
    }

    // A full matrix takes precedence over separate translation, rotation and scale. Both glTF and
    // glm store matrices column by column, so the 16 numbers need no transposing.
    static glm::mat4 LocalTransform(const json& node) {
        if (node.contains("matrix") && node["matrix"].size() == 16) {
            const auto m = node["matrix"].get<std::vector<float>>();
            return glm::make_mat4(m.data());
        }
        const auto t = node.value("translation", std::vector<float>{0, 0, 0});
        const auto r = node.value("rotation", std::vector<float>{0, 0, 0, 1});
        const auto s = node.value("scale", std::vector<float>{1, 1, 1});
        if (t.size() != 3 || r.size() != 4 || s.size() != 3) return glm::mat4(1);
        // Applies scale first, then rotation, then translation, as glTF defines. The glm::quat
        // constructor takes w first while the file has x, y, z, w, hence r[3] in front.
        return glm::translate(glm::vec3(t[0], t[1], t[2])) * glm::mat4_cast(glm::quat(r[3], r[0], r[1], r[2])) *
               glm::scale(glm::vec3(s[0], s[1], s[2]));
    }

    // Works in passes: create the nodes, set parents from the children lists, take the scene's
    // roots, then check reachability. A children list may name a node further down the file, so
    // parents cannot be set until the nodes all exist.
    void ReadNodes(const json& doc, ReadModel& model) {
        const json nodes = doc.value("nodes", json::array());
        // Taken from the document, because ReadMeshes has not run yet and model.meshes is still
        // empty.
        const std::size_t meshCount = doc.value("meshes", json::array()).size();
        std::set<std::string> names;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string where = "nodes[" + std::to_string(i) + "]";
            ReadNode n;
            n.name = nodes[i].value("name", std::string());
            if (n.name.empty())
                Fail(where + ".name", "every node needs a name (parts are found by name)");
            else if (!names.insert(n.name).second)
                Fail(where + ".name", "'" + n.name + "' is used by another node too");
            n.local = LocalTransform(nodes[i]);
            if (nodes[i].contains("mesh")) {
                n.mesh = nodes[i].value("mesh", -1);
                if (n.mesh < 0 || static_cast<std::size_t>(n.mesh) >= meshCount) Fail(where + ".mesh", "names no mesh");
            }
            model.nodes.push_back(n);
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const auto& child : nodes[i].value("children", json::array())) {
                // Anything but an unsigned number is mapped to nodes.size(), so one range test
                // covers wrong types and wrong values. The roots below use the same device.
                const auto c = child.is_number_unsigned() ? child.get<std::size_t>() : nodes.size();
                const std::string where = "nodes[" + std::to_string(i) + "].children";
                if (c >= nodes.size())
                    Fail(where, "names no node");
                else if (model.nodes[c].parent >= 0)
                    Fail(where, "node " + std::to_string(c) + " already has a parent");
                else
                    model.nodes[c].parent = static_cast<int>(i);
            }
        }
        // A file without a scene field gets scene 0, which must still exist. If it does not, the
        // reachability check is skipped, as without roots it would blame each node in turn.
        const auto scene = doc.value("scene", std::size_t{0});
        const json scenes = doc.value("scenes", json::array());
        if (scene >= scenes.size()) {
            Fail("scene", "names no scene");
            return;
        }
        for (const auto& root : scenes[scene].value("nodes", json::array())) {
            const auto r = root.is_number_unsigned() ? root.get<std::size_t>() : nodes.size();
            if (r >= nodes.size() || model.nodes[r].parent >= 0)
                Fail("scenes[" + std::to_string(scene) + "].nodes", "holds a node that is missing or not a root");
            else
                model.roots.push_back(static_cast<int>(r));
        }
        // Every node in the scene exactly once: walking down from the roots meets each node.
        std::vector<int> seen(nodes.size(), 0);
        // Finds children by scanning for nodes whose parent is `n`, since child lists are not
        // stored. The seen test stops a root listed twice from being walked again.
        std::function<void(int)> walk = [&](int n) {
            if (seen[static_cast<std::size_t>(n)]++ > 0) return;
            for (std::size_t c = 0; c < model.nodes.size(); ++c) {
                if (model.nodes[c].parent == n) walk(static_cast<int>(c));
            }
        };
        for (const int r : model.roots) walk(r);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // This also catches loops. If nodes 1 and 2 list each other as children, both have a
            // parent, so neither can be a root and no walk arrives at them. World depends on this,
            // because its climb up the parents would not end in a loop.
            if (seen[i] == 0) Fail("nodes[" + std::to_string(i) + "]", "is not reached from the scene's roots");
        }
    }

    // Checks the document alone and stores nothing, as ReadModel carries no materials.
    void CheckMaterials(const json& doc) {
        const json materials = doc.value("materials", json::array());
        const json used = doc.value("extensionsUsed", json::array());
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const std::string where = "materials[" + std::to_string(i) + "]";
            if (materials[i].value("name", std::string()).empty())
                Fail(where + ".name", "every material needs a name (skins swap by name)");
            // An absent factor counts as opaque white, glTF's default, and passes.
            const auto factor = materials[i].value("/pbrMetallicRoughness/baseColorFactor"_json_pointer,
                                                   std::vector<double>{1, 1, 1, 1});
            bool inRange = factor.size() == 4;
            for (const double f : factor) inRange = inRange && f >= 0 && f <= 1;
            if (!inRange) Fail(where + ".pbrMetallicRoughness.baseColorFactor", "needs four numbers from 0 to 1");
            const std::string mode = materials[i].value("alphaMode", std::string("OPAQUE"));
            if (mode != "OPAQUE" && mode != "BLEND" && mode != "MASK")
                Fail(where + ".alphaMode", "'" + mode + "' is not OPAQUE, BLEND or MASK");
            // glTF requires an extension used anywhere in the file to be listed at the top, so
            // that a loader can tell at once what it will meet.
            if (materials[i].contains("/extensions/KHR_materials_unlit"_json_pointer) &&
                std::find(used.begin(), used.end(), "KHR_materials_unlit") == used.end()) {
                Fail("extensionsUsed", "must list KHR_materials_unlit, which " + where + " uses");
            }
        }
    }
};

}  // namespace

// Climbs from the node to its root, putting each parent's transform on the left: for root, arm,
// hand the result is root * arm * hand. A negative index gives the identity.
glm::mat4 ReadModel::World(int node) const {
    glm::mat4 m(1);
    for (int n = node; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
        m = nodes[static_cast<std::size_t>(n)].local * m;
    return m;
}

// Returns the first match; ReadNodes refuses duplicate names, so in a model from ReadGltf it is
// also the sole one.
int ReadModel::Find(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::optional<ReadModel> ReadGltf(std::string_view file, std::string_view text, std::vector<std::string>& problems) {
    return Reader(file, problems).Read(text);
}

}  // namespace models
