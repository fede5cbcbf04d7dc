#pragma once
// The contract CQM, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::GameGraphics {

// No members yet: its properties and commands arrive with the quality manager, which owns it.
class CQM : public Corvane::Common::Contract<CQM> {};

}  // namespace Nimbrel::GameGraphics
