// The levelled upgrade button in content: written in a template it finds its parts in each
// copy, and a wrong field is refused naming it.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/support/template_folder.h"
#include "engine/ui/ui_content.h"
#include "screens/upgrade_button.h"
#include "screens/upgrade_button_component_type.h"

namespace {

using nlohmann::json;
using Nimbrel::HyperCasualTemplate::Gui::UpgradeButton;

// Registration and the content root are process-wide and gtest builds a new fixture for each test,
// so both registering calls run once per test and the root is put back after each one.
class UpgradeButtonContentTest : public ::testing::Test {
protected:
    UpgradeButtonContentTest() {
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::HyperCasualTemplate::Gui::RegisterUpgradeButtonType();
    }
    // The other screens tests read the shipped content: the root goes back to it.
    ~UpgradeButtonContentTest() override {
        // An empty path means no root was set when the fixture was built, so there is nothing to
        // put back.
        if (!_root.empty()) eng::Content::SetRoot(_root);
    }

    // Members are initialised in declaration order, so the root is read before `folder` is
    // constructed. Keep this line above `folder`: further down it could save a root set for the
    // test instead of the one to restore.
    std::filesystem::path _root = eng::Content::HasRoot() ? eng::Content::Root() : std::filesystem::path{};
    eng::Engine engine;
    dwtest::TemplateFolder folder;
};

// Describes an object with a RectTransform and one more component without fields. The doubled
// braces matter: {{"type", type}} becomes a JSON object, while {"type", type} would be an array of
// two strings.
json Child(const char* name, const char* type) {
    return {{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", type}}}}};
}

TEST_F(UpgradeButtonContentTest, AButtonFromATemplateFindsItsPartsInItsOwnCopy) {
    // Paths are written from the row that holds the UpgradeButton, so the price label, a child of
    // Buy, is "Buy/Price" and not "Price".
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
    // Both copies come from one Load, and the same paths are looked up from each row. A lookup
    // that held on to the first copy's Buy or Max would pass for `first` and fail for `second`.
    for (eng::SceneObject* row : {&first, &second}) {
        auto* button = row->GetComponent<UpgradeButton>();
        // A fatal check, because the lines below dereference `button`.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->upgradeId, 1);
        EXPECT_EQ(button->buyButton.Lookup(*row), row->FindChild("Buy")->GetComponent<eng::ui::Button>());
        // Max has no component but its RectTransform, so the match is made on the object that owns
        // whatever the lookup returns.
        EXPECT_EQ(&button->maxButton.Lookup(*row)->GameObject(), row->FindChild("Max"));
        EXPECT_NE(button->price.Lookup(*row), nullptr);
        EXPECT_NE(button->levelLabel.Lookup(*row), nullptr);
    }
}

TEST_F(UpgradeButtonContentTest, WrongFieldsAreRefusedNamingThem) {
    // Each row gives a component, the path the refusal must name and its reason. -1 is a whole
    // number but out of range, while "attack" has the wrong type. The last row misspells
    // buyButton, so a typing slip is reported instead of leaving that field unset.
    folder.ExpectRefused({
        {dwtest::Component("UpgradeButton", {{"upgradeId", -1}}), "components[0].fields.upgradeId", "must be at least 0"},
        {dwtest::Component("UpgradeButton", {{"upgradeId", "attack"}}), "components[0].fields.upgradeId",
         "expected a whole number"},
        {dwtest::Component("UpgradeButton", {{"buyButton", "/Buy"}}), "components[0].fields.buyButton",
         "is not a path below this object"},
        {dwtest::Component("UpgradeButton", {{"buyButon", "Buy"}}), "components[0].fields.buyButon", "unknown field"},
    });
}

}  // namespace
