#pragma once
// The stored state of one skin.
namespace Nimbrel::HyperCasualTemplate::Managers {

// One entry of CData.SkinItemsData, in skin-id order; stored as {"IsUnlocked":true}.
class SkinItemData {
public:
    bool IsUnlocked = false;
    bool operator==(const SkinItemData&) const = default;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
