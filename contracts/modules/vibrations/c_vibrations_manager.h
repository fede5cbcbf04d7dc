#pragma once
// The contract of the vibrations module: screens ask for haptic feedback through it,
// and the player's vibration switch lives on it.
#include "core/contract_t.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"

namespace Corvane::Common::Modules::Vibrations {

// Registered in Modules::All() by VibrationsManager when it is enabled.
class CVibrationsManager : public Corvane::Common::Contract<CVibrationsManager> {
public:
    DW_CONTRACT_INPUT(PlayVibration, "Play the configured vibration with this id");
    eng::rx::ReactiveCommand<int> PlayVibration;
    DW_CONTRACT_INPUT(PlayVibrate, "Play the haptics service's default vibration");
    eng::rx::ReactiveCommand<> PlayVibrate;
    DW_CONTRACT_OUTPUT(VibrationsEnabled, "The player's vibration switch; set true when the module is enabled");
    eng::rx::ReactiveProperty<bool> VibrationsEnabled{false};
    DW_CONTRACT_OUTPUT(CanVibrate, "A second gate for PlayVibration");
    eng::rx::ReactiveProperty<bool> CanVibrate{true};
};

}  // namespace Corvane::Common::Modules::Vibrations
