// The lobby's upgrade cards and the top panel's attack and health on the shipped templates,
// run by their systems on an always-active object as the game scene holds them, with real
// taps: what the player pays for reaches the next fight.
#include <gtest/gtest.h>

#include <string>

#include "core/info_systems/base_system.h"
#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/animator/animator.h"
#include "engine/content/component_registry.h"
#include "engine/physics/physics_content.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "engine/world/world_content.h"
#include "gameplay/characters/player_info.h"
#include "gameplay/gameplay_component_types.h"
#include "gameplay/panel/s_player_panel.h"
#include "gameplay/upgrades/s_player_upgrade_system.h"
#include "gui/display_mode.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/support/screen_fixture.h"
#include "screens/top_panel.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate;
using Nimbrel::Gui::DisplayMode;
namespace Screens = Nimbrel::HyperCasualTemplate::Gui;

class LobbyUpgradesTest : public screenstest::ScreenTest {
protected:
    LobbyUpgradesTest() {
        Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests();
        // The player's fighter template is world content.
        if (!eng::ComponentRegistry::Has("Animator")) eng::Animator::RegisterComponentType();
        if (!eng::ComponentRegistry::Has("MeshRenderer")) eng::world::RegisterWorldComponentTypes();
        if (!eng::ComponentRegistry::Has("Rigidbody")) eng::physics::RegisterPhysicsComponentTypes();
        RegisterGameplayComponentTypes();
        data.Money = 250;  // the default price is 100, the steps 5 and 10
        data.Attack = 25;
        data.Health = 100;
        Prefill({"TopPanel", "LobbyScreen", "GameScreen"});
        // Where the game scene keeps them: active in the lobby, unlike the level's systems root.
        auto& systems = eng::SceneObject::Create("LobbySystems");
        Corvane::Common::InfoSystems::AddSystem<SPlayerUpgradeSystem>(systems);
        Corvane::Common::InfoSystems::AddSystem<SPlayerPanel>(systems);
        manager.Show<Screens::TopPanel>(DisplayMode::Persistent);
    }

    Screens::LobbyScreen& ShowLobby() {
        auto& lobby = manager.Show<Screens::LobbyScreen>(DisplayMode::Screen);
        Frames(2);
        return lobby;
    }
    eng::SceneObject& Top() { return manager.TryGet<Screens::TopPanel>()->GameObject(); }
    std::string Text(eng::SceneObject& root, const std::string& path) {
        const auto* label = At(root, path).GetComponent<eng::ui::Label>();
        return label != nullptr ? label->Text() : "(no label)";
    }
    // "blue", "gray", or "mixed" when the two cards disagree or both faces show.
    std::string Cards(eng::SceneObject& lobby) {
        const auto active = [&](const char* path) { return At(lobby, path).ActiveInHierarchy(); };
        const bool blue = active("Upgrades/Attack/Blue") && active("Upgrades/Health/Blue");
        const bool gray = active("Upgrades/Attack/Gray") && active("Upgrades/Health/Gray");
        const bool none = !active("Upgrades/Attack/Blue") && !active("Upgrades/Health/Blue") &&
                          !active("Upgrades/Attack/Gray") && !active("Upgrades/Health/Gray");
        if (none) return "none";
        if (blue && !active("Upgrades/Attack/Gray") && !active("Upgrades/Health/Gray")) return "blue";
        if (gray && !active("Upgrades/Attack/Blue") && !active("Upgrades/Health/Blue")) return "gray";
        return "mixed";
    }
    void BuyAttack(eng::SceneObject& lobby) { Tap(At(lobby, "Upgrades/Attack/Blue/Buy")); }

    Managers::CData& data = *contracts.data;
    CGame& game = *contracts.game;
};

TEST_F(LobbyUpgradesTest, TwoAttackPurchasesFrom250LeaveFiftyTheCardsGrayAndTheNextFighterStronger) {
    eng::SceneObject& lobby = ShowLobby().GameObject();
    EXPECT_EQ(Cards(lobby), "blue");
    for (const char* face : {"Blue/Buy/Price", "Gray/Price/Price"}) {
        EXPECT_EQ(Text(lobby, std::string("Upgrades/Attack/") + face), "100") << face;
        EXPECT_EQ(Text(lobby, std::string("Upgrades/Health/") + face), "100") << face;
    }
    EXPECT_EQ(Text(lobby, "Upgrades/Attack/Blue/Reward"), "5");
    EXPECT_EQ(Text(lobby, "Upgrades/Health/Gray/Reward"), "10");
    EXPECT_EQ(Text(Top(), "PlayerPanel/Attack/Value"), "25");

    BuyAttack(lobby);
    EXPECT_EQ(data.Money.Value(), 150);
    EXPECT_EQ(Cards(lobby), "blue");
    BuyAttack(lobby);
    EXPECT_EQ(data.Money.Value(), 50);
    EXPECT_EQ(data.Attack.Value(), 35);
    EXPECT_EQ(Cards(lobby), "gray");
    EXPECT_EQ(Text(Top(), "PlayerPanel/Attack/Value"), "35") << "the player sees what was bought";
    BuyAttack(lobby);  // where the buy button was: the gray card's plate takes nothing
    EXPECT_EQ(data.Money.Value(), 50);
    EXPECT_EQ(data.Attack.Value(), 35);

    // The next level spawns the player's fighter from its template.
    eng::SceneObject& fighter = eng::Templates::Instantiate("fighters/Player", nullptr);
    Frames(2);
    const auto* player = fighter.GetComponent<PlayerInfo>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->power, 35);
    EXPECT_EQ(player->hpBase, 100);
}

TEST_F(LobbyUpgradesTest, AHealthPurchaseShowsTheNewHealthAndFlashesItOnce) {
    eng::SceneObject& lobby = ShowLobby().GameObject();
    eng::SceneObject& healthFlash = At(Top(), "PlayerPanel/Health/Flash");
    eng::SceneObject& attackFlash = At(Top(), "PlayerPanel/Attack/Flash");
    ASSERT_FALSE(healthFlash.ActiveSelf()) << "still until a purchase";
    Tap(At(lobby, "Upgrades/Health/Blue/Buy"));
    EXPECT_EQ(data.Health.Value(), 110);
    EXPECT_EQ(data.Money.Value(), 150);
    EXPECT_EQ(Text(Top(), "PlayerPanel/Health/Value"), "110");
    EXPECT_TRUE(healthFlash.ActiveSelf()) << "the flash plays";
    EXPECT_FALSE(attackFlash.ActiveSelf());
    EXPECT_FALSE(game.UpgradeHealthButton.Value()) << "the panel took the purchase and set the flag back";
    Frames(60);
    EXPECT_FALSE(healthFlash.ActiveSelf()) << "and switches itself off when played";
}

TEST_F(LobbyUpgradesTest, MoneySpentElsewhereTurnsTheOpenLobbysCardsGray) {
    eng::SceneObject& lobby = ShowLobby().GameObject();
    ASSERT_EQ(Cards(lobby), "blue");
    data.Money = 60;  // a skin bought in the collection, which only hides the lobby
    Frames(1);
    EXPECT_EQ(Cards(lobby), "gray");
    BuyAttack(lobby);
    EXPECT_EQ(data.Money.Value(), 60) << "money never goes below zero through the cards";
}

TEST_F(LobbyUpgradesTest, TheLobbyShownAfterALevelTakesTheRewardAndChargesOncePerTap) {
    eng::SceneObject& lobby = ShowLobby().GameObject();
    data.Money = 40;
    ASSERT_EQ(Cards(lobby), "gray");
    // The level: the game screen replaces the lobby and the top panel hides the player panel.
    manager.Show<Screens::GameScreen>(DisplayMode::Screen);
    manager.TryGet<Screens::TopPanel>()->HidePanels();
    Frames(60);  // past the lobby's cross-fade
    EXPECT_EQ(Cards(lobby), "none") << "the lobby is put away during the level";
    data.Money = 340;  // the level's reward
    manager.TryGet<Screens::TopPanel>()->ShowPanels();
    EXPECT_EQ(&ShowLobby().GameObject(), &lobby) << "the pool's one lobby comes back";
    EXPECT_EQ(Cards(lobby), "blue");
    BuyAttack(lobby);
    EXPECT_EQ(data.Money.Value(), 240) << "one price per tap: the first show's binding is gone";
    EXPECT_EQ(Text(Top(), "PlayerPanel/Attack/Value"), "30");
}

}  // namespace
