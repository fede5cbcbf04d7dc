// The five animation kinds of a controller as the manager drives them: when the open
// finishes (OnOpen) and when the close ends (the despawn), on which clock, and the
// shortcuts: disabled animations, a missing clip player or popup, an unknown kind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animator/animator.h"
#include "engine/animator/animator_controller.h"
#include "gui/gui_popup_tweener.h"
#include "gui/gui_test_support.h"
#include "gui/support/gui_fixture.h"
#include "utils/gentle_animation.h"

// In the fixture's namespace, so the warnings name them "guitest::…".
namespace guitest {
// The behaviour comes entirely from ProbeController. Separate types give each animation kind its
// own template and its own class name in the warnings.
class AnimatorDialog final : public ProbeController {};
class GentleDialog final : public ProbeController {};
class PopupDialog final : public ProbeController {};
}  // namespace guitest

namespace {

using namespace guitest;

// States Idle (default, looping), Open and Close, entered from any state by the triggers
// "open" and "close"; the clips are named like the triggers.
std::shared_ptr<const eng::AnimatorController> OpenCloseController(float openLength, float closeLength) {
    auto controller = std::make_shared<eng::AnimatorController>("Dialog");
    const int open = controller->AddParameter("open", eng::AnimatorParameterType::Trigger);
    const int close = controller->AddParameter("close", eng::AnimatorParameterType::Trigger);
    // Added first, so a fresh animator rests in Idle and reaches Open or Close only through a
    // trigger.
    controller->AddState("Idle", std::make_shared<eng::AnimationClip>("idle", 1.0f), 1, true);
    // The clip's name matters as much as its length: the controller finds how long to wait by
    // looking for clips called like the trigger, here "open".
    const int openState = controller->AddState("Open", std::make_shared<eng::AnimationClip>("open", openLength));
    const int closeState = controller->AddState("Close", std::make_shared<eng::AnimationClip>("close", closeLength));
    // Coming from any state, the transition needs only its trigger, so it does not matter whether
    // Idle or another state is playing.
    controller->AddAnyStateTransition({openState, {{open, eng::ConditionMode::Trigger, 0}}, std::nullopt, 0, false});
    controller->AddAnyStateTransition({closeState, {{close, eng::ConditionMode::Trigger, 0}}, std::nullopt, 0, false});
    return controller;
}

// Each helper registers a template for one dialog class and prefills the pool with one instance.
// The test then shows the dialog, counts frames of 1/60 s and reads openedCount for the end of the
// open and InPool for the end of the close. Registering has to come before Show.
class AnimatedControllers : public GuiTest {
protected:
    // AnimatorDialog: an animator on a child of the root with an open clip of `openLength`.
    void RegisterAnimatorDialog(float openLength, float closeLength, float openSpeed = 1) {
        // Clears the builder held under this template name before the new one is registered.
        eng::Templates::UnregisterBuilder(TemplateOf<AnimatorDialog>());
        // Captures by value, because the pool may run the builder again long after this helper has
        // returned.
        RegisterBuilder(TemplateOf<AnimatorDialog>(), [=](eng::SceneObject& root) {
            BuildController<AnimatorDialog>(root, AnimationType::Animator);
            root.GetComponent<AnimatorDialog>()->SetOpenSpeed(openSpeed);
            auto& body = eng::SceneObject::Create("Body", &root);
            body.AddComponent<eng::Animator>().SetController(OpenCloseController(openLength, closeLength));
        });
        // Builds one instance now, so the first Show takes a dialog that has already been through
        // the pool.
        pool.Prefill(TemplateOf<AnimatorDialog>(), 1);
    }
    // GentleDialog: a clip player on a child, with clips of 0.2 s to open and to close.
    void RegisterGentleDialog(bool withClipPlayer) {
        RegisterBuilder(TemplateOf<GentleDialog>(), [withClipPlayer](eng::SceneObject& root) {
            BuildController<GentleDialog>(root, AnimationType::GentleAnimation);
            // Leaves a controller whose animation kind asks for a clip player that is nowhere in
            // its tree.
            if (!withClipPlayer) return;
            auto& clips = eng::SceneObject::Create("Clips", &root);
            auto& animation = clips.AddComponent<eng::LegacyAnimation>();
            // The order of the clips counts: the first is played to open and the second to close.
            animation.AddClip(std::make_shared<eng::AnimationClip>("Appear", 0.2f));
            animation.AddClip(std::make_shared<eng::AnimationClip>("Vanish", 0.2f));
            clips.AddComponent<Nimbrel::Utils::GentleAnimation>();
        });
        pool.Prefill(TemplateOf<GentleDialog>(), 1);
    }
    // PopupDialog: a popup tweener with one element, its group at alpha 0.6.
    void RegisterPopupDialog(bool withTweener) {
        RegisterBuilder(TemplateOf<PopupDialog>(), [withTweener](eng::SceneObject& root) {
            BuildController<PopupDialog>(root, AnimationType::PopupTweener);
            // Neither 0 nor 1, so the tests can tell an alpha that was left alone from one that
            // was set.
            root.GetComponent<eng::ui::CanvasGroup>()->SetAlpha(0.6f);
            if (!withTweener) return;
            auto& title = eng::SceneObject::Create("Title", &root);
            auto& tweener = root.AddComponent<Nimbrel::Gui::GuiPopupTweener>();
            tweener.SetElementPaths({"Title"});
            // The controller is handed its tweener explicitly; leaving this out along with the
            // tweener gives the warning case.
            root.GetComponent<PopupDialog>()->SetPopupTweener(&tweener);
            title.GetTransform().SetLocalScale(glm::vec3(1));
        });
        pool.Prefill(TemplateOf<PopupDialog>(), 1);
    }
    static eng::Animator& AnimatorOf(GuiControllerBase& c) {
        // Valid only for dialogs built with a "Body" child, since neither look-up is checked.
        return *c.GameObject().FindChild("Body")->GetComponent<eng::Animator>();
    }
    // Tests the condition before the first frame, so it returns 0 if there is nothing to wait for.
    // A result equal to `limit` means that the condition was not met in time; 400 frames are about
    // 6.7 s.
    int FramesUntil(const std::function<bool()>& done, int limit = 400) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(AnimatedControllers, ACrossFadeOpeningFromZeroAtSpeedFourReachesOneAfterAQuarterSecondAndAFrame) {
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& dialog = manager.Show<RateUsDialog>();
    EXPECT_FLOAT_EQ(dialog.Alpha(), 0);
    // At speed 4 each frame adds 4/60, so 15 frames add 1 and alpha has practically arrived. The
    // end is noticed only on the next frame, which is when OnOpen runs.
    Frames(15);
    EXPECT_EQ(dialog.openedCount, 0);
    EXPECT_GT(dialog.Alpha(), 0.99f);
    Frames(1);
    EXPECT_EQ(dialog.openedCount, 1);
    EXPECT_EQ(dialog.Alpha(), 1.0f);  // set exactly once within 0.01
    EXPECT_TRUE(dialog.IsDialogOpened());
    EXPECT_FALSE(dialog.AnimationRoutineRunning());
}

TEST_F(AnimatedControllers, ACrossFadeClosesFromOneToZeroAndIsDespawnedWhenItArrives) {
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& dialog = manager.Show<RateUsDialog>();
    Frames(5);  // closed while still opening: the close starts from 1
    // After 5 frames alpha is only about 0.33. The close does not continue from there but jumps to
    // 1 and runs its full length.
    manager.Close(dialog);
    EXPECT_FLOAT_EQ(dialog.Alpha(), 1);
    EXPECT_TRUE(dialog.IsClosing());
    const int frames = FramesUntil([&] { return InPool(dialog.GameObject()); });
    // The same 15 frames plus one as the open takes, here from 1 down to 0.
    EXPECT_EQ(frames, 16);
    // The close replaced the unfinished open for good, so OnOpen was not called late.
    EXPECT_EQ(dialog.openedCount, 0);
    EXPECT_FALSE(dialog.IsClosing());  // Dispose cleared it
}

TEST_F(AnimatedControllers, AnAnimatorControllerOpensWhenItsLongestOpenClipHasPlayedOnGameTime) {
    RegisterAnimatorDialog(0.5f, 0.3f);
    // The 0.5 s clip takes 1 s of real time at this scale, which is 60 frames instead of 30.
    engine.GetTime().timeScale = 0.5;  // game time runs at half speed: a second of frames
    auto& dialog = manager.Show<AnimatorDialog>();
    EXPECT_TRUE(dialog.AnimationRoutineRunning());
    // Gives the animator time to consume the trigger and enter Open. These frames are not in the
    // count below, and the tolerance of 2 allows for them.
    Frames(2);
    EXPECT_TRUE(AnimatorOf(dialog).GetCurrentAnimatorStateInfo(0).IsName("Open"));
    const int frames = FramesUntil([&] { return dialog.openedCount > 0; });
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_FALSE(dialog.AnimationRoutineRunning());
}

TEST_F(AnimatedControllers, AnAnimatorControllersOpenSpeedShortensTheWaitAndDrivesTheAnimators) {
    RegisterAnimatorDialog(0.5f, 0.3f, 2);
    auto& dialog = manager.Show<AnimatorDialog>();
    EXPECT_FLOAT_EQ(AnimatorOf(dialog).Speed(), 2);
    // 0.5 s at speed 2 is 0.25 s, so about 15 frames. The wait and the animator must use the same
    // speed, or OnOpen would come before or after the end of the visible motion.
    EXPECT_FLOAT_EQ(dialog.GetAnimationTime("open", 2), 0.25f);
    const int frames = FramesUntil([&] { return dialog.openedCount > 0; });
    EXPECT_NEAR(frames, 15, 2);
}

TEST_F(AnimatedControllers, ClosingAnAnimatorControllerWhileItsOpenClipRunsClosesAtOnceWithoutTheCloseClip) {
    RegisterAnimatorDialog(0.5f, 0.3f);
    auto& dialog = manager.Show<AnimatorDialog>();
    // 5 frames of the 30 that the open clip needs, so its routine is still running when the close
    // arrives.
    Frames(5);
    manager.Close(dialog);
    // Checked without a further frame: the despawn happens inside Close.
    EXPECT_TRUE(InPool(dialog.GameObject()));
    EXPECT_EQ(dialog.openedCount, 0);
}

TEST_F(AnimatedControllers, ClosingAnOpenAnimatorControllerPlaysTheCloseClipAndDespawnsAtItsEnd) {
    RegisterAnimatorDialog(0.5f, 0.3f);
    auto& dialog = manager.Show<AnimatorDialog>();
    // Waits for OnOpen first, because closing any earlier would skip the close clip.
    FramesUntil([&] { return dialog.openedCount > 0; });
    manager.Close(dialog);
    Frames(2);
    EXPECT_TRUE(AnimatorOf(dialog).GetCurrentAnimatorStateInfo(0).IsName("Close"));
    const int frames = FramesUntil([&] { return InPool(dialog.GameObject()); });
    // The 0.3 s clip takes 18 frames, and the two stepped before the count began are added back.
    EXPECT_NEAR(frames + 2, 18, 2);
}

TEST_F(AnimatedControllers, AnAnimatorControllerWithoutAMatchingClipFinishesOneFrameLater) {
    RegisterAnimatorDialog(0.5f, 0.3f);
    auto& dialog = manager.Show<AnimatorDialog>();
    FramesUntil([&] { return dialog.openedCount > 0; });
    int done = 0;
    // No clip is called "wave", so there is no length to wait for. The callback still comes, but
    // one frame later and not from within Animate, so a caller must not expect it on return.
    dialog.Animate("wave", 1, [&done] { ++done; });
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimatedControllers, AGentleAnimationOpensWithClipZeroOnItsFirstShowFromThePoolAndClosesWithClipOne) {
    RegisterGentleDialog(true);
    engine.GetTime().timeScale = 0;  // the clip player runs on real time
    auto& dialog = manager.Show<GentleDialog>();
    auto* gentle = dialog.GameObject().FindChild("Clips")->GetComponent<Nimbrel::Utils::GentleAnimation>();
    EXPECT_EQ(dialog.GetGentleAnimation(), gentle);
    // Already playing when Show returns, even though this instance has come straight out of the
    // pool.
    ASSERT_TRUE(gentle->IsPlaying());
    EXPECT_EQ(gentle->ClipState()->Name(), "Appear");
    EXPECT_EQ(dialog.openedCount, 0);
    FramesUntil([&] { return dialog.openedCount > 0; });
    EXPECT_FALSE(gentle->IsPlaying());

    manager.Close(dialog);
    ASSERT_TRUE(gentle->IsPlaying());
    EXPECT_EQ(gentle->ClipState()->Name(), "Vanish");
    // The object must stay spawned while the second clip plays; returning it now would cut the
    // animation off.
    EXPECT_FALSE(InPool(dialog.GameObject()));
    // Staying below the limit shows that the despawn came; the exact number of frames is left
    // open.
    EXPECT_LT(FramesUntil([&] { return InPool(dialog.GameObject()); }), 400);
    EXPECT_FALSE(dwtest::Logged(log, eng::LogType::Warning, "No GentleAnimation"));
}

TEST_F(AnimatedControllers, AGentleAnimationControllerWithoutAClipPlayerWarnsNamingItsClassAndOpensAndClosesAtOnce) {
    RegisterGentleDialog(false);
    auto& dialog = manager.Show<GentleDialog>();
    // With nothing to play, the open completes within Show, and the close below completes within
    // Close in the same way.
    EXPECT_EQ(dialog.openedCount, 1);
    manager.Close(dialog);
    EXPECT_TRUE(InPool(dialog.GameObject()));
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Warning, "No GentleAnimation for guitest::GentleDialog"),
              dwtest::kDevLog);
}

TEST_F(AnimatedControllers, APopupControllerOpensAtOnceLeavingItsAlphaAndClosesByFadingItOut) {
    RegisterPopupDialog(true);
    auto& dialog = manager.Show<PopupDialog>();
    EXPECT_EQ(dialog.openedCount, 1);
    // The popup moves its elements and not the dialog's group, so the authored alpha survives the
    // open.
    EXPECT_FLOAT_EQ(dialog.Alpha(), 0.6f);
    auto* title = dialog.GameObject().FindChild("Title");
    // The title is still at its small starting scale although OnOpen has already run: opening does
    // not wait for the tweener.
    EXPECT_FLOAT_EQ(title->GetTransform().LocalScale().x, 0.3f);  // the popup plays on

    manager.Close(dialog);
    // The close fades by group alpha and starts from 1, so the dialog first goes from 0.6 up to
    // full and then fades out.
    EXPECT_FLOAT_EQ(dialog.Alpha(), 1);
    Frames(8);
    EXPECT_LT(dialog.Alpha(), 1);
    EXPECT_GT(dialog.Alpha(), 0);
    // Fewer than 20 frames on top of the 8 already run.
    EXPECT_LT(FramesUntil([&] { return InPool(dialog.GameObject()); }), 20);
    EXPECT_FLOAT_EQ(dialog.Alpha(), 0);
}

// The tweener is decoration only: without it a warning is logged, and the open completes as it
// does with one.
TEST_F(AnimatedControllers, APopupControllerWithoutItsTweenerWarnsNamingItsClassAndStillOpens) {
    RegisterPopupDialog(false);
    auto& dialog = manager.Show<PopupDialog>();
    EXPECT_EQ(dialog.openedCount, 1);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Warning, "No PopupFX for guitest::PopupDialog"), dwtest::kDevLog);
}

TEST_F(AnimatedControllers, AfterDisableAnimationEveryLaterOpenAndCloseOfThatInstanceCompletesAtOnce) {
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& dialog = manager.Show<RateUsDialog>();
    // Longer than the 16 frames the cross-fade needs, so the first open has finished and counts as
    // 1.
    Frames(20);
    dialog.DisableAnimation();
    manager.Close(dialog);
    EXPECT_TRUE(InPool(dialog.GameObject()));

    auto& again = manager.Show<RateUsDialog>();
    // Being animation-free belongs to the instance, so the check below means something only if the
    // pool hands the same one back.
    ASSERT_EQ(&again, &dialog);
    // The second open was counted inside Show, with no frame in between.
    EXPECT_EQ(again.openedCount, 2);
    manager.Close(again);
    EXPECT_TRUE(InPool(again.GameObject()));
}

TEST_F(AnimatedControllers, AnAnimationKindOutsideTheEnumerationNeverOpensAndIsNeverDespawnedOnClose) {
    // 9 matches no animation kind, so no branch ever reports an end.
    Register<RateUsDialog>(static_cast<AnimationType>(9));
    auto& dialog = manager.Show<RateUsDialog>();
    Frames(30);
    EXPECT_EQ(dialog.openedCount, 0);
    manager.Close(dialog);
    Frames(30);
    EXPECT_TRUE(manager.Stack().empty());
    // Close takes the controller off the stack right away, while the despawn waits for the end of
    // the animation. As no end comes, the object is off the stack but still spawned.
    EXPECT_TRUE(pool.IsSpawned(dialog.GameObject()));
}

TEST_F(AnimatedControllers, UnHidingReplaysTheOpenAnimation) {
    Register<RateUsDialog>(AnimationType::CrossFade);
    auto& first = manager.Show<RateUsDialog>(DisplayMode::DialogAddFront);
    Frames(20);
    auto& second = manager.Show<SettingsDialog>(DisplayMode::DialogAddFront);
    // Closing the dialog in front brings the hidden one back, and that runs its whole open again.
    manager.Close(second);
    EXPECT_FLOAT_EQ(first.Alpha(), 0);  // fading in again
    // A second OnOpen follows without a second Show, so work done in OnOpen must tolerate being
    // repeated.
    FramesUntil([&] { return first.openedCount == 2; });
    EXPECT_FLOAT_EQ(first.Alpha(), 1);
}

}  // namespace
