// Layout groups placing children in rows, columns and grids, and the scroll and layout
// types written in content: their fields read, their mistakes named.
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/template_folder.h"
#include "engine/scene/templates.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_content.h"
#include "ui_fixture.h"

namespace {

using eng::render::Rect;
using nlohmann::json;
using eng::ui::ChildAlignment;

// Each test puts a layout component on one shared group box, gives it children of known size and
// compares their screen rectangles with hand-worked numbers. Children() builds the boxes, a setter
// changes the component, Rebuild() applies it at once without a frame, and At() reads the result.
// The rectangles are in screen pixels with y growing down, so a child's expected place is the
// group's corner plus padding, earlier children and spacing.
class LayoutGroupTest : public dwtest::UiFixture {
protected:
    // The group covers x 10 to 190 and y 20 to 120. Its corner is off the origin and its two sides
    // differ, so a result that forgets the group's position or swaps the axes does not match.
    LayoutGroupTest() : canvas(MakeCanvas("Canvas")), group(MakeBox(canvas, "Group", 10, 20, 180, 100)) {}

    // Children of the given sizes, placed anywhere: the group moves them.
    std::vector<eng::RectTransform*> Children(std::vector<glm::vec2> sizes) {
        std::vector<eng::RectTransform*> rects;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // The start position (77, 5) matches none of the expected results, so a child the
            // group failed to move shows up as a mismatch. Numbering restarts at 0 on each call,
            // so a second call makes another "Child0".
            auto& box = MakeBox(group, "Child" + std::to_string(i), 77, 5, sizes[i].x, sizes[i].y);
            rects.push_back(box.GetComponent<eng::RectTransform>());
        }
        return rects;
    }
    static Rect At(const eng::RectTransform* rect) { return rect->ScreenRect(); }

    // canvas has to stay declared before group: members are initialised in declaration order, and
    // the group is built as a child of the canvas.
    eng::SceneObject& canvas;
    eng::SceneObject& group;
};

// Along the row x starts at 10 + 5 = 15, then 15 + 30 + 4 = 49, then 49 + 40 + 4 = 93. With
// UpperLeft all three share the top edge 20 + 8 = 28, whatever their heights.
TEST_F(LayoutGroupTest, ARowPlacesChildrenAfterThePaddingWithSpacingAndAlignsThemAcross) {
    auto children = Children({{30, 20}, {40, 60}, {20, 10}});
    auto& row = group.AddComponent<eng::ui::HorizontalLayoutGroup>();
    // The four numbers are left, right, top and bottom: the 5 moves the first child across and the
    // 8 moves it down.
    row.SetPadding({5, 0, 8, 0});
    row.SetSpacing(4);
    row.SetAlignment(ChildAlignment::UpperLeft);
    row.Rebuild();
    EXPECT_EQ(At(children[0]), (Rect{15, 28, 30, 20}));
    EXPECT_EQ(At(children[1]), (Rect{49, 28, 40, 60}));
    EXPECT_EQ(At(children[2]), (Rect{93, 28, 20, 10}));
    // The setter is followed by an explicit Rebuild() because no frame runs in this test. Now y is
    // 28 + 16 + 20 = 64, while x stays 15 because the alignment is still to the left.
    row.SetAlignment(ChildAlignment::MiddleLeft);  // across the row each child is centred on the tallest
    row.Rebuild();
    // The 60-tall block centred in the 92 below the padding (16 down), the child centred in it (20 more).
    EXPECT_EQ(At(children[0]), (Rect{15, 64, 30, 20}));
}

// The children move as one block. The free space is 180 - 70 = 110 across and 100 - 20 = 80 down:
// the centre takes half of each, giving (10 + 55, 20 + 40) = (65, 60), and the lower right takes
// all of it, giving (120, 100).
TEST_F(LayoutGroupTest, AlignmentPlacesTheBlockInTheFreeSpace) {
    struct Case {
        ChildAlignment alignment;
        Rect first;
    };
    // Two 30 × 20 children 10 apart: a 70 × 20 block in the group's 180 × 100 at (10, 20).
    const Case cases[] = {
        {ChildAlignment::UpperLeft, {10, 20, 30, 20}},
        {ChildAlignment::MiddleCenter, {65, 60, 30, 20}},
        {ChildAlignment::LowerRight, {120, 100, 30, 20}},
    };
    auto children = Children({{30, 20}, {30, 20}});
    auto& row = group.AddComponent<eng::ui::HorizontalLayoutGroup>();
    row.SetSpacing(10);
    for (const Case& c : cases) {
        row.SetAlignment(c.alignment);
        row.Rebuild();
        EXPECT_EQ(At(children[0]), c.first) << static_cast<int>(c.alignment);
        // The second child keeps its distance of 30 wide + 10 spacing from the first under each
        // alignment, so alignment shifts the block and does not stretch the gaps.
        EXPECT_FLOAT_EQ(At(children[1]).x, c.first.x + 40);
    }
}

// The first child starts at 20 + 10 = 30 and the second at 30 + 30 + 5 = 65. The group shrinks
// from 100 to 95 here, so fitting sets the height to the content in either direction; its top edge
// must hold still while the bottom moves.
TEST_F(LayoutGroupTest, AColumnThatFitsItsContentGrowsDownToHoldItsChildren) {
    auto children = Children({{50, 30}, {50, 40}});
    auto& column = group.AddComponent<eng::ui::VerticalLayoutGroup>();
    column.SetPadding({0, 0, 10, 10});
    column.SetSpacing(5);
    column.SetFitContent(true);
    column.Rebuild();
    EXPECT_EQ(At(children[0]), (Rect{10, 30, 50, 30}));
    EXPECT_EQ(At(children[1]), (Rect{10, 65, 50, 40}));
    EXPECT_FLOAT_EQ(group.GetComponent<eng::RectTransform>()->ScreenRect().h, 95) << "10 + 30 + 5 + 40 + 10";
    EXPECT_FLOAT_EQ(group.GetComponent<eng::RectTransform>()->ScreenRect().y, 20) << "its top stays";
}

// A cell step is 40 + 10 = 50 across and 30 + 5 = 35 down. With two columns, index 3 is row 1,
// column 1, at (10 + 50, 20 + 35), and index 4 starts row 2 at y = 20 + 70 = 90. The children
// begin as 1 × 1, so the expected 40 × 30 can only come from the cell size.
TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsAndWrapsAtItsColumns) {
    auto children = Children({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto& grid = group.AddComponent<eng::ui::GridLayoutGroup>();
    grid.SetCellSize({40, 30});
    grid.SetSpacing({10, 5});
    grid.SetColumns(2);
    grid.Rebuild();
    EXPECT_EQ(At(children[3]), (Rect{60, 55, 40, 30})) << "two to a row: the fourth is row 1, column 1";
    EXPECT_EQ(At(children[4]), (Rect{10, 90, 40, 30}));
    // Zero columns means as many as fit the width: three cells need 3 × 40 + 2 × 10 = 140 of the
    // 180. The fourth child then wraps to the start of row 1.
    grid.SetColumns(0);
    grid.Rebuild();
    EXPECT_EQ(At(children[2]), (Rect{110, 20, 40, 30})) << "three fit in 180 (four would need 190)";
    EXPECT_EQ(At(children[3]), (Rect{10, 55, 40, 30}));
}

TEST_F(LayoutGroupTest, AGroupLaysOutAgainOnlyWhenSomethingChanged) {
    auto children = Children({{30, 20}});
    auto& row = group.AddComponent<eng::ui::HorizontalLayoutGroup>();  // lays out when enabled
    // The count is read after the component was added, so the layout done on enabling is already
    // in it and the checks below measure only what the frames add.
    const int first = row.RebuildCount();
    driver.Step();
    driver.Step();
    EXPECT_EQ(row.RebuildCount(), first) << "nothing changed";
    // The new box is a second child beside the existing one. It is created between frames, and the
    // next Step() must notice it without a call to Rebuild().
    Children({{10, 10}});
    driver.Step();
    EXPECT_EQ(row.RebuildCount(), first + 1) << "a child was added";
    EXPECT_FLOAT_EQ(At(children[0]).x, 10);
}

// Here the components come from written templates instead of AddComponent. One test writes a file,
// instantiates it and reads each value back through the getters; the other hands over components
// with one bad field each and checks where the error points and what it says.
class LayoutContentTest : public dwtest::UiFixture {
protected:
    // The component types have to be registered before a template that names ScrollView or a
    // layout group is read.
    LayoutContentTest() { eng::ui::RegisterUiComponentTypes(); }
    dwtest::TemplateFolder folder;
};

// The values are picked to be told apart, such as padding 1, 2, 3, 4 and spacing 2, 4, so two
// fields or two axes read in the wrong order give a failing comparison.
TEST_F(LayoutContentTest, TheFieldsWrittenAreTheFieldsRead) {
    using dwtest::Component;
    folder.Write("List", {{"name", "List"},
                          {"components",
                           {Component("RectTransform", {{"sizeDelta", {100, 100}}}),
                            Component("ScrollView", {{"vertical", false}, {"paged", true}, {"movementType", "Clamped"},
                                                     {"elasticity", 0.3}, {"inertia", false}, {"snapSpeed", 8},
                                                     {"swipeSpeed", 250}, {"content", "Pages"}})}},
                          {"children",
                           {{{"name", "Pages"},
                             {"components", {Component("RectTransform", json::object()),
                                             Component("GridLayoutGroup", {{"cellSize", {40, 50}}, {"columns", 3},
                                                                           {"spacing", {2, 4}},
                                                                           {"padding", {1, 2, 3, 4}},
                                                                           {"childAlignment", "LowerRight"}})}}}}}});
    auto& list = eng::Templates::Instantiate("List");
    const auto* view = list.GetComponent<eng::ui::ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Paged());
    EXPECT_FALSE(view->Vertical());
    EXPECT_EQ(view->Settings().movementType, eng::ui::MovementType::Clamped);
    EXPECT_FLOAT_EQ(view->Settings().elasticity, 0.3f);
    EXPECT_FALSE(view->Settings().inertia);
    EXPECT_FLOAT_EQ(view->Settings().snapSpeed, 8);
    EXPECT_FLOAT_EQ(view->SwipeSpeed(), 250);
    // "Pages" in the template is a path from the list object down to its child, and it has to end
    // up as that child's own RectTransform, not a copy or another object.
    EXPECT_EQ(view->Content(), list.Children()[0]->GetComponent<eng::RectTransform>());
    const auto* grid = list.Children()[0]->GetComponent<eng::ui::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CellSize(), glm::vec2(40, 50));
    EXPECT_EQ(grid->Columns(), 3);
    EXPECT_EQ(grid->Spacing(), glm::vec2(2, 4));
    EXPECT_EQ(grid->GetPadding(), (eng::ui::Padding{1, 2, 3, 4}));
    EXPECT_EQ(grid->Alignment(), ChildAlignment::LowerRight);
}

// Each row holds a component, the path of the field at fault and a part of the message. The first
// row is a rule between two fields: paged alone is refused and the message asks for vertical to be
// false, which is why the template in the test above sets both.
TEST_F(LayoutContentTest, MistakesNameTheFileAndTheField) {
    using dwtest::Component;
    folder.ExpectRefused({
        {Component("ScrollView", {{"paged", true}}), "components[0].fields.paged", "add \"vertical\": false"},
        {Component("ScrollView", {{"movementType", "Bouncy"}}), "components[0].fields.movementType",
         "expected one of Elastic, Clamped, Unrestricted"},
        {Component("ScrollView", {{"decelerationRate", 2}}), "components[0].fields.decelerationRate", "must be 0…1"},
        {Component("ScrollView", {{"snapSpeed", 0}}), "components[0].fields.snapSpeed", "must be above 0"},
        {Component("ScrollView", {{"swipeSpeed", -1}}), "components[0].fields.swipeSpeed", "cannot be negative"},
        {Component("ScrollView", {{"content", "/Up"}}), "components[0].fields.content", "not a path below"},
        {Component("ScrollView", {{"inertial", true}}), "components[0].fields.inertial", "did you mean 'inertia'?"},
        {Component("HorizontalLayoutGroup", {{"padding", {0, 0, -1, 0}}}), "components[0].fields.padding",
         "cannot be negative"},
        {Component("VerticalLayoutGroup", {{"padding", {4, 4}}}), "components[0].fields.padding",
         "expected an array of 4 numbers"},
        {Component("VerticalLayoutGroup", {{"childAlignment", "Centre"}}), "components[0].fields.childAlignment",
         "expected one of UpperLeft"},
        {Component("GridLayoutGroup", {{"cellSize", {0, 10}}}), "components[0].fields.cellSize", "above 0"},
        {Component("GridLayoutGroup", {{"columns", -2}}), "components[0].fields.columns", "cannot be negative"},
        {Component("GridLayoutGroup", {{"spacing", 4}}), "components[0].fields.spacing", "expected an array of 2"},
        {Component("RectMask", {{"enabled", "no"}}), "components[0].fields.enabled", "expected true or false"},
    });
}

}  // namespace
