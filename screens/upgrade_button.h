#pragma once
// UpgradeButton: buys the next level of one configured upgrade at that level's price.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "engine/async/task.h"
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Init(id), asynchronous, in order: clears its bindings; awaits CData and CConfig
// (App::Common()); takes upgrade `id`'s prices; binds buyButton's clicks to a purchase;
// UpdateView(); follows CData::Money with OnMoneyChanged. OnDisable clears the bindings.
// With `upgradeId` set (content), every enable runs Init(upgradeId). A screens type, not a
// gameplay one, so that a GUI template (the lobby) can hold it.
// A purchase spends the price of the current level without checking the balance: buyButton
// is interactable only while Money covers it, and hidden once the last level is reached.
class UpgradeButton : public eng::Behaviour {
public:
    // The text before the level number: "LEVEL 1" at level 0.
    static constexpr const char* kLevelPrefix = "LEVEL ";

    // ---- Template values (paths below the button's object) ----
    Nimbrel::Gui::ComponentRef<eng::ui::Button> buyButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // Shown instead of buyButton at the last level.
    Nimbrel::Gui::ComponentRef<eng::RectTransform> maxButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> price{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> levelLabel{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The upgrade this button buys when placed in content; none: the host calls Init.
    std::optional<std::int32_t> upgradeId;

    // See above. An id that is not a configured upgrade logs an error naming the count and
    // binds nothing.
    eng::async::Task<> Init(std::int32_t id);
    // Unless maxed: buyButton is interactable exactly when `currentMoney` covers the
    // current level's price.
    void OnMoneyChanged(std::int32_t currentMoney);
    // The upgrade's level + 1, stored (CData::OnUpgrade), then UpdateView().
    void OnBuy();
    // levelLabel "LEVEL <level + 1>"; below the last level: maxButton hidden, buyButton
    // shown, price the current level's, OnMoneyChanged(Money); at it: maxed, maxButton
    // shown, buyButton hidden.
    void UpdateView();

    bool IsMax() const { return _max; }

    // Takes the template values of `other` (for copies of objects).
    void CopyFrom(const UpgradeButton& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Buy();
    std::int32_t Level() const;

    std::int32_t _id = 0;
    std::vector<std::int32_t> _prices;
    bool _max = false;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
    eng::rx::DisposableBag _currentDisposable;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
