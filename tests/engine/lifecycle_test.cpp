// The order of lifecycle calls a behaviour receives, written down in engine/component.h.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"

namespace {

using dwtest::Journal;
using dwtest::Probe;
using eng::Engine;
using eng::SceneObject;

TEST(Lifecycle, AwakeAndOnEnableAtAddThenStartBeforeTheFirstUpdateThenTheFrameHooks) {
    Journal journal;
    Engine engine;
    auto& object = SceneObject::Create("o");
    object.AddComponent<Probe>(journal, "a");
    object.AddComponent<Probe>(journal, "b");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();

    engine.Frame(0.02);
    engine.Frame(0.02);
    const Journal expected = {
        // frame 1: the physics step comes before Start, so no FixedUpdate yet
        "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
        // frame 2
        "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, FixedUpdateRunsOncePerStepOfFixedDeltaTime) {
    Journal journal;
    Engine engine;
    EXPECT_DOUBLE_EQ(engine.GetTime().fixedDeltaTime, 0.02);
    SceneObject::Create("o").AddComponent<Probe>(journal, "p");
    // Without this frame the first case would miss steps, since steps come before Start in a
    // frame. Its 0.02 is used up by one step and leaves no remainder for the cases.
    engine.Frame(0.02);  // starts it
    struct Case {
        double frame;
        int steps;
    };
    // The cases share one engine and run in order, because time short of a step is carried over:
    // 0.1 makes 5 steps of 0.02, 0.01 makes none, the next 0.01 completes 0.02 and makes 1, and
    // 0.02 makes 1 more.
    for (const Case& c : {Case{0.1, 5}, Case{0.01, 0}, Case{0.01, 1}, Case{0.02, 1}}) {
        journal.clear();
        engine.Frame(c.frame);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.FixedUpdate"), c.steps) << "frame of " << c.frame;
    }
}

TEST(Lifecycle, ADisabledBehaviourIsAwakenedButNotEnabledOrStartedUntilItIsEnabled) {
    Journal journal;
    Engine engine;
    auto& object = SceneObject::Create("o");
    // Adding to an inactive object puts off Awake, which lets the test disable the behaviour
    // before any hook has run.
    object.SetActive(false);
    auto& p = object.AddComponent<Probe>(journal, "p");
    p.SetEnabled(false);
    object.SetActive(true);
    engine.Frame(0.016);
    EXPECT_EQ(journal, (Journal{"p.Awake"}));
    EXPECT_FALSE(p.IsActiveAndEnabled());

    journal.clear();
    p.SetEnabled(true);
    // The two frames add up to 0.032, enough for one physics step in this one, but the step comes
    // before Start, so no FixedUpdate is expected.
    engine.Frame(0.016);
    EXPECT_EQ(journal, (Journal{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, AComponentAddedToAnInactiveObjectIsAwakenedWhenTheObjectIsFirstActivated) {
    Journal journal;
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent);
    parent.SetActive(false);
    child.AddComponent<Probe>(journal, "c");
    child.AddComponent<dwtest::PlainProbe>(journal, "plain");
    engine.Frame(0.016);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Awake was held back by the parent's state alone, since child's own flag is on. plain is
    // expected to get Awake but no OnEnable.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "plain.Awake"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingReenablesOnlyThoseEnabledThemselves) {
    Journal journal;
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent);
    parent.AddComponent<Probe>(journal, "parent");
    child.AddComponent<Probe>(journal, "on");
    auto& off = child.AddComponent<Probe>(journal, "off");
    off.SetEnabled(false);
    engine.Frame(0.016);
    journal.clear();

    parent.SetActive(false);
    // The parent comes before its child, and off is not listed because it was already disabled.
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "on.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    journal.clear();
    engine.Frame(0.016);
    EXPECT_TRUE(journal.empty()) << "an inactive subtree gets no frame hooks";

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"parent.OnEnable", "on.OnEnable"}));
    EXPECT_FALSE(off.IsActiveAndEnabled());
}

TEST(Lifecycle, ABehaviourDisabledBeforeItsFirstFrameStartsOnceWhenItComesBack) {
    Journal journal;
    Engine engine;
    auto& p = SceneObject::Create("o").AddComponent<Probe>(journal, "p");
    p.SetEnabled(false);
    engine.Frame(0.016);
    engine.Frame(0.016);
    // Toggles between two frames, so that p becomes enabled twice before it has started; Start
    // must still run once.
    p.SetEnabled(true);
    p.SetEnabled(false);
    p.SetEnabled(true);
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Update"), 2);
}

TEST(Lifecycle, ABehaviourAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Journal journal;
    Engine engine;
    // Two frames of 0.016 make 0.032, which would bring one step of 0.02 in the second frame and a
    // spawner.FixedUpdate the expected list does not have.
    dwtest::NoPhysicsSteps(engine);
    auto& object = SceneObject::Create("o");
    auto& spawner = object.AddComponent<Probe>(journal, "spawner");
    bool spawned = false;
    spawner.onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        object.AddComponent<Probe>(journal, "new");
    };
    engine.Frame(0.016);
    engine.Frame(0.016);
    // new gets Awake and OnEnable inside AddComponent, in the middle of the Update pass, yet no
    // LateUpdate in the same frame because it has not started.
    const Journal expected = {"spawner.Awake", "spawner.OnEnable",
                              // frame 1
                              "spawner.Start", "spawner.Update", "new.Awake", "new.OnEnable", "spawner.LateUpdate",
                              // frame 2
                              "new.Start", "spawner.Update", "new.Update", "spawner.LateUpdate", "new.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, ABehaviourThatDisablesItselfInOnEnableGetsOnDisableAndNoUpdates) {
    Journal journal;
    Engine engine;
    auto& object = SceneObject::Create("o");
    object.SetActive(false);
    auto& p = object.AddComponent<Probe>(journal, "p");
    p.onEnable = [&] { p.SetEnabled(false); };
    object.SetActive(true);
    engine.Frame(0.016);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    // Disabling from within OnEnable must not leave the behaviour registered once the activation
    // that called it finishes.
    EXPECT_EQ(engine.ActiveBehaviourCount(), 0u);
}

TEST(Lifecycle, AnExceptionThrownByAHookIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    Engine engine;
    dwtest::LogCapture log;
    auto& object = SceneObject::Create("thrower");
    auto& bad = object.AddComponent<Probe>(journal, "bad");
    object.AddComponent<Probe>(journal, "good");
    // Exceptions come from three places in a frame, and the log order checked below follows the
    // frame: input hook, Update, render hook.
    bad.onUpdate = [] { throw std::runtime_error("null fighter"); };
    engine.SetInputHook([] { throw std::runtime_error("touch driver"); });
    engine.SetRenderHook([] { throw std::logic_error("renderer"); });
    engine.Frame(0.016);

    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.LateUpdate"), 1);
    // A behaviour that throws in Update is not switched off; it still gets LateUpdate in the same
    // frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "bad.LateUpdate"), 1);
    auto errors = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].condition.find("touch driver"), std::string::npos);
    EXPECT_NE(errors[1].condition.find("null fighter"), std::string::npos);
    EXPECT_NE(errors[2].condition.find("renderer"), std::string::npos);
    engine.Frame(0.016);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2) << "the next frame runs normally";
}

TEST(Lifecycle, FrameCalledFromInsideAFrameIsRefusedWithAMessage) {
    Journal journal;
    Engine engine;
    dwtest::LogCapture log;
    auto& p = SceneObject::Create("o").AddComponent<Probe>(journal, "p");
    // The nested call throws inside a hook, so the outer frame logs it like any other hook
    // exception and carries on; the frame count of 1 shows that the refused call was not counted.
    p.onUpdate = [&] { engine.Frame(0.016); };
    engine.Frame(0.016);
    auto errors = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("from inside a frame"), std::string::npos);
    EXPECT_EQ(engine.GetTime().frameCount, 1);
}

TEST(Lifecycle, TheEngineDestructorDisablesAndDestroysEverythingIncludingPersistentObjects) {
    // Lives outside the block because the engine's destructor, at the closing brace, still makes
    // the probes write to it.
    Journal journal;
    {
        Engine engine;
        auto& root = SceneObject::Create("root");
        root.AddComponent<Probe>(journal, "root");
        SceneObject::Create("child", &root).AddComponent<Probe>(journal, "child");
        auto& keeper = SceneObject::Create("keeper");
        keeper.AddComponent<Probe>(journal, "keeper");
        keeper.MarkDontDestroyOnLoad();
        auto& sleeping = SceneObject::Create("sleeping");
        sleeping.SetActive(false);
        // Never awakened, so it gets neither OnDisable nor OnDestroy and is absent from the
        // expected list.
        sleeping.AddComponent<Probe>(journal, "never-awake");
        engine.Frame(0.016);
        journal.clear();
    }
    // root and child are both disabled before either is destroyed, and the persistent keeper is
    // torn down after them as a group of its own.
    const Journal expected = {"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy",
                              "keeper.OnDisable", "keeper.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, ObjectsMadeByOnDestroyDuringShutdownAreTornDownToo) {
    Journal journal;
    {
        Engine engine;
        auto& p = SceneObject::Create("o").AddComponent<Probe>(journal, "first");
        // Creates an object while the engine is being destroyed. It goes through the full cycle,
        // Awake to OnDestroy, so teardown has to look again for objects after running OnDestroy
        // hooks.
        p.onDestroy = [&] { SceneObject::Create("late").AddComponent<Probe>(journal, "late"); };
    }
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnEnable", "first.OnDisable", "first.OnDestroy", "late.Awake",
                                "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
}

}  // namespace
