/*
 * Lets a test build a small scene step by step, run it frame by frame and read back what happened.
 * The constructor registers the contracts, fixes the random seed and starts collecting logged
 * errors. A test then calls MakeFighter, adds an info with MakeEnemy or MakePlayer where it needs
 * one, and Spawn last, because the root stays inactive until the fields are set. MakeLevel takes
 * the finished infos and publishes the level through the game contract. Frames and Seconds move
 * time on; errors, states, Record and StateOf show the outcome.
 */
#pragma once
// A fighting ground for the fighters' tests: an engine with physics (one 0.02 s step per
// frame), a fresh info registry, the contracts the fighters await, a level, and fighters
// built in code on the figure the models share, with the shipped Fighter animator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/gameplay/level_info.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/info_systems/base_system.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/animator/animator.h"
#include "engine/animator/animator_controller_file.h"
#include "engine/content/component_registry.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/fighter_figure.h"
#include "engine/physics/physics_content.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_content.h"
#include "engine/world/world_content.h"
#include "gameplay/animation_events/animation_info.h"
#include "gameplay/animation_events/character_effects.h"
#include "gameplay/characters/characters_info.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/characters/s_character_controlls.h"
#include "gameplay/gameplay_component_types.h"
#include "support/shipped_content.h"

namespace fighters_test {

using namespace Nimbrel::HyperCasualTemplate;

// The parts of a fighter built by the fixture.
struct Fighter {
    // The pointers don't own anything: they refer to objects and components in the scene, so a
    // Fighter can be copied freely but is of no use once its objects are gone.
    eng::SceneObject* root = nullptr;
    eng::SceneObject* model = nullptr;  // "Fighter": animator, AnimationInfo, CharacterEffects
    eng::Animator* anim = nullptr;
    AnimationInfo* events = nullptr;
    CharacterEffects* effects = nullptr;
    eng::SceneObject* stars = nullptr;
    std::vector<eng::SceneObject*> splashes;
    eng::SceneObject* bar = nullptr;
    eng::ui::Image* fill = nullptr;
    eng::physics::Ragdoll* ragdoll = nullptr;
    eng::SceneObject* hatSlot = nullptr;
    eng::SceneObject* hat = nullptr;       // the worn hat (SimpleHead[0])
    eng::SceneObject* looseHat = nullptr;  // the piece that flies (ExplosionHead)
};

// The content types the fighter templates use, registered once per test binary.
inline void RegisterFighterContentTypes() {
    // A local static is initialised once, so later calls skip the whole block.
    static const bool registered = [] {
        // One type stands for its whole group: if it is there, another fixture in the same binary
        // has registered the group already. The gameplay types have no such check and rely on this
        // block running once.
        if (!eng::ComponentRegistry::Has("Animator")) eng::Animator::RegisterComponentType();
        if (!eng::ComponentRegistry::Has("Image")) eng::ui::RegisterUiComponentTypes();
        if (!eng::ComponentRegistry::Has("MeshRenderer")) eng::world::RegisterWorldComponentTypes();
        if (!eng::ComponentRegistry::Has("Rigidbody")) eng::physics::RegisterPhysicsComponentTypes();
        RegisterGameplayComponentTypes();
        return true;
    }();
    (void)registered;
}

class FighterTest : public ::testing::Test {
protected:
    FighterTest() {
        eng::Log::SetConsoleEnabled(false);
        // Infos live in a singleton that outlasts a test, so those of the test before have to be
        // dropped first.
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        eng::Content::SetRoot(managers_test::ShippedContent().string());
        // A fixed seed makes the random choices the same on each run.
        eng::Random::InitState(7);
        data->Attack = 10;
        data->Health = 100;
        // The contract holds the config as const, so it is filled through a mutable pointer first
        // and then handed over.
        auto core = std::make_shared<Configs::CoreConfig>();
        core->countAttackBeforPlayerDie = 3;
        config->CoreConfig = std::shared_ptr<const Configs::CoreConfig>(core);
        auto& common = App::Common();
        _registrations.Add(common.Register(game));
        _registrations.Add(common.Register(data));
        _registrations.Add(common.Register(config));
        // The handler captures this, so the destructor has to remove it while the errors list
        // still exists.
        _logId = eng::Log::AddHandler([this](const std::string& text, const std::string&, eng::LogType type) {
            if (type == eng::LogType::Error || type == eng::LogType::Exception) errors.push_back(text);
        });
    }
    ~FighterTest() override {
        // The handler goes first, so nothing logged by the rest of the teardown is collected. The
        // contracts are withdrawn next, before the container that holds them is disposed.
        eng::Log::RemoveHandler(_logId);
        _registrations.Clear();
        App::Common().Dispose();
        eng::Log::SetConsoleEnabled(true);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(0.02);
    }
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.02 may come out just below 15, and a plain
    // cast would then run 14 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

    // A fighter of the shared figure at `at`: bar, effects (stars, two splashes), ragdoll,
    // and a hat with its loose copy on the head. Built inactive, as the pool hands out
    // instances, so that the infos are enabled with their fields set: Spawn() activates it.
    Fighter MakeFighter(const std::string& name, glm::vec3 at) {
        Fighter f;
        f.root = &eng::SceneObject::Create(name);
        f.root->SetActive(false);
        f.root->GetTransform().SetPosition(at);
        f.model = &dwtest::MakeFighterFigure(glm::vec3(0));
        f.model->SetParent(f.root, false);
        f.anim = &f.model->AddComponent<eng::Animator>();
        f.anim->SetController(eng::AnimatorControllers::Load("Fighter"));
        f.stars = &eng::SceneObject::Create("Stars", f.model);
        for (const char* splash : {"Splash1", "Splash2"}) {
            f.splashes.push_back(&eng::SceneObject::Create(splash, f.model));
            // The splashes start hidden but the stars are left active, which lets a test see the
            // effects hide them.
            f.splashes.back()->SetActive(false);
        }
        f.effects = &f.model->AddComponent<CharacterEffects>();
        f.effects->stars = f.stars;
        f.effects->splashes = f.splashes;
        f.bar = &eng::SceneObject::Create("Bar", f.root);
        f.fill = &eng::SceneObject::Create("Fill", f.bar).AddComponent<eng::ui::Image>();
        // Dereferenced unchecked: the shared figure must have a head at this path.
        eng::SceneObject& head = *eng::ui::FindByPath(*f.model, "Hips/Spine/Head");
        f.hatSlot = &eng::SceneObject::Create("HatSlot", &head);
        f.hatSlot->GetTransform().SetLocalPosition({0, 0.28f, 0});
        f.hat = &eng::SceneObject::Create("Hat", f.hatSlot);
        f.looseHat = &eng::SceneObject::Create("LooseHat", f.hatSlot);
        f.looseHat->GetTransform().SetLocalPosition({0, 0.06f, 0.05f});
        f.looseHat->AddComponent<eng::physics::BoxCollider>().SetSize({0.3f, 0.2f, 0.3f});
        // Kinematic and inactive, the loose piece stays on the head until an info's HeadExplode
        // sets it flying.
        f.looseHat->AddComponent<eng::physics::Rigidbody>().SetKinematic(true);
        f.looseHat->SetActive(false);
        f.ragdoll = &f.root->AddComponent<eng::physics::Ragdoll>();
        f.ragdoll->Build();
        // Added after Build, when the ragdoll's bodies exist.
        f.events = &f.model->AddComponent<AnimationInfo>();
        return f;
    }

    static void Spawn(Fighter& f) { f.root->SetActive(true); }

    // Call it before Spawn, so that the info is first enabled with its fields set.
    CharactersInfo& MakeEnemy(Fighter& f, bool boss = false) {
        auto& info = f.root->AddComponent<CharactersInfo>();
        info.anim = f.anim;
        info.canvasBar = f.bar;
        info.lineHpBar = f.fill;
        info.ExplosionHead = &f.looseHat->GetTransform();
        info.SimpleHead = {&f.hat->GetTransform()};
        info.HeadCollider = eng::ui::FindByPath(*f.model, "Hips/Spine/Head")->GetComponent<eng::physics::Collider>();
        info.isBoss = boss;
        // With Attack at 10 a boss has 4 × 10 = 40 hit points, an ordinary enemy 100. HP equals
        // hpBase, so both start at full health.
        info.hpBase = info.HP = boss ? 4 * data->Attack.Value() : 100;
        f.events->playerOrEnemy = AnimationInfo::PlayerOrEnemy::Enemy;
        return info;
    }

    // Sets the animator, the bar and the side only; unlike MakeEnemy it gives no hit points and no
    // head pieces.
    PlayerInfo& MakePlayer(Fighter& f) {
        auto& info = f.root->AddComponent<PlayerInfo>();
        info.anim = f.anim;
        info.canvasBar = f.bar;
        info.lineHpBar = f.fill;
        f.events->playerOrEnemy = AnimationInfo::PlayerOrEnemy::Player;
        return info;
    }

    // The level with one walking point per enemy, `spacing` apart along +z.
    LevelInfo& MakeLevel(const std::vector<CharactersInfo*>& enemies, float spacing = 4) {
        auto& object = eng::SceneObject::Create("Level");
        auto& level = object.AddComponent<LevelInfo>();
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            auto& point = eng::SceneObject::Create("Point" + std::to_string(i), &object);
            // With the default spacing the first point is at z = 4 and the second at z = 8; none
            // is at the origin. Point i belongs to enemy i, so the two lists must stay the same
            // length.
            point.GetTransform().SetPosition({0, 0, spacing * static_cast<float>(i + 1)});
            level.levelPointPositions.push_back(&point.GetTransform());
            level.currentEnemys.push_back(enemies[i]);
            // If several enemies are bosses, the last one is kept.
            if (enemies[i]->isBoss) level.currentBoss = enemies[i];
        }
        // Published only when the lists are full, so whoever watches CurrentLevel sees the enemies
        // and points in place. A test sets playerInfo and secondCharacterInfo itself afterwards.
        game->CurrentLevel = &level;
        return level;
    }

    SCharacterControlls& AddSystem() {
        return Corvane::Common::InfoSystems::AddSystem<SCharacterControlls>(eng::SceneObject::Create("Systems"));
    }

    // Every state GameState takes from now on, in order.
    std::vector<Game_State>& RecordStates() {
        // Call it once per test: a second subscription would enter each state twice.
        _registrations.Add(game->GameState.SubscribeChanges([this](const Game_State& s) { states.push_back(s); }));
        return states;
    }
    // Every value `relay` takes from now on (its current one first), in order.
    std::vector<std::string>& Record(eng::rx::ReactiveProperty<std::string>& relay, std::vector<std::string>& into) {
        // Keeps a reference to the caller's vector until the destructor clears the bag, so the
        // relay mustn't change after that vector is gone.
        _registrations.Add(relay.Subscribe([&into](const std::string& v) { into.push_back(v); }));
        return into;
    }

    // The state playing or fading in.
    static std::string StateOf(const eng::Animator& anim) {
        const auto next = anim.GetNextAnimatorStateInfo(0);
        // The next state means something only during a transition: while Kik1 fades into Idle1
        // this gives "Idle1", and so it does once the fade is over.
        return anim.IsInTransition(0) ? next.name : anim.GetCurrentAnimatorStateInfo(0).name;
    }

    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    std::shared_ptr<Managers::CData> data = std::make_shared<Managers::CData>();
    std::shared_ptr<Managers::CConfig> config = std::make_shared<Managers::CConfig>();
    std::vector<Game_State> states;
    std::vector<std::string> errors;
    // Declared after the contracts and the errors list, and so destroyed before them.
    eng::Engine engine;

private:
    eng::rx::DisposableBag _registrations;
    int _logId = 0;
};

}  // namespace fighters_test
