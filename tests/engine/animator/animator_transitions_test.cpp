// Moving between states: triggers with a fade, bools, floats and ints, exit times and
// any-state transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/animator_fixture.h"

namespace {

using animatortest::AnimatorTest;

// The two speed thresholds leave a gap: Idle goes to Run above 0.5 and Run returns below 0.1, so a
// speed of 0.3 keeps whichever state is playing. Slide has two separate entries, mirror on or
// variant equal to 2, but its one way out lists both conditions and needs them together. Just the
// kick has a fade; the other transitions switch within a single frame.
const char* kFighter = R"({
  "parameters": [
    {"name": "attack", "type": "trigger"},
    {"name": "mirror", "type": "bool"},
    {"name": "speed", "type": "float"},
    {"name": "variant", "type": "int"}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle", "loop": true, "transitions": [
      {"to": "Kick", "conditions": [{"parameter": "attack"}], "fade": 0.5},
      {"to": "Run", "conditions": [{"parameter": "speed", "greater": 0.5}]},
      {"to": "Slide", "conditions": [{"parameter": "mirror", "equals": true}]},
      {"to": "Slide", "conditions": [{"parameter": "variant", "equals": 2}]}
    ]},
    {"name": "Kick", "clip": "Kick"},
    {"name": "Run", "clip": "Run", "loop": true, "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "speed", "less": 0.1}]}
    ]},
    {"name": "Slide", "clip": "Slide", "loop": true, "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "mirror", "equals": false}, {"parameter": "variant", "notEquals": 2}]}
    ]}
  ]
})";

// The numbers follow from the fixture's frame step of 0.25 s, a Kick clip of 1 s that holds x at
// 10 and an Idle that holds it at 0. A fade of 0.5 s therefore spans two steps.
TEST_F(AnimatorTest, ATriggerStartsItsTransitionAndTheFadeMixesBothPosesByWeight) {
    Use(kFighter);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FALSE(animator.IsInTransition(0));

    animator.SetTrigger("attack");
    // The frame that finds the trigger starts the fade at weight 0 and Kick at time 0; neither
    // advances until the next frame.
    Frames(1);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(Current(), "Idle") << "during a fade the current state is the one fading out";
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Kick");
    EXPECT_FLOAT_EQ(X(), 0) << "the fade starts this frame at weight 0";

    Frames(1);
    EXPECT_FLOAT_EQ(X(), 5) << "half way: Idle's 0 and Kick's 10 at weight one half each";
    // The second step brings the weight to 0.5 / 0.5 = 1, which ends the fade and makes Kick the
    // current state. Kick has advanced 2 x 0.25 s by then, so it does not start over when the fade
    // ends.
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(Current(), "Kick");
    EXPECT_FLOAT_EQ(Normalized(), 0.5f) << "Kick played on during its fade";
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).name.empty());
}

// The kick's transition needs a trigger and a bool together, which separates a trigger that was
// merely looked at from one that was used.
TEST_F(AnimatorTest, ATriggerIsUsedUpByItsTransitionAndOtherwiseWaitsUntilReset) {
    Use(R"({
      "parameters": [{"name": "attack", "type": "trigger"}, {"name": "ready", "type": "bool"}],
      "states": [
        {"name": "Idle", "clip": "Idle", "loop": true, "transitions": [
          {"to": "Kick", "conditions": [{"parameter": "attack"}, {"parameter": "ready", "equals": true}]}]},
        {"name": "Kick", "clip": "Kick", "transitions": [{"to": "Idle", "exitTime": 0.5}]}
      ]})");
    Frames(1);
    animator.SetTrigger("attack");
    // Three frames check the trigger against a false "ready". A failed check must leave it set, or
    // the bool alone could not start the kick below.
    Frames(3);
    EXPECT_EQ(Current(), "Idle") << "not ready yet";
    animator.SetBool("ready", true);
    Frames(1);
    EXPECT_EQ(Current(), "Kick") << "the trigger waited";
    // Kick was entered at time 0, so two frames bring it to normalized time 0.5, exactly its exit
    // time; reaching the value is enough.
    Frames(2);
    EXPECT_EQ(Current(), "Idle");
    // "ready" is still true here, so the used-up trigger is what keeps Idle from kicking again.
    Frames(3);
    EXPECT_EQ(Current(), "Idle") << "the kick used the trigger up";

    animator.SetTrigger("attack");
    // With "ready" still on, a trigger left set would start the kick in the very next frame.
    animator.ResetTrigger("attack");
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
}

// Exact threshold values are the point of the first and third steps: greater and less are strict,
// so equality does not fire.
TEST_F(AnimatorTest, BoolFloatAndIntConditionsCompareWithTheirThresholds) {
    struct Step {
        const char* what;
        std::function<void(eng::Animator&)> set;
        const char* state;
    };
    Use(kFighter);
    Frames(1);
    // The order matters, since each step starts in the state and with the parameters the one
    // before left behind. "mirror off" leaves Slide because variant is not 2 yet; "variant 2"
    // enters Slide again with mirror off, and variant 3 then satisfies both exit conditions.
    const std::vector<Step> steps = {
        {"speed 0.5 is not greater than 0.5", [](eng::Animator& a) { a.SetFloat("speed", 0.5f); }, "Idle"},
        {"speed 0.6 is", [](eng::Animator& a) { a.SetFloat("speed", 0.6f); }, "Run"},
        {"speed 0.1 is not less than 0.1", [](eng::Animator& a) { a.SetFloat("speed", 0.1f); }, "Run"},
        {"speed 0 is", [](eng::Animator& a) { a.SetFloat("speed", 0); }, "Idle"},
        {"mirror on", [](eng::Animator& a) { a.SetBool("mirror", true); }, "Slide"},
        {"a bool stays: still mirrored", [](eng::Animator&) {}, "Slide"},
        {"mirror off", [](eng::Animator& a) { a.SetBool("mirror", false); }, "Idle"},
        {"variant 2", [](eng::Animator& a) { a.SetInteger("variant", 2); }, "Slide"},
        {"both conditions must hold to leave", [](eng::Animator& a) { a.SetInteger("variant", 3); }, "Idle"},
    };
    for (const auto& [what, set, state] : steps) {
        set(animator);
        // One frame per step is enough because these transitions have no fade.
        Frames(1);
        EXPECT_EQ(Current(), state) << what;
    }
    // Unlike triggers, these parameters keep their last value after a transition has used them.
    EXPECT_EQ(animator.GetInteger("variant"), 3);
    EXPECT_FALSE(animator.GetBool("mirror"));
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0);
}

// Play followed by a frame advances the state at once, so Kick stands at 0.25, 0.5 and 0.75 after
// one, two and three frames.
TEST_F(AnimatorTest, AnExitTimeTransitionFiresWhenTheStatesNormalizedTimeReachesIt) {
    Use(R"({
      "parameters": [{"name": "again", "type": "bool"}],
      "states": [
        {"name": "Idle", "clip": "Idle", "loop": true},
        {"name": "Kick", "clip": "Kick", "transitions": [
          {"to": "Run", "exitTime": 0.5, "conditions": [{"parameter": "again", "equals": true}]},
          {"to": "Idle", "exitTime": 0.75}]},
        {"name": "Run", "clip": "Run", "loop": true, "transitions": [{"to": "Idle", "exitTime": 2}]}
      ]})");
    animator.Play("Kick");
    // At 0.5 the exit time of the transition to Run is reached, but "again" is false, so Kick
    // plays on to the next transition's 0.75.
    Frames(2);
    EXPECT_EQ(Current(), "Kick");
    Frames(1);  // normalized time 0.75
    EXPECT_EQ(Current(), "Idle");

    // Past its exit time a transition still waits for its conditions.
    animator.Play("Kick");
    Frames(3);
    // Starting at 0.625 makes the frame jump from there to 0.875 without ever landing on 0.75. The
    // exit time is a lower bound, not a moment that has to be hit.
    animator.Play("Kick", 0.625f);
    Frames(1);
    EXPECT_EQ(Current(), "Idle") << "0.875 is past 0.75 too";
    animator.Play("Kick");
    animator.SetBool("again", true);
    Frames(1);
    EXPECT_EQ(Current(), "Kick") << "0.25: the condition holds but the exit time is not reached";
    Frames(1);
    EXPECT_EQ(Current(), "Run");

    // An exit time above 1 counts whole loops: Run (0.5 s) leaves after two passes.
    Frames(3);
    // Each 0.25 s frame is half a pass of Run, which was entered at time 0: three frames give 1.5
    // and the fourth gives 2. Normalized time is not wrapped back to 0 by the loop.
    EXPECT_EQ(Current(), "Run");
    EXPECT_FLOAT_EQ(Normalized(), 1.5f);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
}

// "Damage" plays the Kick clip and returns to Idle at its end, while "Win" loops with no
// transitions of its own. The two any-state entries differ in canTransitionToSelf, which "hit"
// leaves out.
const char* kAnyState = R"({
  "parameters": [{"name": "hit", "type": "trigger"}, {"name": "win", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": "Idle", "loop": true},
    {"name": "Run", "clip": "Run", "loop": true},
    {"name": "Damage", "clip": "Kick", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Win", "clip": "Slide", "loop": true}
  ],
  "anyState": [
    {"to": "Damage", "conditions": [{"parameter": "hit"}]},
    {"to": "Win", "conditions": [{"parameter": "win"}], "canTransitionToSelf": true}
  ]})";

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesWhateverStatePlaysButNotItselfUnlessAllowed) {
    Use(kAnyState);
    for (const char* from : {"Idle", "Run"}) {
        animator.Play(from);
        Frames(1);
        animator.SetTrigger("hit");
        Frames(1);
        EXPECT_EQ(Current(), "Damage") << "from " << from;
    }
    // Damage was just entered at time 0, so this frame takes it to 0.25 and the one after the
    // second hit to 0.5. A restart would have put it back to 0.
    Frames(1);
    animator.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(Current(), "Damage");
    EXPECT_FLOAT_EQ(Normalized(), 0.5f) << "not restarted by its own any-state transition";
    animator.ResetTrigger("hit");  // still set: it would fire as soon as Damage has left

    animator.SetTrigger("win");
    // The first of these frames enters Win at time 0 and the second moves it on, so the 0 read
    // after the next trigger can come just from a restart.
    Frames(2);
    animator.SetTrigger("win");
    Frames(1);
    EXPECT_EQ(Current(), "Win");
    EXPECT_FLOAT_EQ(Normalized(), 0) << "restarted: it may transition to itself";
}

// Idle's fade lasts 1 s, four frames, which leaves room to set triggers in the middle of it.
TEST_F(AnimatorTest, AnAnyStateTransitionMayInterruptAFadeWhileTheStatesOwnOnesWait) {
    Use(R"({
      "parameters": [{"name": "hit", "type": "trigger"}, {"name": "go", "type": "trigger"}],
      "states": [
        {"name": "Idle", "clip": "Idle", "loop": true, "transitions": [
          {"to": "Kick", "conditions": [{"parameter": "go"}], "fade": 1}]},
        {"name": "Kick", "clip": "Kick", "transitions": [{"to": "Idle", "conditions": [{"parameter": "go"}]}]},
        {"name": "Damage", "clip": "Run"}
      ],
      "anyState": [{"to": "Damage", "conditions": [{"parameter": "hit"}], "fade": 0.5}]
    })");
    Frames(1);
    animator.SetTrigger("go");
    Frames(1);
    // The first "go" was used up by the start of the fade. This second one matches both Idle's and
    // Kick's own transitions, and neither may take it while the fade runs.
    animator.SetTrigger("go");
    Frames(3);
    EXPECT_TRUE(animator.IsInTransition(0)) << "Kick's own transition waits for the fade to end";
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Kick");
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(Current(), "Idle") << "the fade ended and Kick's transition used the trigger at once";

    animator.SetTrigger("go");
    Frames(3);  // half way into Kick: x = 5
    ASSERT_FLOAT_EQ(X(), 5);
    animator.SetTrigger("hit");
    // Had the old fade gone on, this frame would have reached weight 0.75 and x = 7.5. The mixed
    // pose is held at 5 instead and becomes what the new fade starts from.
    Frames(1);
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Damage");
    EXPECT_FLOAT_EQ(X(), 5) << "the interrupting fade starts from the pose reached";
    Frames(1);
    // One frame is half of the 0.5 s fade, so the held 5 and the 20 of the Run clip, which Damage
    // plays, mix to 12.5.
    EXPECT_FLOAT_EQ(X(), 5 * 0.5f + 20 * 0.5f);
}

}  // namespace
