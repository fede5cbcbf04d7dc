#include "gameplay/upgrades/s_player_upgrade_system.h"

#include <string>

#include "contracts/gameplay/level_info.h"
#include "core/app.h"
#include "gameplay/characters/player_info.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

void Show(const Nimbrel::Gui::ComponentRef<eng::ui::Label>& label, PlayerUpgradeInfo& info, const char* field,
          std::int32_t value) {
    if (auto* found = label.Resolve(info.GameObject(), "PlayerUpgradeInfo", field)) found->SetText(std::to_string(value));
}

}  // namespace

eng::async::Task<> SPlayerUpgradeSystem::OnSystemEnable() {
    _game = co_await App::Common().ResolveAsync<CGame>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
}

void SPlayerUpgradeSystem::OnInfoRegistered(PlayerUpgradeInfo& info) {
    info._clickLifetime.Clear();
    // Blue or gray now and on every change of the money, not only when the panel comes:
    // the lobby stays enabled under the collection, and a skin bought there must not leave
    // a blue button that spends money the player no longer has.
    info._clickLifetime.Add(_data->Money.AsObservable().Subscribe([this, &info](const std::int32_t&) { ShowAffordable(info); }));
    const auto& core = _config->Core();
    Show(info.priceAttackTextBlue, info, "priceAttackTextBlue", core.minPriceForBuyPerk);
    Show(info.priceHealthTextBlue, info, "priceHealthTextBlue", core.minPriceForBuyPerk);
    Show(info.priceAttackTextGray, info, "priceAttackTextGray", core.minPriceForBuyPerk);
    Show(info.priceHealthTextGray, info, "priceHealthTextGray", core.minPriceForBuyPerk);
    Show(info.rewardAttackTextBlue, info, "rewardAttackTextBlue", core.upgradeAttackValue);
    Show(info.rewardAttackTextGray, info, "rewardAttackTextGray", core.upgradeAttackValue);
    Show(info.rewardHealthTextBlue, info, "rewardHealthTextBlue", core.upgradeHealthValue);
    Show(info.rewardHealthTextGray, info, "rewardHealthTextGray", core.upgradeHealthValue);
    // The info outlives neither binding: both go with _clickLifetime, which the info owns.
    if (auto* attack = info.buttonUpgradeAttack.Resolve(info.GameObject(), "PlayerUpgradeInfo", "buttonUpgradeAttack")) {
        info._clickLifetime.Add(attack->OnClick().Subscribe([this, &info](const eng::rx::Unit&) { BuyAttack(info); }));
    }
    if (auto* health = info.buttonUpgradeHealth.Resolve(info.GameObject(), "PlayerUpgradeInfo", "buttonUpgradeHealth")) {
        info._clickLifetime.Add(health->OnClick().Subscribe([this, &info](const eng::rx::Unit&) { BuyHealth(info); }));
    }
}

void SPlayerUpgradeSystem::OnInfoRemoved(PlayerUpgradeInfo& info) {
    // A panel that leaves must not buy through a system that no longer runs it.
    info._clickLifetime.Clear();
}

void SPlayerUpgradeSystem::ShowAffordable(PlayerUpgradeInfo& info) {
    if (_data->Money.Value() < _config->Core().minPriceForBuyPerk) {
        info.ShowGrayPerk();
    } else {
        info.ShowBluePerk();
    }
}

PlayerInfo* SPlayerUpgradeSystem::Player() const {
    LevelInfo* level = _game->CurrentLevel.Value();
    return level != nullptr ? level->playerInfo : nullptr;
}

void SPlayerUpgradeSystem::BuyAttack(PlayerUpgradeInfo& info) {
    const auto& core = _config->Core();
    _game->UpgradeAttackButton = true;
    _data->Attack = _data->Attack.Value() + core.upgradeAttackValue;
    _data->Money = _data->Money.Value() - core.minPriceForBuyPerk;
    ShowAffordable(info);
    if (PlayerInfo* player = Player()) player->power = _data->Attack.Value();
}

void SPlayerUpgradeSystem::BuyHealth(PlayerUpgradeInfo& info) {
    const auto& core = _config->Core();
    _game->UpgradeHealthButton = true;
    _data->Health = _data->Health.Value() + core.upgradeHealthValue;
    _data->Money = _data->Money.Value() - core.minPriceForBuyPerk;
    ShowAffordable(info);
    if (PlayerInfo* player = Player()) {
        player->hpBase = _data->Health.Value();
        player->HP = player->hpBase;
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
