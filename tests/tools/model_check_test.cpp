// The reading checks, each shown failing on a broken copy of a good file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/model_synth/base64.h"
#include "tools/model_synth/fighter.h"
#include "tools/model_synth/gltf_read.h"
#include "tools/model_synth/gltf_writer.h"
#include "tools/model_synth/hats.h"
#include "tools/model_synth/model_rules.h"
#include "tools/model_synth/props.h"
#include "tools/model_synth/shapes.h"
#include "../engine/render/temp_dir.h"

namespace {

using nlohmann::json;

// BufferOf cuts this many characters off the URI without comparing them, so it works only on
// documents whose buffer starts with exactly this text. SetBuffer writes the same prefix back.
constexpr std::string_view kPrefix = "data:application/octet-stream;base64,";

// Returns a decoded copy, so a change to the bytes reaches the document only through SetBuffer.
// The URI must hold valid Base64, because the optional is dereferenced directly.
std::vector<std::uint8_t> BufferOf(const json& doc) {
    return *models::DecodeBase64(doc["buffers"][0]["uri"].get<std::string>().substr(kPrefix.size()));
}

// Leaves byteLength as it was, so callers must hand back as many bytes as they took out.
void SetBuffer(json& doc, const std::vector<std::uint8_t>& bytes) {
    doc["buffers"][0]["uri"] = std::string(kPrefix) + models::EncodeBase64(bytes);
}

// Where accessor `a`'s data starts in the buffer.
std::size_t Offset(const json& doc, int a) {
    const json& accessor = doc["accessors"][a];
    // glTF lets either offset be absent, which means 0. The accessor's offset counts from the
    // start of its view, hence the sum.
    return doc["bufferViews"][accessor["bufferView"].get<int>()].value("byteOffset", 0u) +
           accessor.value("byteOffset", 0u);
}

// Gives the first node of that name, or -1. The callers use the result directly as an index, so
// they must ask for a name the document holds.
int NodeNamed(const json& doc, const std::string& name) {
    for (std::size_t i = 0; i < doc["nodes"].size(); ++i) {
        if (doc["nodes"][i]["name"] == name) return static_cast<int>(i);
    }
    return -1;
}

// The first primitive of the mesh of node `name`.
json& PrimitiveOf(json& doc, const std::string& name) {
    // The result refers into `doc`, so an edit through it changes the document. It stays valid
    // across SetBuffer, which replaces only the buffer's URI.
    return doc["meshes"][doc["nodes"][NodeNamed(doc, name)]["mesh"].get<int>()]["primitives"][0];
}

// Calls `change` with each component of a VEC3 float accessor and its axis (0: x).
void ForEachFloat(json& doc, int accessor, const std::function<void(float&, std::size_t)>& change) {
    auto bytes = BufferOf(doc);
    // Counts components, not vertices: three per element. They must be tightly packed 4-byte
    // floats, since component i is taken from offset + 4 * i with no regard to a stride.
    const std::size_t offset = Offset(doc, accessor),
                      count = doc["accessors"][accessor]["count"].get<std::size_t>() * 3;
    for (std::size_t i = 0; i < count; ++i) {
        float f = 0;
        // Bytes may not be read through a float pointer, so each component is copied out, changed
        // and copied back.
        std::memcpy(&f, bytes.data() + offset + 4 * i, 4);
        // The remainder turns the running number into an axis: component 7 is the y (1) of vertex
        // 2.
        change(f, i % 3);
        std::memcpy(bytes.data() + offset + 4 * i, &f, 4);
    }
    SetBuffer(doc, bytes);
}

// Exchanges two 16-bit indices, given by their positions in the primitive's index list. With
// positions 1 and 2, bytes 2 and 3 trade places with bytes 4 and 5. Swapping two corners of one
// triangle reverses its winding and leaves vertices and normals alone.
void SwapIndices(json& doc, const json& primitive, std::size_t first, std::size_t second) {
    auto bytes = BufferOf(doc);
    const std::size_t offset = Offset(doc, primitive["indices"].get<int>());
    for (int k = 0; k < 2; ++k)
        std::swap(bytes[offset + 2 * first + static_cast<std::size_t>(k)],
                  bytes[offset + 2 * second + static_cast<std::size_t>(k)]);
    SetBuffer(doc, bytes);
}

// One problem per line, so no problems gives an empty string and a failed expectation prints the
// full list.
std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

// Builds a new document on each call, so damage done by one case cannot reach the next.
json Fighter() { return json::parse(models::WriteGltf(models::BuildFighter(models::FighterSkins()[0]))); }
json Crate() { return json::parse(models::WriteGltf(models::BuildCrate())); }

TEST(ModelCheck, FindsNothingWrongInTheGeneratedFighterAndProps) {
    // These go through parse and dump like the broken copies below, so a problem reported there
    // comes from the damage and not from the round trip.
    EXPECT_EQ(Joined(models::CheckModelText("fighter_red.gltf", Fighter().dump())), "");
    EXPECT_EQ(Joined(models::CheckModelText("crate.gltf", Crate().dump())), "");
    EXPECT_EQ(Joined(models::CheckModelText("ground_tile.gltf", models::WriteGltf(models::BuildGroundTile()))), "");
}

TEST(ModelCheck, NamesTheFieldOfEachBrokenFile) {
    // Each case names a builder for a good document, one piece of damage, and a fragment of the
    // message the checker must then give.
    const struct {
        const char* name;
        const char* file;
        std::function<json()> good;
        std::function<void(json&)> breakIt;
        const char* expected;
    } cases[] = {
        {"a part renamed", "fighter_red.gltf", Fighter,
         [](json& d) { d["nodes"][NodeNamed(d, "Hand.R")]["name"] = "RightHand"; },
         "fighter_red.gltf: node 'Hand.R' is missing"},
        {"a hand hung from the spine", "fighter_red.gltf", Fighter,
         [](json& d) {
             const int hand = NodeNamed(d, "Hand.L");
             // The old link goes before the new one is made, so the hand does not end up with two
             // parents, which glTF forbids.
             d["nodes"][NodeNamed(d, "LowerArm.L")].erase("children");
             d["nodes"][NodeNamed(d, "Spine")]["children"].push_back(hand);
         },
         "node 'Hand.L' must hang from 'LowerArm.L'"},
        {"left and right swapped", "fighter_red.gltf", Fighter,
         [](json& d) {
             // Mirrors node 0 and everything below it in x, so the hands change sides while their
             // names and vertices stay the same.
             d["nodes"][0]["scale"] = {-1, 1, 1};
         },
         "node 'Hand.L' must be on +x and 'Hand.R' on -x"},
        {"standing in the air", "fighter_red.gltf", Fighter,
         [](json& d) {
             // Lifts the figure through its root: feet at y = 0 come to 0 + 0.1, the height the
             // message reports.
             d["nodes"][0]["translation"] = {0, 0.1, 0};
         },
         "the lowest point is at y = 0.1"},
        {"a pivot away from its part", "fighter_red.gltf", Fighter,
         [](json& d) {  // the shin half a metre below its knee, as from an export that kept no pivots
             // Only axis 1 (y) moves. The node keeps its place, so the mesh leaves its pivot
             // behind.
             ForEachFloat(d, PrimitiveOf(d, "LowerLeg.L")["attributes"]["POSITION"].get<int>(),
                          [](float& f, std::size_t axis) { f -= axis == 1 ? 0.5f : 0; });
         },
         "node 'LowerLeg.L': its pivot lies outside its mesh"},
        {"a hat on the slot", "fighter_red.gltf", Fighter,
         [](json& d) { d["nodes"][NodeNamed(d, "HatSlot")]["mesh"] = 0; }, "node 'HatSlot' must be empty"},
        {"two nodes of one name", "crate.gltf", Crate,
         [](json& d) {
             d["nodes"].push_back({{"name", "Crate"}});
             // Linked under node 0 so that the new node is reached from the scene. Without this it
             // would also be a stray, the subject of the next case.
             d["nodes"][0]["children"] = {1};
         },
         "crate.gltf: nodes[1].name: 'Crate' is used by another node too"},
        {"a node outside the scene", "crate.gltf", Crate,
         [](json& d) {
             // The name is unique and no node lists this one as a child, so being unreachable is
             // its defect.
             d["nodes"].push_back({{"name", "Stray"}});
         },
         "nodes[1]: is not reached from the scene's roots"},
        {"a buffer shorter than it says", "crate.gltf", Crate,
         [](json& d) { d["buffers"][0]["byteLength"] = d["buffers"][0]["byteLength"].get<int>() + 4; },
         "buffers[0].byteLength:"},
        {"an accessor past its view", "crate.gltf", Crate,
         [](json& d) { d["accessors"][0]["count"] = d["accessors"][0]["count"].get<int>() + 1; },
         "accessors[0].count:"},
        {"an index past the vertices", "crate.gltf", Crate,
         [](json& d) {
             auto bytes = BufferOf(d);
             const std::size_t at = Offset(d, d["meshes"][0]["primitives"][0]["indices"].get<int>());
             // Indices are little-endian: ff 7f reads as 0x7fff = 32767, written over the first
             // index, which the message calls position 0.
             bytes[at] = 0xff, bytes[at + 1] = 0x7f;
             SetBuffer(d, bytes);
         },
         "meshes[0].primitives[0].indices: index 32767 at 0 is not below the vertex count"},
        {"one triangle turned over", "crate.gltf", Crate,
         [](json& d) { SwapIndices(d, d["meshes"][0]["primitives"][0], 1, 2); },
         "meshes[0].primitives[0]: 1 triangle(s) wound against their normals, the first is triangle 0"},
        {"a part inside out, normals and all", "fighter_red.gltf", Fighter,
         [](json& d) {
             json& primitive = PrimitiveOf(d, "Hips");
             // Normals and winding are turned over together, so they still agree triangle by
             // triangle. Only the sign of the enclosed volume can show that the part is inside
             // out.
             ForEachFloat(d, primitive["attributes"]["NORMAL"].get<int>(), [](float& f, std::size_t) { f = -f; });
             const std::size_t triangles =
                 d["accessors"][primitive["indices"].get<int>()]["count"].get<std::size_t>() / 3;
             // Triangle t owns positions 3t to 3t + 2, and swapping its last two reverses it: for
             // t = 2, positions 7 and 8.
             for (std::size_t t = 0; t < triangles; ++t) SwapIndices(d, primitive, 3 * t + 1, 3 * t + 2);
         },
         "a closed piece has signed volume -"},
        {"normals not of unit length", "crate.gltf", Crate,
         [](json& d) {
             // Doubling keeps each direction, so the normals still agree with the winding and only
             // their length, now 2, is wrong.
             ForEachFloat(d, d["meshes"][0]["primitives"][0]["attributes"]["NORMAL"].get<int>(),
                          [](float& f, std::size_t) { f *= 2; });
         },
         "attributes.NORMAL: normal 0 is not of unit length"},
        {"an unlit material not declared", "fighter_red.gltf", Fighter, [](json& d) { d.erase("extensionsUsed"); },
         "extensionsUsed: must list KHR_materials_unlit"},
        {"a buffer in another file", "crate.gltf", Crate, [](json& d) { d["buffers"][0]["uri"] = "crate.bin"; },
         "buffers[0].uri: must be a data URI"},
    };
    for (const auto& c : cases) {
        json doc = c.good();
        c.breakIt(doc);
        const std::string problems = Joined(models::CheckModelText(c.file, doc.dump()));
        // Looks for a fragment, so a case still passes when its damage brings further problems
        // with it.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.name << ": expected \"" << c.expected << "\" in:\n"
                                                                << problems;
    }
}

TEST(ModelCheck, AskForTheLooseCopyOfAHatAndThePartnerOfAPiece) {
    const auto dir = dwtest::ProcessTempRoot() / "model_check_pairs";
    // Cleared at the start as well as at the end, because a partner file left in the folder would
    // silence the very message the test waits for.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto hats = models::BuildHats();
    models::WriteGltfFile(dir / "fighter_red.gltf", models::BuildFighter(models::FighterSkins()[0]));
    // Only the worn half of the hat is written, so its loose copy is what the folder lacks.
    models::WriteGltfFile(dir / "hat_cap.gltf", hats[0].worn);
    // Plain crate contents under a name ending in _l; the partner expected is the same name with
    // _r.
    models::WriteGltfFile(dir / "crate_l.gltf", models::BuildCrate());
    const std::string problems = Joined(models::CheckModelFolder(dir));
    EXPECT_NE(problems.find("hat_cap.gltf: hat_cap_loose.gltf is missing"), std::string::npos) << problems;
    EXPECT_NE(problems.find("crate_l.gltf: crate_r.gltf is missing"), std::string::npos) << problems;
    std::filesystem::remove_all(dir);
}

TEST(LooseHat, HoldsTheWornMeshAroundItsMiddleAndPutsItBackWhereTheWornHatHasIt) {
    for (const auto& hat : models::BuildHats()) {
        std::vector<std::string> problems;
        const auto worn = models::ReadGltf("worn", models::WriteGltf(hat.worn), problems);
        const auto loose = models::ReadGltf("loose", models::WriteGltf(hat.loose), problems);
        ASSERT_TRUE(worn && loose) << Joined(problems);
        ASSERT_EQ(worn->meshes.size(), 1u);
        ASSERT_EQ(loose->meshes.size(), 1u);
        // The same vertices, moved by the child's offset.
        const int child = loose->Find(hat.worn.nodes[0].name);
        ASSERT_GE(child, 0) << hat.name;
        // In the loose file the mesh hangs on a child bearing the worn root's name. This matrix
        // carries the child's vertices into the space of the loose file, including the offset that
        // centres them.
        const glm::mat4 toLoose = loose->World(child);
        // Starts with the bounds crossed, so the first vertex replaces both.
        glm::vec3 least(1e9f), most(-1e9f);
        for (std::size_t p = 0; p < worn->meshes[0].size(); ++p) {
            // Compared exactly: the offset must live in the child's transform and not be worked
            // into the vertices.
            ASSERT_EQ(worn->meshes[0][p].positions, loose->meshes[0][p].positions) << hat.name;
            for (const auto& v : loose->meshes[0][p].positions) {
                const glm::vec3 at(toLoose * glm::vec4(v, 1));
                least = glm::min(least, at);
                most = glm::max(most, at);
            }
        }
        // The centre of the bounding box, not the mean of the vertices, so a denser side does not
        // pull it over.
        const glm::vec3 middle = (least + most) * 0.5f;
        EXPECT_LT(glm::length(middle), 2e-4f) << hat.name << ": the loose root is not at the hat's middle";
    }
}

TEST(GltfWriter, StoresColoursAsTheLinearValuesGltfReads) {
    models::Model m;
    m.name = "Swatch";
    const int n = m.AddNode("Swatch", -1, glm::vec3(0));
    m.AddGeometry(n, m.MaterialIndex("Grey", {0.5f, 0.04f, 1, 0.5f}), models::Box({0, 0, 0}, glm::vec3(1)));
    const json doc = json::parse(models::WriteGltf(m));
    const json& material = doc["materials"][0];
    // sRGB 0.5 is ((0.5 + 0.055) / 1.055)^2.4 = 0.21404 linear; 0.04 is on the straight part, 0.04 / 12.92.
    EXPECT_DOUBLE_EQ(material["pbrMetallicRoughness"]["baseColorFactor"][0].get<double>(), 0.2140);
    // The expected factors are rounded to four decimals: 0.04 / 12.92 = 0.003096 has to arrive as
    // 0.0031, and the unrounded value would fail this comparison.
    EXPECT_DOUBLE_EQ(material["pbrMetallicRoughness"]["baseColorFactor"][1].get<double>(), 0.0031);
    EXPECT_DOUBLE_EQ(material["pbrMetallicRoughness"]["baseColorFactor"][2].get<double>(), 1.0);
    // Alpha is not a colour and skips the conversion: 0.5 stays 0.5, while the same number in red
    // became 0.2140.
    EXPECT_DOUBLE_EQ(material["pbrMetallicRoughness"]["baseColorFactor"][3].get<double>(), 0.5);
    EXPECT_EQ(material["alphaMode"], "BLEND");
}

}  // namespace
