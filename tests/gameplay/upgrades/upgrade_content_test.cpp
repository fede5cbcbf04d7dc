// The upgrade panel in content: written in a template it reaches its references by path in
// every copy, and a wrong field is refused naming it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/support/template_folder.h"
#include "engine/ui/ui_content.h"
#include "screens/player_upgrade_info.h"
#include "gameplay/upgrades/upgrade_component_types.h"

namespace {

using nlohmann::json;
using Nimbrel::HyperCasualTemplate::PlayerUpgradeInfo;

// Checks the panel component as written in JSON content, from refusing bad fields to finding the
// referenced parts in an instance. The constructor registers the UI and upgrade component types by
// name, which the templates in the folder then use. References stay paths until Lookup is called
// with a panel, and that panel decides whose children are found.
class UpgradeContentTest : public ::testing::Test {
protected:
    UpgradeContentTest() {
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::HyperCasualTemplate::RegisterUpgradeComponentTypes();
    }
    eng::Engine engine;
    dwtest::TemplateFolder folder;
};

json Child(const char* name, const char* type) {
    return {{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", type}}}}};
}

TEST_F(UpgradeContentTest, WrongPanelFieldsAreRefusedNamingThem) {
    // The first path has an empty step between its two slashes. The second field differs from the
    // real one just in its first letter: field names are case-sensitive, and an unknown one is an
    // error, not skipped.
    folder.ExpectRefused({
        {dwtest::Component("PlayerUpgradeInfo", {{"AttackBluePerk", "Blue//Buy"}}), "components[0].fields.AttackBluePerk",
         "is not a path below this object"},
        {dwtest::Component("PlayerUpgradeInfo", {{"attackBluePerk", "Blue"}}), "components[0].fields.attackBluePerk", "unknown field"},
    });
}

TEST_F(UpgradeContentTest, APanelFromATemplateKeepsItsReferencesAsPaths) {
    folder.Write("Panel", {{"name", "Panel"},
                           {"components",
                            {{{"type", "RectTransform"}},
                             dwtest::Component("PlayerUpgradeInfo", {{"AttackBluePerk", "Blue"},
                                                                     {"buttonUpgradeAttack", "Blue/Buy"}})}},
                           {"children",
                            {{{"name", "Blue"},
                              {"components", {{{"type", "RectTransform"}}}},
                              {"children", {Child("Buy", "Button")}}}}}});
    eng::Templates::Load("Panel");
    auto& panel = eng::Templates::Instantiate("Panel");
    auto* info = panel.GetComponent<PlayerUpgradeInfo>();
    ASSERT_NE(info, nullptr);
    // Looked up from the instance, the path must give that instance's own child, so addresses are
    // compared and not names.
    EXPECT_EQ(&info->AttackBluePerk.Lookup(panel)->GameObject(), panel.FindChild("Blue"));
    EXPECT_EQ(info->buttonUpgradeAttack.Lookup(panel), panel.FindChild("Blue")->FindChild("Buy")->GetComponent<eng::ui::Button>());
    EXPECT_EQ(info->HealthBluePerk.Lookup(panel), nullptr) << "a reference left out is none";
}

}  // namespace
