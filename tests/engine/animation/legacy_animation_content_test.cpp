// LegacyAnimation as templates write it: a list of clip names.
#include "engine/animation/legacy_animation.h"

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

using testing_content::TempContentDir;

// Registers LegacyAnimation in the component registry, writes two small clip files to a temporary
// content folder and hands each test an object to add the component to. Members are built in
// declaration order, so the engine exists before the object is created.
class LegacyAnimationContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test, so a registration already in place is dropped
        // before the new one is made.
        eng::ComponentRegistry::Unregister("LegacyAnimation");
        eng::LegacyAnimation::RegisterComponentType();
        content.Write("animations/Open.json", R"({"curves": [{"property": "alpha", "keys": [[0, 0], [0.2, 1]]}]})");
        content.Write("animations/Close.json", R"({"curves": [{"property": "alpha", "keys": [[0, 1], [0.2, 0]]}]})");
    }
    void TearDown() override { eng::ComponentRegistry::Unregister("LegacyAnimation"); }

    // Goes through the registry, as a template would. The two locations say where the type and the
    // fields stand in the template, and the second is the prefix of the error paths checked below.
    eng::Component& Add(const char* fieldsJson) {
        return eng::ComponentRegistry::Add(object, "LegacyAnimation", nlohmann::json::parse(fieldsJson),
                                           {"content/templates/Popup.json", "components[0].type"},
                                           {"content/templates/Popup.json", "components[0].fields"});
    }

    eng::Engine engine;
    TempContentDir content;
    eng::SceneObject& object = eng::SceneObject::Create("Popup");
};

TEST_F(LegacyAnimationContent, TheListedClipsBecomeTheAnimationsClipsInListOrder) {
    // Close is listed first although SetUp wrote Open first, so the order can only come from the
    // list.
    auto& animation = dynamic_cast<eng::LegacyAnimation&>(Add(R"({"clips": ["Close", "Open"]})"));
    ASSERT_EQ(animation.GetClipCount(), 2);
    EXPECT_EQ(animation.StateAt(0)->Name(), "Close");
    EXPECT_EQ(animation.StateAt(1)->Name(), "Open");
}

struct BadList {
    const char* fields;
    const char* field;
    const char* problem;
};

TEST_F(LegacyAnimationContent, AClipThatCannotBeUsedIsReportedAtItsPlaceInTheTemplate) {
    // This file exists and parses, but its curve list is empty. The error is still expected at the
    // template's clips[0].
    content.Write("animations/Broken.json", R"({"curves": []})");
    for (auto [fields, field, problem] : std::vector<BadList>{
             {R"({"clips": ["Open", "Missing"]})", "components[0].fields.clips[1]", "Missing.json: file not found"},
             {R"({"clips": ["Broken"]})", "components[0].fields.clips[0]", "at least one curve"},
             {R"({"clips": ["Open", "Open"]})", "components[0].fields.clips[1]", "listed twice"},
             {R"({"clips": "Open"})", "components[0].fields.clips", "expected an array"},
         }) {
        try {
            Add(fields);
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << fields << ": no error";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.File(), "content/templates/Popup.json") << fields;
            EXPECT_EQ(e.Field(), field) << e.what();
            EXPECT_NE(e.Problem().find(problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
