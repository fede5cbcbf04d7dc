// UICanvasGroupBase: visibility through the canvas group and the frame-by-frame
// cross-fade, on unscaled time.
#include "gui/canvas_group_base.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/ui/canvas_group.h"
#include "gui/gui_component_types.h"
#include "gui_test_support.h"

namespace {

using Nimbrel::UI::UICanvasGroupBase;
using Transition = UICanvasGroupBase::TransitionType;

class CanvasGroupBaseTest : public dwtest::EngineTest {
protected:
    float Alpha() const { return group.Alpha(); }

    // Members are built in the order they are declared, so the object must stay above its
    // components, and the group is in place before the piece is added.
    eng::SceneObject& object = eng::SceneObject::Create("Panel");
    eng::ui::CanvasGroup& group = object.AddComponent<eng::ui::CanvasGroup>();
    UICanvasGroupBase& piece = object.AddComponent<UICanvasGroupBase>();
};

TEST_F(CanvasGroupBaseTest, AMoveTowardsFadeAtSpeedFourTakesFifteenStepsAndFinishesTheFrameAfter) {
    group.SetAlpha(0);
    int finishedAtFrame = -1;
    // At speed 4 a frame of 1/60 s moves the alpha by 4/60, or 1/15, so the way from 0 to 1 takes
    // 15 steps.
    const auto handle = piece.CrossFadeAlpha(1, 4, 0, [&] { finishedAtFrame = static_cast<int>(FrameCount()); });
    ASSERT_TRUE(handle.has_value());

    Frames(1);  // the zero delay still costs this frame; the first step comes with it
    EXPECT_NEAR(Alpha(), 4.0f / 60, 1e-5);
    Frames(14);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-5);  // 15 steps of 1/15: there, about 0.25 s in
    EXPECT_EQ(finishedAtFrame, -1);
    Frames(1);
    EXPECT_EQ(finishedAtFrame, 16);
    // Compared exactly, unlike the checks above: the finishing frame sets the target itself, which
    // removes the rounding left by 15 additions.
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(handle->Done());
}

TEST_F(CanvasGroupBaseTest, AStepLandingWithinOneHundredthOfTheTargetJumpsStraightToIt) {
    group.SetAlpha(0);
    bool finished = false;
    // This speed moves the alpha by 0.995 in one frame and leaves 0.005, inside the 0.01
    // tolerance, so the next frame ends the fade on exactly 1.
    piece.CrossFadeAlpha(1, 0.995f * 60, 0, [&] { finished = true; });
    Frames(1);
    EXPECT_NEAR(Alpha(), 0.995f, 1e-5);
    EXPECT_FALSE(finished);
    Frames(1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(finished);
}

TEST_F(CanvasGroupBaseTest, ALerpFadeTowardZeroEndsWithinOneHundredthAndThenSetsExactlyZero) {
    group.SetAlpha(1);
    bool finished = false;
    std::vector<float> seen;
    piece.CrossFadeAlpha(0, 6, 0, Transition::Lerp, [&] { finished = true; });
    const int frames = FramesUntil([&] {
        // Sampling inside the condition keeps the alpha of each frame, so the value just before
        // the final jump to zero can be checked.
        seen.push_back(Alpha());
        return finished;
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(Alpha(), 0.0f);
    // Each step keeps 1 - 6/60 = 90 % of the distance: above 0.01 for 43 steps.
    ASSERT_GE(seen.size(), 3u);
    // The last sample is the zero of the finishing frame; the one before it is the result of the
    // last step, 0.9 to the power 44, about 0.0097.
    EXPECT_GT(seen[seen.size() - 2], 0.0f);
    EXPECT_LE(seen[seen.size() - 2], 0.01f);
    // After 43 steps the alpha is about 0.0108, still too far away; the 44th brings it under 0.01,
    // and the frame after that sets zero and calls back.
    EXPECT_EQ(frames, 45);
}

TEST_F(CanvasGroupBaseTest, TheDelayRunsOnUnscaledTimeAndSoDoesTheFadeWhileTheGameIsPaused) {
    // Game time stands still from here on, so a delay or fade that used it would never end.
    engine.GetTime().timeScale = 0;
    group.SetAlpha(0);
    bool finished = false;
    piece.CrossFadeAlpha(1, 4, 0.5f, [&] { finished = true; });
    // 29 frames are about 0.483 s, just short of the delay.
    Frames(29);
    EXPECT_EQ(Alpha(), 0.0f);  // still waiting out the half second
    const int frames = FramesUntil([&] { return finished; });
    EXPECT_EQ(Alpha(), 1.0f);
    // What remains is the end of the delay, 15 steps of 1/15 and the finishing frame; 20 leaves a
    // small margin.
    EXPECT_LE(frames, 20);
}

TEST_F(CanvasGroupBaseTest, ANewFadeStopsEveryRoutineOfTheComponentNotOnlyEarlierFades) {
    bool delayedRan = false;
    bool firstFadeFinished = false;
    piece.Call(0.05f, [&] { delayedRan = true; });  // stands for a controller's animator wait
    group.SetAlpha(0);
    // A fade that is stopped does not count as finished, so its callback is dropped and not run
    // early.
    piece.CrossFadeAlpha(1, 4, 0, [&] { firstFadeFinished = true; });
    // The second fade replaces both.
    piece.CrossFadeAlpha(0, 4, 0);
    // One second is long enough for the 0.05 s call and the 16 frames of the first fade to have
    // shown themselves if either were still running.
    Frames(60);
    EXPECT_FALSE(delayedRan);
    EXPECT_FALSE(firstFadeFinished);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(piece.RunningRoutineCount(), 0u);
}

TEST_F(CanvasGroupBaseTest, SetVisibleUsesTheHideAlphaUnlessHidingCompletely) {
    // The first three flags are the arguments of SetVisible; the alpha and the last two flags are
    // the expected results. In the first row the group still shows at 0.3, yet the piece does not
    // count as visible.
    struct Case {
        const char* name;
        bool value, affectRaycasts, hideCompletely;
        float alpha;
        bool blocksRaycasts, visible;
    };
    const Case cases[] = {
        {"hide to the hide alpha", false, false, false, 0.3f, true, false},
        {"hide completely, stop blocking", false, true, true, 0.0f, false, false},
        {"show, block again", true, true, false, 1.0f, true, true},
        {"show, raycasts untouched", true, false, false, 1.0f, true, true},
    };
    // A hide alpha above zero tells the two ways of hiding apart: 0.3 for the ordinary one, 0 for
    // the complete one.
    piece.SetHideAlpha(0.3f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, so the blocking switched off by the second does not carry over
        // into the later ones.
        group.SetBlocksRaycasts(true);
        piece.SetVisible(c.value, c.affectRaycasts, c.hideCompletely);
        EXPECT_FLOAT_EQ(Alpha(), c.alpha);
        EXPECT_EQ(group.BlocksRaycasts(), c.blocksRaycasts);
        EXPECT_EQ(piece.Visible(), c.visible);
    }
    group.SetAlpha(0.5f);
    EXPECT_TRUE(piece.InTransition());
    // The alpha stays at 0.5; being inactive is enough to end the transition.
    object.SetActive(false);
    EXPECT_FALSE(piece.Visible());
    EXPECT_FALSE(piece.InTransition());
}

TEST_F(CanvasGroupBaseTest, AnInvalidTransitionTypeLogsAndDropsTheAlphaToZeroThenTheFadeGoesOn) {
    group.SetAlpha(0.8f);
    EXPECT_EQ(piece.UpdateValue(0.8f, 1, 4, static_cast<Transition>(7)), 0.0f);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "Invalid transition type 7"), dwtest::kDevLog);

    bool finished = false;
    // With a valid type, speed 60 would cover the whole distance in one frame, so the zero after
    // that frame comes from the invalid type and not from a slow fade.
    piece.CrossFadeAlpha(1, 60, 0, static_cast<Transition>(7), [&] { finished = true; });
    Frames(1);
    EXPECT_EQ(Alpha(), 0.0f);
    Frames(5);
    EXPECT_FALSE(finished);  // every step lands on 0 again: it never arrives
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CanvasGroupBaseTest, FadesThatCannotRunJumpToTheTargetAndFinishAtOnce) {
    struct Case {
        const char* name;
        bool deactivate;
        float speed;
        const char* logged;  // expected error, or null
    };
    const Case cases[] = {
        {"inactive object", true, 4, nullptr},
        {"zero speed", false, 0, "positive speed"},
        {"negative speed", false, -2, "positive speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows after the first switch the object on again, so that the speed alone is what stops
        // their fades.
        object.SetActive(!c.deactivate);
        group.SetAlpha(0);
        int finished = 0;
        // No frame runs before the checks, so the jump to the target and the callback must both
        // happen inside the call. The counter also shows that the callback runs once and not
        // twice.
        EXPECT_FALSE(piece.CrossFadeAlpha(1, c.speed, 0, [&] { ++finished; }).has_value());
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Alpha(), 1.0f);
        if (c.logged != nullptr) {
            EXPECT_TRUE(dwtest::Logged(log, eng::LogType::Error, c.logged));
        }
    }
}

TEST_F(CanvasGroupBaseTest, APieceWithoutACanvasGroupIsReportedOnceAndNeverStallsAFade) {
    auto& bare = eng::SceneObject::Create("BarePanel").AddComponent<UICanvasGroupBase>();
    EXPECT_FALSE(bare.Visible());
    bare.SetVisible(true);
    int finished = 0;
    EXPECT_FALSE(bare.CrossFadeAlpha(1, 4, 0, [&] { ++finished; }).has_value());
    // The callback runs although nothing could fade, so code waiting for the end of the fade still
    // goes on.
    EXPECT_EQ(finished, 1);
    const auto errors = log.OfType(eng::LogType::Error);
    // Visible, SetVisible and CrossFadeAlpha each need the group, yet together they leave a single
    // error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(dwtest::Mentions(errors[0].condition, "'BarePanel'")) << errors[0].condition;
    EXPECT_TRUE(dwtest::Mentions(errors[0].condition, "canvasGroup")) << errors[0].condition;
}

TEST_F(CanvasGroupBaseTest, TheGroupMayLiveOnAChildNamedByPath) {
    auto& fade = eng::SceneObject::Create("Fade", &object);
    auto& childGroup = fade.AddComponent<eng::ui::CanvasGroup>();
    // The path starts at the piece's own object, and it takes precedence over the group on that
    // object, whose alpha stays at 1 below.
    piece.SetCanvasGroupPath("Fade");
    piece.SetVisible(false, false, true);
    EXPECT_EQ(childGroup.Alpha(), 0.0f);
    EXPECT_EQ(group.Alpha(), 1.0f);
}

TEST_F(CanvasGroupBaseTest, ContentSetsTheHideAlphaAndTheGroupPathAndRejectsBadValues) {
    // The registry finds components by name, so the types have to be registered before Add is
    // called.
    Nimbrel::Gui::RegisterGuiComponentTypes();
    auto& target = eng::SceneObject::Create("Authored");
    // The alpha of 0.7 serves as a mark: reading it back through the piece proves that the path
    // led to this group.
    eng::SceneObject::Create("Layer", &target).AddComponent<eng::ui::CanvasGroup>().SetAlpha(0.7f);
    const eng::ContentLocation at{"test.json", "components[0].fields"};
    // The cast is not checked at run time, so the type must match the name passed to Add.
    auto& authored = static_cast<UICanvasGroupBase&>(eng::ComponentRegistry::Add(
        target, "UICanvasGroupBase", nlohmann::json{{"hideAlpha", 0.25}, {"canvasGroup", "Layer"}}, at, at));
    EXPECT_FLOAT_EQ(authored.HideAlpha(), 0.25f);
    ASSERT_NE(authored.CanvasGroup(), nullptr);
    EXPECT_FLOAT_EQ(authored.CanvasGroup()->Alpha(), 0.7f);

    // One value out of range, one path with a leading slash, and one misspelt key, which is
    // refused and not ignored. The child "Layer" exists, so the second is not refused for a
    // missing object.
    for (const auto& bad : {nlohmann::json{{"hideAlpha", 1.5}}, nlohmann::json{{"canvasGroup", "/Layer"}},
                            nlohmann::json{{"hideAlph", 0.2}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(eng::ComponentRegistry::Add(target, "UICanvasGroupBase", bad, at, at), eng::ContentError);
    }
}

}  // namespace
