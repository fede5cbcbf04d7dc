// The gameplay's components as content: their fields read, mistakes named by file and field.
#include "gameplay/gameplay_component_types.h"

#include <gtest/gtest.h>

#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene/templates.h"
#include "engine/support/template_folder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_content.h"
#include "gameplay/cameras/camera_controller.h"
#include "gameplay/cameras/folower_with_object.h"
#include "screens/player_panel_info.h"
#include "gameplay/panel/s_player_panel.h"

namespace {
using dwtest::Component;
using nlohmann::json;
namespace Game = Nimbrel::HyperCasualTemplate;

// Builds gameplay components from JSON templates and checks both what arrives and what is refused.
// One test instantiates a whole rig and follows each written path to the object or component it
// should reach; the other hands over single faulty components with the field and message expected
// for each. Before either runs, the fixture clears the shared Infos singleton and registers the UI
// types next to the gameplay ones, because the rig also uses a Label. Console logging is off for
// the length of a test and back on afterwards.
class GameplayComponentTypesTest : public ::testing::Test {
protected:
    GameplayComponentTypesTest() {
        eng::Log::SetConsoleEnabled(false);
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        eng::ui::RegisterUiComponentTypes();
        Game::RegisterGameplayComponentTypes();
        Game::RegisterGameplayComponentTypes();  // a second call changes nothing
    }
    ~GameplayComponentTypesTest() override { eng::Log::SetConsoleEnabled(true); }

    eng::Engine engine;
    dwtest::TemplateFolder folder;
};

TEST_F(GameplayComponentTypesTest, TheFieldsWrittenReachTheComponents) {
    // The checks reach the children by index, so their order matters: Shaker is 0, Panel is 1 and
    // Bar is 2.
    folder.Write(
        "Rig",
        {{"name", "Rig"},
         {"components",
          {Component("CameraController", {{"cameras", "Shaker"}, {"time", 0.5}, {"distance", 0.25}, {"near", true}}),
           Component("SPlayerPanel", json::object())}},
         {"children",
          {{{"name", "Shaker"}},
           {{"name", "Panel"},
            {"components", {Component("PlayerPanelInfo", {{"attack", "Attack"}, {"effectUpgradeAttak", "Effect"}})}},
            {"children",
             {{{"name", "Attack"}, {"components", {Component("Label", json::object())}}}, {{"name", "Effect"}}}}},
           {{"name", "Bar"}, {"components", {Component("FolowerWithObject", {{"target", "Shaker"}})}}}}}});
    eng::SceneObject& rig = eng::Templates::Instantiate("Rig");
    const auto* controller = rig.GetComponent<Game::CameraController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->cameras, &rig.Child(0));
    // Exact comparison is fine here, since 0.5 and 0.25 have exact binary forms and lose nothing
    // on the way from JSON to float.
    EXPECT_EQ(controller->_time, 0.5f);
    EXPECT_EQ(controller->_distance, 0.25f);
    EXPECT_TRUE(controller->near);
    EXPECT_NE(rig.GetComponent<Game::SPlayerPanel>(), nullptr);
    const auto* panel = rig.Child(1).GetComponent<Game::PlayerPanelInfo>();
    ASSERT_NE(panel, nullptr);
    // Paths in the panel start at the panel's own object. One written name yields the Label
    // component on the object, while the effect below yields the object itself.
    EXPECT_EQ(panel->Attack(), rig.Child(1).Child(0).GetComponent<eng::ui::Label>());
    EXPECT_EQ(panel->EffectUpgradeAttak(), &rig.Child(1).Child(1));
    // This path starts at the parent of Bar, so "Shaker" names a sibling. The camera controller's
    // path starts at its own object, which is why the same word leads both to the same child.
    EXPECT_EQ(rig.Child(2).GetComponent<Game::FolowerWithObject>()->target, &rig.Child(0));
}

TEST_F(GameplayComponentTypesTest, MistakesAreNamedByFileAndField) {
    // The rows cover a number below its range, paths with a leading slash or a doubled one, a
    // required field left out, and names the component does not know. A near miss such as "enable"
    // must be refused and not ignored, or a misspelt setting would silently have no effect.
    folder.ExpectRefused({
        {Component("CameraController", {{"time", -1}}), "components[0].fields.time", "must be 0 or more (seconds)"},
        {Component("CameraController", {{"cameras", "/Rig"}}), "components[0].fields.cameras", "is not a path below"},
        {Component("CameraController", {{"shake", 1}}), "components[0].fields.shake", "unknown field"},
        {Component("FolowerWithObject", json::object()), "components[0].fields.target", "required"},
        {Component("FolowerWithObject", {{"target", ""}}), "components[0].fields.target",
         "is not a path from this object's parent"},
        {Component("PlayerPanelInfo", {{"health", "a//b"}}), "components[0].fields.health", "is not a path below"},
        {Component("BarPanelInfo", {{"playerBar", "Bar"}}), "components[0].fields.playerBar",
         "unknown field (known fields: enabled, enemyBarImage"},
        {Component("SPlayerPanel", {{"enable", false}}), "components[0].fields.enable", "unknown field"},
    });
}

}  // namespace
