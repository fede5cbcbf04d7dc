/*
 * Drives a fold-out settings menu whose toggles mirror two stored switches. Init resolves every
 * service first and then wires the controls; values flow from the switches to the toggles and from
 * the toggles back. Handlers finish with the same vibration and click.
 */
#include "screens/settings_menu.h"

#include "core/app.h"
#include "core/modules.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

using Corvane::Common::Modules::Modules;
using Corvane::Common::Modules::Vibrations::CVibrationsManager;

eng::SceneObject* SettingsMenu::settingsMenu() const {
    auto* rect = _settingsMenu.Lookup(GameObject());
    return rect != nullptr ? &rect->GameObject() : nullptr;
}

// Uses _vibro and _sound unchecked, which holds because it is called only from handlers that Init
// binds after both are resolved.
void SettingsMenu::Feedback() {
    _vibro->PlayVibration.Execute(0);
    _sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
}

// The base Init does nothing, so it is not awaited.
eng::async::Task<> SettingsMenu::Init() {
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    _vibro = co_await Modules::All().ResolveAsync<CVibrationsManager>();
    _rateUs = co_await App::Common().ResolveAsync<Managers::CRateUs>();

    const auto* self = "SettingsMenu";
    if (auto* button = _settingsButton.Resolve(GameObject(), self, "settingsButton")) {
        ButtonBindings().Add(button->OnClick().Subscribe([this](const eng::rx::Unit&) {
            if (auto* rect = _settingsMenu.Resolve(GameObject(), "SettingsMenu", "settingsMenu")) {
                eng::SceneObject& menu = rect->GameObject();
                // Flips the menu's own flag, whatever the state of its parents. The menu is
                // resolved at each press, so a missing one costs only the opening and the press
                // still gives feedback.
                menu.SetActive(!menu.ActiveSelf());
            }
            Feedback();
        }));
    }
    eng::ui::Toggle* sound = _soundToggle.Resolve(GameObject(), self, "soundToggle");
    eng::ui::Toggle* vibro = _vibroToggle.Resolve(GameObject(), self, "vibroToggle");
    // The switches live in shared managers that can outlast this menu's toggles, so their
    // subscriptions hold weak references and skip a toggle that is gone.
    eng::WeakRef<eng::ui::Toggle> soundRef(sound), vibroRef(vibro);
    if (sound != nullptr) {
        // Must come before the toggle's own subscription below. The stored switch sets the toggle
        // first; the other way round, the toggle's state from the template would be written over
        // the player's saved choice.
        ButtonBindings().Add(_data->SoundEnabled.Subscribe([soundRef](const bool& on) {
            if (auto* toggle = soundRef.Get()) toggle->SetIsOn(on);
        }));
    }
    if (vibro != nullptr) {
        ButtonBindings().Add(_vibro->VibrationsEnabled.Subscribe([vibroRef](const bool& on) {
            if (auto* toggle = vibroRef.Get()) toggle->SetIsOn(on);
        }));
    }
    if (sound != nullptr) {
        ButtonBindings().Add(sound->OnValueChanged().Subscribe([this](const bool& on) {
            // Written before Feedback, so a press that turns sound on asks for its click with the
            // switch already true, and one that turns it off asks with the switch already false.
            _data->SoundEnabled.SetValue(on);
            Feedback();
        }));
    }
    if (vibro != nullptr) {
        ButtonBindings().Add(vibro->OnValueChanged().Subscribe([this](const bool& on) {
            _vibro->VibrationsEnabled.SetValue(on);
            Feedback();
        }));
    }
    if (auto* button = _rateUsButton.Resolve(GameObject(), self, "rateUsButton")) {
        ButtonBindings().Add(button->OnClick().Subscribe([this](const eng::rx::Unit&) {
            _rateUs->RateUs.Execute();
            Feedback();
        }));
    }
}

// Copies the paths only; the services and bindings come from the copy's own Init.
void SettingsMenu::CopyFrom(const SettingsMenu& other) {
    GuiController::CopyFrom(other);
    _settingsButton.CopyFrom(other._settingsButton, other.GameObject());
    _settingsMenu.CopyFrom(other._settingsMenu, other.GameObject());
    _soundToggle.CopyFrom(other._soundToggle, other.GameObject());
    _vibroToggle.CopyFrom(other._vibroToggle, other.GameObject());
    _rateUsButton.CopyFrom(other._rateUsButton, other.GameObject());
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
