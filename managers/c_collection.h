#pragma once
// The contract CCollection, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// No members yet: its properties and commands arrive with MCollection, which owns it.
class CCollection : public Corvane::Common::Contract<CCollection> {};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
