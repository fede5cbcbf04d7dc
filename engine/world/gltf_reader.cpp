/*
 * Loads a glTF or GLB file from the content root and converts it into the engine's Model.
 * ReadGltfModel reads the bytes, Parse has tinygltf turn them into its own model with file access
 * confined to the content root, and Converter walks the node tree from the scene's roots, reading
 * meshes and materials when a node first needs them. Node and mesh indices stay the same from file
 * to Model. Below Parse problems travel as GltfError, gathering the names of what was being read,
 * and ReadGltfModel turns them into a ContentError with the file's name.
 */
#include "engine/world/gltf_reader.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <tiny_gltf.h>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/content_file.h"
#include "engine/content/json_file.h"
#include "engine/world/gltf_accessors.h"
#include "engine/world/gltf_material.h"
#include "engine/world/gltf_mesh.h"

namespace eng::world {
namespace {
using gltf::GltfError;

// The files a model refers to (its .bin buffers) are read from the content root only,
// through the same reading as every content file.
std::optional<std::string> InsideRoot(const std::string& path) {
    // Works on the text of the paths alone. With root "content", the path
    // "content/models/../a.bin" gives "a.bin", while a path elsewhere gives a name that starts
    // with ".." or is empty.
    const auto relative =
        std::filesystem::path(path).lexically_normal().lexically_relative(Content::Root().lexically_normal());
    const std::string name = relative.generic_string();
    if (!Content::IsPlainName(name)) return std::nullopt;
    return name;
}

tinygltf::FsCallbacks ContentFiles() {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& path, void*) {
        // Takes the error instead of letting is_regular_file throw through the library.
        std::error_code ec;
        return InsideRoot(path).has_value() && std::filesystem::is_regular_file(path, ec);
    };
    // The library's own expansion runs the shell's word rules on a URI; a name is a name.
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
        // The library learns of a failure from the return value and message, so the exception
        // stops here and Parse later reports the text.
        try {
            // Tested before the file is opened, as the library can ask for whatever path a URI
            // produces.
            if (!InsideRoot(path)) throw ContentError(path, {}, "is outside the content root");
            const std::string bytes = ReadContentFile(path, "a glTF buffer");
            out->assign(bytes.begin(), bytes.end());
            return true;
        } catch (const ContentError& e) {
            if (err != nullptr) *err = e.Problem();
            return false;
        }
    };
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err != nullptr) *err = "models are never written";
        return false;
    };
    return fs;
}

// Pictures are drawn from their files by the world's own sprites, so the library only
// notes each image's URI and decodes nothing.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True means success; false would make the library fail the whole load.
    return true;
}

// Joins the library's lines into one for the error message. Trailing breaks go first, so "a\nb\n"
// becomes "a;b" without a semicolon at the end.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text) {
        if (c == '\n') c = ';';
    }
    return text;
}

tinygltf::Model Parse(const std::string& bytes, const std::string& file, const std::string& folder) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(ContentFiles());
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // The library puts this in front of buffer URIs, so the callbacks receive paths that begin at
    // the content root and InsideRoot can take it off again.
    const std::string baseDir = Content::Path(folder).generic_string();
    // The library takes the length as unsigned int. Without this test the cast would wrap: with 32
    // bits, a file of 4 GiB and 10 bytes would be read as 10 bytes.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw ContentError(file, {}, "is too large for a model");
    const auto size = static_cast<unsigned int>(bytes.size());
    bool loaded = false;
    // The binary form starts with these four bytes and anything else is taken as JSON. A file
    // shorter than four bytes simply does not match.
    if (bytes.compare(0, 4, "glTF") == 0) {
        loaded = loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             size, baseDir);
    } else {
        // The result is dropped; the call is there for the error it throws on malformed JSON.
        ParseJson(bytes, file);  // our own reading first: its mistakes come with line and column
        loaded = loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, baseDir);
    }
    // The library also notes some faults (a colour of three numbers) and carries on with a
    // default in their place; a model is drawn as written or not at all.
    if (!loaded || !err.empty()) throw ContentError(file, {}, "not a usable glTF 2.0 model: " + Trimmed(err));
    // Accepts any version that starts with "2.", so "2.1" passes and "1.0" does not.
    if (model.asset.version.rfind("2.", 0) != 0) {
        throw ContentError(file, {}, "is glTF version " + model.asset.version + "; the game reads 2.0");
    }
    // Looks at required extensions only; a model may use others as long as it can be shown without
    // them.
    for (const std::string& extension : model.extensionsRequired) {
        if (extension != "KHR_materials_unlit") {
            throw ContentError(file, {}, "requires the extension " + extension + ", which the game does not read");
        }
    }
    return model;
}

// An empty vector means the file did not write the property, so the fallback stands in. `what`
// names the property in the message.
glm::vec3 Vec3(const std::vector<double>& v, glm::vec3 fallback, const char* what) {
    if (v.empty()) return fallback;
    if (v.size() != 3) throw GltfError(std::string(what) + " has " + std::to_string(v.size()) + " numbers, expected 3");
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// The node's transform in the engine's axes: x mirrored, so positions negate x and
// rotations negate their y and z parts.
void ReadTransform(const tinygltf::Node& n, ModelNode& node) {
    // A matrix replaces translation, rotation and scale, which glTF does not allow beside it.
    if (!n.matrix.empty()) {
        if (n.matrix.size() != 16) throw GltfError("matrix has " + std::to_string(n.matrix.size()) + " numbers, expected 16");
        glm::mat4 m(1.0f);
        // Both glTF and glm store matrices column by column, so the numbers copy straight across.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
        // Mirroring is its own inverse: the right-hand mirror takes engine points back to glTF
        // axes, the matrix acts there, and the left-hand one returns the result. A translation of
        // (2,3,4) becomes (-2,3,4).
        m = mirror * m * mirror;
        node.position = glm::vec3(m[3]);
        glm::mat3 basis(m);
        // The length of each column is the scale along that axis.
        node.scale = {glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])};
        // Lengths lose the sign, and a quaternion cannot hold a reflection, so a negative
        // determinant is put into x. Columns (-2,0,0), (0,1,0), (0,0,1) give scale (-2,1,1), and
        // dividing by it leaves no rotation.
        if (glm::determinant(basis) < 0) node.scale.x = -node.scale.x;
        // A flattened axis has no direction to recover and would mean dividing by zero, so the
        // rotation keeps the value the node started with.
        if (node.scale.x != 0 && node.scale.y != 0 && node.scale.z != 0) {
            for (int c = 0; c < 3; ++c) basis[c] /= node.scale[c];
            node.rotation = glm::normalize(glm::quat_cast(basis));
        }
        return;
    }
    const glm::vec3 t = Vec3(n.translation, glm::vec3(0), "translation");
    node.position = {-t.x, t.y, t.z};
    // Scale needs no sign change, since mirroring x twice cancels out along each axis.
    node.scale = Vec3(n.scale, glm::vec3(1), "scale");
    // A turn about x keeps its sense while turns about y and z reverse: (0, 0.707, 0, 0.707) in
    // the file becomes y = -0.707 with the same w.
    if (!n.rotation.empty()) {
        if (n.rotation.size() != 4) {
            throw GltfError("rotation has " + std::to_string(n.rotation.size()) + " numbers, expected 4");
        }
        // glTF writes x, y, z, w; glm's constructor takes w first.
        const glm::quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                          static_cast<float>(-n.rotation[1]), static_cast<float>(-n.rotation[2]));
        // Tested before normalizing, which would divide by this length.
        if (glm::length(q) == 0) throw GltfError("rotation is not a rotation (all zero)");
        node.rotation = glm::normalize(q);
    }
}

// Walks the source once and fills the Model it was given. It keeps references to both, so they
// must outlive it, and its tables of parents and materials belong to a single Run.
class Converter {
public:
    Converter(const tinygltf::Model& source, Model& out, std::string folder)
        : _source(source), _out(out), _folder(std::move(folder)), _parent(source.nodes.size(), kNone),
          _materials(source.materials.size()) {
        // One slot for each mesh in the file, so node.mesh can keep the file's index. A slot stays
        // empty if no visited node shows its mesh.
        _out.meshes.resize(source.meshes.size());
    }

    void Run() {
        const auto& s = _source;
        std::vector<int> roots;
        if (!s.scenes.empty()) {
            // A negative defaultScene means the file names none, and the first scene is used.
            const int scene = s.defaultScene >= 0 ? s.defaultScene : 0;
            if (static_cast<std::size_t>(scene) >= s.scenes.size()) {
                throw GltfError("scene " + std::to_string(scene) + " does not exist");
            }
            roots = s.scenes[static_cast<std::size_t>(scene)].nodes;
        } else {
            // Without scenes, the roots are the nodes that no other node lists as a child.
            std::vector<bool> isChild(s.nodes.size(), false);
            for (const auto& node : s.nodes) {
                for (int child : node.children) {
                    // Indices out of range are passed over here; Visit refuses them when it
                    // reaches the node that lists them.
                    if (child >= 0 && static_cast<std::size_t>(child) < isChild.size()) isChild[static_cast<std::size_t>(child)] = true;
                }
            }
            for (std::size_t i = 0; i < s.nodes.size(); ++i) {
                if (!isChild[i]) roots.push_back(static_cast<int>(i));
            }
        }
        // Sized before the walk so that references into the vector stay valid while Visit
        // recurses. Nodes outside the chosen scene keep their default entry, which leaves the
        // indices unchanged.
        _out.nodes.resize(s.nodes.size());
        for (int root : roots) _out.roots.push_back(Visit(root, kRoot, "the scene"));
    }

private:
    // The two largest values serve as marks because no node index can reach them.
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t kRoot = kNone - 1;

    std::string NodeName(std::size_t index) const {
        const std::string& name = _source.nodes[index].name;
        return name.empty() ? "Node " + std::to_string(index) : name;
    }

    // Converts a node and then its children, and returns its index for the parent's list.
    // `listedBy` names whoever listed the node, for the messages.
    std::size_t Visit(int index, std::size_t parent, const std::string& listedBy) {
        if (index < 0 || static_cast<std::size_t>(index) >= _source.nodes.size()) {
            throw GltfError(listedBy + " lists node " + std::to_string(index) + ", which does not exist");
        }
        const auto i = static_cast<std::size_t>(index);
        const std::string label = "node '" + NodeName(i) + "'";
        // A node listed twice would be two objects, or an endless tree when it holds itself.
        if (_parent[i] != kNone) throw GltfError(listedBy + " lists " + label + ", which already has a parent");
        // Set before the children are visited: if A holds B and B holds A, the second visit to A
        // finds the mark and throws instead of recursing forever.
        _parent[i] = parent;
        const tinygltf::Node& n = _source.nodes[i];
        ModelNode& node = _out.nodes[i];
        node.name = NodeName(i);
        // Covers this node's own data but not its children, so an error carries the name of the
        // node at fault and not a chain of its ancestors.
        try {
            ReadTransform(n, node);
            // Only -1 stands for no mesh; other negative numbers are refused.
            if (n.mesh >= 0) ReadNodeMesh(n.mesh);
            else if (n.mesh != -1) throw GltfError("mesh " + std::to_string(n.mesh) + " does not exist");
        } catch (const GltfError& e) {
            throw GltfError(label + " " + e.what());
        }
        node.mesh = n.mesh;
        for (int child : n.children) {
            const std::size_t c = Visit(child, i, label);
            _out.nodes[i].children.push_back(c);
        }
        return i;
    }

    void ReadNodeMesh(int mesh) {
        if (static_cast<std::size_t>(mesh) >= _source.meshes.size()) {
            throw GltfError("mesh " + std::to_string(mesh) + " does not exist");
        }
        ModelMesh& slot = _out.meshes[static_cast<std::size_t>(mesh)];
        // A filled slot means an earlier node has already read this mesh.
        if (slot.mesh != nullptr) return;  // shared by every node that shows it
        // ReadMesh calls the function before it returns and does not keep it, so capturing `this`
        // is enough.
        slot = gltf::ReadMesh(_source, mesh, [this](int material) { return MaterialOf(material); });
    }

    // Hands out one shared Material for each index, made on first use, so primitives with the same
    // index share the object. The range check here is what ReadMaterial requires of its caller.
    std::shared_ptr<Material> MaterialOf(int index) {
        if (index == -1) {
            // glTF's default: white, lit, opaque.
            if (_default == nullptr) _default = std::make_shared<Material>("Default");
            return _default;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= _materials.size()) {
            throw GltfError("material " + std::to_string(index) + " does not exist");
        }
        auto& slot = _materials[static_cast<std::size_t>(index)];
        if (slot == nullptr) slot = gltf::ReadMaterial(_source, index, _folder);
        return slot;
    }

    const tinygltf::Model& _source;
    Model& _out;
    std::string _folder;
    std::vector<std::size_t> _parent;  // kNone until visited, kRoot for top nodes
    // Null until a primitive first asks for that material.
    std::vector<std::shared_ptr<Material>> _materials;
    std::shared_ptr<Material> _default;
};

}  // namespace

Model ReadGltfModel(const std::string& name) {
    const std::string file = Content::Path(name).generic_string();
    // Relative to the content root, because image URIs are turned into names below that root.
    const std::string folder = std::filesystem::path(name).parent_path().generic_string();
    const std::string bytes = ReadContentFile(Content::Path(name), "a glTF model");
    // Stays outside the try because Parse already throws ContentError with the file's name.
    const tinygltf::Model source = Parse(bytes, file, folder);
    Model model;
    model.file = file;
    try {
        // `source` must stay alive during Run, since the converter reads from it by reference.
        Converter(source, model, folder).Run();
    } catch (const GltfError& e) {
        throw ContentError(file, {}, e.what());
    } catch (const std::invalid_argument& e) {
        throw ContentError(file, {}, e.what());  // a mesh the checks above let through
    }
    return model;
}

}  // namespace eng::world
