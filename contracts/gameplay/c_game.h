#pragma once
// The contract CGame, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::HyperCasualTemplate {

// No members yet: its properties and commands arrive with MGame, which owns it.
class CGame : public Corvane::Common::Contract<CGame> {};

}  // namespace Nimbrel::HyperCasualTemplate
