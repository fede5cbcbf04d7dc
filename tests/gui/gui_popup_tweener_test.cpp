// The popup effect: each active element grows back to its own size, later ones longer,
// one EffectEnded per element, and a restart that lands the running tweens first.
#include "gui/gui_popup_tweener.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "gui/gui_test_support.h"

namespace {

using Nimbrel::Gui::GuiPopupTweener;

class APopupTweener : public dwtest::EngineTest {
protected:
    APopupTweener() {
        first.GetTransform().SetLocalScale(glm::vec3(2));
        second.SetActive(false);
        tweener.SetElements({&first, &second, &third});
        subscription = tweener.EffectEnded().Subscribe([this](const eng::rx::Unit&) { ++ended; });
    }
    static float ScaleX(const eng::SceneObject& o) { return o.GetTransform().LocalScale().x; }

    eng::SceneObject& dialog = eng::SceneObject::Create("Dialog");
    eng::SceneObject& first = eng::SceneObject::Create("Title", &dialog);
    eng::SceneObject& second = eng::SceneObject::Create("Hint", &dialog);
    eng::SceneObject& third = eng::SceneObject::Create("Buttons", &dialog);
    GuiPopupTweener& tweener = dialog.AddComponent<GuiPopupTweener>();
    int ended = 0;
    eng::rx::Disposable subscription;
};

TEST_F(APopupTweener, RunsOneTweenPerActiveElementOfHalfAndSevenTenthsOfASecondAndTellsTheEndOfEach) {
    tweener.StartOpenTween();
    EXPECT_FLOAT_EQ(ScaleX(first), 0.6f);  // 0.3 of its own size
    EXPECT_FLOAT_EQ(ScaleX(second), 1);    // inactive: left alone
    EXPECT_FLOAT_EQ(ScaleX(third), 0.3f);
    EXPECT_FLOAT_EQ(tweener.NextTweenTime(), 0.9f);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 2);

    const int toFirst = FramesUntil([this] { return ended == 1; });
    EXPECT_NEAR(toFirst, 30, 1);
    EXPECT_FLOAT_EQ(ScaleX(first), 2);
    EXPECT_LT(ScaleX(third), 1.2f);  // OutBack overshoots a little on the way

    const int toSecond = FramesUntil([this] { return ended == 2; });
    EXPECT_NEAR(toFirst + toSecond, 42, 1);
    EXPECT_FLOAT_EQ(ScaleX(third), 1);
    Frames(30);
    EXPECT_EQ(ended, 2);
}

TEST_F(APopupTweener, ARestartLandsTheRunningTweensOnTheElementsOwnSizeBeforeShrinkingThem) {
    tweener.StartOpenTween();
    Frames(10);
    tweener.StartOpenTween();
    EXPECT_EQ(ended, 2);                   // the two cut short ended, each once
    EXPECT_FLOAT_EQ(ScaleX(first), 0.6f);  // from its own size again, not from the half-grown one
    FramesUntil([this] { return ended == 4; });
    EXPECT_FLOAT_EQ(ScaleX(first), 2);
    EXPECT_FLOAT_EQ(ScaleX(third), 1);
}

TEST_F(APopupTweener, CancelLandsTheElementsAndStartsNothing) {
    tweener.StartOpenTween();
    Frames(5);
    tweener.CancelTween();
    EXPECT_EQ(ended, 2);
    EXPECT_FLOAT_EQ(ScaleX(first), 2);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

TEST_F(APopupTweener, FindsElementsGivenAsPathsBelowItsObject) {
    tweener.SetElementPaths({"Title", "Missing", "Buttons"});
    EXPECT_EQ(tweener.Elements(), (std::vector<eng::SceneObject*>{&first, &third}));
}

}  // namespace
