/*
 * Turns glTF accessors into vectors of glm values or 32-bit indices. Each public reader states the
 * types it takes in a Wanted and hands it to Check, which walks from accessor to buffer view to
 * buffer, throws GltfError at the first thing wrong and returns a View with a raw pointer, stride
 * and count. The reader then copies element by element, through Float for vectors and directly for
 * indices. Nothing after Check tests a range again, so bytes must be reached through a View that
 * Check made. The returned vectors own their copies.
 */
#include "engine/world/gltf_accessors.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include <tiny_gltf.h>

namespace eng::world::gltf {
namespace {

// Where an accessor's elements are, once every range is known to be inside its buffer.
struct View {
    const unsigned char* data = nullptr;  // null only when there are no elements
    // Bytes from the start of one element to the start of the next, at least one element's size; 0
    // when there are no elements.
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

std::string Name(int index) { return "accessor " + std::to_string(index); }

// Types without a case, such as matrices, come out as their number, so the message still tells
// what the file holds.
std::string TypeName(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return "SCALAR";
        case TINYGLTF_TYPE_VEC2: return "VEC2";
        case TINYGLTF_TYPE_VEC3: return "VEC3";
        case TINYGLTF_TYPE_VEC4: return "VEC4";
        default: return "type " + std::to_string(type);
    }
}

std::string ComponentName(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return "unsigned bytes";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return "unsigned shorts";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return "unsigned ints";
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return "floats";
        default: return "component type " + std::to_string(componentType);
    }
}

// `wanted` lists the element types and component types allowed, with whether integers
// must be normalized (true) or taken as they are (false).
struct Wanted {
    std::initializer_list<int> types;
    std::initializer_list<int> componentTypes;
    // Compared for integer components only; floats pass whatever the accessor's flag says.
    bool normalizedIntegers;
    const char* description;  // for the message: "VEC3 of floats"
};

bool Contains(std::initializer_list<int> list, int value) {
    for (int v : list) {
        if (v == value) return true;
    }
    return false;
}

// Types are tested before the early return for empty accessors, so an empty accessor of the wrong
// type is still refused.
View Check(const tinygltf::Model& model, int index, const Wanted& wanted) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        throw GltfError(Name(index) + " does not exist (the file has " + std::to_string(model.accessors.size()) + ")");
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) throw GltfError(Name(index) + " is sparse, which the game does not read; export it dense");
    // A normalized byte of 255 means 1.0 and a plain one means 255, so a mismatched flag would
    // give wrong values without any read failing.
    const bool integer = a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT;
    if (!Contains(wanted.types, a.type) || !Contains(wanted.componentTypes, a.componentType) ||
        (integer && a.normalized != wanted.normalizedIntegers)) {
        throw GltfError(Name(index) + " holds " + TypeName(a.type) + " of " + (a.normalized ? "normalized " : "") +
                        ComponentName(a.componentType) + ", expected " + wanted.description);
    }
    View view;
    view.count = a.count;
    view.componentType = a.componentType;
    view.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    view.normalized = a.normalized;
    // Bytes in one tightly packed element: a VEC3 of floats takes 4 * 3 = 12. The type check has
    // to come first, because the library's size functions return -1 for types they do not know.
    const std::size_t elementSize =
        static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType))) *
        static_cast<std::size_t>(view.components);
    // Leaves data null and stride 0, which is harmless because the readers then loop zero times.
    // It also keeps `a.count - 1` below from wrapping around.
    if (a.count == 0) return view;
    // Without a view every element would be zero, which only sparse accessors (refused above) use.
    if (a.bufferView < 0) throw GltfError(Name(index) + " has no buffer view, so no data");

    if (static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size()) {
        throw GltfError(Name(index) + " names buffer view " + std::to_string(a.bufferView) + ", which does not exist");
    }
    const tinygltf::BufferView& bv = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const std::string viewName = "buffer view " + std::to_string(a.bufferView);
    if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= model.buffers.size()) {
        throw GltfError(viewName + " names buffer " + std::to_string(bv.buffer) + ", which does not exist");
    }
    const std::size_t bufferSize = model.buffers[static_cast<std::size_t>(bv.buffer)].data.size();
    // Subtractions rather than sums: sizes from a damaged file may be near the limit.
    if (bv.byteOffset > bufferSize || bv.byteLength > bufferSize - bv.byteOffset) {
        throw GltfError(viewName + " (" + std::to_string(bv.byteLength) + " bytes from byte " +
                        std::to_string(bv.byteOffset) + ") is out of buffer " + std::to_string(bv.buffer) + " (" +
                        std::to_string(bufferSize) + " bytes)");
    }
    // A byteStride of 0 means the elements are packed with no gap between them.
    view.stride = bv.byteStride != 0 ? bv.byteStride : elementSize;
    // Passing this also proves the stride is not zero, which the division below relies on.
    if (view.stride < elementSize) {
        throw GltfError(viewName + " has a stride of " + std::to_string(bv.byteStride) + " bytes, shorter than " +
                        Name(index) + "'s elements of " + std::to_string(elementSize));
    }
    // The last element needs only its own size, not a full stride. With a view of 40 bytes, offset
    // 4, elements of 12 and stride 16, (40 - 4 - 12) / 16 = 1, so two elements fit: the second
    // ends at byte 32, and a third would end at 48. The first two tests keep the subtractions from
    // wrapping, so their order matters.
    const bool fits = a.byteOffset <= bv.byteLength && elementSize <= bv.byteLength - a.byteOffset &&
                      (a.count - 1) <= (bv.byteLength - a.byteOffset - elementSize) / view.stride;
    if (!fits) {
        throw GltfError(Name(index) + " (" + std::to_string(a.count) + " elements of " + std::to_string(elementSize) +
                        " bytes from byte " + std::to_string(a.byteOffset) + ") is out of " + viewName + " (" +
                        std::to_string(bv.byteLength) + " bytes)");
    }
    // The view's offset counts from the start of the buffer, the accessor's from the start of the
    // view. The pointer borrows the model's bytes, so a View must not outlive the model.
    view.data = model.buffers[static_cast<std::size_t>(bv.buffer)].data.data() + bv.byteOffset + a.byteOffset;
    return view;
}

// Reads a T from any address; the caller makes sure that sizeof(T) bytes are there.
template <class T>
T Load(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);  // glTF data need not be aligned for us
    return value;
}

// Component `c` of element `i` as a float, integers normalized to 0…1.
float Float(const View& v, std::size_t i, int c) {
    // Tests nothing itself: `i` must be below v.count and `c` below v.components.
    const unsigned char* p = v.data + i * v.stride;
    switch (v.componentType) {
        // A byte of 51 becomes 51 / 255 = 0.2.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(p[c]) / 255.0f;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return static_cast<float>(Load<std::uint16_t>(p + 2 * c)) / 65535.0f;
        // Floats are what is left here, since none of the readers that call Float lets unsigned
        // ints through Check.
        default: return Load<float>(p + 4 * c);
    }
}

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int kUByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr int kUShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr int kUInt = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;

}  // namespace

std::vector<glm::vec3> ReadVec3(const tinygltf::Model& model, int index) {
    // The `true` has no effect here, as floats are the one component type allowed.
    const View v = Check(model, index, {{TINYGLTF_TYPE_VEC3}, {kFloat}, true, "VEC3 of floats"});
    std::vector<glm::vec3> out(v.count);
    for (std::size_t i = 0; i < v.count; ++i) out[i] = {Float(v, i, 0), Float(v, i, 1), Float(v, i, 2)};
    return out;
}

std::vector<glm::vec2> ReadVec2(const tinygltf::Model& model, int index) {
    const View v =
        Check(model, index, {{TINYGLTF_TYPE_VEC2}, {kFloat, kUByte, kUShort}, true, "VEC2 of floats or normalized integers"});
    std::vector<glm::vec2> out(v.count);
    for (std::size_t i = 0; i < v.count; ++i) out[i] = {Float(v, i, 0), Float(v, i, 1)};
    return out;
}

std::vector<glm::vec4> ReadColors(const tinygltf::Model& model, int index) {
    const View v = Check(model, index,
                         {{TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                          {kFloat, kUByte, kUShort},
                          true,
                          "VEC3 or VEC4 of floats or normalized integers"});
    std::vector<glm::vec4> out(v.count);
    for (std::size_t i = 0; i < v.count; ++i) {
        // The component count is tested before the fourth value is read, because a VEC3 element
        // ends after three and the next bytes belong to something else.
        out[i] = {Float(v, i, 0), Float(v, i, 1), Float(v, i, 2), v.components == 4 ? Float(v, i, 3) : 1.0f};
    }
    return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index) {
    // Normalized integers are refused: an index is a whole number and must not be scaled to 0…1.
    const View v =
        Check(model, index, {{TINYGLTF_TYPE_SCALAR}, {kUByte, kUShort, kUInt}, false, "SCALAR of unsigned integers"});
    std::vector<std::uint32_t> out(v.count);
    for (std::size_t i = 0; i < v.count; ++i) {
        const unsigned char* p = v.data + i * v.stride;
        // Smaller types are widened with their value unchanged, so a byte of 200 becomes index
        // 200. Whether it names an existing vertex is for the caller to check.
        out[i] = v.componentType == kUByte    ? p[0]
                 : v.componentType == kUShort ? Load<std::uint16_t>(p)
                                              : Load<std::uint32_t>(p);
    }
    return out;
}

}  // namespace eng::world::gltf
