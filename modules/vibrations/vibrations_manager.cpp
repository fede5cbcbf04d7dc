#include "modules/vibrations/vibrations_manager.h"

#include <string>

#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "engine/log.h"

namespace Corvane::Common::Modules::Vibrations {
namespace {

// Without a haptics service there is nothing to vibrate; said once per enable, since a
// game without one is a start-up mistake, not something to repeat on every tap.
eng::Haptics* HapticsOrReport(bool& reported) {
    auto* haptics = eng::Haptics::TryCurrent();
    if (haptics == nullptr && !reported) {
        reported = true;
        eng::Log::Error("VibrationsManager: no haptics service exists, so nothing vibrates; create an eng::Haptics at "
                        "start-up");
    }
    return haptics;
}

}  // namespace

void VibrationsManager::OnEnable() {
    _contract = Extensions::ContractExtension::Get<CVibrationsManager>(this);
    _reportedNoService = false;
    // Only the first enable switches vibrations on: after that the switch is the player's
    // (stored by the data manager), and a re-enabled module must not overwrite it.
    if (!_wasEnabled) _contract->VibrationsEnabled = true;
    _wasEnabled = true;
    _lifetimeDisposables.Add(_contract->PlayVibration.Subscribe([this](const int& id) { PlayVibration(id); }));
    _lifetimeDisposables.Add(_contract->PlayVibrate.Subscribe([this](const eng::rx::Unit&) { PlayVibrate(); }));
    _lifetimeDisposables.Add(Modules::All().Register(_contract));
}

void VibrationsManager::OnDisable() { _lifetimeDisposables.Clear(); }

void VibrationsManager::PlayVibration(int vibrationId) {
    if (!_contract->CanVibrate.Value() || !_contract->VibrationsEnabled.Value()) return;
    if (_config == nullptr || _config->Find(vibrationId) == nullptr) {
        eng::Log::Warning("There is no config data for #id = " + std::to_string(vibrationId) + "# vibration.");
        return;
    }
    const double now = eng::Engine::Current().GetTime().time;
    if (now - _lastVibrationStartTime > kMinSpacingSeconds) {
        if (auto* haptics = HapticsOrReport(_reportedNoService)) haptics->Vibrate(kPulseMilliseconds, kPulseAmplitude);
    }
    // Also when nothing played: a stream of close requests keeps suppressing itself.
    _lastVibrationStartTime = now;
    if (_enableLog) eng::Log::Info("Played #id = " + std::to_string(vibrationId) + "# vibration clip.");
}

void VibrationsManager::PlayVibrate() {
    if (!_contract->VibrationsEnabled.Value()) return;
    auto* haptics = HapticsOrReport(_reportedNoService);
    if (haptics == nullptr || !haptics->IsSupported()) return;
    haptics->DefaultVibration();
    if (_enableLog) eng::Log::Info("Played \"vibrate\" clip.");
}

}  // namespace Corvane::Common::Modules::Vibrations
