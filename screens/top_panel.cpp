/*
 * Keeps a level label and a money label in step with the player's data. Init subscribes to both
 * values, and each delivery resolves its label again and writes the text. Hiding and showing act
 * on whole scene objects, apart from the brief image switch that follows a money change.
 */
#include "screens/top_panel.h"

#include <array>
#include <string>

#include "core/app.h"
#include "utils/behaviour_extensions.h"
#include "utils/composite_format.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {

constexpr float kRedrawDelay = 0.01f;
constexpr const char* kLevelTerm = "STR_LEVEL_NUMBER";

}  // namespace

eng::SceneObject* TopPanel::playerPanel() const {
    auto* rect = _playerPanel.Lookup(GameObject());
    return rect != nullptr ? &rect->GameObject() : nullptr;
}

std::string TopPanel::LevelLabel(std::int32_t levelNumber) const {
    // Without a localization the key stands in for its translation, so level 4 reads
    // "STR_LEVEL_NUMBER 5".
    const std::string term = _texts != nullptr ? _texts->Translate(kLevelTerm) : std::string(kLevelTerm);
    // Widened before adding 1, so the largest level number, 2147483647, gives 2147483648 instead
    // of overflowing.
    const std::array<std::string, 1> args{std::to_string(static_cast<long long>(levelNumber) + 1)};
    return Utils::CompositeFormat(term + " {0}", args);
}

eng::async::Task<> TopPanel::Init() {
    co_await GuiController::Init();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    // The handlers capture `this`, so they go into LifetimeDisposables and must not outlive the
    // panel.
    LifetimeDisposables().Add(_data->CurrentLevelNumber.Subscribe([this](const std::int32_t& level) {
        if (auto* label = _levelText.Resolve(GameObject(), "TopPanel", "levelText")) label->SetText(LevelLabel(level));
    }));
    LifetimeDisposables().Add(_data->Money.Subscribe([this](const std::int32_t& money) { ShowMoney(money); }));
}

void TopPanel::ShowMoney(std::int32_t money) {
    if (auto* label = _moneyText.Resolve(GameObject(), "TopPanel", "moneyText")) label->SetText(std::to_string(money));
    eng::ui::Image* panel = _moneyPanel.Resolve(GameObject(), "TopPanel", "moneyPanel");
    // The number is already written by now; a panel without a background image only misses the new
    // layout.
    if (panel == nullptr) return;
    // Off for a moment so the panel is laid out again around the new text.
    panel->SetEnabled(false);
    // The image may be destroyed during the delay, so the timer holds it weakly.
    eng::WeakRef<eng::ui::Image> panelRef(panel);
    auto timer = Utils::BehaviourExtensions::StartBehaviourTimer(this, kRedrawDelay, [panelRef] {
        if (auto* alive = panelRef.Get()) alive->SetEnabled(true);
    });
    if (timer) {
        // Kept with the subscriptions, so the pending timer is dropped along with them.
        LifetimeDisposables().Add(*timer);
    } else {
        panel->SetEnabled(true);  // no timer on an inactive panel: nothing to redraw either
    }
}

void TopPanel::HidePanels() {
    // Switches the scene object, while ShowMoney switches only the image on it, so a redraw timer
    // that fires while the panel is hidden does not bring it back.
    if (auto* panel = moneyPanel()) panel->GameObject().SetActive(false);
    if (auto* player = playerPanel()) player->SetActive(false);
}

void TopPanel::ShowPanels() {
    if (auto* panel = moneyPanel()) panel->GameObject().SetActive(true);
    if (auto* player = playerPanel()) player->SetActive(true);
}

void TopPanel::CopyFrom(const TopPanel& other) {
    GuiController::CopyFrom(other);
    _levelText.CopyFrom(other._levelText, other.GameObject());
    _moneyText.CopyFrom(other._moneyText, other.GameObject());
    _moneyPanel.CopyFrom(other._moneyPanel, other.GameObject());
    _playerPanel.CopyFrom(other._playerPanel, other.GameObject());
    // A plain pointer shared with the source and not owned: the localization must outlive both
    // panels.
    _texts = other._texts;
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
