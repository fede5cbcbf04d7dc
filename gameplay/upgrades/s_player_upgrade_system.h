#pragma once
// SPlayerUpgradeSystem: runs the attack and health upgrade panel.
#include <memory>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/info_systems/base_system.h"
#include "engine/async/task.h"
#include "screens/player_upgrade_info.h"

namespace Nimbrel::HyperCasualTemplate {
class PlayerInfo;
}

namespace Nimbrel::HyperCasualTemplate {

// Enable: awaits CGame, CData and CConfig from App::Common(), in this order. Each panel it
// receives, in order: its bindings cleared; blue when Money covers minPriceForBuyPerk,
// else gray, and so again on every change of Money while the panel is listed; the four
// price labels show the price, the reward labels the attack and health steps; the two
// buttons bound to the purchases.
// A purchase spends unconditionally (the layout keeps the buttons inside the blue
// presentations), in order: the CGame flag for the player panel's effect; the stat
// raised by its step; Money less the price; blue or gray again; the level's player takes
// the new attack (power), or the new health as hpBase and HP (a full heal).
// Following Money (rather than deciding only when the panel comes) keeps a panel that
// stayed enabled (the lobby under the collection) from spending money spent elsewhere.
class SPlayerUpgradeSystem final : public Corvane::Common::InfoSystems::BaseSystem<PlayerUpgradeInfo> {
public:
    // A system holds nothing authored: a copy starts as a fresh one.
    void CopyFrom(const SPlayerUpgradeSystem&) {}

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overloads stay visible
    eng::async::Task<> OnSystemEnable() override;
    void OnInfoRegistered(PlayerUpgradeInfo& info) override;
    void OnInfoRemoved(PlayerUpgradeInfo& info) override;

private:
    void ShowAffordable(PlayerUpgradeInfo& info);
    void BuyAttack(PlayerUpgradeInfo& info);
    void BuyHealth(PlayerUpgradeInfo& info);
    // The level's player fighter, or null before a level has one.
    PlayerInfo* Player() const;

    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
};

}  // namespace Nimbrel::HyperCasualTemplate
