#pragma once
// The contract CRateUs, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// No members yet: its properties and commands arrive with MRateUs, which owns it.
class CRateUs : public Corvane::Common::Contract<CRateUs> {};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
