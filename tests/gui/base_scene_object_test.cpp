// BaseSceneObject: the process-wide trigger broadcast, the cached look-ups, and the
// delayed actions, which run on routines of the component itself.
#include "gui/base_scene_object.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/async/awaiters.h"
#include "engine/exceptions.h"
#include "engine/ui/rect_transform.h"
#include "gui/trigger_scene_object.h"
#include "gui_test_support.h"

namespace {

// Records the marks it hears and, with the frame number, when things happened.
class Probe : public BaseSceneObject {
public:
    std::vector<TriggerMark> marks;
    // Borrowed, and null until a test sets it, so a probe without a journal notes nothing. The
    // vector has to outlive the last frame in which the probe updates.
    std::vector<std::string>* journal = nullptr;

    void OnTrigger(TriggerMark mark) override { marks.push_back(mark); }

protected:
    // These two markers let a journal show on which side of Update and LateUpdate an action ran.
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }

public:
    // The frame number is read when the note is made, so a delayed action records the frame it
    // runs in, such as "physics 2", and not the one it was started in.
    void Note(const std::string& what) {
        if (journal != nullptr)
            journal->push_back(what + " " + std::to_string(eng::Engine::Current().GetTime().frameCount));
    }
};

class BaseSceneObjectTest : public dwtest::EngineTest {
protected:
    Probe& MakeProbe(const std::string& name) { return eng::SceneObject::Create(name).AddComponent<Probe>(); }
    // The action holds a reference to the probe but its own copy of the text, since the parameter
    // is gone once this returns. The probe must still exist when the action runs.
    BaseSceneObject::Action Record(Probe& probe, std::string what) {
        return [&probe, what] { probe.Note(what); };
    }
};

TEST_F(BaseSceneObjectTest, TriggerReachesEveryLiveComponentInJoinOrderIncludingDeactivatedOnes) {
    Probe& first = MakeProbe("First");
    Probe& pooled = MakeProbe("Pooled");
    Probe& gone = MakeProbe("Gone");
    pooled.GameObject().SetActive(false);  // pooled GUI is deactivated, never destroyed
    // Destruction completes at the end of a frame, so one frame has to pass before the count below
    // can be 2.
    engine.Destroy(gone.GameObject());
    Frames(1);

    BaseSceneObject::Trigger(TriggerMark::FullHp);
    BaseSceneObject::Trigger(TriggerMark::DashUse);

    EXPECT_EQ(first.marks, (std::vector<TriggerMark>{TriggerMark::FullHp, TriggerMark::DashUse}));
    EXPECT_EQ(pooled.marks, first.marks);
    EXPECT_EQ(BaseSceneObject::TriggerListenerCount(), 2u);
}

TEST_F(BaseSceneObjectTest, TriggerWithNobodyListeningDoesNothing) {
    // The list is shared by the whole process, so zero here also means that components of earlier
    // tests have left it.
    EXPECT_EQ(BaseSceneObject::TriggerListenerCount(), 0u);
    BaseSceneObject::Trigger(TriggerMark::NoArmor);  // must not fail
    // A mark is not kept for later: a component that joins after the broadcast hears nothing of
    // it.
    Probe& late = MakeProbe("Late");
    EXPECT_TRUE(late.marks.empty());
}

TEST_F(BaseSceneObjectTest, AComponentThatNeverWokeIsNotInTheBroadcastAndLeavesNoTrace) {
    auto& sleeping = eng::SceneObject::Create("Sleeping");
    // The object has to be inactive before the component is added; on an active one the probe
    // would wake and join the broadcast.
    sleeping.SetActive(false);
    sleeping.AddComponent<Probe>();
    EXPECT_EQ(BaseSceneObject::TriggerListenerCount(), 0u);
    engine.Destroy(sleeping);
    Frames(1);
    EXPECT_EQ(BaseSceneObject::TriggerListenerCount(), 0u);
}

TEST_F(BaseSceneObjectTest, LookupsFindTheComponentAddedLaterAndForgetADestroyedOne) {
    Probe& probe = MakeProbe("Fighter");
    EXPECT_EQ(probe.ThisAnimator(), nullptr);
    EXPECT_EQ(probe.ThisRectTransform(), nullptr);  // not a UI object
    EXPECT_EQ(&probe.ThisTransform(), &probe.GameObject().GetTransform());

    auto& animator = probe.GameObject().AddComponent<eng::Animator>();
    EXPECT_EQ(probe.ThisAnimator(), &animator);
    // The animator still exists until the frame ends, so the look-up has to notice the pending
    // destruction and not hand out its cached pointer.
    engine.Destroy(animator);
    EXPECT_EQ(probe.ThisAnimator(), nullptr);  // already while it waits for the end of the frame
    Frames(1);
    auto& again = probe.GameObject().AddComponent<eng::Animator>();
    EXPECT_EQ(probe.ThisAnimator(), &again);
}

// Each physics look-up: absent, found once added, forgotten as soon as it is destroyed,
// and the new one found after.
template <class T>
void CheckLookup(Probe& probe, T* (Probe::*lookup)() const, eng::Engine& engine) {
    // This first miss must not be remembered, or the component added next would stay unseen.
    EXPECT_EQ((probe.*lookup)(), nullptr);
    T& first = probe.GameObject().AddComponent<T>();
    EXPECT_EQ((probe.*lookup)(), &first);
    EXPECT_EQ((probe.*lookup)(), &first) << "cached";
    engine.Destroy(first);
    EXPECT_EQ((probe.*lookup)(), nullptr);
    // Lets the pending destruction finish, so that the second component is the only one of its
    // type on the object.
    engine.Frame(1.0 / 60);
    T& again = probe.GameObject().AddComponent<T>();
    EXPECT_EQ((probe.*lookup)(), &again);
}

TEST_F(BaseSceneObjectTest, TheRigidbodyAndCharacterControllerLookupsRefreshLikeTheAnimatorOne) {
    {
        SCOPED_TRACE("ThisRigidbody");
        // The type argument is spelled out because Probe inherits the look-up: its member pointer
        // belongs to a base class, and template deduction would not convert it to a pointer to a
        // Probe member.
        CheckLookup<eng::physics::Rigidbody>(MakeProbe("Body"), &Probe::ThisRigidbody, engine);
    }
    {
        SCOPED_TRACE("ChController");
        CheckLookup<eng::physics::CharacterController>(MakeProbe("Walker"), &Probe::ChController, engine);
    }
}

TEST_F(BaseSceneObjectTest, TriggerSceneObjectHasTheSameLookups) {
    auto& object = eng::SceneObject::Create("Button");
    auto& rect = object.AddComponent<eng::RectTransform>();
    auto& trigger = object.AddComponent<TriggerSceneObject>();
    EXPECT_EQ(trigger.ThisRectTransform(), &rect);
    EXPECT_EQ(&trigger.ThisSceneObject(), &object);
}

// Every delayed action on an inactive object runs at once and starts nothing.
TEST_F(BaseSceneObjectTest, OnAnInactiveObjectEveryDelayedActionRunsAtOnceAndReturnsNone) {
    // Wraps calls with different parameters in one signature, so that a single loop can put them
    // all through the same checks.
    struct Case {
        const char* name;
        std::function<RoutineHandle(BaseSceneObject&, BaseSceneObject::Action)> start;
    };
    const std::vector<Case> cases{
        {"Call(2)", [](BaseSceneObject& b, BaseSceneObject::Action a) { return b.Call(2, std::move(a)); }},
        {"OnNextFrame", [](BaseSceneObject& b, BaseSceneObject::Action a) { return b.OnNextFrame(std::move(a)); }},
        {"OnEndOfFrame", [](BaseSceneObject& b, BaseSceneObject::Action a) { return b.OnEndOfFrame(std::move(a)); }},
        {"OnFixedUpdate", [](BaseSceneObject& b, BaseSceneObject::Action a) { return b.OnFixedUpdate(std::move(a)); }},
        {"WaitForFrames(5)",
         [](BaseSceneObject& b, BaseSceneObject::Action a) { return b.WaitForFrames(5, std::move(a)); }},
    };
    Probe& probe = MakeProbe("Asleep");
    probe.GameObject().SetActive(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // No frame runs between the call and the check, so a count of 1 means the action ran
        // inside the call. The handle is empty because there is no routine to follow.
        const RoutineHandle handle = c.start(probe, [&runs] { ++runs; });
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(handle.has_value());
        // An empty action is simply skipped.
        EXPECT_FALSE(c.start(probe, {}).has_value());
    }
    EXPECT_EQ(probe.RunningRoutineCount(), 0u);
}

TEST_F(BaseSceneObjectTest, EachDelayedActionRunsInItsPhaseOfTheRightFrame) {
    std::vector<std::string> journal;
    Probe& probe = MakeProbe("Timer");
    probe.journal = &journal;
    Frames(1);
    // Drops the notes of frame 1, so the journal starts with frame 2.
    journal.clear();

    // Started between frame 1 and frame 2.
    probe.OnEndOfFrame(Record(probe, "end-of-frame"));
    probe.OnNextFrame(Record(probe, "next-frame"));
    // The count includes the frame about to run: started between frames 1 and 2, a wait of two
    // ends in frame 3, after Update and before LateUpdate.
    probe.WaitForFrames(2, Record(probe, "two-frames"));
    probe.OnFixedUpdate(Record(probe, "physics"));
    Frames(3);

    // The order comes from the phases and not from the order of the calls above. The next-frame
    // action runs last in frame 2, behind the end-of-frame one, and frame 4 holds only the markers
    // because each action runs once.
    EXPECT_EQ(journal, (std::vector<std::string>{"physics 2", "update 2", "late 2", "end-of-frame 2", "next-frame 2",
                                                 "update 3", "two-frames 3", "late 3", "update 4", "late 4"}));
}

TEST_F(BaseSceneObjectTest, WaitForZeroFramesRunsInsideTheCallOnAnActiveObject) {
    Probe& probe = MakeProbe("Active");
    int runs = 0;
    // Unlike on an inactive object, a routine is started here; it finishes before the call
    // returns, so the handle is there and already done.
    const RoutineHandle handle = probe.WaitForFrames(0, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(handle.has_value());
    EXPECT_TRUE(handle->Done());
}

TEST_F(BaseSceneObjectTest, CallWaitsAFrameThenGameTimeSoItFollowsTheTimeScale) {
    Probe& probe = MakeProbe("Delayed");
    engine.GetTime().timeScale = 0.5;
    bool ran = false;
    const RoutineHandle handle = probe.Call(0.5f, [&ran] { ran = true; });
    ASSERT_TRUE(handle.has_value());
    Frames(58);  // 0.97 s real, 0.48 s of game time after the first frame: not yet
    EXPECT_FALSE(ran);
    // Now 61 frames have passed after the first, and 61/60 s at half speed is about 0.51 s of game
    // time, just over the 0.5 s asked for.
    Frames(4);
    EXPECT_TRUE(ran);
}

TEST_F(BaseSceneObjectTest, DeactivatingTheObjectStopsItsPendingActions) {
    Probe& probe = MakeProbe("Closing");
    bool ran = false;
    const RoutineHandle handle = probe.Call(0.1f, [&ran] { ran = true; });
    EXPECT_EQ(probe.RunningRoutineCount(), 1u);
    // No frame runs between switching off and on, so the deactivation itself must cancel the
    // routine; activating the object again does not resume it. The 30 frames that follow are 0.5
    // s, well past the 0.1 s delay.
    probe.GameObject().SetActive(false);
    probe.GameObject().SetActive(true);
    Frames(30);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(handle->Cancelled());
    EXPECT_EQ(probe.RunningRoutineCount(), 0u);
}

TEST_F(BaseSceneObjectTest, StartingARoutineOnAnInactiveComponentNamesTheFix) {
    Probe& probe = MakeProbe("Asleep");
    probe.GameObject().SetActive(false);
    const std::string message = dwtest::ThrownMessage<eng::InvalidOperationException>(
        [&] { probe.StartRoutine([]() -> eng::async::Task<> { co_await eng::async::NextFrame(); }()); });
    EXPECT_TRUE(dwtest::Mentions(message, "'Asleep'")) << message;
    EXPECT_TRUE(dwtest::Mentions(message, "activate it first")) << message;
}

// Unlike a copy of the pointer, the reference is read again each frame.
TEST_F(BaseSceneObjectTest, WaitingForInitializeRunsOnceTheReferenceIsSet) {
    Probe& probe = MakeProbe("Waiter");
    Probe* subject = nullptr;
    int runs = 0;
    // The routine keeps a reference to this local variable, so the variable must live until the
    // wait is over or stopped.
    probe.WaitingForInitialize(subject, [&runs] { ++runs; });
    Frames(3);
    EXPECT_EQ(runs, 0);
    subject = &probe;
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(BaseSceneObjectTest, WaitingForInitializeOnAnInactiveObjectRunsOnlyWhenAlreadySet) {
    Probe& probe = MakeProbe("Asleep");
    probe.GameObject().SetActive(false);
    Probe* subject = nullptr;
    int runs = 0;
    EXPECT_FALSE(probe.WaitingForInitialize(subject, [&runs] { ++runs; }).has_value());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Warning, "activate the object first"), dwtest::kDevLog);
    // The first call dropped its action instead of keeping it, so setting the reference brings
    // nothing back; the single run counted below comes from the second call, with no frame in
    // between.
    subject = &probe;
    probe.WaitingForInitialize(subject, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

}  // namespace
