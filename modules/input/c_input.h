#pragma once
// The contract CInput, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Corvane::Common::Modules::Input {

// No members yet: its properties and commands arrive with the touch-input module, which owns it.
class CInput : public Corvane::Common::Contract<CInput> {};

}  // namespace Corvane::Common::Modules::Input
