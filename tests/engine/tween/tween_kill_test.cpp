// Ending tweens: Kill with and without completion, by target and all at once; what
// their callbacks hold is freed; a destroyed target stops its tweens untouched.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "engine/support/lifetime_counter.h"
#include "engine/support/log_capture.h"
#include "engine/tween/tween_fixture.h"

namespace {

using dwtest::LifetimeCounter;
using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using tweentest::Fader;
using tweentest::TweenTest;

// Ends tweens by kill, completion, error and the loss of their target or engine, and checks what
// each ending leaves behind: the last value written, the callbacks that ran, the captures still
// alive and whether the id is still active. The fixture steps its engine in frames of 0.25 s, so a
// linear tween of one second gains a quarter of its range each frame. Callbacks mostly record into
// locals captured by reference, which therefore have to outlive the frames that run them. The last
// test stands outside the fixture because it needs to run with no engine.
TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueWhereItIsAndSkipsOnComplete) {
    Fader& fader = MakeFader();
    int done = 0;
    const int id = Tweens::Alpha(fader, 1, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++done; }).Id();
    Frames(1);
    EXPECT_TRUE(Tweens::Kill(id));
    // A tween still alive would reach 0.75 in these two frames, so a value left at 0.25 shows that
    // the kill took hold.
    Frames(2);
    EXPECT_FLOAT_EQ(fader.alpha, 0.25f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Tweens::IsActive(id));
    EXPECT_FALSE(Tweens::Kill(id)) << "a tween ends once";
    // Id 0 belongs to no tween, so tests below can use it for an id not set yet.
    EXPECT_FALSE(Tweens::Kill(0));
}

struct CompleteCase {
    const char* name;
    // -1 repeats without end.
    int loops;
    LoopType type;
    // 0 also makes the test set a delay of 5 s, so that the kill comes before the first write.
    int framesBefore;
    float end;
};

// The end depends on which pass counts as the last. Two yoyo passes finish at 0, even though the
// kill comes during the first. An endless tween has no last pass, so the current one is finished:
// after 5 frames, or 1.25 s, it is in its second pass, on the way back, and ends at 0.
TEST_F(TweenTest, KillWithCompletionWritesTheEndOfTheLastPassThenRunsOnComplete) {
    const std::vector<CompleteCase> cases = {
        {"once, half way", 1, LoopType::Restart, 2, 10},
        {"still in its delay", 1, LoopType::Restart, 0, 10},
        {"yoyo twice ends where it began", 2, LoopType::Yoyo, 1, 0},
        {"endless yoyo going forwards", -1, LoopType::Yoyo, 1, 10},
        {"endless yoyo coming back", -1, LoopType::Yoyo, 5, 0},
    };
    for (const auto& [name, loops, type, framesBefore, end] : cases) {
        float value = -1;
        std::vector<float> atComplete;
        auto tween = Tweens::Float(0, 10, 1.0, [&](float v) { value = v; })
                         .SetLoops(loops, type)
                         .SetDelay(framesBefore == 0 ? 5.0 : 0.0)
                         .OnComplete([&] { atComplete.push_back(value); });
        Frames(framesBefore);
        EXPECT_TRUE(tween.Kill(true)) << name;
        // Since value starts at -1, the 10 recorded in the delay case shows that the end was
        // written before OnComplete ran.
        EXPECT_EQ(atComplete, std::vector<float>{end}) << name;
        Frames(2);
        EXPECT_EQ(atComplete.size(), 1u) << name;
    }
}

TEST_F(TweenTest, KillTweensOfASceneObjectEndsTheTweensOfItsTransformAndComponentsOnly) {
    Fader& fader = MakeFader("Popup");
    eng::SceneObject& popup = fader.GameObject();
    Fader& other = MakeFader("Other");
    std::vector<std::string> completed;
    Tweens::Scale(popup.GetTransform(), {2, 2, 2}, 1.0).OnComplete([&] { completed.push_back("scale"); });
    Tweens::Alpha(fader, 1, 1.0).OnComplete([&] { completed.push_back("alpha"); });
    Tweens::Alpha(other, 1, 1.0).OnComplete([&] { completed.push_back("other"); });
    Frames(1);

    // Both completions have run by the time the call returns, in the order in which the tweens
    // were made.
    EXPECT_EQ(Tweens::KillTweensOf(popup, true), 2);
    EXPECT_EQ(completed, (std::vector<std::string>{"scale", "alpha"}));
    EXPECT_EQ(popup.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillTweensOf(popup), 0);

    // By the component itself: only its own tweens.
    Tweens::Scale(other.GameObject().GetTransform(), {3, 3, 3}, 1.0);
    // The alpha tween targets the component itself, while the new scale tween targets the
    // transform of the same object and so goes on.
    EXPECT_EQ(Tweens::KillTweensOf(other), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionCallbackMayKillOtherTweensAndStartNewOnes) {
    Fader& first = MakeFader("First");
    Fader& second = MakeFader("Second");
    int secondDone = 0;
    Tweens::Alpha(second, 1, 1.0).OnComplete([&] { ++secondDone; });
    // Lasts exactly one frame, so its OnComplete kills and starts tweens while that frame's tweens
    // are being advanced.
    Tweens::Alpha(first, 1, 0.25).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::KillTweensOf(second.GameObject(), true);
        Tweens::Alpha(first, 0, 0.5).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FLOAT_EQ(first.alpha, 1.0f) << "the new tween waits for the next frame";
    Frames(1);
    // One frame is half of the new tween's 0.5 s, on the way from 1 down to 0.
    EXPECT_FLOAT_EQ(first.alpha, 0.5f);
}

TEST_F(TweenTest, ASetterThatKillsItsOwnTweenEndsItWithoutCompletion) {
    int done = 0, writes = 0;
    // Declared apart from the tween so that the setter can capture it by reference. The setter
    // first runs in a frame, when the real id has been stored.
    int id = 0;
    id = Tweens::Float(0, 1, 1.0, [&](float) {
             ++writes;
             Tweens::Kill(id);
         })
             .OnComplete([&] { ++done; })
             .Id();
    Frames(3);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, AThrowingSetterIsReportedAndDropsOnlyItsOwnTween) {
    dwtest::LogCapture log;
    float good = 0;
    Tweens::Float(0, 1, 1.0, [](float) { throw std::runtime_error("setter broke"); });
    Tweens::Float(0, 1, 1.0, [&](float v) { good = v; }).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(good, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // One report after two frames shows that the failing tween was dropped at its first write and
    // not tried again.
    ASSERT_EQ(log.OfType(eng::LogType::Exception).size(), 1u);
    EXPECT_NE(log.OfType(eng::LogType::Exception)[0].condition.find("setter broke"), std::string::npos);
}

TEST_F(TweenTest, WhatTheCallbacksCaptureIsFreedWhenTheTweenEndsInAnyWay) {
    struct Ending {
        const char* name;
        std::function<void(int id, eng::SceneObject& target)> end;
    };
    // The captures are counted straight after each function returns, so it has to see its ending
    // through. Five frames make 1.25 s, enough to finish a tween of one second, and the destroyed
    // target is given a frame to go.
    const std::vector<Ending> endings = {
        {"completes", [this](int, eng::SceneObject&) { Frames(5); }},
        {"killed", [](int id, eng::SceneObject&) { Tweens::Kill(id); }},
        {"killed with completion", [](int id, eng::SceneObject&) { Tweens::Kill(id, true); }},
        {"target destroyed", [this](int, eng::SceneObject& target) {
             engine.Destroy(target);
             Frames(1);
         }},
    };
    for (const auto& [name, end] : endings) {
        LifetimeCounter counter;
        auto& target = eng::SceneObject::Create("Target");
        const int id = Tweens::Float(0, 1, 1.0, [counter](float) {})
                           .SetTarget(target)
                           .OnUpdate([counter] {})
                           .OnComplete([counter] {})
                           .Id();
        // The test's own counter and one copy in each of the three callbacks.
        ASSERT_EQ(counter.Alive(), 4) << name;
        end(id, target);
        EXPECT_EQ(counter.Alive(), 1) << name << ": only the test's own counter is left";
    }
}

TEST_F(TweenTest, TweensStillRunningWhenTheEngineGoesFreeTheirCallbacks) {
    LifetimeCounter counter;
    {
        // The tween made below runs on this newer engine, which is destroyed at the end of the
        // block, before the final count.
        eng::Engine local;
        Tweens::Float(0, 1, 10.0, [counter](float) {}).OnComplete([counter] {});
        local.Frame(0.25);
        EXPECT_EQ(counter.Alive(), 3);
    }
    EXPECT_EQ(counter.Alive(), 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingItOrCompleting) {
    struct Case {
        const char* name;
        bool destroyInTheFrameThatMadeIt;
    };
    for (const auto& [name, sameFrame] : std::vector<Case>{{"destroyed between frames", false},
                                                          {"made and destroyed in one frame", true}}) {
        Fader& fader = MakeFader();
        auto writes = fader.writes;  // outlives the fader
        int done = 0;
        auto start = [&] { return Tweens::Alpha(fader, 1, 1.0).OnComplete([&] { ++done; }).Id(); };
        int id = 0;
        if (sameFrame) {
            auto& maker = eng::SceneObject::Create("Maker").AddComponent<dwtest::Probe>(journal, "maker");
            // The maker starts in this frame. Its onUpdate is set only afterwards, so the tween is
            // made in the first of the two frames run below.
            Frames(1);
            maker.onUpdate = [&] {
                // Without this guard the second frame would call start() on a fader that is
                // already gone.
                if (id != 0) return;  // once
                id = start();
                engine.Destroy(fader.GameObject());
            };
        } else {
            id = start();
            Frames(1);
            ASSERT_EQ(*writes, 1) << name;
            engine.Destroy(fader.GameObject());
        }
        Frames(2);  // the fader goes at the end of the first; the tween notices by the second
        EXPECT_FALSE(Tweens::IsActive(id)) << name;
        // A pending destruction is enough to stop the writes: the fader still exists during the
        // first of the two frames, yet the count stays at 1. In the other case the tween never got
        // a frame of its own, because it does not move in the one that made it.
        EXPECT_EQ(*writes, sameFrame ? 0 : 1) << name;
        EXPECT_FALSE(Tweens::Kill(id, true)) << name;
        EXPECT_EQ(done, 0) << name;
    }
}

TEST_F(TweenTest, MisuseIsRefusedWithAMessageThatNamesTheFix) {
    // Meets the alpha interface in full but does not derive from eng::Component, which is the one
    // thing wrong with it.
    struct Loose : eng::IAlphaTarget {
        float Alpha() const override { return 0; }
        void SetAlpha(float) override {}
    } loose;
    // Caught by hand, where EXPECT_THROW would do for the type alone, so that the message can be
    // searched for the call to use instead.
    try {
        Tweens::Alpha(loose, 1, 1.0);
        ADD_FAILURE() << "an alpha target that is not a component was taken";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("Tweens::Float"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Tweens::Float(0, 1, -1.0, [](float) {}), std::invalid_argument);
    EXPECT_THROW(Tweens::Float(0, 1, 1.0, nullptr), eng::ArgumentNullException);
    auto tween = Tweens::Float(0, 1, 1.0, [](float) {});
    // 0 and -2 are the neighbours of -1, the one count below 1 that is accepted, meaning endless.
    EXPECT_THROW(tween.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(tween.SetDelay(-0.5), std::invalid_argument);
    // The count also shows that the three refused calls above, which threw while making a tween,
    // left none behind.
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "refused settings leave the tween running";

    dwtest::LogCapture log;
    Frames(1);
    tween.SetDelay(2);  // too late: it has started
    tween.Kill();
    tween.SetEase(Ease::InBack);
    eng::Tween().SetDelay(1);
    const auto warnings = log.OfType(eng::LogType::Warning);
    // Late settings are warned about and not thrown. The three warnings come in call order, from
    // the delay set after the start, the ease set after the kill, and the delay set on a default
    // Tween. The kill itself logs nothing.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].condition.find("set the delay when making it"), std::string::npos) << warnings[0].condition;
    EXPECT_NE(warnings[1].condition.find("set a tween up in the statement that makes it"), std::string::npos)
        << warnings[1].condition;
    EXPECT_NE(warnings[2].condition.find("make tweens with eng::Tweens"), std::string::npos) << warnings[2].condition;
}

TEST(TweensWithoutEngine, MakingATweenAsksForAnEngineAndQueriesAnswerNothing) {
    try {
        Tweens::Float(0, 1, 1.0, [](float) {});
        ADD_FAILURE() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("create an eng::Engine"), std::string::npos) << e.what();
    }
    // Only making a tween needs an engine. Killing and counting answer as if there were no tweens.
    EXPECT_FALSE(Tweens::Kill(1));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
