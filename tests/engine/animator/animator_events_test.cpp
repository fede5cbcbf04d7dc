// Animation events: raised once per pass through their time, also when a frame jumps
// over them or over whole loops, and delivered to receivers and subscribers on the
// animator's object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/animation_event_receiver.h"
#include "engine/animator/animator_fixture.h"
#include "engine/support/lifetime_counter.h"
#include "engine/support/log_capture.h"

namespace {

using animatortest::AnimatorTest;

// Writes "<function>(<string>,<int>,<float>)" for every event it hears.
class Listener : public eng::Behaviour, public eng::AnimationEventReceiver {
public:
    // The list is held by reference, so heard.clear() in a test empties the same list this
    // listener writes to.
    explicit Listener(std::vector<std::string>& heard) : _heard(heard) {}
    // The event is written down before onEvent runs, so whatever the hook appends comes after it,
    // and a hook that throws still leaves the entry behind.
    void OnAnimationEvent(const eng::AnimationEvent& e) override {
        // The cast to int drops the fraction, so a float of 3 reads "3" and not the "3.000000"
        // that std::to_string makes of a float.
        _heard.push_back(e.functionName + "(" + e.stringParameter + "," + std::to_string(e.intParameter) + "," +
                         std::to_string(static_cast<int>(e.floatParameter)) + ")");
        // Calling an empty std::function throws std::bad_function_call, so tests that set no hook
        // depend on this check.
        if (onEvent) onEvent(e);
    }
    std::function<void(const eng::AnimationEvent&)> onEvent;

private:
    std::vector<std::string>& _heard;
};

// Event times are seconds into the clip: Run lasts 0.5 s, so its step at 0.25 falls half way
// through a pass. Kick lists 0.9 before 0.3 on purpose for the tests, which expect AttackEvent
// first: the order heard comes from the times, not from the file. Fields left out arrive as an
// empty string and zeros, as in "IdleEvent(,0,0)".
const char* kKicks = R"({
  "parameters": [{"name": "attack", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": "Idle", "loop": true},
    {"name": "Kik1", "clip": "Kick"},
    {"name": "Run1", "clip": "Run", "loop": true}
  ],
  "events": {
    "Kick": [{"time": 0.9, "function": "IdleEvent"}, {"time": 0.3, "function": "AttackEvent", "string": "left", "int": 2, "float": 3}],
    "Run": [{"time": 0, "function": "StepEvent", "int": 0}, {"time": 0.25, "function": "StepEvent", "int": 1}]
  }
})";

class AnimatorEventsTest : public AnimatorTest {
protected:
    // The base constructor has filled the shelf and made the animator by now, and the listener is
    // on the object too, so the controller comes last. Its first state, Idle, has no events and
    // adds nothing to heard.
    AnimatorEventsTest() { Use(kKicks); }
    std::vector<std::string> heard;
    // Declared after heard, which must exist before the listener takes a reference to it.
    Listener& listener = object.AddComponent<Listener>(heard);
};

TEST_F(AnimatorEventsTest, EventsAreRaisedOnTheFrameThatReachesTheirTimeAndOnlyOnce) {
    animator.Play("Kik1");
    // One row per 0.25 s frame: 0.3 lies between 0.25 and 0.5, and 0.9 between 0.75 and 1.0. The
    // two empty rows at the end would catch a clip that raised its events again after finishing.
    const std::vector<std::vector<std::string>> perFrame = {
        {},                        // 0 → 0.25
        {"AttackEvent(left,2,3)"},  // → 0.5
        {},                        // → 0.75
        {"IdleEvent(,0,0)"},       // → 1.0
        {},                        // past the end of a clip that does not loop
        {},
    };
    for (std::size_t frame = 0; frame < perFrame.size(); ++frame) {
        // Clearing before the frame ties what is heard to that frame alone, so an early, late or
        // repeated event fails on its own row.
        heard.clear();
        Frames(1);
        EXPECT_EQ(heard, perFrame[frame]) << "frame " << frame;
    }
}

TEST_F(AnimatorEventsTest, AFrameThatJumpsOverEventsRaisesEachInTimeOrder) {
    engine.GetTime().maximumDeltaTime = 10;  // let one frame be long
    animator.Play("Kik1");
    // A single step from 0 to 1.0 passes both 0.3 and 0.9.
    Frames(1, 1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackEvent(left,2,3)", "IdleEvent(,0,0)"}));
}

TEST_F(AnimatorEventsTest, ALoopingClipRaisesItsEventsOnEveryPassAndEveryPassAFrameSpans) {
    engine.GetTime().maximumDeltaTime = 10;
    animator.Play("Run1");  // 0.5 s: steps at 0 and 0.25 of each pass
    // The step covers 0 to 0.125, so only the event at the entry moment is due.
    Frames(1, 0.125);
    EXPECT_EQ(heard, (std::vector<std::string>{"StepEvent(,0,0)"})) << "an event at 0 is raised on entry";
    heard.clear();
    // From 0.125 to 0.5 the step at 0.25 is passed, and landing on 0.5 already counts as the start
    // of the second pass.
    Frames(3, 0.125);  // to 0.5: the second step, then the start of pass two
    EXPECT_EQ(heard, (std::vector<std::string>{"StepEvent(,1,0)", "StepEvent(,0,0)"}));
    heard.clear();
    // The moments passed are 0.75, 1.0, 1.25, 1.5 and 1.75. The start at 0.5 was raised by the
    // frame before and must not come again.
    Frames(1, 1.25);  // 0.5 → 1.75: passes two (rest), three and four (first half)
    EXPECT_EQ(heard, (std::vector<std::string>{"StepEvent(,1,0)", "StepEvent(,0,0)", "StepEvent(,1,0)",
                                               "StepEvent(,0,0)", "StepEvent(,1,0)"}));
    // 1.75 s of a 0.5 s clip is three and a half passes.
    EXPECT_FLOAT_EQ(Normalized(), 3.5f);
}

TEST_F(AnimatorEventsTest, PlayingFromAMomentSkipsTheEventsBeforeIt) {
    // Play takes its start as a fraction of the clip. Half of the 1 s Kick is past 0.3, and the
    // two frames to 1.0 reach 0.9.
    animator.Play("Kik1", 0.5f);
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"IdleEvent(,0,0)"}));
}

TEST_F(AnimatorEventsTest, DuringAFadeOnlyTheStateFadingInRaisesEvents) {
    animator.Play("Kik1", 0.25f);
    // CrossFade takes seconds, so after one 0.25 s frame the fade is half done and both states are
    // still playing.
    animator.CrossFade("Run1", 0.5f);
    Frames(1);
    // Kick passes its hit at 0.3 while fading out: silent. Run, entered at 0, raises both.
    EXPECT_EQ(heard, (std::vector<std::string>{"StepEvent(,0,0)", "StepEvent(,1,0)"}));
}

TEST_F(AnimatorEventsTest, WhatTheOutgoingStatePassedInTheStepThatStartedTheFadeIsStillRaised) {
    // This replaces the controller the fixture set. Kik1 comes first, so it plays without a call
    // to Play, and Run has no events here that could mix with the kick's.
    Use(R"({
      "parameters": [{"name": "hurt", "type": "trigger"}],
      "states": [
        {"name": "Kik1", "clip": "Kick", "transitions": [{"to": "Run1", "conditions": [{"parameter": "hurt"}], "fade": 0.5}]},
        {"name": "Run1", "clip": "Run", "loop": true}
      ],
      "events": {"Kick": [{"time": 0.3, "function": "AttackEvent"}, {"time": 0.6, "function": "IdleEvent"}]}
    })");
    Frames(1);  // to 0.25
    // The trigger waits for the next step, which first advances the kick from 0.25 to 0.5 and then
    // takes the transition. Testing transitions before raising events would lose the hit at 0.3.
    animator.SetTrigger("hurt");
    Frames(1);  // to 0.5: passes the hit, then the transition begins
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackEvent(,0,0)"}));
    heard.clear();
    Frames(1);  // the kick reaches 0.75 fading out: its 0.6 stays silent
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(AnimatorEventsTest, SubscribersByFunctionNameHearTheirEventsUntilTheyDispose) {
    std::vector<float> attacks;
    dwtest::LifetimeCounter counter;
    // The handler captures the counter by value, so the stored handler keeps one copy alive for as
    // long as the animator holds it.
    auto subscription = animator.OnEvent("AttackEvent", [&attacks, counter](const eng::AnimationEvent& e) {
        attacks.push_back(e.time);
    });
    // One copy is the local variable and the other sits in the stored handler; temporaries made
    // while subscribing are gone.
    EXPECT_EQ(counter.Alive(), 2);
    animator.Play("Kik1");
    Frames(4);
    EXPECT_EQ(attacks, std::vector<float>{0.3f});
    EXPECT_EQ(heard.size(), 2u) << "the receiver heard both events";

    subscription.Dispose();
    EXPECT_EQ(counter.Alive(), 1) << "disposing frees the handler at once";
    // The second kick passes 0.3 again, so an attack count still at one shows that the
    // subscription has ended.
    animator.Play("Kik1");
    Frames(4);
    EXPECT_EQ(attacks.size(), 1u);
}

TEST_F(AnimatorEventsTest, ReceiversOnTheObjectHearAnEventBeforeItsSubscribers) {
    listener.onEvent = [&](const eng::AnimationEvent&) { heard.push_back("receiver done"); };
    // The returned handle is dropped without Dispose, and the handler is still expected to run:
    // letting go of the handle does not unsubscribe.
    animator.OnEvent("AttackEvent", [&](const eng::AnimationEvent&) { heard.push_back("subscriber"); });
    // Starting at 0.25 s, one frame reaches 0.5 and passes AttackEvent alone, which keeps the
    // expected list to one delivery.
    animator.Play("Kik1", 0.25f);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackEvent(left,2,3)", "receiver done", "subscriber"}));
}

TEST_F(AnimatorEventsTest, HandlersAreFreedWithTheAnimator) {
    dwtest::LifetimeCounter counter;
    animator.OnEvent("AttackEvent", [counter](const eng::AnimationEvent&) {});
    engine.Destroy(object);
    Frames(1);
    // Nobody disposed the subscription, so the handler's copy can only have gone with the
    // animator. The one left is the local counter.
    EXPECT_EQ(counter.Alive(), 1);
}

TEST_F(AnimatorEventsTest, AReceiverThatIsDisabledHearsNothingAndAnUnheardEventIsReportedOnce) {
    dwtest::LogCapture log;
    // With its one receiver disabled and no subscribers, the object counts as having nobody to
    // hear the event.
    listener.SetEnabled(false);
    animator.Play("Kik1");
    Frames(4);
    animator.Play("Kik1");
    Frames(4);
    EXPECT_TRUE(heard.empty());
    const auto warnings = log.OfType(eng::LogType::Warning);
    // Two plays raise four unheard events under two names, so repeats stay silent. ASSERT stops
    // the test here because the next lines index the list.
    ASSERT_EQ(warnings.size(), 2u) << "one per function name";
    EXPECT_NE(warnings[0].condition.find("Animator on 'Fighter' (controller 'Test'): event 'AttackEvent' of clip "
                                         "'Kick' has no receiver"),
              std::string::npos)
        << warnings[0].condition;
    EXPECT_NE(warnings[0].condition.find("eng::AnimationEventReceiver"), std::string::npos);
}

TEST_F(AnimatorEventsTest, AHandlerThatDisablesTheAnimatorStopsTheRestOfThatDelivery) {
    engine.GetTime().maximumDeltaTime = 10;
    listener.onEvent = [&](const eng::AnimationEvent& e) {
        if (e.functionName == "AttackEvent") animator.SetEnabled(false);  // as a fighter's death does
    };
    animator.Play("Kik1");
    Frames(1, 1.0);
    // The frame passed both events, but IdleEvent at 0.9 was still to be delivered when the
    // animator was disabled, so it is dropped.
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackEvent(left,2,3)"}));
}

TEST_F(AnimatorEventsTest, AHandlerMayChangeStateAndAThrowingOneDoesNotStopTheOthers) {
    dwtest::LogCapture log;
    engine.GetTime().maximumDeltaTime = 10;
    listener.onEvent = [&](const eng::AnimationEvent& e) {
        if (e.functionName == "AttackEvent") {
            // The fade begins in the middle of a delivery. IdleEvent is still heard afterwards,
            // because the kick had passed it in the step before the fade began.
            animator.CrossFade("Idle", 0.1f);
            throw std::runtime_error("hit handler broke");
        }
    };
    animator.Play("Kik1");
    Frames(1, 1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"AttackEvent(left,2,3)", "IdleEvent(,0,0)"}));
    // The fade requested just before the throw stays in force.
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Idle");
    ASSERT_EQ(log.OfType(eng::LogType::Exception).size(), 1u);
    // The logged trace carries the event's name, which tells a reader which handler failed.
    EXPECT_NE(log.OfType(eng::LogType::Exception)[0].stackTrace.find("AttackEvent"), std::string::npos)
        << log.OfType(eng::LogType::Exception)[0].stackTrace;
}

// Events at exact times: each fires on the step that reaches its moment and never again
// in that pass; a step of zero time raises only what waits at the entry moment.
struct EventCase {
    const char* what;
    bool loop;
    std::vector<double> steps;                         // seconds per frame
    // Needs one entry per step, with an empty list for a silent frame.
    std::vector<std::vector<std::string>> expected;    // the events each frame raises
};

// Built on the plain fixture, so no Listener is on the object and events are heard through
// subscribers alone.
class AnimatorEventTimesTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTimesTest, EachEventFiresOnceOnTheStepThatReachesItsTime) {
    const EventCase& c = GetParam();
    engine.GetTime().maximumDeltaTime = 10;
    // The shelf throws for a clip it lacks, so Beat has to be there before Use reads the
    // controller.
    shelf.Put(animatortest::MoveX("Beat", 1, 0, 1));
    // The events sit at both ends and the middle of a 1 s clip, so the cases test the edges of a
    // step as well as its inside.
    Use(std::string(R"({"states": [{"name": "Beat", "clip": "Beat", "loop": )") + (c.loop ? "true" : "false") +
        R"(}], "events": {"Beat": [{"time": 0, "function": "Start"}, {"time": 0.5, "function": "Mid"},
                                   {"time": 1, "function": "End"}]}})");
    std::vector<std::string> heard;
    for (const char* name : {"Start", "Mid", "End"}) {
        animator.OnEvent(name, [&heard](const eng::AnimationEvent& e) { heard.push_back(e.functionName); });
    }
    animator.Play("Beat");
    // A row with unequal lists would index past the shorter one in the loop below.
    ASSERT_EQ(c.steps.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        heard.clear();
        engine.Frame(c.steps[i]);
        EXPECT_EQ(heard, c.expected[i]) << c.what << ", frame " << i;
    }
}

using Heard = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Moments, AnimatorEventTimesTest,
    ::testing::Values(
        EventCase{"crossing", false, {0.25, 0.5, 0.5}, {Heard{"Start"}, Heard{"Mid"}, Heard{"End"}}},
        EventCase{"landing exactly on", false, {0.5, 0.25, 0.25, 0.25}, {Heard{"Start", "Mid"}, Heard{}, Heard{"End"}, Heard{}}},
        EventCase{"jumping past all of them", false, {2.0, 1.0}, {Heard{"Start", "Mid", "End"}, Heard{}}},
        EventCase{"the clip's end reached exactly", false, {1.0, 0.5}, {Heard{"Start", "Mid", "End"}, Heard{}}},
        // In a loop the end of one pass is the start of the next: End and Start share the moment.
        EventCase{"looping", true, {0.75, 0.75, 0.5},
                  {Heard{"Start", "Mid"}, Heard{"End", "Start", "Mid"}, Heard{"End", "Start"}}},
        EventCase{"a frame spanning two loops", true, {0.25, 2.0},
                  {Heard{"Start"}, Heard{"Mid", "End", "Start", "Mid", "End", "Start"}}},
        EventCase{"zero-length steps", false, {0, 0, 0.5, 0}, {Heard{"Start"}, Heard{}, Heard{"Mid"}, Heard{}}}));

}  // namespace
