#pragma once
// The contract CData, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// No members yet: its properties and commands arrive with MData, which owns it.
class CData : public Corvane::Common::Contract<CData> {};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
