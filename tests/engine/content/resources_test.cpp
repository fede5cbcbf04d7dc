/*
 * Checks loading resources by name, with JSON built in and other kinds going through a registered
 * loader. The fixture registers a loader for Clip that counts its calls, so the tests can tell a
 * cached result from a fresh load. The temporary folder is a member and therefore already the
 * content root when SetUp runs. Loaded objects are shared, failures are not kept, and a change of
 * root starts afresh.
 */
#include "engine/content/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"
#include "engine/exceptions.h"

namespace {

// A minimal resource kind that exists only here, so its loader can be registered and removed
// without touching others.
struct Clip {
    std::string text;
};

// Registers the Clip kind for one test, reading "<name>.clip" as text.
class ContentResources : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader captures this fixture, so it must be unregistered in TearDown before the
        // fixture is destroyed.
        eng::Resources::RegisterLoader<Clip>(".clip", [this](const std::filesystem::path& file) {
            // Counted before anything can fail, so a load that throws is counted too.
            ++loads;
            std::ifstream in(file);
            if (!in) throw eng::ContentError(file.generic_string(), {}, "clip not found");
            std::string text;
            std::getline(in, text);
            if (text == "broken") throw eng::ContentError(file.generic_string(), {}, "not a clip");
            return std::make_shared<Clip>(Clip{text});
        });
    }
    void TearDown() override { eng::Resources::UnregisterLoader<Clip>(); }
    testing_content::TempContentDir content;
    int loads = 0;
};

TEST_F(ContentResources, LoadJsonReadsByNameOnceAndSharesTheDocument) {
    content.Write("config/core.json", R"({"levels": 12})");
    auto first = eng::Resources::LoadJson("config/core");
    auto second = eng::Resources::LoadJson("config/core");
    EXPECT_EQ((*first)["levels"], 12);
    // Compares the pointers, not the contents: both callers hold the same document.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(eng::Resources::IsCached<nlohmann::json>("config/core"));
}

TEST_F(ContentResources, AMissingOrBrokenJsonResourceNamesItsFile) {
    content.Write("config/bad.json", "{\"levels\": }");
    for (const char* name : {"config/none", "config/bad"}) {
        try {
            eng::Resources::LoadJson(name);
            ADD_FAILURE() << name;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), content.FileName(std::string(name) + ".json"));
        }
        // Asking again would have to try the file again, as nothing is stored for a name that
        // failed.
        EXPECT_FALSE(eng::Resources::IsCached<nlohmann::json>(name));
    }
}

TEST_F(ContentResources, RegisteredKindsLoadThroughTheirLoaderAndAreCachedPerName) {
    content.Write("sfx/hit.clip", "whack");
    content.Write("sfx/miss.clip", "whoosh");
    auto hit = eng::Resources::Load<Clip>("sfx/hit");
    EXPECT_EQ(hit->text, "whack");
    EXPECT_EQ(eng::Resources::Load<Clip>("sfx/hit"), hit);
    EXPECT_EQ(eng::Resources::Load<Clip>("sfx/miss")->text, "whoosh");
    // Three loads but only two loader calls, since the second request for "sfx/hit" came from the
    // cache.
    EXPECT_EQ(loads, 2);
}

TEST_F(ContentResources, AFailedLoadIsNotCachedSoAFixedFileLoadsNextTime) {
    content.Write("sfx/hit.clip", "broken");
    EXPECT_THROW(eng::Resources::Load<Clip>("sfx/hit"), eng::ContentError);
    // Replaces the broken text under the same name. Had the failure been remembered, the load
    // below would throw again.
    content.Write("sfx/hit.clip", "whack");
    EXPECT_EQ(eng::Resources::Load<Clip>("sfx/hit")->text, "whack");
}

TEST_F(ContentResources, ANewContentRootDropsTheCache) {
    content.Write("sfx/hit.clip", "whack");
    auto old = eng::Resources::Load<Clip>("sfx/hit");
    // Building this folder switches the content root, so the same name now stands for a different
    // file.
    testing_content::TempContentDir other;
    other.Write("sfx/hit.clip", "thud");
    EXPECT_EQ(eng::Resources::Load<Clip>("sfx/hit")->text, "thud");
    EXPECT_EQ(old->text, "whack");  // holders keep what they had
}

TEST_F(ContentResources, MisuseIsReportedWithTheFix) {
    try {
        // The same type and extension as in SetUp. The second registration has to throw, not
        // replace the counting loader.
        eng::Resources::RegisterLoader<Clip>(".clip", [](const std::filesystem::path&) { return std::make_shared<Clip>(); });
        ADD_FAILURE() << "second loader accepted";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("already registered"), std::string::npos) << e.what();
    }
    // A type local to this test, so no loader can have been registered for it elsewhere.
    struct Texture {};
    try {
        eng::Resources::Load<Texture>("sprites/block_win");
        ADD_FAILURE() << "loaded a kind without a loader";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("RegisterLoader"), std::string::npos) << e.what();
    }
    for (const char* name : {"../secrets", "/etc/passwd", "sfx/./hit", ""}) {
        EXPECT_THROW(eng::Resources::Load<Clip>(name), eng::ContentError) << name;
    }
    // The bad names were refused before the loader was called, so none of them was turned into a
    // file access by it.
    EXPECT_EQ(loads, 0);
}

}  // namespace
