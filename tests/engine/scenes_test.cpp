// Loading, unloading and the persistent scene.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"

namespace {

using dwtest::Journal;
using dwtest::Probe;
using eng::Engine;
using eng::SceneObject;
using eng::WeakRef;

TEST(Scenes, UnloadingDestroysTheScenesObjectsAtTheFrameEndButNotTheOnesMarkedToSurvive) {
    Journal journal;
    Engine engine;
    auto& loading = engine.CreateScene("Loading", 0);
    auto& screen = SceneObject::CreateIn(loading, "loading screen");
    screen.AddComponent<Probe>(journal, "screen");
    auto& log = SceneObject::CreateIn(loading, "log");
    log.AddComponent<Probe>(journal, "log");
    // Moves the log object out of "Loading" into the persistent scene before the unload begins.
    log.MarkDontDestroyOnLoad();
    WeakRef<SceneObject> screenRef(&screen);
    // Drops the entries from creation, so the counts below concern the unload alone.
    journal.clear();

    engine.UnloadScene(loading);
    // The scene can no longer be found by name at once, while its objects are only marked and go
    // when the frame ends.
    EXPECT_EQ(engine.FindScene("Loading"), nullptr);
    EXPECT_TRUE(screen.IsDestroying());
    EXPECT_NE(screenRef.Get(), nullptr) << "still reachable until the end of the frame";
    engine.Frame(0.016);

    EXPECT_EQ(screenRef.Get(), nullptr);
    EXPECT_EQ(&log.GetScene(), &engine.PersistentScene());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "log.OnDestroy"), 0);
    // What remains is the scene the engine started with; the persistent scene is not part of this
    // list.
    EXPECT_EQ(engine.Scenes().size(), 1u);
    auto roots = engine.AllRoots();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], &log);
}

TEST(Scenes, AnObjectMarkedDuringTheUnloadFrameIsRescued) {
    Engine engine;
    auto& level = engine.CreateScene("Level");
    auto& music = SceneObject::CreateIn(level, "music");
    engine.UnloadScene(level);
    // Marking comes after the unload but before the frame ends, and it takes back the pending
    // destruction.
    music.MarkDontDestroyOnLoad();
    EXPECT_FALSE(music.IsDestroying());
    engine.Frame(0.016);
    EXPECT_EQ(engine.AllRoots(), (std::vector<SceneObject*>{&music}));
}

TEST(Scenes, UnloadingTheActiveSceneMakesAnotherOneActiveAtOnce) {
    Engine engine;
    auto& main = engine.ActiveScene();
    auto& game = engine.CreateScene("Game");
    engine.UnloadScene(main);
    EXPECT_EQ(&engine.ActiveScene(), &game);
    // Created without a scene, so it goes to the active one. The frame then shows that finishing
    // the old scene's unload does not take it along.
    auto& spawned = SceneObject::Create("spawned");
    engine.Frame(0.016);
    EXPECT_EQ(&spawned.GetScene(), &game);

    engine.UnloadScene(game);
    EXPECT_TRUE(engine.ActiveScene().IsLoaded()) << "a fresh scene stands in when none is left";
}

TEST(Scenes, MarkDontDestroyOnLoadOnAChildOnlyWarns) {
    Engine engine;
    dwtest::LogCapture log;
    auto& root = SceneObject::Create("root");
    auto& child = SceneObject::Create("child", &root);
    child.MarkDontDestroyOnLoad();
    // The call is refused, not applied to the root: the child keeps its parent, and the warning
    // names the child.
    EXPECT_EQ(child.Parent(), &root);
    auto warnings = log.OfType(eng::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].condition.find("'child'"), std::string::npos);
}

TEST(Scenes, OnlyALoadedSceneOfThisEngineCanBeMadeActive) {
    Engine engine;
    auto& other = engine.CreateScene("Other");
    engine.SetActiveScene(other);
    EXPECT_EQ(&engine.ActiveScene(), &other);
    auto& gone = engine.CreateScene("Gone");
    engine.UnloadScene(gone);
    // Refused as soon as the scene is unloaded, without a frame having run.
    EXPECT_THROW(engine.SetActiveScene(gone), eng::InvalidOperationException);
    // The persistent scene cannot become active, so new objects do not end up there by default.
    EXPECT_THROW(engine.SetActiveScene(engine.PersistentScene()), eng::InvalidOperationException);
}

TEST(Scenes, TheNewestEngineIsCurrentAndAnOlderOneReturnsWhenItGoes) {
    // Holds only if no engine from an earlier test is still alive. TryCurrent reports that with
    // null, Current with an exception.
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_THROW(Engine::Current(), eng::InvalidOperationException);
    auto outer = std::make_unique<Engine>();
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
    }
    // The inner engine's end hands the role back to the outer one, which stayed alive throughout.
    EXPECT_EQ(&Engine::Current(), outer.get());
}

}  // namespace
