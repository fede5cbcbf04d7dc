// The upgrade types in content: a button and a panel written in a template reach their
// references by path in every copy, and a wrong field is refused naming it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/support/template_folder.h"
#include "engine/ui/ui_content.h"
#include "gameplay/upgrades/player_upgrade_info.h"
#include "gameplay/upgrades/upgrade_button.h"
#include "gameplay/upgrades/upgrade_component_types.h"

namespace {

using nlohmann::json;
using Nimbrel::HyperCasualTemplate::PlayerUpgradeInfo;
using Nimbrel::HyperCasualTemplate::UpgradeButton;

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

TEST_F(UpgradeContentTest, AButtonFromATemplateFindsItsPartsInItsOwnCopy) {
    folder.Write("UpgradeRow", {{"name", "UpgradeRow"},
                                {"components",
                                 {{{"type", "RectTransform"}},
                                  dwtest::Component("UpgradeButton", {{"buyButton", "Buy"},
                                                                      {"maxButton", "Max"},
                                                                      {"price", "Buy/Price"},
                                                                      {"levelLabel", "Level"},
                                                                      {"upgradeId", 1}})}},
                                {"children",
                                 {{{"name", "Buy"},
                                   {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}},
                                   {"children", {Child("Price", "Label")}}},
                                  Child("Level", "Label"),
                                  {{"name", "Max"}, {"components", {{{"type", "RectTransform"}}}}}}}});
    eng::Templates::Load("UpgradeRow");
    auto& first = eng::Templates::Instantiate("UpgradeRow");
    auto& second = eng::Templates::Instantiate("UpgradeRow");
    for (eng::SceneObject* row : {&first, &second}) {
        auto* button = row->GetComponent<UpgradeButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->upgradeId, 1);
        EXPECT_EQ(button->buyButton.Lookup(*row), row->FindChild("Buy")->GetComponent<eng::ui::Button>());
        EXPECT_EQ(&button->maxButton.Lookup(*row)->GameObject(), row->FindChild("Max"));
        EXPECT_NE(button->price.Lookup(*row), nullptr);
        EXPECT_NE(button->levelLabel.Lookup(*row), nullptr);
    }
}

TEST_F(UpgradeContentTest, WrongFieldsAreRefusedNamingThem) {
    folder.ExpectRefused({
        {dwtest::Component("UpgradeButton", {{"upgradeId", -1}}), "components[0].fields.upgradeId", "must be at least 0"},
        {dwtest::Component("UpgradeButton", {{"upgradeId", "attack"}}), "components[0].fields.upgradeId", "expected a whole number"},
        {dwtest::Component("UpgradeButton", {{"buyButton", "/Buy"}}), "components[0].fields.buyButton", "is not a path below this object"},
        {dwtest::Component("UpgradeButton", {{"buyButon", "Buy"}}), "components[0].fields.buyButon", "unknown field"},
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
    EXPECT_EQ(&info->AttackBluePerk.Lookup(panel)->GameObject(), panel.FindChild("Blue"));
    EXPECT_EQ(info->buttonUpgradeAttack.Lookup(panel), panel.FindChild("Blue")->FindChild("Buy")->GetComponent<eng::ui::Button>());
    EXPECT_EQ(info->HealthBluePerk.Lookup(panel), nullptr) << "a reference left out is none";
}

}  // namespace
