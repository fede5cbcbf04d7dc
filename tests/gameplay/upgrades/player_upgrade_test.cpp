// The attack and health upgrade panel: blue or gray by the money, the labels, and the
// purchases' arithmetic.
#include "gameplay/upgrades/s_player_upgrade_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/gameplay/level_info.h"
#include "core/info_systems/base_system.h"
#include "gameplay/characters/player_info.h"
#include "engine/ui/object_path.h"
#include "screens/player_upgrade_info.h"
#include "support/upgrade_scene.h"

namespace {

using Nimbrel::HyperCasualTemplate::LevelInfo;
using Nimbrel::HyperCasualTemplate::PlayerInfo;
using Nimbrel::HyperCasualTemplate::PlayerUpgradeInfo;
using Nimbrel::HyperCasualTemplate::SPlayerUpgradeSystem;

// Drives the upgrade panel's system against a hand-built panel and checks what is shown and what
// is paid. The tests put amounts in data, call RegisterAll, build the panel with MakePanel and
// then start the system, in that order, so values and panel are there when it begins. After that a
// test changes data->Money or presses a button, and reads the outcome from data, the labels and
// the active presentations. A purchase costs 100 and adds 5 attack or 10 health, except in the
// label test, which swaps in its own configuration.
class PlayerUpgradeTest : public upgrades_test::UpgradeScene {
protected:
    // The panel as a template lays it out: each buy button inside its blue presentation.
    PlayerUpgradeInfo& MakePanel() {
        auto& panel = eng::SceneObject::Create("UpgradePanel");
        panel.AddComponent<eng::RectTransform>();
        for (const char* perk : {"AttackBlue", "HealthBlue", "AttackGray", "HealthGray"}) {
            auto& object = Piece(panel, perk);
            PieceWith<eng::ui::Label>(object, "Price");
            PieceWith<eng::ui::Label>(object, "Reward");
        }
        // The gray presentations get no button, so once the blue ones are inactive there is
        // nothing left that can buy.
        PieceWith<eng::ui::Button>(*panel.FindChild("AttackBlue"), "Buy");
        PieceWith<eng::ui::Button>(*panel.FindChild("HealthBlue"), "Buy");
        auto& info = panel.AddComponent<PlayerUpgradeInfo>();
        // The references are paths below the panel, so these names must match the pieces built
        // above; a renamed piece has to be renamed here and in the tests' own paths.
        info.AttackBluePerk.SetPath("AttackBlue");
        info.HealthBluePerk.SetPath("HealthBlue");
        info.AttackGrayPerk.SetPath("AttackGray");
        info.HealthGrayPerk.SetPath("HealthGray");
        info.priceAttackTextBlue.SetPath("AttackBlue/Price");
        info.priceHealthTextBlue.SetPath("HealthBlue/Price");
        info.rewardAttackTextBlue.SetPath("AttackBlue/Reward");
        info.rewardHealthTextBlue.SetPath("HealthBlue/Reward");
        info.priceAttackTextGray.SetPath("AttackGray/Price");
        info.priceHealthTextGray.SetPath("HealthGray/Price");
        info.rewardAttackTextGray.SetPath("AttackGray/Reward");
        info.rewardHealthTextGray.SetPath("HealthGray/Reward");
        info.buttonUpgradeAttack.SetPath("AttackBlue/Buy");
        info.buttonUpgradeHealth.SetPath("HealthBlue/Buy");
        return info;
    }
    void StartSystem() {
        Corvane::Common::InfoSystems::AddSystem<SPlayerUpgradeSystem>(eng::SceneObject::Create("Systems"));
    }
    static bool Active(PlayerUpgradeInfo& info, const char* path) {
        return info.GameObject().FindChild(path)->ActiveSelf();
    }
    // "blue", "gray", or what is wrong.
    static std::string Shown(PlayerUpgradeInfo& info) {
        // Both halves of a presentation must agree. One gray piece left on beside two blue ones
        // makes gray false, yet the answer must not be "blue", so each piece of the other color is
        // checked by itself.
        const bool blue = Active(info, "AttackBlue") && Active(info, "HealthBlue");
        const bool gray = Active(info, "AttackGray") && Active(info, "HealthGray");
        if (blue && !gray && !Active(info, "AttackGray") && !Active(info, "HealthGray")) return "blue";
        if (gray && !Active(info, "AttackBlue") && !Active(info, "HealthBlue")) return "gray";
        return "mixed";
    }
    static std::string Text(PlayerUpgradeInfo& info, const std::string& path) {
        // The path must lead to an object with a Label: the result is used without a null check,
        // so a mistyped path crashes the test instead of failing it.
        return eng::ui::FindByPath(info.GameObject(), path)->GetComponent<eng::ui::Label>()->Text();
    }
    static void Press(PlayerUpgradeInfo& info, const std::string& path) {
        eng::ui::FindByPath(info.GameObject(), path)->GetComponent<eng::ui::Button>()->Click();
    }
};

TEST_F(PlayerUpgradeTest, EachPurchaseAddsItsStepAndTakesThePriceAndThePanelTurnsGrayWhenTheMoneyRunsShort) {
    struct Case {
        const char* name;
        std::int32_t money;
        const char* presses;  // 'A' attack, 'H' health, in order
        std::string shownAtOpen;
        std::int32_t money_, attack, health;
        std::string shownAfter;
    };
    // With 250, two attack upgrades leave 250 - 2 * 100 = 50 and raise attack from 25 to 35; 50 is
    // below the price, so the panel ends gray. Exactly 100 still buys, while 99 opens gray. The
    // "AAA" row ends with the same numbers as "AA", because its third press comes after the blue
    // side was hidden.
    const std::vector<Case> cases = {
        {"250: two attack upgrades", 250, "AA", "blue", 50, 35, 100, "gray"},
        {"100: one health upgrade", 100, "H", "blue", 0, 25, 110, "gray"},
        {"300: attack then health", 300, "AH", "blue", 100, 30, 110, "blue"},
        {"99: nothing to press in gray", 99, "AH", "gray", 99, 25, 100, "gray"},
        {"250: a third press finds the buttons hidden", 250, "AAA", "blue", 50, 35, 100, "gray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each sets all three values itself and ends with Reset
        // before the next panel and system are made.
        data->Money = c.money;
        data->Attack = 25;
        data->Health = 100;
        RegisterAll();
        auto& panel = MakePanel();
        StartSystem();
        EXPECT_EQ(Shown(panel), c.shownAtOpen);
        for (const char* p = c.presses; *p != '\0'; ++p) Press(panel, *p == 'A' ? "AttackBlue/Buy" : "HealthBlue/Buy");
        EXPECT_EQ(data->Money.Value(), c.money_);
        EXPECT_EQ(data->Attack.Value(), c.attack);
        EXPECT_EQ(data->Health.Value(), c.health);
        EXPECT_EQ(Shown(panel), c.shownAfter);
        // The starting values 25 and 100 stand for "nothing bought": the flag must be set in the
        // cases that raised the value and stay unset in the others.
        EXPECT_EQ(game->UpgradeAttackButton.Value(), c.attack != 25) << "the player panel hears of an attack upgrade";
        EXPECT_EQ(game->UpgradeHealthButton.Value(), c.health != 100);
        Reset();
    }
}

TEST_F(PlayerUpgradeTest, TheLabelsShowTheOnePriceAndTheTwoStepsInBothPresentations) {
    // 140, 7 and 15 differ from the 100, 5 and 10 of the other tests, so labels with fixed texts
    // would fail here.
    CoreConfig core;
    core.minPriceForBuyPerk = 140;
    core.upgradeAttackValue = 7;
    core.upgradeHealthValue = 15;
    config->CoreConfig = std::make_shared<const CoreConfig>(core);
    // No money means the gray side is the one showing; the blue labels must be filled in all the
    // same, ready for the moment the panel turns.
    data->Money = 0;
    RegisterAll();
    auto& panel = MakePanel();
    StartSystem();
    for (const char* perk : {"AttackBlue", "HealthBlue", "AttackGray", "HealthGray"}) {
        EXPECT_EQ(Text(panel, std::string(perk) + "/Price"), "140") << perk;
    }
    EXPECT_EQ(Text(panel, "AttackBlue/Reward"), "7");
    EXPECT_EQ(Text(panel, "AttackGray/Reward"), "7");
    EXPECT_EQ(Text(panel, "HealthBlue/Reward"), "15");
    EXPECT_EQ(Text(panel, "HealthGray/Reward"), "15");
}

TEST_F(PlayerUpgradeTest, MoneySpentOrEarnedElsewhereTurnsTheListedPanelAtOnce) {
    data->Money = 150;
    RegisterAll();
    auto& panel = MakePanel();
    StartSystem();
    ASSERT_EQ(Shown(panel), "blue");
    // No button is pressed here: 50 is below the price of 100, and the change of the value by
    // itself has to turn the panel.
    data->Money = 50;  // a skin bought in the collection, over the lobby that stays enabled
    EXPECT_EQ(Shown(panel), "gray") << "no blue button left to spend money the player has not got";
    data->Money = 120;  // the developer panel's money
    EXPECT_EQ(Shown(panel), "blue");
    Press(panel, "AttackBlue/Buy");
    EXPECT_EQ(data->Money.Value(), 20);
    EXPECT_EQ(Shown(panel), "gray");
}

TEST_F(PlayerUpgradeTest, APanelReceivedAgainIsBoundOnce) {
    data->Money = 50;
    RegisterAll();
    auto& panel = MakePanel();
    auto& systems = eng::SceneObject::Create("Systems");
    Corvane::Common::InfoSystems::AddSystem<SPlayerUpgradeSystem>(systems);
    EXPECT_EQ(Shown(panel), "gray");
    data->Money = 500;  // a level reward

    // Switching the object off and on hands the same panel to the system a second time. If the
    // first bindings survived, one press would buy twice: 500 would drop to 300 and attack would
    // reach 35, instead of 400 and 30.
    systems.SetActive(false);  // the level ends
    systems.SetActive(true);   // the next one starts
    EXPECT_EQ(Shown(panel), "blue");
    Press(panel, "AttackBlue/Buy");
    EXPECT_EQ(data->Money.Value(), 400) << "one purchase per press: the bindings of the first delivery are gone";
    EXPECT_EQ(data->Attack.Value(), 30);
}

TEST_F(PlayerUpgradeTest, TheLevelsPlayerTakesTheNewAttackAndAHealthPurchaseHealsItFully) {
    data->Money = 1000;
    RegisterAll();
    auto& level = eng::SceneObject::Create("Level").AddComponent<LevelInfo>();
    auto& player = eng::SceneObject::Create("Player").AddComponent<PlayerInfo>();
    // The player is attached before the level is published in game, so whoever hears of the new
    // level finds its player already there.
    level.playerInfo = &player;
    game->CurrentLevel = &level;
    ASSERT_EQ(player.hpBase, 100) << "the player takes the stored health when enabled";
    // Well below the maximum, so the two purchases can be told apart: attack must leave 35 alone,
    // and health must fill up to the new 110 instead of adding its step of 10 to reach 45.
    player.HP = 35;  // hurt in a fight

    auto& panel = MakePanel();
    StartSystem();
    Press(panel, "AttackBlue/Buy");
    EXPECT_EQ(player.power, 30);
    EXPECT_EQ(player.HP, 35) << "an attack purchase heals nothing";
    Press(panel, "HealthBlue/Buy");
    EXPECT_EQ(player.hpBase, 110);
    EXPECT_EQ(player.HP, 110);
    EXPECT_EQ(data->Money.Value(), 800);
}

}  // namespace
