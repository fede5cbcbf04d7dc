#pragma once
// The contract CRateUs: when to invite the player to rate the game.
#include "core/contract_t.h"
#include "engine/rx/reactive_command.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Registered in App::Common() by MRateUs. Nothing is stored: the invitation keeps coming
// on its schedule whatever the player did with the last one.
class CRateUs : public Corvane::Common::Contract<CRateUs> {
public:
    DW_CONTRACT_INPUT(RateUs, "Show the rate-us dialog now");
    eng::rx::ReactiveCommand<> RateUs;
    DW_CONTRACT_INPUT(RateUsCheck, "Show the rate-us dialog when the current level number is due");
    eng::rx::ReactiveCommand<> RateUsCheck;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
