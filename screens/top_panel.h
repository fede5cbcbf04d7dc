#pragma once
// The persistent panel above every screen: the level number and the money. The game
// manager shows it once after loading and hides its money and player panels during play.
#include <cstdint>
#include <memory>
#include <string>

#include "contracts/managers/c_data.h"
#include "engine/async/task.h"
#include "engine/localization/localization.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "gui/gui_controller.h"
#include "utils/component_ref.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Init runs on every show: awaits CData, then keeps levelText ("STR_LEVEL_NUMBER {n+1}")
// and moneyText up to date through LifetimeDisposables. A money change switches the money
// panel's image off for 0.01 s so the panel is laid out again around the new text.
class TopPanel : public Nimbrel::Gui::GuiController {
public:
    // ---- Template references ----
    eng::ui::Label* levelText() const { return _levelText.Lookup(GameObject()); }
    void SetLevelTextPath(std::string path, std::string writtenAt = {}) {
        _levelText.SetPath(std::move(path), std::move(writtenAt));
    }
    eng::ui::Label* moneyText() const { return _moneyText.Lookup(GameObject()); }
    void SetMoneyTextPath(std::string path, std::string writtenAt = {}) {
        _moneyText.SetPath(std::move(path), std::move(writtenAt));
    }
    // The money panel's background image; its scene object is the money panel.
    eng::ui::Image* moneyPanel() const { return _moneyPanel.Lookup(GameObject()); }
    void SetMoneyPanelPath(std::string path, std::string writtenAt = {}) {
        _moneyPanel.SetPath(std::move(path), std::move(writtenAt));
    }
    // The player panel's scene object (its content belongs to the gameplay), or null.
    eng::SceneObject* playerPanel() const;
    void SetPlayerPanelPath(std::string path, std::string writtenAt = {}) {
        _playerPanel.SetPath(std::move(path), std::move(writtenAt));
    }

    eng::async::Task<> Init() override;
    // Deactivates the money panel's scene object and the player panel (those that are set).
    void HidePanels();
    // Activates both.
    void ShowPanels();

    // The texts "STR_LEVEL_NUMBER" is translated with (none: the term itself is shown).
    void SetLocalization(const eng::Localization* texts) { _texts = texts; }
    // The level label for the zero-based `levelNumber`: "<STR_LEVEL_NUMBER> <levelNumber + 1>".
    std::string LevelLabel(std::int32_t levelNumber) const;

    void CopyFrom(const TopPanel& other);

private:
    void ShowMoney(std::int32_t money);

    Nimbrel::Gui::ComponentRef<eng::ui::Label> _levelText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> _moneyText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Image> _moneyPanel{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::RectTransform> _playerPanel{Nimbrel::Gui::ComponentRefUnset::IsNone};
    std::shared_ptr<Managers::CData> _data;
    const eng::Localization* _texts = nullptr;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
