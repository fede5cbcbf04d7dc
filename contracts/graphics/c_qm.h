#pragma once
// The contract CQM, through which the game reaches the quality manager.
#include "core/contract_t.h"
#include "engine/rx/reactive_property.h"
#include "contracts/graphics/i_quality_manager.h"

namespace Nimbrel::GameGraphics {

// Registered in Modules::All() by QualityManager when it is enabled; awaited at start-up
// by RegisterManagersTask and by the game manager, which calls InitManager once.
class CQM : public Corvane::Common::Contract<CQM> {
public:
    DW_CONTRACT_OUTPUT(QualityManager, "The quality manager; null once it is destroyed");
    eng::rx::ReactiveProperty<IQualityManager*> QualityManager{nullptr};
};

}  // namespace Nimbrel::GameGraphics
