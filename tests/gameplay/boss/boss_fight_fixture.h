#pragma once
// A boss fight ready to start: the fighters' ground (fighter_fixture.h) with the player and
// a boss of 4 × Attack health, the level, a boss panel built in code (a tap button and an
// energy bar, or the shipped panel) and the fight system, its infos registered.
// StartFight() sets GameState Boss.
#include <memory>

#include "engine/content/component_registry.h"
#include "engine/platform/input_queue.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gameplay/boss/s_boss_fight_system.h"
#include "gameplay/fighters/fighter_fixture.h"

namespace boss_test {

using namespace fighters_test;

class BossFightTest : public FighterTest {
protected:
    BossFightTest() {
        engine.SetInputHook([this] { input.Dispatch(); });
    }

    // The boss fight's numbers; the rest of the configuration as the fixture has it.
    void Configure(float add, float limit, float drain, std::int32_t bossPower = 4) {
        auto core = std::make_shared<Configs::CoreConfig>(config->Core());
        core->addEnergyBarParam = add;
        core->limitEnergyGrow = limit;
        core->subEnergyBarParam = drain;
        core->bossPower = bossPower;
        core->animationSpeedFightingWithBoss = 1.5f;
        config->CoreConfig = std::shared_ptr<const Configs::CoreConfig>(core);
    }

    // The player, the boss facing it, the level, the panel and the system; past the 0.2 s
    // the boss takes before it is listed. `playerHp` is the player's health when the fight starts.
    void SetUpFight(std::int32_t playerHp = 100) {
        playerParts = MakeFighter("Player", {0, 0, 0});
        player = &MakePlayer(playerParts);
        bossParts = MakeFighter("Boss", {0, 0, 1});
        boss = &MakeEnemy(bossParts, true);
        Spawn(playerParts);
        Spawn(bossParts);
        level = &MakeLevel({boss});
        level->playerInfo = player;
        level->indexCurrentEnemy = 0;
        level->secondCharacterInfo = boss;

        auto& object = eng::SceneObject::Create("BossFight");
        object.SetActive(false);
        if (shippedPanel) {
            // As the game scene writes it: the panel's template a child of the system's object.
            eng::Templates::Instantiate("boss/BossFightPanel", &object);
            const eng::ContentLocation at{"scenes/Game.json", "SBossFightSystem"};
            system = static_cast<SBossFightSystem*>(
                &eng::ComponentRegistry::Add(object, "SBossFightSystem",
                                             nlohmann::json{{"bossFightPanel", "BossFightPanel"},
                                                            {"tapButton", "BossFightPanel/TapButton"},
                                                            {"lineBarEnergy", "BossFightPanel/EnergyBar/Fill"}},
                                             at, at));
            object.SetActive(true);
            panel = system->bossFightPanel;
            tap = system->tapButton;
            energy = system->lineBarEnergy;
        } else {
            panel = &eng::SceneObject::Create("BossFightPanel", &object);
            tap = &eng::SceneObject::Create("TapButton", panel).AddComponent<eng::ui::Button>();
            energy = &eng::SceneObject::Create("Energy", panel).AddComponent<eng::ui::Image>();
            system = &Corvane::Common::InfoSystems::AddSystem<SBossFightSystem>(object);
            system->bossFightPanel = panel;
            system->tapButton = tap;
            system->lineBarEnergy = energy;
            object.SetActive(true);
        }
        Seconds(0.3);
        player->HP = playerHp;
    }

    void StartFight() {
        game->GameState = Game_State::Boss;
        Frames(1);
    }

    void Space() {
        input.Push(eng::KeyEvent{eng::Key::Space, true, false});
        input.Push(eng::KeyEvent{eng::Key::Space, false, false});
        Frames(1);
    }

    // The first `n` letters of the state playing or fading in ("Kik", "Win", "Damage").
    static std::string Prefix(const eng::Animator& anim, std::size_t n) { return StateOf(anim).substr(0, n); }

    float Energy() const { return game->TapIndex.Value(); }

    bool shippedPanel = false;  // the panel of content/templates/boss instead of one built here
    eng::InputQueue input;
    Fighter playerParts, bossParts;
    PlayerInfo* player = nullptr;
    CharactersInfo* boss = nullptr;
    LevelInfo* level = nullptr;
    eng::SceneObject* panel = nullptr;
    eng::ui::Button* tap = nullptr;
    eng::ui::Image* energy = nullptr;
    SBossFightSystem* system = nullptr;
};

}  // namespace boss_test
