#pragma once
// The contract CCollection: the skin collection, its purchases and the selected skin.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/contract_t.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "contracts/managers/collection_item.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Registered in App::Common() by the collection manager, which fills Items and answers
// the commands; the data manager stores every item announced by OnItemUnlocked.
class CCollection : public Corvane::Common::Contract<CCollection> {
public:
    using ItemPtr = std::shared_ptr<CollectionItem>;
    using Page = eng::rx::ReactiveCollection<ItemPtr>;

    DW_CONTRACT_INPUT(BuyRandomSkinItem, "Buy one random locked skin of this page");
    eng::rx::ReactiveCommand<std::int32_t> BuyRandomSkinItem;
    DW_CONTRACT_INPUT(OpenIfAvailable, "Open the collection on the first page the player can afford");
    eng::rx::ReactiveCommand<> OpenIfAvailable;
    DW_CONTRACT_OUTPUT(Items, "The collection page by page, in configuration order");
    std::vector<std::unique_ptr<Page>> Items;
    DW_CONTRACT_OUTPUT(SelectedItem, "The item of the selected skin id, or null");
    eng::rx::ReactiveProperty<ItemPtr> SelectedItem;
    DW_CONTRACT_OUTPUT(OnItemBought, "A skin was just bought (already unlocked in memory)");
    eng::rx::ReactiveCommand<ItemPtr> OnItemBought;
    DW_CONTRACT_OUTPUT(OnItemUnlocked, "A purchase is to be made permanent");
    eng::rx::ReactiveCommand<ItemPtr> OnItemUnlocked;

    // The first item of any page whose Id is `id`, pages in order; null when none.
    ItemPtr GetItem(std::int32_t id) const {
        for (const auto& page : Items) {
            for (const auto& item : page->Items()) {
                if (item && item->Id() == id) return item;
            }
        }
        return nullptr;
    }

    // A new list of every locked item, page by page in page order.
    std::vector<ItemPtr> GetLockedItems() const {
        std::vector<ItemPtr> locked;
        for (const auto& page : Items) {
            for (const auto& item : page->Items()) {
                if (item && !item->IsUnlocked()) locked.push_back(item);
            }
        }
        return locked;
    }
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
