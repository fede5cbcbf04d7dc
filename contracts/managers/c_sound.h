#pragma once
// The contract CSound: how the screens and buttons ask for effect sounds by kind.
#include "core/contract_t.h"
#include "engine/rx/reactive_command.h"
#include "contracts/managers/configs/sound_config.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Requests to MSound, which registers this contract in App::Common() once for the life of
// the process. A request made while the player's sound is off is dropped, not queued; a
// kind without a configured entry plays nothing.
class CSound : public Corvane::Common::Contract<CSound> {
public:
    DW_CONTRACT_INPUT(PlaySound, "Play that effect once, over whatever effects already play");
    eng::rx::ReactiveCommand<SoundType> PlaySound;
    DW_CONTRACT_INPUT(PlayLoopedSound, "Play that effect in a loop on the looped channel, from its start");
    eng::rx::ReactiveCommand<SoundType> PlayLoopedSound;
    DW_CONTRACT_INPUT(StopLoopedSound, "Stop the looped channel");
    eng::rx::ReactiveCommand<> StopLoopedSound;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
