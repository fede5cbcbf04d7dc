// The order canvases and their graphics are drawn in (and hit in, topmost last).
#include "engine/ui/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// Builds small canvas trees and compares the names of their graphics in draw order. Nothing is
// rendered: the tests read the draw list directly, so no frame has to run between changing a
// canvas and checking the result.
class SortingTest : public ::testing::Test {
protected:
    // `order` is set even when `overrideSorting` is false, which lets a test give a nested canvas
    // an order that has to be ignored. Without a parent the canvas is a root.
    eng::SceneObject& Canvas(const std::string& name, int order, eng::SceneObject* parent = nullptr,
                             bool overrideSorting = false) {
        auto& object = eng::SceneObject::Create(name, parent);
        auto& canvas = object.AddComponent<eng::ui::Canvas>();
        canvas.SetSortingOrder(order);
        canvas.SetOverrideSorting(overrideSorting);
        return object;
    }
    // A full-size image named `name` under `parent`.
    eng::SceneObject& Graphic(const std::string& name, eng::SceneObject& parent) {
        auto& object = eng::SceneObject::Create(name, &parent);
        object.AddComponent<eng::ui::Image>();
        return object;
    }
    // Names from back to front. Each call builds a new list from the scene as it stands, so a test
    // can change an object and call it again.
    std::vector<std::string> DrawOrder() {
        eng::ui::DrawList list;
        list.Build({100, 100});
        std::vector<std::string> names;
        for (const auto& e : list.Elements()) names.push_back(e.graphic->GameObject().Name());
        return names;
    }
    using Names = std::vector<std::string>;

    // Not used by name in the tests; what matters is its lifetime. GoogleTest makes a new fixture
    // for each test, so it exists before the body creates objects and goes away afterwards.
    eng::Engine engine;
};

TEST_F(SortingTest, SiblingsDrawInOrderParentsBelowTheirChildren) {
    auto& canvas = Canvas("Canvas", 0);
    auto& panel = Graphic("Panel", canvas);
    Graphic("Title", panel);
    Graphic("Footer", canvas);
    EXPECT_EQ(DrawOrder(), (Names{"Panel", "Title", "Footer"}));
    // Footer moves to index 0 and Panel follows it, taking Title along.
    panel.SetSiblingIndex(1);
    EXPECT_EQ(DrawOrder(), (Names{"Footer", "Panel", "Title"})) << "moving a sibling moves its subtree";
}

TEST_F(SortingTest, RootCanvasesDrawByAscendingSortingOrderThenHierarchyOrder) {
    // The canvases are created in the order 5, -1, 0, 0, so creation order alone would fail; it
    // decides only between the two zeros.
    Graphic("High", Canvas("HighCanvas", 5));
    Graphic("Low", Canvas("LowCanvas", -1));
    Graphic("FirstOfZero", Canvas("ZeroA", 0));
    Graphic("SecondOfZero", Canvas("ZeroB", 0));
    EXPECT_EQ(DrawOrder(), (Names{"Low", "FirstOfZero", "SecondOfZero", "High"}));
}

TEST_F(SortingTest, ANestedCanvasDrawsWithItsParentUnlessItOverridesSorting) {
    auto& back = Canvas("Back", 0);
    auto& front = Canvas("Front", 10);
    Graphic("FrontImage", front);
    // Nested is made before BackImage, so as an ordinary child of Back it draws first. Once it
    // overrides sorting, its own order is compared with the roots' 0 and 10: 50 puts it after
    // both, 5 between them.
    auto& nested = Canvas("Nested", 50, &back);  // its order is ignored without override sorting
    Graphic("NestedImage", nested);
    Graphic("BackImage", back);
    EXPECT_EQ(DrawOrder(), (Names{"NestedImage", "BackImage", "FrontImage"}));

    nested.GetComponent<eng::ui::Canvas>()->SetOverrideSorting(true);
    EXPECT_EQ(DrawOrder(), (Names{"BackImage", "FrontImage", "NestedImage"})) << "sorts on its own at 50";

    nested.GetComponent<eng::ui::Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(DrawOrder(), (Names{"BackImage", "NestedImage", "FrontImage"})) << "between the two roots";
    EXPECT_EQ(nested.GetComponent<eng::ui::Canvas>()->EffectiveSortingOrder(), 5);
}

TEST_F(SortingTest, ANestedOverridingCanvasAtItsParentsOrderDrawsAboveIt) {
    auto& root = Canvas("Root", 3);
    // Both orders are 3, so the number cannot separate the layers and the nesting has to.
    Graphic("Dialog", Canvas("DialogCanvas", 3, &root, true));
    Graphic("Behind", root);  // later sibling, but the nested layer comes after its parent's
    EXPECT_EQ(DrawOrder(), (Names{"Behind", "Dialog"}));
}

TEST_F(SortingTest, DisabledOrInactiveThingsAreNotDrawn) {
    auto& canvas = Canvas("Canvas", 0);
    auto& hiddenDialog = Canvas("Dialog", 2, &canvas, true);
    Graphic("InDialog", hiddenDialog);
    auto& inactive = Graphic("Inactive", canvas);
    auto& disabledImage = Graphic("DisabledImage", canvas);
    auto& panel = Graphic("Panel", canvas);
    // Its order equals the root's, so its image moves into a layer above the root's: InSubCanvas
    // comes after Shown, although Panel, which holds it, is an earlier sibling.
    auto& subCanvas = Canvas("SubCanvas", 0, &panel, true);
    Graphic("InSubCanvas", subCanvas);
    Graphic("Shown", canvas);

    // Three different ways to hide: a disabled canvas takes the graphics under it along, an
    // inactive object drops out, and a disabled image drops only itself.
    hiddenDialog.GetComponent<eng::ui::Canvas>()->SetEnabled(false);
    inactive.SetActive(false);
    disabledImage.GetComponent<eng::ui::Image>()->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (Names{"Panel", "Shown", "InSubCanvas"})) << "the nested layer goes over its parent's";

    canvas.GetComponent<eng::ui::Canvas>()->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), Names{}) << "a disabled root hides the canvases nested in it too";
}

TEST_F(SortingTest, GraphicsOutsideAnyCanvasAreNotDrawn) {
    // The parent is a plain object without a canvas, so the image belongs to no layer.
    Graphic("Loose", eng::SceneObject::Create("NoCanvas"));
    EXPECT_EQ(DrawOrder(), Names{});
}

}  // namespace
