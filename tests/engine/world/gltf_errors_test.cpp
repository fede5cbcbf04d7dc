// A model file that cannot be used is refused with its name and the part at fault
// (node, mesh, primitive, accessor), and a damaged file never crashes the reader.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "../render/temp_dir.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/log.h"
#include "engine/world/model_cache.h"
#include "gltf_test_model.h"

namespace {
using eng::world::Models;
using nlohmann::json;

class GltfErrorsTest : public ::testing::Test {
protected:
    // The models folder has to exist before Write is used, because an ofstream creates files but
    // not directories.
    GltfErrorsTest() {
        std::filesystem::create_directories(root / "models");
        eng::Content::SetRoot(root.Path());
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a load follows. Opening it truncates an older file, so a shorter text leaves no remains
        // of a longer one, and binary mode keeps the bytes unchanged.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // The message of the ContentError reading `name` raises ("" when it reads).
    std::string ErrorOf(const std::string& name) {
        // The tests rewrite the same file names with different contents, so a model cached from an
        // earlier call must not answer for the new file.
        Models::ClearCache();
        try {
            // Only a ContentError is turned into text. Another exception type passes through to
            // the test and fails it.
            Models::Load(name);
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "";
    }

    dwtest::TempDir root;
};

// Material 0 gets a base colour texture showing `image`.
std::function<void(json&)> Textured(json image) {
    // The image is captured by value, because the json passed in from the case table is gone by
    // the time the function runs.
    return [image](json& d) {
        // The reader follows a chain of indices: the material's baseColorTexture names texture 0,
        // whose source is image 0. All three links are written here so that the image itself is
        // the only thing at fault.
        d["images"] = json::array({image});
        d["textures"] = {{{"source", 0}}};
        d["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    };
}

TEST_F(GltfErrorsTest, EachFaultIsNamedWithTheFileAndThePartAtFault) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::string expected;  // after "<file>: "
    };
    // Sizes in the messages follow from the edits: 4 elements of 12 bytes need 48, more than the
    // 36 of buffer view 0. Faults met while reading a part start with its node, mesh and
    // primitive, while those of the file as a whole, such as its version or a required extension,
    // follow the file name directly.
    const std::vector<Case> cases = {
        {"a missing accessor", [](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 99; },
         "node 'Body' mesh 0 primitive 0: accessor 99 does not exist (the file has 7)"},
        {"a buffer view past its buffer", [](json& d) { d["bufferViews"][0]["byteLength"] = 1000; },
         "node 'Body' mesh 0 primitive 0: buffer view 0 (1000 bytes from byte 0) is out of buffer 0 (284 bytes)"},
        {"an accessor past its buffer view", [](json& d) { d["accessors"][0]["count"] = 4; },
         "node 'Body' mesh 0 primitive 0: accessor 0 (4 elements of 12 bytes from byte 0) is out of buffer view 0 (36 bytes)"},
        {"an accessor of the wrong type", [](json& d) { d["accessors"][0]["type"] = "VEC2"; },
         "node 'Body' mesh 0 primitive 0: accessor 0 holds VEC2 of floats, expected VEC3 of floats"},
        {"lines instead of triangles", [](json& d) { d["meshes"][1]["primitives"][0]["mode"] = 1; },
         "node 'Hat' mesh 1 primitive 0: is lines, and only triangles are drawn; export it triangulated"},
        {"a missing mesh", [](json& d) { d["nodes"][2]["mesh"] = 5; }, "node 'Hat' mesh 5 does not exist"},
        {"a missing material", [](json& d) { d["meshes"][1]["primitives"][0]["material"] = 9; },
         "node 'Hat' mesh 1 primitive 0: material 9 does not exist"},
        {"a missing child", [](json& d) { d["nodes"][1]["children"] = {7}; },
         "node 'Head' lists node 7, which does not exist"},
        {"a node inside itself", [](json& d) { d["nodes"][1]["children"] = {0}; },
         "node 'Head' lists node 'Body', which already has a parent"},
        {"a short translation", [](json& d) { d["nodes"][0]["translation"] = {1, 2}; },
         "node 'Body' translation has 2 numbers, expected 3"},
        {"a colour factor of three", [](json& d) { d["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {1, 0, 0}; },
         "not a usable glTF 2.0 model: Array length of `baseColorFactor` parameter in pbrMetallicRoughness must be 4, "
         "but got 3"},
        {"an unknown alpha mode", [](json& d) { d["materials"][0]["alphaMode"] = "CLIP"; },
         "node 'Body' mesh 0 primitive 0: material 0 'Red': alphaMode \"CLIP\", expected OPAQUE, MASK or BLEND"},
        {"an embedded image", Textured({{"bufferView", 0}, {"mimeType", "image/png"}}),
         "node 'Body' mesh 0 primitive 0: material 0 'Red': image 0 is embedded in the file; save it as a .png beside "
         "the model and give its file name as the uri"},
        {"a picture outside the content root", Textured({{"uri", "../../skin.png"}}),
         "node 'Body' mesh 0 primitive 0: material 0 'Red': image 0 '../../skin.png' is not a file under the content root"},
        {"a missing picture", Textured({{"uri", "skin.png"}}),
         "node 'Body' mesh 0 primitive 0: material 0 'Red': image 0 'skin.png': no file models/skin.png under the content root"},
        {"a required extension the game does not read", [](json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "requires the extension KHR_draco_mesh_compression, which the game does not read"},
        {"glTF 1", [](json& d) { d["asset"]["version"] = "1.0"; }, "is glTF version 1.0; the game reads 2.0"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh model, so the damage of one case never carries over into
        // the next.
        dwtest::GltfTestModel gltf;
        c.breakIt(gltf.doc);
        Write("models/broken.gltf", gltf.Text());
        // The complete message is compared, so a change of wording in the reader has to be
        // repeated in the table. generic_string gives forward slashes on every platform.
        EXPECT_EQ(ErrorOf("models/broken.gltf"), (root / "models/broken.gltf").generic_string() + ": " + c.expected)
            << c.what;
    }
}

TEST_F(GltfErrorsTest, AnIndexPastTheVerticesNamesTheIndexAndItsValue) {
    dwtest::GltfTestModel gltf;
    // The triangle's index list is accessor 2 at byte 72 of the buffer: three shorts 0, 1, 2.
    std::string bin = gltf.Bin();
    // Guards the fixed offset used below: if the test model's layout changes, this stops the test
    // before it damages some other data.
    ASSERT_EQ(gltf.doc["bufferViews"][2]["byteOffset"], 72);
    // Each short takes two bytes, so the second index starts at 72 + 2 = 74. glTF is
    // little-endian: this is the low byte, and the high byte at 75 is already 0, which makes the
    // value exactly 9.
    bin[74] = 9;  // the second index becomes 9, past the three vertices
    // The damaged bytes go into a file of their own beside the model, and the buffer entry points
    // to it by a name relative to the model.
    gltf.doc["buffers"] = {{{"byteLength", bin.size()}, {"uri", "thing.bin"}}};
    Write("models/thing.bin", bin);
    Write("models/thing.gltf", gltf.TextWithBufferFile("thing.bin"));
    EXPECT_EQ(ErrorOf("models/thing.gltf"), (root / "models/thing.gltf").generic_string() +
                                                ": node 'Body' mesh 0 primitive 0: index 1 of accessor 2 is 9, past the 3 vertices");
}

TEST_F(GltfErrorsTest, AFileThatIsNoModelSaysWhy) {
    const std::string file = (root / "models/x.gltf").generic_string();
    EXPECT_EQ(ErrorOf("models/none.gltf"), (root / "models/none.gltf").generic_string() + ": file not found");
    Write("models/x.gltf", "hello");
    // rfind with position 0 can match only at the start, so this tests a prefix. The parser's own
    // wording after it is left open.
    EXPECT_EQ(ErrorOf("models/x.gltf").rfind(file + ": line 1, column 1: ", 0), 0u) << ErrorOf("models/x.gltf");
    // This text is valid JSON, so it gets past the line and column error and is refused for
    // lacking what glTF requires, such as the asset entry.
    Write("models/x.gltf", R"({"nodes": []})");
    EXPECT_EQ(ErrorOf("models/x.gltf").rfind(file + ": not a usable glTF 2.0 model: ", 0), 0u) << ErrorOf("models/x.gltf");
    Write("models/x.txt", "{}");
    EXPECT_EQ(ErrorOf("models/x.txt"), (root / "models/x.txt").generic_string() + ": is not a model: expected a .gltf or .glb file");
    EXPECT_NE(ErrorOf("../x.gltf").find("is not a file under the content root"), std::string::npos);

    dwtest::GltfTestModel gltf;
    // The model itself is well formed here; only the buffer file it names does not exist.
    Write("models/x.gltf", gltf.TextWithBufferFile("missing.bin"));
    EXPECT_NE(ErrorOf("models/x.gltf").find("missing.bin"), std::string::npos) << ErrorOf("models/x.gltf");
}

TEST_F(GltfErrorsTest, ABufferOutsideTheContentRootIsNotRead) {
    dwtest::GltfTestModel gltf;
    std::filesystem::create_directories(root / "content/models");
    // The content root moves one level down, so that a file in the temporary directory can exist
    // and still be outside the root.
    eng::Content::SetRoot(root / "content");
    std::ofstream(root / "outside.bin", std::ios::binary) << gltf.Bin();  // a real file, one level above the root
    std::ofstream(root / "content/models/x.gltf") << gltf.TextWithBufferFile("../../outside.bin");
    // From content/models the uri climbs two levels and reaches outside.bin, which exists. The
    // "File not found" therefore comes from the limit to the content root and not from an absent
    // file.
    EXPECT_NE(ErrorOf("models/x.gltf").find("File not found : ../../outside.bin"), std::string::npos)
        << ErrorOf("models/x.gltf");
}

TEST_F(GltfErrorsTest, ATruncatedFileIsRefusedAtEveryLength) {
    dwtest::GltfTestModel gltf;
    for (const auto& [name, bytes] : {std::pair{"models/cut.glb", gltf.Glb()}, std::pair{"models/cut.gltf", gltf.Text()}}) {
        Write(name, bytes);
        // Without this check, a model that never loads would make every refusal below pass for the
        // wrong reason.
        ASSERT_EQ(ErrorOf(name), "") << name;  // whole, it reads
        // The lengths tried are 0, 7, 14 and so on, below the full size, so the empty file is
        // included and the whole one is not.
        for (std::size_t length = 0; length < bytes.size(); length += 7) {
            Write(name, bytes.substr(0, length));
            EXPECT_NE(ErrorOf(name), "") << name << " cut at " << length;
        }
    }
}

TEST_F(GltfErrorsTest, AGarbledFileIsReadOrRefusedButNeverCrashes) {
    dwtest::GltfTestModel gltf;
    // The fixed seed gives the same damage on every run, so a failure can be repeated; the
    // standard defines the sequence mt19937 produces.
    std::mt19937 random(9);
    eng::Log::SetConsoleEnabled(false);
    int refused = 0;
    for (const std::string& bytes : {gltf.Glb(), gltf.Text()}) {
        for (int round = 0; round < 200; ++round) {
            std::string garbled = bytes;
            // Up to four bytes change: a position may be drawn twice, or a new value may equal the
            // old one. In C++17 the right side of an assignment is evaluated first, so the value
            // is drawn before the position and the sequence does not depend on the compiler.
            for (int k = 0; k < 4; ++k) garbled[random() % garbled.size()] = static_cast<char>(random());
            // The JSON text is also written under the .glb name, so half of the 400 rounds give
            // the reader text where the name promises the binary form.
            Write("models/garbled.glb", garbled);
            // Anything but a ContentError escapes and fails the test.
            refused += ErrorOf("models/garbled.glb").empty() ? 0 : 1;
        }
    }
    eng::Log::SetConsoleEnabled(true);
    // Only a lower bound is checked, since damage to a vertex coordinate, for example, can leave a
    // file that still reads.
    EXPECT_GT(refused, 0);  // the damage was seen at all
}

}  // namespace
