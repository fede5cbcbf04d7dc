/*
 * Sells the levels of one upgrade and keeps its labels and buttons in step with the stored level
 * and the balance. Init loads the shared data and the price list, then subscribes to clicks and to
 * Money. A click runs Buy, which pays and calls OnBuy to raise the level and redraw; a money
 * change only updates whether the buy button can be pressed. The other methods read _data, so Init
 * must have resolved it before they are called.
 */
#include "screens/upgrade_button.h"

#include <string>

#include "core/app.h"
#include "engine/async/routine.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void UpgradeButton::OnEnable() {
    if (upgradeId) _currentDisposable.Add(eng::async::StartRoutine(Init(*upgradeId), "UpgradeButton.Init"));
}

void UpgradeButton::OnDisable() { _currentDisposable.Clear(); }

eng::async::Task<> UpgradeButton::Init(std::int32_t id) {
    // Dropping the old bindings first keeps a second Init from subscribing Buy twice, which would
    // make one press buy two levels.
    _currentDisposable.Clear();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    const auto& upgrades = _config->Upgrades().upgrades;
    // The id has to fit both lists, because Level() indexes the stored levels: with 4 configured
    // upgrades and 3 stored levels, id 3 is refused.
    if (id < 0 || static_cast<std::size_t>(id) >= upgrades.size() ||
        static_cast<std::size_t>(id) >= _data->UpgradeLevels.Count()) {
        eng::Log::Error("UpgradeButton on '" + GameObject().Name() + "': upgrade " + std::to_string(id) +
                            " is not one of the " + std::to_string(upgrades.size()) +
                            " configured upgrades (content/config/upgrades.json); the button buys nothing",
                        this);
        co_return;
    }
    _id = id;
    _prices = upgrades[static_cast<std::size_t>(id)].upgradePrices;
    // UpdateView only ever sets this to true, so a button initialised again for another upgrade
    // would otherwise stay maxed.
    _max = false;
    if (auto* buy = buyButton.Resolve(GameObject(), "UpgradeButton", "buyButton")) {
        _currentDisposable.Add(buy->OnClick().Subscribe([this](const eng::rx::Unit&) { Buy(); }));
    }
    UpdateView();
    _currentDisposable.Add(_data->Money.Subscribe([this](const std::int32_t& money) { OnMoneyChanged(money); }));
}

std::int32_t UpgradeButton::Level() const { return _data->UpgradeLevels[static_cast<std::size_t>(_id)]; }

void UpgradeButton::Buy() {
    // The button is interactable only while the price is covered; a click from code at the
    // last level has no price to pay.
    if (_max || static_cast<std::size_t>(Level()) >= _prices.size()) return;
    // The price is looked up before OnBuy raises the level. With prices 100 and 200, level 0 and
    // 250 money, this leaves 150; the redraw in OnBuy then compares 150 with 200 and disables the
    // button.
    _data->Money = _data->Money.Value() - _prices[static_cast<std::size_t>(Level())];
    OnBuy();
}

void UpgradeButton::OnBuy() {
    _data->UpgradeLevels[static_cast<std::size_t>(_id)] += 1;
    // Runs after the level has been raised, so handlers read the new level.
    _data->OnUpgrade.Execute();
    UpdateView();
}

// The price count is the highest level: with two prices, level 1 still shows the second price,
// while level 2 reads "LEVEL 3" and switches to the max button.
void UpgradeButton::UpdateView() {
    const std::int32_t level = Level();
    if (auto* label = levelLabel.Resolve(GameObject(), "UpgradeButton", "levelLabel")) {
        label->SetText(kLevelPrefix + std::to_string(level + 1));
    }
    auto* buy = buyButton.Resolve(GameObject(), "UpgradeButton", "buyButton");
    auto* max = maxButton.Resolve(GameObject(), "UpgradeButton", "maxButton");
    if (level < static_cast<std::int32_t>(_prices.size())) {
        if (max != nullptr) max->GameObject().SetActive(false);
        if (buy != nullptr) buy->GameObject().SetActive(true);
        if (auto* text = price.Resolve(GameObject(), "UpgradeButton", "price")) {
            text->SetText(std::to_string(_prices[static_cast<std::size_t>(level)]));
        }
        OnMoneyChanged(_data->Money.Value());
    } else {
        _max = true;
        if (max != nullptr) max->GameObject().SetActive(true);
        if (buy != nullptr) buy->GameObject().SetActive(false);
    }
}

void UpgradeButton::OnMoneyChanged(std::int32_t currentMoney) {
    if (_max) return;
    const std::int32_t level = Level();
    // A handler of OnUpgrade that changes Money can lead here after the last level is reached but
    // before UpdateView sets _max, when no price is left to index.
    if (level < 0 || static_cast<std::size_t>(level) >= _prices.size()) return;
    if (auto* buy = buyButton.Resolve(GameObject(), "UpgradeButton", "buyButton")) {
        buy->SetInteractable(currentMoney >= _prices[static_cast<std::size_t>(level)]);
    }
}

void UpgradeButton::CopyFrom(const UpgradeButton& other) {
    const eng::SceneObject& from = other.GameObject();
    buyButton.CopyFrom(other.buyButton, from);
    maxButton.CopyFrom(other.maxButton, from);
    price.CopyFrom(other.price, from);
    levelLabel.CopyFrom(other.levelLabel, from);
    upgradeId = other.upgradeId;
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
