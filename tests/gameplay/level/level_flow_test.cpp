// A level's own flow: spawn points entering their fighters in fighting order, the boss's
// health from the player's attack, the round decision, the endings and the shortcut clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/info_systems/base_system.h"
#include "gameplay/cameras/clickable.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/level/s_level_state.h"
#include "gameplay/level/spawn_zone_info.h"
#include "gameplay/support/level_scene.h"

namespace {

using namespace flowtest;
using Flow::CharactersInfo;
using Flow::PlayerInfo;
using Flow::SLevelState;
using Flow::SpawnZoneInfo;

// One row of a test level: name becomes the spawn point's object name and fighter its
// spawnTemplateName. A row of two strings is a regular spawn, because isBoss defaults to false.
struct Spawn {
    const char* name;
    const char* fighter;  // a template of the fighters' pool
    bool isBoss = false;
};

// Adds five fighter templates to the scene fixture, told apart by their components: one has
// PlayerInfo, three have CharactersInfo and the prop has neither.
class LevelFlowTest : public LevelScene {
protected:
    LevelFlowTest() {
        FighterBuilder("fighters/TestPlayer", Flow::kPlayerLayer, [](eng::SceneObject& root) { root.AddComponent<PlayerInfo>(); });
        FighterBuilder("fighters/TestEnemy", Flow::kEnemyLayer, [](eng::SceneObject& root) { root.AddComponent<CharactersInfo>(); });
        FighterBuilder("fighters/TestEnemy2", Flow::kEnemyLayer, [](eng::SceneObject& root) { root.AddComponent<CharactersInfo>(); });
        FighterBuilder("fighters/TestBoss", Flow::kEnemyLayer, [](eng::SceneObject& root) { root.AddComponent<CharactersInfo>(); });
        // A fighter without CharactersInfo. It is spawned like the others, but the level must not
        // count it among its enemies.
        FighterBuilder("fighters/TestProp", "Default", [](eng::SceneObject&) {});
        data->Attack = 25;
        data->Health = 100;
    }

    // A level whose spawn points are made (and so enabled) in the order given.
    LevelInfo& MakeLevel(const std::vector<Spawn>& spawns) {
        auto& root = eng::SceneObject::Create("Level", app);
        root.SetActive(false);  // built whole, then woken, as a template instance is
        auto& info = root.AddComponent<LevelInfo>();
        // The level is put into the contract while its root is still inactive, so it is already
        // the current level when the spawn points wake.
        OwnOrStandInContract()->CurrentLevel = &info;
        for (const Spawn& s : spawns) {
            auto& point = eng::SceneObject::Create(s.name, &root);
            point.GetTransform().SetPosition({0, 0, 3});
            auto& zone = point.AddComponent<SpawnZoneInfo>();
            // The zone's fields are filled while the parent is inactive. The fighters are spawned
            // during the wake-up below, so a value set after it would come too late for them.
            zone.spawnTemplateName = s.fighter;
            zone.isBoss = s.isBoss;
            zone.size = 1.5f;
            zone.rotPos = {0, 180, 0};
        }
        root.SetActive(true);
        return info;
    }
    // The registered CGame, or one registered here when no MGame is in the scene.
    std::shared_ptr<CGame> OwnOrStandInContract() {
        // A second call finds the contract the first one registered, so MakeLevel and
        // MakeRegisteredLevel work on the same object.
        if (auto registered = Game()) return registered;
        auto contract = std::make_shared<CGame>();
        App::Common().Register(contract);
        return contract;
    }
    // Turns the list into names, so the order of entry can be compared with the template names the
    // spawned objects are expected to carry.
    static std::vector<std::string> Names(const std::vector<CharactersInfo*>& list) {
        std::vector<std::string> names;
        for (auto* c : list) names.push_back(c->GameObject().Name());
        return names;
    }
    // Converts seconds to frames at 60 a second: 0.05 gives 3 and 3.9 gives 234. Adding 0.5 before
    // the cast rounds to the nearest frame, so a product just under a whole number loses none.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

private:
    // Replaces whatever builder the name had. The stored function outlives this call, so it
    // captures by value; layer is copied only as a pointer, and its text must last as long as the
    // registration.
    void FighterBuilder(const std::string& name, const char* layer, std::function<void(eng::SceneObject&)> add) {
        eng::Templates::UnregisterBuilder(name);
        eng::Templates::RegisterBuilder(name, [layer, add, name](eng::SceneObject& root) {
            root.SetLayer(layer);
            add(root);
        });
        fighterTemplates.push_back(name);
    }

protected:
    // The builders sit in a static registry that outlives the fixture, so each name noted by
    // FighterBuilder is taken out again before another test runs.
    ~LevelFlowTest() override {
        for (const auto& name : fighterTemplates) eng::Templates::UnregisterBuilder(name);
    }
    std::vector<std::string> fighterTemplates;
};

TEST_F(LevelFlowTest, SpawnPointsEnterTheirFightersATenthOfASecondLaterInTheOrderTheyWereEnabled) {
    auto& level = MakeLevel({{"P", "fighters/TestPlayer"},
                             {"A", "fighters/TestEnemy"},
                             {"B", "fighters/TestEnemy2"},
                             {"X", "fighters/TestProp"},
                             {"Boss", "fighters/TestBoss", true}});
    EXPECT_TRUE(level.currentEnemys.empty());
    // All five are there before a single frame has run, the player and the prop included. Spawning
    // and entering the level's lists are two separate steps.
    ASSERT_EQ(pool->Spawned().size(), 5u) << "spawned at once";
    auto* first = pool->Spawned().front();
    EXPECT_EQ(first->Parent(), app) << "beside the level, under the App";
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 1.5f);
    EXPECT_NEAR(first->GetTransform().Position().z, 3.0f, 1e-5f);

    Seconds(0.05);
    EXPECT_TRUE(level.currentEnemys.empty()) << "not before 0.1 s";
    // Six more frames after the first three make 0.15 s in all, past the 0.1 s delay.
    Seconds(0.1);
    // Three of the five spawns remain: the player goes to playerInfo instead, and the prop is left
    // out.
    EXPECT_EQ(Names(level.currentEnemys), (std::vector<std::string>{"fighters/TestEnemy", "fighters/TestEnemy2",
                                                                    "fighters/TestBoss"}));
    ASSERT_NE(level.playerInfo, nullptr);
    EXPECT_EQ(level.currentBoss, level.currentEnemys.back());
}

TEST_F(LevelFlowTest, RegularEnemiesStartAtAHundredAndTheBossAtFourBlowsOfThePlayersAttack) {
    struct Case {
        std::int32_t attack;
        std::int32_t bossHealth;
    };
    // The second case is what separates the two rules. With an attack of 25 the boss gets 4 * 25 =
    // 100, the same as a regular enemy; with 30 he gets 120 while the regular one stays at 100.
    for (const Case& c : std::vector<Case>{{25, 100}, {30, 120}}) {
        // Set before the level is made, since the boss's health is derived from the attack when he
        // enters.
        data->Attack = c.attack;
        auto& level = MakeLevel({{"A", "fighters/TestEnemy"}, {"Boss", "fighters/TestBoss", true}});
        Seconds(0.2);
        ASSERT_EQ(level.currentEnemys.size(), 2u);
        EXPECT_EQ(level.currentEnemys[0]->HP, 100);
        EXPECT_EQ(level.currentEnemys[0]->hpBase, 100);
        EXPECT_FALSE(level.currentEnemys[0]->isBoss);
        EXPECT_EQ(level.currentBoss->HP, c.bossHealth) << "attack " << c.attack;
        EXPECT_EQ(level.currentBoss->hpBase, c.bossHealth);
        EXPECT_TRUE(level.currentBoss->isBoss);
        // Destroying the level does not take its fighters along, because they live beside it under
        // the App. The pool takes them back separately, and a frame passes before the next case
        // builds its level.
        engine.Destroy(level.GameObject());
        pool->DespawnAll();
        Frames(1);
    }
}

// The level-state system on the systems root, with the level in place.
class LevelStateTest : public LevelFlowTest {
protected:
    // Brings up the level-state system around a finished level. MakeRegisteredLevel must have run
    // before, because contract is used here; the wait of 12 frames lets the fighters enter first.
    void Start(LevelInfo& level) {
        Seconds(0.2);
        states.clear();
        contract->GameState.Subscribe([this](Game_State s) { states.push_back(s); });
        // Cleared again after subscribing, so a value delivered by the subscription itself does
        // not count as a change of state.
        states.clear();
        auto& object = eng::SceneObject::Create("LevelState", systems);
        levelState = &Corvane::Common::InfoSystems::AddSystem<SLevelState>(object);
        level.SetEnabled(false);  // enabled by the system's start
        systems->SetActive(true);
        completed.clear();
        contract->OnLevelCompleted.Subscribe([this](bool won) { completed.push_back(won); });
    }
    // Fetches the contract first, so that Start and the tests hold the one MakeLevel uses. The
    // question count is above zero, which keeps running out of questions out of play until a test
    // asks for it.
    LevelInfo& MakeRegisteredLevel() {
        contract = OwnOrStandInContract();
        contract->QuestionsCount = 10;
        return MakeLevel({{"P", "fighters/TestPlayer"}, {"A", "fighters/TestEnemy"}, {"Boss", "fighters/TestBoss", true}});
    }

    std::shared_ptr<CGame> contract;
    SLevelState* levelState = nullptr;
    std::vector<Game_State> states;
    std::vector<bool> completed;
};

TEST_F(LevelStateTest, TheLevelGoesToItsFirstPointOneFrameAfterItArrives) {
    auto& level = MakeRegisteredLevel();
    Start(level);
    EXPECT_TRUE(level.Enabled());
    // The system has enabled the level by now but has not moved the state; that takes the one
    // frame that follows.
    EXPECT_TRUE(states.empty());
    Frames(1);
    EXPECT_EQ(states, (std::vector<Game_State>{Game_State::GoNextPoint}));
}

TEST_F(LevelStateTest, TheRoundDecisionFollowsTheHealthOfBothFighters) {
    struct Case {
        std::int32_t player, enemy, questions;
        Game_State expected;
    };
    auto& level = MakeRegisteredLevel();
    Start(level);
    Frames(1);
    // The decision weighs the player against this fighter, so the test picks the opponent by hand.
    level.secondCharacterInfo = level.currentEnemys[0];
    // Both alive starts a round, a beaten enemy leads to the next point, and a beaten player loses
    // the session. The last two rows expect Boss, the value set beforehand: with both at zero, or
    // with no questions left, the decision leaves the state alone.
    for (const Case& c : std::vector<Case>{{100, 100, 5, Game_State::StartRound},
                                           {100, 0, 5, Game_State::GoNextPoint},
                                           {0, 100, 5, Game_State::SessionFinishLos},
                                           {0, 0, 5, Game_State::Boss},
                                           {100, 100, 0, Game_State::Boss}}) {
        contract->GameState = Game_State::Boss;  // a state the decision never sets
        level.playerInfo->HP = c.player;
        level.secondCharacterInfo->HP = c.enemy;
        contract->QuestionsCount = c.questions;
        levelState->CheckNextRound(level);
        EXPECT_EQ(contract->GameState.Value(), c.expected) << c.player << " against " << c.enemy;
    }
}

TEST_F(LevelStateTest, AnEndingWaitsTwoGameSecondsRestoresTheTimeScaleTearsDownAndCompletesTheLevel) {
    auto& level = MakeRegisteredLevel();
    Start(level);
    Frames(1);
    // At half speed two game seconds take 2 / 0.5 = 4 real ones. The checks stand on either side
    // of that, at 3.9 s and 4.1 s.
    engine.GetTime().timeScale = 0.5;  // the boss fight slowed it
    contract->GameState = Game_State::SessionFinishWin;
    Seconds(3.9);
    EXPECT_TRUE(completed.empty()) << "two game seconds are four real ones at half speed";
    Seconds(0.2);
    EXPECT_EQ(completed, (std::vector<bool>{true}));
    EXPECT_EQ(engine.GetTime().timeScale, 1.0);
    EXPECT_EQ(contract->GameState.Value(), Game_State::Empty);
    EXPECT_TRUE(level.currentEnemys.empty());
    // Guards the index below. The win, Finish and Empty make at least three entries, and Finish
    // must be the last but one.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 2], Game_State::Finish);
}

TEST_F(LevelStateTest, TheShortcutClicksWorkUntilTheFirstRoundIsOverAndNotAgainAfterASecond) {
    auto& level = MakeRegisteredLevel();
    auto& win = eng::SceneObject::Create("Win", &level.GameObject()).AddComponent<Flow::Clickable>();
    // Assigned before Start, so the button is in place when the level-state system comes up.
    level.winObj = &win;
    Start(level);
    Frames(1);
    win.OnClick.Execute();
    EXPECT_EQ(completed, (std::vector<bool>{true}));

    level.secondCharacterInfo = level.currentEnemys[0];
    contract->GameState = Game_State::RoundComplete;
    contract->GameState = Game_State::RoundComplete;
    win.OnClick.Execute();
    // Still the single entry of the first click: once rounds have been completed, the click must
    // add nothing.
    EXPECT_EQ(completed.size(), 1u);
}

}  // namespace
