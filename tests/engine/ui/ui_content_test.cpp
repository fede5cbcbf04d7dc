// UI screens written in content files: every field read, every mistake named by file
// and field, and copies of built screens pointing into themselves.
#include "engine/ui/ui_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/support/template_folder.h"
#include "engine/clone/instantiate.h"
#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/render/image_file.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using nlohmann::json;

// Writes content files into a temporary folder, builds objects from them through Templates, and
// checks the resulting components. The UI component types must be registered before a template
// that names them is built, so the constructor does it for each test.
class UiContentTest : public dwtest::UiFixture {
protected:
    UiContentTest() {
        eng::ui::RegisterUiComponentTypes();
        // The folder has to exist before the picture can be saved into it. Content names the
        // picture without its extension, as sprites/block_default.
        std::filesystem::create_directories(root / "sprites");
        eng::render::SavePng(eng::render::Image::Filled(2, 2, {255, 255, 255, 255}), root / "sprites/block_default.png");
    }
    void WriteTemplate(const std::string& name, const json& tree) { folder.Write(name, tree); }
    static json Component(const std::string& type, json fields) { return dwtest::Component(type, std::move(fields)); }

    // A lobby: a scaled, grouped canvas with a panel, a play button with a caption and
    // a background child it tints, and a sound toggle with a checkmark.
    json Lobby() const {
        // Anchors at opposite corners with no size of its own make a rect fill its parent. Panel,
        // Background, Caption and Check all share it.
        const json stretch = Component("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
        // The braces decide the JSON type: nlohmann reads a list as an object when each entry is a
        // pair that begins with a string, and otherwise as an array. That is why a list of
        // children needs one more pair of braces even around a single child. Components without
        // fields pass json::object(), because empty braces would give null.
        return {
            {"name", "Lobby"},
            {"components",
             {Component("Canvas", {{"sortingOrder", 3}}),
              Component("CanvasScaler", {{"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {400, 600}},
                                         {"matchWidthOrHeight", 0.5}}),
              Component("CanvasGroup", {{"alpha", 0.75}, {"blocksRaycasts", true}})}},
            {"children",
             {{{"name", "Panel"},
               {"components",
                {stretch, Component("Image", {{"color", "#203040"}, {"sprite", "sprites/block_default"},
                                              {"fillMethod", "Vertical"}, {"fillAmount", 0.5}, {"raycastTarget", false}})}}},
              {{"name", "Play"},
               {"components",
                {Component("RectTransform", {{"anchoredPosition", {0, -100}}, {"sizeDelta", {200, 80}}}),
                 Component("Button", {{"targetGraphic", "Background"},
                                      {"colors", {{"pressedColor", {0.5, 0.5, 0.5}}, {"disabledColor", "#FF000080"}}}}),
                 Component("PointerEvents", json::object())}},
               {"children",
                {{{"name", "Background"},
                  {"components", {stretch, Component("Image", {{"color", {0.2, 0.8, 0.4, 1}}, {"cornerRadius", 12}})}}},
                 {{"name", "Caption"},
                  {"components",
                   {stretch, Component("Label", {{"text", "Play"}, {"fontSize", 40}, {"font", "SansBold"},
                                                 {"alignment", "MiddleCenter"}, {"wrap", true}, {"color", "#FFFFFF"},
                                                 {"shrinkToFit", true}, {"minFontSize", 18}})}}}}}},
              {{"name", "Sound"},
               {"components",
                {Component("RectTransform", {{"anchoredPosition", {0, 100}}, {"sizeDelta", {60, 60}}}),
                 Component("Image", json::object()), Component("Toggle", {{"isOn", false}, {"checkmark", "Check"}})}},
               {"children", {{{"name", "Check"}, {"components", {stretch, Component("Image", json::object())}}}}}}}}};
    }

    // Must stay declared above `root`, which is a reference to a member of it; members are
    // initialised in order of declaration.
    dwtest::TemplateFolder folder;
    const dwtest::TempDir& root = folder.root;
};

TEST_F(UiContentTest, RegisteringTwiceChangesNothing) {
    // The fixture's constructor has already registered the types, so this is the second call.
    eng::ui::RegisterUiComponentTypes();
    for (const char* type : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "Label", "Button",
                             "Toggle", "PointerEvents"}) {
        EXPECT_TRUE(eng::ComponentRegistry::Has(type)) << type;
    }
}

// Reads back the Lobby template piece by piece. Most written values are picked to differ from what
// a forgotten field would plausibly hold, such as a sorting order of 3 or an alpha of 0.75, so
// that a field the reader skips shows up here.
TEST_F(UiContentTest, AScreenWrittenInContentHasEveryFieldItWasWrittenWith) {
    WriteTemplate("Lobby", Lobby());
    auto& lobby = eng::Templates::Instantiate("Lobby");

    auto* canvas = lobby.GetComponent<eng::ui::Canvas>();
    EXPECT_EQ(canvas->SortingOrder(), 3);
    auto* scaler = lobby.GetComponent<eng::ui::CanvasScaler>();
    EXPECT_EQ(scaler->UiScaleMode(), eng::ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), glm::vec2(400, 600));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
    EXPECT_FLOAT_EQ(lobby.GetComponent<eng::ui::CanvasGroup>()->Alpha(), 0.75f);

    auto* panel = lobby.FindChild("Panel")->GetComponent<eng::ui::Image>();
    // Each pair of hex digits is one channel. With only three pairs written, the alpha becomes
    // 255.
    EXPECT_EQ(panel->GetColor(), (eng::render::Color{0x20, 0x30, 0x40, 255}));
    EXPECT_EQ(panel->Sprite(), "sprites/block_default");
    EXPECT_EQ(panel->GetFillMethod(), eng::ui::FillMethod::Vertical);
    EXPECT_EQ(panel->GetFillOrigin(), eng::ui::FillOrigin::Bottom) << "the natural origin of a vertical fill";
    EXPECT_FLOAT_EQ(panel->FillAmount(), 0.5f);
    EXPECT_FALSE(panel->RaycastTarget());

    auto& play = *lobby.FindChild("Play");
    auto* button = play.GetComponent<eng::ui::Button>();
    // The path in the content is looked up from the object that holds the button, so "Background"
    // means Play's own child.
    EXPECT_EQ(button->TargetGraphic(), play.FindChild("Background")->GetComponent<eng::ui::Image>());
    // Channels written as numbers run from 0 to 1: 0.5 × 255 = 127.5, which is rounded up to 128.
    // The missing fourth number gives an alpha of 255.
    EXPECT_EQ(button->Colors().pressedColor, (eng::render::Color{128, 128, 128, 255}));
    // The fourth pair of hex digits is the alpha: 0x80 is 128.
    EXPECT_EQ(button->Colors().disabledColor, (eng::render::Color{255, 0, 0, 128}));
    EXPECT_EQ(button->Colors().normalColor, eng::ui::ColorBlock{}.normalColor) << "unwritten colours keep their defaults";
    EXPECT_FLOAT_EQ(play.FindChild("Background")->GetComponent<eng::ui::Image>()->CornerRadius(), 12);

    auto* caption = play.FindChild("Caption")->GetComponent<eng::ui::Label>();
    EXPECT_EQ(caption->Text(), "Play");
    EXPECT_FLOAT_EQ(caption->FontSize(), 40);
    EXPECT_EQ(caption->Font(), eng::render::FontFace::SansBold);
    EXPECT_EQ(caption->Alignment(), eng::ui::TextAnchor::MiddleCenter);
    EXPECT_TRUE(caption->Wrap());
    EXPECT_TRUE(caption->ShrinkToFit());
    EXPECT_FLOAT_EQ(caption->MinFontSize(), 18);

    auto& sound = *lobby.FindChild("Sound");
    auto* toggle = sound.GetComponent<eng::ui::Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggle->Checkmark(), sound.FindChild("Check")->GetComponent<eng::ui::Image>());
    // No frame has run since the screen was built, so the toggle must have applied its state to
    // the checkmark by the time Instantiate returns.
    EXPECT_EQ(toggle->Checkmark()->DrawColor(1).a, 0) << "hidden from the first frame: the toggle starts off";
}

// Width and height give the same scale, 200 / 400 = 300 / 600 = 0.5, so matchWidthOrHeight has no
// influence here. The button's 200 × 80 units become 100 × 40 pixels and its offset of 100 becomes
// 50, which puts its centre at (100, 200), where the tap lands, and its area at x 50…150, y
// 180…220.
TEST_F(UiContentTest, AScreenFromContentDrawsAndTakesTaps) {
    WriteTemplate("Lobby", Lobby());
    auto& lobby = eng::Templates::Instantiate("Lobby");
    int clicks = 0;
    auto subscription =
        lobby.FindChild("Play")->GetComponent<eng::ui::Button>()->OnClick().Subscribe([&](const eng::rx::Unit&) { ++clicks; });
    // 400 × 600 reference on the 200 × 300 screen: the button is 100 × 40 pixels, 50 above the centre.
    Tap(100, 200);
    EXPECT_EQ(clicks, 1);
    const auto frame = driver.LastFrame();
    // The canvas group's alpha of 0.75 keeps the drawn colour from being the written one, so the
    // check asks only for something other than the background. The pixel is 10 in from the
    // button's left edge, at half its height.
    EXPECT_NE(frame.At(60, 200), dwtest::kBackground) << "the button's background is drawn";
    // The callback holds `clicks` by reference, so the subscription ends while that variable still
    // exists.
    subscription.Dispose();
}

// An error points at the smallest part that is wrong. A colour with too few numbers is blamed on
// the whole field, but in {2, 0, 0} only the first number is out of range, so the path ends in
// color[0]; an unknown name inside a button's colours is reported as colors.pressed. A misspelt
// name close to a real one also gets a suggestion.
TEST_F(UiContentTest, MistakesInUiFieldsNameTheFileAndTheField) {
    // Each row holds a component, the path of the field at fault and a part of the message. Some
    // rows depend on a second field: "Top" is refused because an image without a fillMethod fills
    // horizontally, and a minFontSize of 30 is within 1…512 but above the fontSize of 20, with the
    // blame put on minFontSize. A worldUnitsPerCanvasUnit of -0.01 is refused even when no
    // renderMode is written.
    folder.ExpectRefused({
        {Component("Image", {{"color", "red"}}), "components[0].fields.color", "expected a colour"},
        {Component("Image", {{"color", {1, 0.5}}}), "components[0].fields.color", "expected a colour"},
        {Component("Image", {{"color", {2, 0, 0}}}), "components[0].fields.color[0]", "0…1"},
        {Component("Image", {{"sprite", "sprites/missing"}}), "components[0].fields.sprite", "no picture sprites/missing.png"},
        {Component("Image", {{"sprite", "../outside"}}), "components[0].fields.sprite", "not a resource name"},
        {Component("Image", {{"fillMethod", "Diagonal"}}), "components[0].fields.fillMethod",
         "expected one of Horizontal, Vertical, Radial360, found \"Diagonal\""},
        {Component("Image", {{"fillOrigin", "Top"}}), "components[0].fields.fillOrigin", "Horizontal fill starts Left or Right"},
        {Component("Image", {{"fillAmount", 1.5}}), "components[0].fields.fillAmount", "must be 0…1"},
        {Component("Image", {{"colour", "#FFFFFF"}}), "components[0].fields.colour", "did you mean 'color'?"},
        {Component("Label", {{"fontSize", 0}}), "components[0].fields.fontSize", "must be 1…512"},
        {Component("Label", {{"alignment", "Centre"}}), "components[0].fields.alignment", "expected one of UpperLeft"},
        {Component("Label", {{"fontSize", 20}, {"minFontSize", 30}}), "components[0].fields.minFontSize",
         "above the fontSize 20"},
        {Component("Label", {{"minFontSize", 0.5}}), "components[0].fields.minFontSize", "must be 1…512"},
        {Component("Label", {{"shrinkToFit", 1}}), "components[0].fields.shrinkToFit", "expected true or false"},
        {Component("Label", {{"shrinkToFitt", true}}), "components[0].fields.shrinkToFitt",
         "did you mean 'shrinkToFit'?"},
        {Component("CanvasGroup", {{"alpha", -0.1}}), "components[0].fields.alpha", "must be 0…1"},
        {Component("CanvasScaler", {{"scaleFactor", 0}}), "components[0].fields.scaleFactor", "must be above 0"},
        {Component("CanvasScaler", {{"referenceResolution", {1080, 0}}}), "components[0].fields.referenceResolution",
         "above 0"},
        {Component("CanvasScaler", {{"uiScaleMode", "ConstantPhysicalSize"}}), "components[0].fields.uiScaleMode",
         "expected one of ConstantPixelSize, ScaleWithScreenSize"},
        {Component("Canvas", {{"renderMode", "Overlay"}}), "components[0].fields.renderMode",
         "expected one of ScreenSpaceOverlay, WorldSpace, found \"Overlay\""},
        {Component("Canvas", {{"renderMode", "WorldSpace"}, {"worldUnitsPerCanvasUnit", 0}}),
         "components[0].fields.worldUnitsPerCanvasUnit", "must be above 0"},
        {Component("Canvas", {{"worldUnitsPerCanvasUnit", -0.01}}), "components[0].fields.worldUnitsPerCanvasUnit",
         "must be above 0"},
        {Component("Canvas", {{"worldUnitsPerCanvasUnit", "small"}}), "components[0].fields.worldUnitsPerCanvasUnit",
         "expected a number"},
        {Component("Button", {{"targetGraphic", "/Background"}}), "components[0].fields.targetGraphic",
         "not a path below this object"},
        {Component("Button", {{"colors", {{"pressed", "#000000"}}}}), "components[0].fields.colors.pressed",
         "unknown field"},
        {Component("Toggle", {{"isOn", "yes"}}), "components[0].fields.isOn", "expected true or false"},
        {Component("RectTransform", {{"pivot", {0.5}}}), "components[0].fields.pivot", "expected an array of 2 numbers"},
    });
}

// A copy has to be complete and separate: its values equal the original's, while references
// between objects inside the tree lead to the copied objects. A reference left on the original
// would make the copy's button tint the other screen.
TEST_F(UiContentTest, ACopyOfAScreenHasEveryUiComponentAndPointsIntoItself) {
    WriteTemplate("Lobby", Lobby());
    auto& original = eng::Templates::Instantiate("Lobby");
    // Copies the built objects, not the template, so the references being tested are live pointers
    // and no longer paths that could be looked up again.
    auto& copy = eng::Instantiate(original);

    EXPECT_EQ(copy.GetComponent<eng::ui::CanvasScaler>()->ReferenceResolution(), glm::vec2(400, 600));
    EXPECT_FLOAT_EQ(copy.GetComponent<eng::ui::CanvasGroup>()->Alpha(), 0.75f);
    EXPECT_EQ(copy.FindChild("Panel")->GetComponent<eng::ui::Image>()->Sprite(), "sprites/block_default");
    EXPECT_EQ(copy.FindChild("Play")->FindChild("Caption")->GetComponent<eng::ui::Label>()->Text(), "Play");
    ASSERT_NE(copy.FindChild("Play")->GetComponent<eng::ui::PointerEvents>(), nullptr);

    auto* copiedButton = copy.FindChild("Play")->GetComponent<eng::ui::Button>();
    auto* copiedBackground = copy.FindChild("Play")->FindChild("Background")->GetComponent<eng::ui::Image>();
    EXPECT_EQ(copiedButton->TargetGraphic(), copiedBackground) << "not the original's background";
    // The link has to hold in both directions: the button knows its graphic, and the graphic names
    // the copied button as what drives it.
    EXPECT_EQ(copiedBackground->DrivenBy(), copiedButton);
    // Colours are plain values, so here equality with the original is what is wanted, unlike the
    // pointers above.
    EXPECT_EQ(copiedButton->Colors(), original.FindChild("Play")->GetComponent<eng::ui::Button>()->Colors());

    auto* copiedToggle = copy.FindChild("Sound")->GetComponent<eng::ui::Toggle>();
    EXPECT_FALSE(copiedToggle->IsOn());
    // Check is looked up under the copy, so a checkmark still pointing at the original's child
    // would fail, although both look the same.
    EXPECT_EQ(copiedToggle->Checkmark(), copy.FindChild("Sound")->FindChild("Check")->GetComponent<eng::ui::Image>());
}

TEST_F(UiContentTest, AWorldCanvasKeepsItsModeAndSizeAndSoDoesItsCopy) {
    WriteTemplate("Bar", {{"name", "Bar"},
                          {"components",
                           {Component("Canvas", {{"renderMode", "WorldSpace"}, {"worldUnitsPerCanvasUnit", 0.02}}),
                            Component("RectTransform", {{"sizeDelta", {200, 30}}})}}});
    auto& bar = eng::Templates::Instantiate("Bar");
    auto& copy = eng::Instantiate(bar);
    // The same checks run on both objects: a failure for the first means the content was misread,
    // and one for the second alone means the copy lost a field.
    for (const eng::SceneObject* object : {&bar, &copy}) {
        const auto* canvas = object->GetComponent<eng::ui::Canvas>();
        EXPECT_EQ(canvas->GetRenderMode(), eng::ui::RenderMode::WorldSpace);
        EXPECT_TRUE(canvas->InWorld());
        // Compared as floats because the number in the JSON is a double, and 0.02 has no exact
        // value in either type.
        EXPECT_FLOAT_EQ(canvas->WorldUnitsPerCanvasUnit(), 0.02f);
    }
}

// The counterpart to copying a whole screen: only references to objects inside the copied tree are
// redirected. Content cannot set up this case, since a targetGraphic there must be a path below
// the button's object, so the target is set in code.
TEST_F(UiContentTest, ACodeSetTargetOutsideTheCopiedTreeStaysShared) {
    auto& canvas = MakeCanvas("Canvas");
    auto& shared = MakeImage(canvas, "SharedGlow", 0, 0, 10, 10, {255, 255, 255, 255});
    auto& button = MakeImage(canvas, "Button", 0, 0, 50, 50, {255, 255, 255, 255}).GameObject().AddComponent<eng::ui::Button>();
    button.SetTargetGraphic(&shared);
    // Only the button's object is copied. SharedGlow is its sibling under the canvas, so it has no
    // copy to point to, and both buttons end up with the same graphic.
    auto& copy = eng::Instantiate(button.GameObject(), &canvas);
    EXPECT_EQ(copy.GetComponent<eng::ui::Button>()->TargetGraphic(), &shared);
}

}  // namespace
