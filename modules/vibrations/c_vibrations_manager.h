#pragma once
// The contract CVibrationsManager, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Corvane::Common::Modules::Vibrations {

// No members yet: its properties and commands arrive with the vibrations module, which owns it.
class CVibrationsManager : public Corvane::Common::Contract<CVibrationsManager> {};

}  // namespace Corvane::Common::Modules::Vibrations
