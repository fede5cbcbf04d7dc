// Deferred destruction: objects stay reachable until the end of the frame.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/probe.h"

namespace {

using dwtest::Journal;
using dwtest::NoPhysicsSteps;
using dwtest::PlainProbe;
using dwtest::Probe;
using eng::Engine;
using eng::SceneObject;
using eng::WeakRef;

TEST(Destruction, ADestroyedObjectStaysReachableUntilTheEndOfTheFrame) {
    Journal journal;
    Engine engine;
    // The journal is compared entry by entry below, so fixed steps, which would add FixedUpdate
    // entries, have to stay out of it.
    NoPhysicsSteps(engine);
    auto& object = SceneObject::Create("enemy");
    auto& p = object.AddComponent<Probe>(journal, "p");
    WeakRef<SceneObject> ref(&object);
    // This first frame gets Start over with. Without it and the clear after it, the start-up
    // entries would stand in the journal compared below.
    engine.Frame(0.016);
    journal.clear();

    // The hook runs inside Update, in the middle of a frame. Destroy marks the object and its
    // component at once, yet GetComponent still finds the component, because the teardown has not
    // happened yet.
    p.onUpdate = [&] {
        engine.Destroy(object);
        EXPECT_TRUE(object.IsDestroying());
        EXPECT_TRUE(p.IsDestroying());
        EXPECT_EQ(object.GetComponent<Probe>(), &p);
    };
    engine.Frame(0.016);
    // LateUpdate comes after the Destroy call and still runs; only then does the end of the frame
    // disable and destroy the component.
    EXPECT_EQ(journal, (Journal{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    // From here on only the weak reference may be asked: `object` and `p` are plain references to
    // something the frame has torn down.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine.ActiveScene().Roots().size(), 0u);
}

TEST(Destruction, OnDestroyRunsOnlyForAwakenedComponents) {
    Journal journal;
    Engine engine;
    auto& object = SceneObject::Create("never shown");
    // Switched off before the components are added, so neither of them ever awakens. In the other
    // order both would have awakened and would be owed an OnDestroy.
    object.SetActive(false);
    object.AddComponent<Probe>(journal, "b");
    object.AddComponent<PlainProbe>(journal, "c");
    engine.Destroy(object);
    engine.Frame(0.016);
    EXPECT_TRUE(journal.empty());
}

TEST(Destruction, DestroyingAParentTearsDownTheWholeSubtreeDisablesFirst) {
    Journal journal;
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    parent.AddComponent<Probe>(journal, "parent");
    auto& child = SceneObject::Create("child", &parent);
    child.AddComponent<Probe>(journal, "child");
    child.AddComponent<PlainProbe>(journal, "plain");
    // Drops what adding the components wrote, such as Awake. Start is still to come, in the frame
    // below.
    journal.clear();
    engine.Destroy(parent);
    engine.Destroy(child);  // already going with its parent: no second teardown
    engine.Destroy(parent);
    engine.Frame(0.016);
    // Objects destroyed before a frame still get their Start, Update and LateUpdate in it. Then
    // the whole subtree is disabled, parent first, before anything in it hears OnDestroy. The
    // exact list also shows that the repeated Destroy calls add nothing.
    const Journal expected = {"parent.Start",     "child.Start",      "parent.Update",     "child.Update",
                              "parent.LateUpdate", "child.LateUpdate", "parent.OnDisable", "child.OnDisable",
                              "parent.OnDestroy", "child.OnDestroy",  "plain.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST(Destruction, DestroyingInsideOnDestroyWorksInTheSameFrame) {
    Journal journal;
    Engine engine;
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    auto& pa = a.AddComponent<Probe>(journal, "a");
    b.AddComponent<Probe>(journal, "b");
    WeakRef<SceneObject> refB(&b);
    // This hook runs during the end-of-frame teardown, so `b` is marked while that work is already
    // going on. The same pass has to pick it up, or `b` would live on into the next frame.
    pa.onDestroy = [&] {
        engine.Destroy(b);
        engine.Destroy(a);  // itself again: harmless
    };
    journal.clear();
    engine.Destroy(a);
    engine.Frame(0.016);
    EXPECT_EQ(refB.Get(), nullptr);
    // A count of exactly 1 catches a skipped teardown as well as a repeated one.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnDestroy"), 1);
}

TEST(Destruction, DestroyingOneComponentLeavesItsObjectAndTheOtherComponents) {
    Journal journal;
    Engine engine;
    NoPhysicsSteps(engine);
    auto& object = SceneObject::Create("o");
    auto& doomed = object.AddComponent<Probe>(journal, "doomed");
    object.AddComponent<Probe>(journal, "kept");
    engine.Frame(0.016);
    journal.clear();
    // Given a component instead of an object, Destroy is deferred in the same way: `doomed` still
    // gets Update and LateUpdate in the coming frame.
    engine.Destroy(doomed);
    engine.Frame(0.016);
    EXPECT_EQ(journal, (Journal{"doomed.Update", "kept.Update", "doomed.LateUpdate", "kept.LateUpdate",
                                "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_EQ(object.Components().size(), 1u);
    journal.clear();
    // One more frame shows that `doomed` is no longer called and that `kept` goes on without being
    // disabled or started again.
    engine.Frame(0.016);
    EXPECT_EQ(journal, (Journal{"kept.Update", "kept.LateUpdate"}));
}

TEST(Destruction, WhatOnDestroyHangsUnderTheDyingTreeGoesWithItProperly) {
    Journal journal;
    Engine engine;
    auto& dying = SceneObject::Create("dying");
    auto& p = dying.AddComponent<Probe>(journal, "dying");
    auto& survivor = SceneObject::Create("moved in");
    survivor.AddComponent<Probe>(journal, "moved");
    // Both changes are made while `dying` is being torn down, after its own component has begun
    // OnDestroy.
    p.onDestroy = [&] {
        // A new child under the dying object is never awakened...
        SceneObject::Create("new child", &dying).AddComponent<Probe>(journal, "newborn");
        // ...and a live object moved under it is torn down with it.
        survivor.SetParent(&dying);
    };
    journal.clear();
    engine.Destroy(dying);
    engine.Frame(0.016);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "newborn.Awake"), 0);
    // Unlike the newborn, this component was awake and enabled before the move, so it is owed both
    // calls, once each.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "moved.OnDisable"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "moved.OnDestroy"), 1);
    // `survivor` was a root of its own until the move, so an empty list means it went along and
    // was not put back.
    EXPECT_EQ(engine.ActiveScene().Roots().size(), 0u);
}

TEST(Destruction, AChildTakenOutOfADestroyedParentBeforeTheFrameEndsSurvives) {
    Journal journal;
    Engine engine;
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent);
    child.AddComponent<Probe>(journal, "child");
    engine.Destroy(parent);
    EXPECT_TRUE(child.IsDestroying());
    // The child was never destroyed itself; it only counted as going because of its parent.
    // Leaving the parent before the frame ends therefore clears the mark.
    child.SetParent(nullptr);
    EXPECT_FALSE(child.IsDestroying());
    engine.Frame(0.016);
    // The one root left is the child, which became a root when it was detached.
    EXPECT_EQ(engine.ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Update"), 1);
}

TEST(Destruction, AComponentAddedToADestroyedObjectIsNeverAwakened) {
    Journal journal;
    Engine engine;
    auto& object = SceneObject::Create("o");
    engine.Destroy(object);
    // Added after Destroy but before the frame, while the object is still reachable. The empty
    // journal rules out Awake and also OnDestroy.
    object.AddComponent<Probe>(journal, "late");
    engine.Frame(0.016);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
