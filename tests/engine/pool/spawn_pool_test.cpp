/*
 * Checks pools that hand out instances of named templates and take them back for reuse, both pools
 * made from code and pools placed in a scene file. The tests spawn and despawn, then compare the
 * pool's two lists, the parents and a journal of the lifecycle calls the instances got. Where a
 * scene is unloaded or a pool destroyed, lists and lookups change at once but the objects go when
 * the engine runs a frame, so the Frame call in those tests is part of the check. Template and
 * scene files are written by the tests themselves.
 */
#include "engine/pool/spawn_pool.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/exceptions.h"
#include "engine/pool/pool_manager.h"
#include "engine/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_test_support.h"
#include "engine/scene/templates.h"

namespace {

using eng::PoolManager;
using eng::SceneObject;
using scene_test::Journal;
using scene_test::LogCapture;
using Objects = std::vector<SceneObject*>;
using Strings = std::vector<std::string>;

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class Pool : public scene_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        content.Write("templates/Coin.json", R"({"name": "Coin", "scale": [2, 2, 2],
            "components": [{"type": "Probe", "fields": {"label": "coin"}}]})");
        content.Write("templates/Orc.json", R"({"name": "Orc", "children": [{"name": "Club"}]})");
    }
    // Made while the fixture is constructed, after the base class but before SetUp, so the
    // template files are not written yet. Creating a pool must not need them.
    eng::SpawnPool& pool = PoolManager::CreatePool("Loot");
};

TEST_F(Pool, ADespawnedInstanceIsReusedInsteadOfMakingANewOne) {
    SceneObject& first = pool.Spawn("Coin");
    pool.Despawn(first);
    SceneObject& again = pool.Spawn("Coin");
    EXPECT_EQ(&again, &first);
    SceneObject& second = pool.Spawn("Coin");  // none free: a new one
    EXPECT_NE(&second, &first);
    EXPECT_EQ(pool.Spawned(), (Objects{&first, &second}));
    // The second spawn adds only an OnEnable: a reused instance does not wake again. The last
    // Awake and OnEnable belong to the second object.
    EXPECT_EQ(Journal(), (Strings{"Awake coin", "OnEnable coin", "OnDisable coin", "OnEnable coin", "Awake coin",
                                  "OnEnable coin"}));
}

TEST_F(Pool, TheListsFollowEverySpawnAndDespawnPerTemplate) {
    SceneObject& a = pool.Spawn("Coin");
    SceneObject& b = pool.Spawn("Orc");
    SceneObject& c = pool.Spawn("Coin");
    pool.Despawn(c);
    pool.Despawn(a);
    EXPECT_EQ(pool.Spawned(), (Objects{&b}));
    EXPECT_EQ(pool.Despawned(), (Objects{&c, &a}));
    EXPECT_EQ(pool.Despawned("Coin"), (Objects{&c, &a}));
    EXPECT_TRUE(pool.Despawned("Orc").empty());
    EXPECT_EQ(pool.Spawned("Orc"), (Objects{&b}));
    EXPECT_TRUE(pool.IsSpawned(b));
    EXPECT_FALSE(pool.IsSpawned(a));
    EXPECT_TRUE(pool.Owns(a));
    EXPECT_EQ(pool.TemplateNames(), (Strings{"Coin", "Orc"}));
    // The latest despawned is the first reused.
    EXPECT_EQ(&pool.Spawn("Coin"), &a);
}

TEST_F(Pool, SpawnPlacesTheInstanceUnderItsParentAtTheWorldPlaceWithTheTemplatesScale) {
    SceneObject& table = SceneObject::Create("Table");
    table.GetTransform().SetLocalPosition({10, 0, 0});
    const glm::quat turned(glm::radians(glm::vec3(0, 90, 0)));
    // The place is in world space: under a table at x = 10 the coin must end up at local x = -9 to
    // stand at 1.
    SceneObject& coin = pool.Spawn("Coin", {1, 2, 3}, turned, &table);
    EXPECT_EQ(coin.Parent(), &table);
    EXPECT_TRUE(coin.ActiveSelf());
    EXPECT_TRUE(Near(coin.GetTransform().Position(), {1, 2, 3}));
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // size; 1 means no turn between them.
    EXPECT_GT(glm::abs(glm::dot(coin.GetTransform().Rotation(), turned)), 1.0f - 1e-4f);

    // Leaves a changed scale behind, as a user of the coin might. The next spawn has to bring back
    // the 2 from the template file.
    coin.GetTransform().SetLocalScale({5, 5, 5});
    pool.Despawn(coin);
    SceneObject& reused = pool.Spawn("Coin", {0, 0, 0});
    EXPECT_EQ(&reused, &coin);
    EXPECT_EQ(reused.Parent(), &pool.GameObject());  // no parent given: it stays with the pool
    EXPECT_TRUE(Near(reused.GetTransform().LocalScale(), {2, 2, 2}));
}

TEST_F(Pool, DespawnDeactivatesTheInstanceAndMovesItBackUnderThePool) {
    SceneObject& table = SceneObject::Create("Table");
    SceneObject& coin = pool.Spawn("Coin", {}, {1, 0, 0, 0}, &table);
    Journal().clear();
    EXPECT_TRUE(pool.Despawn(coin));
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(coin.Parent(), &pool.GameObject());
    EXPECT_EQ(table.ChildCount(), 0u);
    EXPECT_EQ(Journal(), (Strings{"OnDisable coin"}));
}

TEST_F(Pool, AnInstanceIsRecordedAsSpawnedBeforeItWakes) {
    bool spawnedInAwake = false;
    eng::Templates::RegisterBuilder("Watcher", [&](SceneObject& root) {
        struct Watch : eng::Behaviour {
            std::function<void()> onAwake;
            void Awake() override { onAwake(); }
        };
        // The callback is set after AddComponent returns, so this relies on Awake running later
        // than that; an empty std::function would throw when called.
        root.AddComponent<Watch>().onAwake = [&] { spawnedInAwake = pool.IsSpawned(root); };
    });
    pool.Spawn("Watcher");
    // The builder refers to this test's local flag and must not outlive the test.
    eng::Templates::UnregisterBuilder("Watcher");
    EXPECT_TRUE(spawnedInAwake);
}

TEST_F(Pool, DespawnAllReturnsEveryInstanceWhereverItIs) {
    SceneObject& table = SceneObject::Create("Table");
    SceneObject& a = pool.Spawn("Coin", {}, {1, 0, 0, 0}, &table);
    SceneObject& b = pool.Spawn("Orc");
    SceneObject& c = pool.Spawn("Coin", {}, {1, 0, 0, 0}, &a);  // even one spawned under another
    // The coin c hangs under a, so moving a back carries c along. It must still be returned by
    // itself and end directly under the pool, and the list of despawned instances follows the
    // order of the spawns.
    pool.DespawnAll();
    EXPECT_TRUE(pool.Spawned().empty());
    EXPECT_EQ(pool.Despawned(), (Objects{&a, &b, &c}));
    for (SceneObject* o : {&a, &b, &c}) {
        EXPECT_EQ(o->Parent(), &pool.GameObject());
        EXPECT_FALSE(o->ActiveSelf());
    }
}

TEST_F(Pool, DespawningWhatThePoolDoesNotHandOutIsLoggedAndChangesNothing) {
    eng::SpawnPool& other = PoolManager::CreatePool("Other");
    SceneObject& stranger = SceneObject::Create("Stranger");
    SceneObject& foreign = other.Spawn("Coin");
    SceneObject& idle = pool.Spawn("Coin");
    pool.Despawn(idle);
    SceneObject& mine = pool.Spawn("Orc");

    struct Case {
        SceneObject* object;
        std::string fix;
    };
    // Three ways to be wrong: never from a pool, from another pool, and from this pool but already
    // returned.
    for (const auto& c : {Case{&stranger, "despawn it through the pool that spawned it, or Destroy it"},
                          Case{&foreign, "despawn it through the pool that spawned it"},
                          Case{&idle, "already despawned; despawn each spawned instance once"}}) {
        LogCapture errors(eng::LogType::Error);
        EXPECT_FALSE(pool.Despawn(*c.object));
        ASSERT_EQ(errors.messages.size(), 1u) << c.object->Name();
        EXPECT_NE(errors.messages[0].find("SpawnPool 'Loot'"), std::string::npos) << errors.messages[0];
        EXPECT_NE(errors.messages[0].find(c.fix), std::string::npos) << errors.messages[0];
    }
    EXPECT_EQ(pool.Spawned(), (Objects{&mine}));
    EXPECT_EQ(pool.Despawned(), (Objects{&idle}));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_TRUE(other.IsSpawned(foreign));
    EXPECT_EQ(foreign.Parent(), &other.GameObject());
}

TEST_F(Pool, PrefilledInstancesHaveLivedOnceAndAreSpawnedWithoutMakingMore) {
    pool.Prefill("Coin", 2);
    // Each instance is made, enabled and disabled before the next one is made. Its Awake is thus
    // over before play, and a later spawn costs only an OnEnable.
    EXPECT_EQ(Journal(), (Strings{"Awake coin", "OnEnable coin", "OnDisable coin", "Awake coin", "OnEnable coin",
                                  "OnDisable coin"}));
    auto made = pool.Despawned("Coin");
    ASSERT_EQ(made.size(), 2u);
    SceneObject& a = pool.Spawn("Coin");
    SceneObject& b = pool.Spawn("Coin");
    // Spawning takes from the end of the list, so a is made[1] and b is made[0].
    EXPECT_EQ((Objects{&b, &a}), made);
    EXPECT_EQ(pool.GameObject().ChildCount(), 2u);
}

TEST_F(Pool, AnUnknownTemplateIsAContentErrorAndTheListsStayAsTheyWere) {
    EXPECT_FALSE(pool.CanSpawn("Dragon"));
    EXPECT_TRUE(pool.CanSpawn("Coin"));
    EXPECT_THROW(pool.Spawn("Dragon"), eng::ContentError);
    EXPECT_THROW(pool.Prefill("Dragon", 1), eng::ContentError);
    EXPECT_TRUE(pool.Spawned().empty());
    EXPECT_TRUE(pool.Despawned().empty());
    EXPECT_EQ(pool.GameObject().ChildCount(), 0u);
}

TEST_F(Pool, ThePoolSurvivesSceneLoadsAndForgetsInstancesDestroyedWithTheirScene) {
    content.Write("scenes/scenes.json", R"(["Level", "Other"])");
    content.Write("scenes/Level.json", R"({"name": "Level", "objects": [{"name": "Floor"}]})");
    content.Write("scenes/Other.json", R"({"name": "Other", "objects": []})");
    eng::Scene& level = eng::SceneManager::LoadScene("Level");
    // Hung under the floor, this coin belongs to the Level scene and goes with it. The other two
    // have no parent given and stay under the pool, which lives in the persistent scene.
    SceneObject& onFloor = pool.Spawn("Coin", {}, {1, 0, 0, 0}, level.Roots()[0].get());
    SceneObject& kept = pool.Spawn("Orc");
    SceneObject& idle = pool.Spawn("Coin");
    pool.Despawn(idle);

    eng::SceneManager::LoadScene("Other");
    EXPECT_EQ(pool.Spawned(), (Objects{&kept}));  // the one on the floor is going with its scene
    // Runs the frame in which the unloaded scene's objects are destroyed; the pool's lists must
    // not name the lost coin afterwards.
    engine.Frame(0.016);
    EXPECT_EQ(PoolManager::GetPool("Loot"), &pool);
    EXPECT_EQ(&pool.GameObject().GetScene(), &engine.PersistentScene());
    EXPECT_EQ(pool.Spawned(), (Objects{&kept}));
    EXPECT_EQ(pool.Despawned(), (Objects{&idle}));
    EXPECT_NE(&pool.Spawn("Coin"), &onFloor);
}

TEST_F(Pool, ADespawnBeforeTheEndOfTheFrameSavesAnInstanceWhoseSceneIsUnloading) {
    content.Write("scenes/scenes.json", R"(["Level", "Other"])");
    content.Write("scenes/Level.json", R"({"name": "Level", "objects": [{"name": "Floor"}]})");
    content.Write("scenes/Other.json", R"({"name": "Other", "objects": []})");
    eng::Scene& level = eng::SceneManager::LoadScene("Level");
    SceneObject& coin = pool.Spawn("Coin", {}, {1, 0, 0, 0}, level.Roots()[0].get());
    eng::SceneManager::LoadScene("Other");
    // The scene is already on its way out, but the coin still exists until the frame ends.
    // Despawning moves it under the pool, out of the doomed scene, so the frame below does not
    // destroy it.
    EXPECT_TRUE(pool.Despawn(coin));
    engine.Frame(0.016);
    EXPECT_EQ(pool.Despawned(), (Objects{&coin}));
    EXPECT_EQ(&pool.Spawn("Coin"), &coin);
}

TEST(PoolManager, PoolsAreFoundByNameAndMisuseNamesTheFix) {
    eng::Engine engine;
    eng::SpawnPool& gui = PoolManager::CreatePool("GuiPool");
    EXPECT_EQ(&PoolManager::Pools()["GuiPool"], &gui);
    EXPECT_EQ(PoolManager::GetPool("GuiPool"), &gui);
    EXPECT_EQ(gui.GameObject().Name(), "GuiPool");
    EXPECT_EQ(PoolManager::Pools().Names(), (Strings{"GuiPool"}));
    EXPECT_EQ(PoolManager::GetPool("Fighters"), nullptr);
    try {
        PoolManager::Pools()["Fighters"];
        ADD_FAILURE() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("CreatePool(\"Fighters\")"), std::string::npos) << e.what();
    }
    try {
        PoolManager::CreatePool("GuiPool");
        ADD_FAILURE() << "no error";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
    }
    PoolManager::DestroyPool("GuiPool");
    EXPECT_FALSE(PoolManager::Pools().Contains("GuiPool"));
    // The name is gone at once; the frame lets the pool's object be destroyed before the roots are
    // counted.
    engine.Frame(0.016);
    EXPECT_TRUE(engine.PersistentScene().Roots().empty());
}

TEST(PoolManager, APoolGoesAwayWithItsEngine) {
    {
        eng::Engine engine;
        PoolManager::CreatePool("Fighters");
    }
    // The lookups are static and must work without an engine: a pool left registered here would be
    // a pointer to a destroyed object.
    EXPECT_EQ(PoolManager::GetPool("Fighters"), nullptr);
    EXPECT_EQ(PoolManager::Pools().Count(), 0u);
}

class PoolInScene : public scene_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The scene file names its component by the type 'SpawnPool', so the type has to be
        // registered before a test loads the scene. TearDown takes it out again, so that it does
        // not stay behind for other tests.
        eng::SpawnPool::RegisterComponentType();
        content.Write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "Probe", "fields": {"label": "coin"}}]})");
        content.Write("scenes/scenes.json", R"(["Game"])");
        content.Write("scenes/Game.json", R"({"name": "Game", "objects": [
            {"name": "Pools", "components": [{"type": "SpawnPool",
                "fields": {"poolName": "GuiPool", "prefill": [{"template": "Coin", "count": 2}]}}]},
            {"name": "App"}]})");
    }
    void TearDown() override {
        eng::ComponentRegistry::Unregister("SpawnPool");
        ContentTest::TearDown();
    }
};

TEST_F(PoolInScene, AnAuthoredPoolRegistersMovesToThePersistentSceneAndPrefills) {
    eng::SceneManager::LoadScene("Game");
    eng::SpawnPool* gui = PoolManager::GetPool("GuiPool");
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(&gui->GameObject().GetScene(), &engine.PersistentScene());
    EXPECT_EQ(gui->Despawned("Coin").size(), 2u);
    // The file has two roots, Pools and App. Pools has moved to the persistent scene, so App is
    // left.
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Game")->Roots().size(), 1u);
}

TEST_F(PoolInScene, LoadingTheSceneAgainKeepsTheFirstPoolAndDropsTheDuplicate) {
    eng::SceneManager::LoadScene("Game");
    eng::SpawnPool* first = PoolManager::GetPool("GuiPool");
    // Starts after the first load, so the one warning counted can come only from the second.
    LogCapture warnings(eng::LogType::Warning);
    eng::SceneManager::LoadScene("Game");
    engine.Frame(0.016);
    EXPECT_EQ(PoolManager::GetPool("GuiPool"), first);
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_NE(warnings.messages[0].find("already exists"), std::string::npos);
    EXPECT_EQ(engine.PersistentScene().Roots().size(), 1u);
}

TEST_F(PoolInScene, PoolFieldsAreCheckedWhenTheFileIsRead) {
    struct Case {
        const char* fields;
        std::string field;
    };
    // An unknown template, a negative count, an unknown key in a prefill entry and one directly in
    // the fields. The expected text is the full path to the bad value, with indexes from 0.
    for (const auto& c : {Case{R"({"prefill": [{"template": "Dragon"}]})", "objects[0].components[0].fields.prefill[0].template"},
                          Case{R"({"prefill": [{"template": "Coin", "count": -1}]})", "objects[0].components[0].fields.prefill[0].count"},
                          Case{R"({"prefill": [{"template": "Coin", "size": 3}]})", "objects[0].components[0].fields.prefill[0].size"},
                          Case{R"({"pool": "GuiPool"})", "objects[0].components[0].fields.pool"}}) {
        // The closing text ends, in turn, the component, the component list, the object, the
        // object list and the scene.
        content.Write("scenes/Game.json", std::string(R"({"name": "Game", "objects": [{"name": "Pools",
            "components": [{"type": "SpawnPool", "fields": )") + c.fields + "}]}]}");
        try {
            eng::SceneManager::LoadScene("Game");
            ADD_FAILURE() << c.fields;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.Field(), c.field);
        }
    }
    EXPECT_EQ(PoolManager::Pools().Count(), 0u);
}

}  // namespace
