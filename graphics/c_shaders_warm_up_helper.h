#pragma once
// The contract CShadersWarmUpHelper, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::GameGraphics {

// No members yet: its properties and commands arrive with the shader warm-up helper, which owns it.
class CShadersWarmUpHelper : public Corvane::Common::Contract<CShadersWarmUpHelper> {};

}  // namespace Nimbrel::GameGraphics
