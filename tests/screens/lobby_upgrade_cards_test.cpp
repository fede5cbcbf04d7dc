// The shipped lobby's upgrade cards as content: the panel's every reference names a part of
// the lobby, a buy button can only be pressed while its blue card shows, and nothing in the
// lobby sells the levelled upgrades that no fight reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "gui/display_mode.h"
#include "screens/lobby_screen.h"
#include "screens/player_panel_info.h"
#include "screens/player_upgrade_info.h"
#include "screens/top_panel.h"
#include "screens/upgrade_button.h"
#include "support/screen_fixture.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Gui;
using Nimbrel::Gui::DisplayMode;
using Nimbrel::HyperCasualTemplate::PlayerPanelInfo;
using Nimbrel::HyperCasualTemplate::PlayerUpgradeInfo;

// These tests show the lobby and the top panel through the GUI manager and check how their
// components are wired, without pressing anything. The lobby test resolves the references held by
// the upgrade panel, gathers them into one row per perk and uses parent links to decide which card
// each part belongs to. The top panel test starts from the panel the screen itself exposes and
// reads the values component on it. Both templates are prefilled before either test asks the
// manager for a screen.
class LobbyUpgradeCardsTest : public screenstest::ScreenTest {
protected:
    LobbyUpgradeCardsTest() { Prefill({"TopPanel", "LobbyScreen"}); }
};

// Whether `object` is `ancestor` or lies below it.
bool Below(const eng::SceneObject& object, const eng::SceneObject& ancestor) {
    // The walk starts at the object itself, so an object counts as below itself. From a button
    // inside the blue card it climbs until it meets that card; asked about the gray card, it runs
    // past the root and gives false.
    for (const eng::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

TEST_F(LobbyUpgradeCardsTest, EachBuyButtonLiesInsideItsBlueCardAndTheGrayCardsHaveNone) {
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    Frames(1);
    auto* info = lobby.GameObject().GetComponentInChildren<PlayerUpgradeInfo>(true);
    ASSERT_NE(info, nullptr);
    eng::SceneObject& panel = info->GameObject();
    // References are resolved from the panel that holds them. A missing one is passed on as null,
    // so the loop below reports it under its card's name instead of crashing here.
    const auto perk = [&](const auto& ref) -> eng::SceneObject* {
        auto* rect = ref.Lookup(panel);
        return rect != nullptr ? &rect->GameObject() : nullptr;
    };
    struct Card {
        const char* name;
        eng::SceneObject* blue;
        eng::SceneObject* gray;
        eng::ui::Button* button;
        std::vector<eng::ui::Label*> blueLabels, grayLabels;
    };
    const Card cards[] = {
        {"attack", perk(info->AttackBluePerk), perk(info->AttackGrayPerk), info->buttonUpgradeAttack.Lookup(panel),
         {info->priceAttackTextBlue.Lookup(panel), info->rewardAttackTextBlue.Lookup(panel)},
         {info->priceAttackTextGray.Lookup(panel), info->rewardAttackTextGray.Lookup(panel)}},
        {"health", perk(info->HealthBluePerk), perk(info->HealthGrayPerk), info->buttonUpgradeHealth.Lookup(panel),
         {info->priceHealthTextBlue.Lookup(panel), info->rewardHealthTextBlue.Lookup(panel)},
         {info->priceHealthTextGray.Lookup(panel), info->rewardHealthTextGray.Lookup(panel)}},
    };
    for (const Card& card : cards) {
        SCOPED_TRACE(card.name);
        // These stop the test before the null pointers would be dereferenced, so a broken attack
        // card also leaves the health card unchecked.
        ASSERT_NE(card.blue, nullptr);
        ASSERT_NE(card.gray, nullptr);
        ASSERT_NE(card.button, nullptr);
        EXPECT_TRUE(Below(card.button->GameObject(), *card.blue)) << "hidden with its blue card, never pressed in gray";
        EXPECT_EQ(card.gray->GetComponentInChildren<eng::ui::Button>(true), nullptr) << "nothing to press in gray";
        for (auto* label : card.blueLabels) {
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(Below(label->GameObject(), *card.blue));
        }
        for (auto* label : card.grayLabels) {
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(Below(label->GameObject(), *card.gray));
        }
        // If both references named one object, the two label loops could pass without proving that
        // there are two cards.
        EXPECT_NE(card.blue, card.gray);
    }
    EXPECT_EQ(lobby.GameObject().GetComponentInChildren<UpgradeButton>(true), nullptr)
        << "the levelled upgrades' levels are read by no fight: the lobby must not sell them";
}

TEST_F(LobbyUpgradeCardsTest, TheTopPanelsPlayerPanelNamesItsValuesAndEffects) {
    auto& top = manager.Show<TopPanel>(DisplayMode::Persistent);
    Frames(1);
    ASSERT_NE(top.playerPanel(), nullptr);
    // GetComponent looks on this very object, so a values component placed on a child would not
    // satisfy the test.
    auto* panel = top.playerPanel()->GetComponent<PlayerPanelInfo>();
    ASSERT_NE(panel, nullptr) << "the player panel the game manager hides during play is the one with the values";
    EXPECT_NE(panel->Attack(), nullptr);
    EXPECT_NE(panel->Health(), nullptr);
    // Asserted, unlike the two values above, because the effects are dereferenced next.
    ASSERT_NE(panel->EffectUpgradeAttak(), nullptr);
    ASSERT_NE(panel->EffectUpgradeHealth(), nullptr);
    EXPECT_FALSE(panel->EffectUpgradeAttak()->ActiveSelf()) << "an effect waits for its purchase";
    EXPECT_FALSE(panel->EffectUpgradeHealth()->ActiveSelf());
}

}  // namespace
