#pragma once
// The contract CShadersWarmUpHelper, through which the renderer's warm-up can be asked for again.
#include "core/contract_t.h"
#include "engine/rx/reactive_command.h"

namespace Nimbrel::GameGraphics {

// Registered in Modules::All() by MShadersWarmUpHelper once its first warm-up has run;
// awaited at start-up by RegisterManagersTask.
class CShadersWarmUpHelper : public Corvane::Common::Contract<CShadersWarmUpHelper> {
public:
    DW_CONTRACT_INPUT(WarmUp, "Warm the collection up, unless it already is");
    eng::rx::ReactiveCommand<> WarmUp;
};

}  // namespace Nimbrel::GameGraphics
