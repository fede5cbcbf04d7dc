#pragma once
// SPlayerPanel: the system that keeps the player panel's attack and health labels on the
// player's values and replays an upgrade's effect when one is bought.
#include <map>
#include <memory>

#include "core/info_systems/base_system.h"
#include "engine/rx/composite_disposable.h"
#include "screens/player_panel_info.h"

namespace Nimbrel::HyperCasualTemplate {

class CGame;
namespace Managers {
class CConfig;
class CData;
}  // namespace Managers

// Enabled: awaits CGame, CData and CConfig. For each PlayerPanelInfo, for as long as it is
// listed (the top panel hides its player panel during play and lists it again after each
// level, so each listing would otherwise add a set) and the system enabled:
//   1. attack and health show CData.Attack and CData.Health as decimal integers, and every
//      later value;
//   2. CGame.UpgradeAttackButton turning true deactivates and at once reactivates
//      effectUpgradeAttak (so the effect plays from its start) and sets the flag back to
//      false; the same for UpgradeHealthButton and effectUpgradeHealth.
// The money label is not written here.
class SPlayerPanel final : public Corvane::Common::InfoSystems::BaseSystem<PlayerPanelInfo> {
public:
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;

    void CopyFrom(const SPlayerPanel&) {}

protected:
    using BaseSystem::OnInfoRemoved;  // the framework's overload stays visible
    eng::async::Task<> OnSystemEnable() override;
    void OnInfoRegistered(PlayerPanelInfo& info) override;
    void OnInfoRemoved(PlayerPanelInfo& info) override;
    void OnSystemDisable() override;

private:
    // Each listed panel's subscriptions.
    std::map<const PlayerPanelInfo*, std::unique_ptr<eng::rx::DisposableBag>> _panels;
};

}  // namespace Nimbrel::HyperCasualTemplate
