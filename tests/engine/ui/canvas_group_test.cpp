// Canvas groups: alphas multiply and flags combine down a subtree; what that does to pointers.
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "ui_fixture.h"

namespace {

using eng::ui::CanvasGroup;
using eng::ui::GroupEffect;

// Checks how canvas groups affect what lies under them, first as numbers and then through taps.
// The numeric tests set two nested groups from a GroupSpec and read the effect at a leaf by two
// routes, which must give the same values. The tap tests stack two buttons, the upper one inside a
// group, change at most one flag of that group and count which button clicks. Each test gets a
// fresh fixture, so a flag set in one is not seen by the next.
struct GroupSpec {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool enabled = true;
};

// Writes all five settings on each call, so a group reused by the next case keeps nothing from the
// last one: case four leaves the inner group ignoring its parents, and the default in case five
// turns that off again.
void Apply(CanvasGroup& group, const GroupSpec& setup) {
    group.SetAlpha(setup.alpha);
    group.SetInteractable(setup.interactable);
    group.SetBlocksRaycasts(setup.blocks);
    group.SetIgnoreParentGroups(setup.ignoreParents);
    group.SetEnabled(setup.enabled);
}

class CanvasGroupTest : public dwtest::UiFixture {};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineTheirFlags) {
    struct Case {
        const char* name;
        GroupSpec outer, inner;
        GroupEffect expected;
    };
    const std::vector<Case> cases = {
        {"alphas multiply", {0.5f}, {0.5f}, {0.25f, true, true}},
        {"outer not interactable", {1, false}, {1, true}, {1, false, true}},
        {"inner stops raycasts", {1, true, true}, {0.8f, true, false}, {0.8f, true, false}},
        {"inner ignores its parents", {0.2f, false, false}, {0.6f, true, true, true}, {0.6f, true, true}},
        {"a disabled group has no effect", {0.1f, false, false, false, false}, {0.5f}, {0.5f, true, true}},
    };
    auto& canvas = MakeCanvas("Canvas");
    auto& outer = MakeBox(canvas, "Outer", 0, 0, 100, 100);
    auto& inner = MakeBox(outer, "Inner", 0, 0, 100, 100);
    // The only image on the canvas, with no group of its own: what reaches it comes from Inner and
    // Outer, and the draw list below must hold exactly this one element.
    auto& leaf = MakeImage(inner, "Leaf", 0, 0, 100, 100, {255, 255, 255, 255});
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        Apply(outerGroup, c.outer);
        Apply(innerGroup, c.inner);
        const GroupEffect walked = eng::ui::GroupEffectAt(leaf.GameObject());
        EXPECT_NEAR(walked.alpha, c.expected.alpha, 1e-6) << c.name;
        EXPECT_EQ(walked.interactable, c.expected.interactable) << c.name;
        EXPECT_EQ(walked.blocksRaycasts, c.expected.blocksRaycasts) << c.name;

        // The UI pass works the effect out top-down; it must agree with the walk up.
        eng::ui::DrawList list;
        list.Build({200, 300});
        ASSERT_EQ(list.Elements().size(), 1u) << c.name;
        EXPECT_NEAR(list.Elements()[0].group.alpha, walked.alpha, 1e-6) << c.name;
        EXPECT_EQ(list.Elements()[0].group.interactable, walked.interactable) << c.name;
        EXPECT_EQ(list.Elements()[0].group.blocksRaycasts, walked.blocksRaycasts) << c.name;
    }
}

TEST_F(CanvasGroupTest, AlphaIsClampedToTheUnitRange) {
    auto& group = MakeCanvas("Canvas").AddComponent<CanvasGroup>();
    // NaN compares false with both bounds, so a clamp made only of "too low" and "too high" tests
    // would let it through; it has to come out as 0.
    for (auto [set, expected] : std::vector<std::pair<float, float>>{{1.5f, 1}, {-2, 0}, {NAN, 0}, {0.3f, 0.3f}}) {
        group.SetAlpha(set);
        EXPECT_FLOAT_EQ(group.Alpha(), expected) << set;
    }
}

// Two buttons on top of each other: what the upper one's group lets through.
class GroupBlockingTest : public dwtest::UiFixture {
protected:
    // Lower is made before Cover, so Cover and the button in it lie on top. Cover starts at (0,
    // 0), which puts both buttons on the same square, with (100, 100) at the centre of each.
    GroupBlockingTest() {
        auto& canvas = MakeCanvas("Canvas");
        lower = &AddButton(canvas, "Lower", lowerClicks);
        auto& cover = MakeBox(canvas, "Cover", 0, 0, 200, 300);
        group = &cover.AddComponent<CanvasGroup>();
        upper = &AddButton(cover, "Upper", upperClicks);
    }
    eng::ui::Button& AddButton(eng::SceneObject& parent, const std::string& name, int& clicks) {
        auto& image = MakeImage(parent, name, 50, 50, 100, 100, {255, 255, 255, 255});
        auto& button = image.GameObject().AddComponent<eng::ui::Button>();
        subscriptions.push_back(button.OnClick().Subscribe([&clicks](const eng::rx::Unit&) { ++clicks; }));
        return button;
    }
    // The counters are destroyed before the base fixture is, and the subscriptions hold references
    // to them, so they are ended first.
    ~GroupBlockingTest() override {
        for (auto& s : subscriptions) s.Dispose();
    }

    CanvasGroup* group = nullptr;
    eng::ui::Button* lower = nullptr;
    eng::ui::Button* upper = nullptr;
    int lowerClicks = 0, upperClicks = 0;
    std::vector<eng::rx::Disposable> subscriptions;
};

TEST_F(GroupBlockingTest, ATapGoesToTheUpperButtonWhileItsGroupBlocksRaycasts) {
    Tap(100, 100);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(GroupBlockingTest, AGroupThatDoesNotBlockRaycastsLetsTheTapThrough) {
    group->SetBlocksRaycasts(false);
    Tap(100, 100);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(GroupBlockingTest, AGroupThatIsNotInteractableStillCatchesTheTapButNothingClicks) {
    group->SetInteractable(false);
    Tap(100, 100);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0) << "the tap must not fall through to the button below";
    // The button's own flag was never touched: the group alone makes it report Disabled.
    EXPECT_FALSE(upper->IsInteractable());
    EXPECT_EQ(upper->CurrentState(), eng::ui::SelectionState::Disabled);
}

}  // namespace
