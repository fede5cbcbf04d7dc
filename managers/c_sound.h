#pragma once
// The contract CSound, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// No members yet: its properties and commands arrive with MSound, which owns it.
class CSound : public Corvane::Common::Contract<CSound> {};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
