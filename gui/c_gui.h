#pragma once
// The contract CGUI, awaited at start-up by RegisterManagersTask.
#include "core/contract_t.h"

namespace Nimbrel::Gui {

// No members yet: its properties and commands arrive with the GUI manager, which owns it.
class CGUI : public Corvane::Common::Contract<CGUI> {};

}  // namespace Nimbrel::Gui
