// The GUI framework's content types: registered once, fields read with the file's
// location in errors, and copies of authored trees that point into themselves.
#include "gui/gui_component_types.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/clone/instantiate.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_content.h"
#include "gui/back_button_listener.h"
#include "gui/canvas_group_base.h"
#include "gui/canvases/static_canvas.h"
#include "gui_test_support.h"

namespace {

using Nimbrel::UI::UICanvasGroupBase;

// Add puts components on objects the way a content file would, by type name and JSON fields, and
// the tests then look at the resulting error or component. Registration comes first, since the
// registry finds types only by name.
class GuiComponentTypesTest : public dwtest::EngineTest {
protected:
    static void SetUpTestSuite() {
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::Gui::RegisterGuiComponentTypes();
    }
    eng::Component& Add(eng::SceneObject& object, const std::string& type, const nlohmann::json& fields) {
        // The same location stands for both the component and its fields, which is enough for
        // errors to name the file.
        return eng::ComponentRegistry::Add(object, type, fields, at, at);
    }
    const eng::ContentLocation at{"templates/gui/Panel.json", "components[1].fields"};
};

TEST_F(GuiComponentTypesTest, RegisteringAgainChangesNothing) {
    // The whole list is compared, so a second call may neither add a name nor reorder the names.
    const auto before = eng::ComponentRegistry::TypeNames();
    EXPECT_NO_THROW(Nimbrel::Gui::RegisterGuiComponentTypes());
    EXPECT_EQ(eng::ComponentRegistry::TypeNames(), before);
    for (const char* name : {"UICanvasGroupBase", "TriggerSceneObject", "StaticCanvas", "DynamicCanvas", "Modal",
                             "BackButtonListener"}) {
        EXPECT_TRUE(eng::ComponentRegistry::Has(name)) << name;
    }
}

TEST_F(GuiComponentTypesTest, AMistakeInAFieldIsReportedAtThatField) {
    auto& object = eng::SceneObject::Create("Panel");
    struct Case {
        const char* type;
        nlohmann::json fields;
        const char* field;
    };
    // Each row has a single bad field, so the error can be about nothing else: a path with an
    // empty part, a string where a flag belongs, an unusable dialog entry and an alpha below 0.
    const Case cases[] = {
        {"StaticCanvas", {{"fadeCanvasGroup", "Fade//Layer"}}, "fadeCanvasGroup"},
        {"BackButtonListener", {{"disableProcessing", "yes"}}, "disableProcessing"},
        {"Modal", {{"dialog", "Settings"}}, "dialog"},
        {"UICanvasGroupBase", {{"hideAlpha", -0.1}}, "hideAlpha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string message =
            dwtest::ThrownMessage<eng::ContentError>([&] { Add(object, c.type, c.fields); });
        EXPECT_TRUE(dwtest::Mentions(message, "templates/gui/Panel.json")) << message;
        // The file alone would not be enough; the message must also lead the author to the field.
        EXPECT_TRUE(dwtest::Mentions(message, c.field)) << message;
    }
    // "enabled" is accepted beside the type's own fields, so one block can configure both.
    auto& listener = static_cast<Nimbrel::Gui::BackButtonListener&>(
        Add(object, "BackButtonListener", {{"disableProcessing", true}, {"enabled", false}}));
    EXPECT_TRUE(listener.DisableProcessing());
    EXPECT_FALSE(listener.Enabled());
}

TEST_F(GuiComponentTypesTest, ACopyOfAnAuthoredPanelFadesItsOwnLayerNotTheOriginals) {
    auto& original = eng::SceneObject::Create("Panel");
    // Kept inactive while it is put together, so that nothing wakes half built; the copy starts
    // inactive too and is activated below.
    original.SetActive(false);
    auto& originalLayer = eng::SceneObject::Create("Layer", &original).AddComponent<eng::ui::CanvasGroup>();
    auto& authored = static_cast<UICanvasGroupBase&>(
        Add(original, "UICanvasGroupBase", {{"hideAlpha", 0.2}, {"canvasGroup", "Layer"}}));
    ASSERT_EQ(authored.CanvasGroup(), &originalLayer);

    eng::SceneObject& copy = eng::Instantiate(original);
    copy.SetActive(true);
    auto* copied = copy.GetComponent<UICanvasGroupBase>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->HideAlpha(), 0.2f);
    // The copy's own child of the same name. Its group is a different object from originalLayer,
    // so comparing pointers tells the two apart.
    auto* copyLayer = copy.FindChild("Layer")->GetComponent<eng::ui::CanvasGroup>();
    EXPECT_EQ(copied->CanvasGroup(), copyLayer);
    copied->SetVisible(false, false, true);
    // With these arguments the layer goes to 0, not to the authored hideAlpha of 0.2, and does so
    // without a frame in between.
    EXPECT_EQ(copyLayer->Alpha(), 0.0f);
    // A copied pointer in place of a re-resolved one would have faded this layer instead.
    EXPECT_EQ(originalLayer.Alpha(), 1.0f);
}

TEST_F(GuiComponentTypesTest, ACopyOfAGroupSetFromCodeBelowTheOriginalBecomesAPathIntoTheCopy) {
    auto& original = eng::SceneObject::Create("Canvas");
    original.SetActive(false);
    original.AddComponent<eng::ui::CanvasScaler>();
    auto& fade = eng::SceneObject::Create("Fade", &original).AddComponent<eng::ui::CanvasGroup>();
    auto& canvas = original.AddComponent<Nimbrel::Gui::Canvases::StaticCanvas>();
    // Set as a pointer from code, with no authored path to resolve again. The group lies below the
    // object being copied, which is what allows a path to be derived for the copy.
    canvas.SetFadeCanvasGroup(&fade);

    eng::SceneObject& copy = eng::Instantiate(original);
    auto* copied = copy.GetComponent<Nimbrel::Gui::Canvases::StaticCanvas>();
    ASSERT_NE(copied, nullptr);
    // The copy is not activated here, so the group must already be found on an inactive tree.
    EXPECT_EQ(copied->FadeCanvasGroup(), copy.FindChild("Fade")->GetComponent<eng::ui::CanvasGroup>());
}

}  // namespace
