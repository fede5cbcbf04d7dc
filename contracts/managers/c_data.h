#pragma once
// The contract CData: the player's persistent state, published by MData.
#include <cstdint>

#include "core/contract_t.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "contracts/managers/skin_item_data.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Registered in App::Common() by MData once the stored values are loaded. MData writes
// every property to the store as it changes; the two collections are stored when
// OnUpgrade is executed (upgrade levels) and when a skin is unlocked (skins).
class CData : public Corvane::Common::Contract<CData> {
public:
    DW_CONTRACT_OUTPUT(Money);
    eng::rx::ReactiveProperty<std::int32_t> Money{0};
    DW_CONTRACT_OUTPUT(Attack, "The player fighter's attack power");
    eng::rx::ReactiveProperty<std::int32_t> Attack{0};
    DW_CONTRACT_OUTPUT(Health, "The player fighter's health");
    eng::rx::ReactiveProperty<std::int32_t> Health{0};
    DW_CONTRACT_OUTPUT(CurrentLevelNumber, "Number of the level to play, from 0");
    eng::rx::ReactiveProperty<std::int32_t> CurrentLevelNumber{0};
    DW_CONTRACT_OUTPUT(SelectedSkinId, "Global id of the selected skin");
    eng::rx::ReactiveProperty<std::int32_t> SelectedSkinId{0};
    DW_CONTRACT_OUTPUT(SkinItemsData, "One entry per skin, in skin-id order");
    eng::rx::ReactiveCollection<SkinItemData> SkinItemsData;
    DW_CONTRACT_OUTPUT(VibrationEnabled, "The stored vibration switch as read at start");
    eng::rx::ReactiveProperty<bool> VibrationEnabled{true};
    DW_CONTRACT_OUTPUT(SoundEnabled, "The sound switch");
    eng::rx::ReactiveProperty<bool> SoundEnabled{true};
    DW_CONTRACT_OUTPUT(UpgradeLevels, "One level per configured upgrade, in configuration order");
    eng::rx::ReactiveCollection<std::int32_t> UpgradeLevels;
    DW_CONTRACT_INPUT(OnUpgrade, "Execute after changing UpgradeLevels, to store them");
    eng::rx::ReactiveCommand<> OnUpgrade;
    DW_CONTRACT_INPUT(ResetData, "Erase the whole store; the next start is a first run");
    eng::rx::ReactiveCommand<> ResetData;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
