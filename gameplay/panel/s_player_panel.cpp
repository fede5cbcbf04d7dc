/*
 * Ties each listed player panel to the attack and health values and to the two upgrade flags.
 * Registering a panel builds one bag of subscriptions for it, and removing the panel or disabling
 * the system drops that bag. The flags act as requests: one turns true, the effect replays and the
 * flag is put back here.
 */
#include "gameplay/panel/s_player_panel.h"

#include <string>

#include "engine/rx/composite_disposable.h"

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/label.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {
void Show(eng::ui::Label* label, std::int32_t value) {
    if (label != nullptr) label->SetText(std::to_string(value));
}

// Off and on again, so an effect already playing starts over.
void Replay(eng::SceneObject* effect) {
    if (effect == nullptr) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

// The callback keeps a reference to flag, so the contract must outlive the subscription; _panels
// is declared after _game and is therefore destroyed first.
eng::rx::Disposable ReplayOnPurchase(eng::rx::ReactiveProperty<bool>& flag, eng::WeakRef<PlayerPanelInfo> info,
                                     eng::SceneObject* (PlayerPanelInfo::*effect)() const) {
    return flag.AsObservable().Subscribe([&flag, info, effect](const bool& bought) {
        // Setting the flag back below notifies this callback again, this time with false, and the
        // test ends it there.
        if (!bought) return;
        if (const PlayerPanelInfo* panel = info.Get()) Replay((panel->*effect)());
        // Done even when the panel has gone, so the next purchase is again a change to true.
        flag.SetValue(false);
    });
}
}  // namespace

eng::async::Task<> SPlayerPanel::OnSystemEnable() {
    _game = co_await App::Common().ResolveAsync<CGame>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
}

// _data and _game are used untested, so OnSystemEnable must have finished before a panel arrives.
void SPlayerPanel::OnInfoRegistered(PlayerPanelInfo& info) {
    auto& bag = _panels[&info];
    // Replaces a bag left under the same address, so a panel listed twice does not get double
    // subscriptions.
    bag = std::make_unique<eng::rx::DisposableBag>();
    eng::rx::DisposableBag& subscriptions = *bag;
    eng::WeakRef<PlayerPanelInfo> panel{&info};
    // The current values come at once with the subscriptions (step 1), then every change.
    subscriptions.Add(_data->Attack.AsObservable().Subscribe([panel](const std::int32_t& value) {
        if (const PlayerPanelInfo* p = panel.Get()) Show(p->Attack(), value);
    }));
    subscriptions.Add(_data->Health.AsObservable().Subscribe([panel](const std::int32_t& value) {
        if (const PlayerPanelInfo* p = panel.Get()) Show(p->Health(), value);
    }));
    subscriptions.Add(ReplayOnPurchase(_game->UpgradeAttackButton, panel, &PlayerPanelInfo::EffectUpgradeAttak));
    subscriptions.Add(ReplayOnPurchase(_game->UpgradeHealthButton, panel, &PlayerPanelInfo::EffectUpgradeHealth));
}

void SPlayerPanel::OnInfoRemoved(PlayerPanelInfo& info) { _panels.erase(&info); }

void SPlayerPanel::OnSystemDisable() { _panels.clear(); }

}  // namespace Nimbrel::HyperCasualTemplate
