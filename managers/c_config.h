#pragma once
// The contract CConfig, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// No members yet: its properties and commands arrive with MConfig, which owns it.
class CConfig : public Corvane::Common::Contract<CConfig> {};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
