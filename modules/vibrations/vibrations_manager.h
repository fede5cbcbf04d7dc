#pragma once
// The vibration module: plays a short pulse through the haptics service when a screen
// asks for a known vibration and the player's switch allows it.
#include <limits>
#include <memory>

#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "modules/vibrations/vibrations_config.h"

namespace Corvane::Common::Modules::Vibrations {

// Lifecycle: OnEnable obtains the contract, sets VibrationsEnabled true (the first time
// only), subscribes to both commands and then registers the contract in Modules::All();
// OnDisable disposes the subscriptions and the registration. Pulses go to eng::Haptics::Current() at the
// moment of the request; requests are spaced on the engine's game clock.
class VibrationsManager : public eng::Behaviour {
public:
    // Requests closer than this (game seconds) to the previous one play nothing.
    static constexpr double kMinSpacingSeconds = 0.011;
    // The pulse every accepted PlayVibration plays.
    static constexpr int kPulseMilliseconds = 10;
    static constexpr int kPulseAmplitude = 10;

    // `config`: the known vibrations (null behaves as an empty list, so every request
    // warns); `enableLog` logs every played vibration.
    explicit VibrationsManager(std::shared_ptr<const VibrationsConfig> config = nullptr, bool enableLog = false)
        : _config(std::move(config)), _enableLog(enableLog) {}

    // The configuration is authored: set it before the component is enabled.
    void SetConfig(std::shared_ptr<const VibrationsConfig> config) { _config = std::move(config); }
    void SetEnableLog(bool enableLog) { _enableLog = enableLog; }
    bool EnableLog() const { return _enableLog; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayVibration(int vibrationId);
    void PlayVibrate();

    std::shared_ptr<const VibrationsConfig> _config;
    bool _enableLog = false;
    std::shared_ptr<CVibrationsManager> _contract;
    eng::rx::DisposableBag _lifetimeDisposables;
    // Game time of the last accepted request. Starts far in the past so the very first
    // request plays even in the first frame; a double, because float game time is too
    // coarse for 11 ms after a day of play.
    double _lastVibrationStartTime = -std::numeric_limits<double>::infinity();
    bool _reportedNoService = false;
    bool _wasEnabled = false;
};

}  // namespace Corvane::Common::Modules::Vibrations
