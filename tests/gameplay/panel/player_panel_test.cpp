// The player panel: the labels follow the player's values; a purchase replays its effect.
#include "gameplay/panel/s_player_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "../support/contracts_fixture.h"

namespace {
using Corvane::Common::InfoSystems::AddSystem;
using Nimbrel::HyperCasualTemplate::PlayerPanelInfo;
using Nimbrel::HyperCasualTemplate::SPlayerPanel;

// Counts how often its effect object was switched on, as a played effect would start.
class EffectProbe : public eng::Behaviour {
public:
    // Must point to a counter before the object is first enabled, because OnEnable follows it
    // without a check.
    int* starts = nullptr;

protected:
    void OnEnable() override { ++*starts; }
};

// Builds the panel with its labels and effects, then a system on a separate object. The contracts
// are left for the tests to register, so the waiting can be tested as well.
class PlayerPanelTest : public dwtest::ContractsFixture {
protected:
    PlayerPanelTest() {
        data->Attack.SetValue(12);
        data->Health.SetValue(150);
        panelObject = &eng::SceneObject::Create("Panel");
        panelObject->SetActive(false);
        attack = &MakeLabel(*panelObject, "Attack");
        health = &MakeLabel(*panelObject, "Health");
        money = &MakeLabel(*panelObject, "Money");
        // A marker text: the label is wired to the panel, and any write to it would replace this.
        money->SetText("untouched");
        MakeEffect("AttackEffect", attackStarts);
        MakeEffect("HealthEffect", healthStarts);
        panel = &panelObject->AddComponent<PlayerPanelInfo>();
        panel->attack.SetPath("Attack");
        panel->health.SetPath("Health");
        panel->money.SetPath("Money");
        panel->effectUpgradeAttakPath = "AttackEffect";
        panel->effectUpgradeHealthPath = "HealthEffect";
        panelObject->SetActive(true);
        // Waking the panel can switch the effects on as well, so the counters start from zero only
        // after it.
        attackStarts = healthStarts = 0;
        systems = &eng::SceneObject::Create("Systems");
        AddSystem<SPlayerPanel>(*systems);
    }
    // Called while the panel is inactive, so the probe under it is not enabled before its counter
    // is assigned on the next line.
    void MakeEffect(const char* name, int& starts) {
        auto& effect = eng::SceneObject::Create(name, panelObject);
        effect.AddComponent<EffectProbe>().starts = &starts;
    }

    eng::SceneObject* panelObject = nullptr;
    eng::SceneObject* systems = nullptr;
    eng::ui::Label* attack = nullptr;
    eng::ui::Label* health = nullptr;
    eng::ui::Label* money = nullptr;
    PlayerPanelInfo* panel = nullptr;
    int attackStarts = 0;
    int healthStarts = 0;
};

TEST_F(PlayerPanelTest, WaitsForItsContractsThenShowsAndFollowsThePlayersValues) {
    Frames(2);
    EXPECT_EQ(attack->Text(), "") << "nothing before the contracts are there";
    RegisterContracts();
    Frames(1);
    EXPECT_EQ(attack->Text(), "12");
    EXPECT_EQ(health->Text(), "150");
    data->Attack.SetValue(15);
    data->Health.SetValue(-3);
    // No frame runs between the change and this check, so the label must follow within SetValue. A
    // negative value is shown as it is.
    EXPECT_EQ(attack->Text(), "15");
    EXPECT_EQ(health->Text(), "-3");
    EXPECT_EQ(money->Text(), "untouched") << "the money label is not the panel system's";
}

TEST_F(PlayerPanelTest, EachPurchaseRestartsItsOwnEffectAndClearsTheFlag) {
    RegisterContracts();
    Frames(1);
    struct Case {
        const char* what;
        eng::rx::ReactiveProperty<bool>* flag;
        int attackStarts, healthStarts;  // totals after the purchase
    };
    // The counts are running totals. In the second row the attack effect is already on, so it must
    // go off and on again to be counted, and each row also shows that the other effect did not
    // start.
    for (const Case& c : std::vector<Case>{{"attack", &game->UpgradeAttackButton, 1, 0},
                                           {"attack again", &game->UpgradeAttackButton, 2, 0},
                                           {"health", &game->UpgradeHealthButton, 2, 1}}) {
        SCOPED_TRACE(c.what);
        c.flag->SetValue(true);
        // The flag serves as a signal: set back within the same call, it can be raised again by
        // the next purchase.
        EXPECT_FALSE(c.flag->Value()) << "set back at once";
        EXPECT_EQ(attackStarts, c.attackStarts);
        EXPECT_EQ(healthStarts, c.healthStarts);
    }
    EXPECT_TRUE(panel->EffectUpgradeAttak()->ActiveSelf()) << "left on, playing";
}

TEST_F(PlayerPanelTest, ADisabledSystemFollowsNothing) {
    RegisterContracts();
    Frames(1);
    // Switching off the system's object alone is enough: the panel stays active, yet its label
    // keeps 12 and the flag stays raised.
    systems->SetActive(false);
    data->Attack.SetValue(99);
    game->UpgradeAttackButton.SetValue(true);
    EXPECT_EQ(attack->Text(), "12");
    EXPECT_EQ(attackStarts, 0);
    EXPECT_TRUE(game->UpgradeAttackButton.Value()) << "nobody cleared the flag";
}

}  // namespace
