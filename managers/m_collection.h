#pragma once
// The collection manager: builds the skin collection from the configuration and the
// stored unlocks, sells random skins page by page and follows the selected skin.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/component.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Lifecycle of the enable routine, in order:
//   1. obtain CCollection; 2. await CConfig, then CData (App::Common()), then CGUI
//   (Modules::All()); 3. build the items; 4. register CCollection in App::Common() unless
//   it already is (the handle is dropped: the contract stays for the process); 5. await
//   CGame; 6. subscribe BuyRandomSkinItem, OpenIfAvailable, and SelectedSkinId →
//   SelectedItem (at once, then on every change).
// OnDisable clears the bag. The items are built again at every enable, from the stored
// flags; in between only a purchase changes them. A purchase is not stored here: the
// collection screen executes OnItemUnlocked after its reveal and the data manager stores it.
class MCollection : public eng::Behaviour {
public:
    // Shows the collection screen in display mode Screen and turns it to `page`. The
    // managers do not see the screens, so the app supplies this.
    using ShowCollectionPage = std::function<void(Gui::CGUI& gui, std::int32_t page)>;

    // `showCollection` must not be empty (ArgumentNullException naming it).
    explicit MCollection(ShowCollectionPage showCollection);

    // The price of the next skin of page `pageNum`: the page's price for the number of its
    // skins already unlocked (CollectionConfig::GetSkinItemPrice). Throws
    // std::out_of_range naming the page count for a page that is not there.
    std::int32_t GetPrice(std::int32_t pageNum) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::async::Task<> Enable();
    void BuildItems();
    bool IsPage(std::int32_t pageNum) const;
    // Buys one random locked skin of the page when the money covers its price.
    void Buy(std::int32_t pageNum);
    // Shows the collection on the first page whose price the money covers, while any skin
    // of any page is still locked.
    void OpenIfEnoughMoney();

    ShowCollectionPage _showCollection;
    std::shared_ptr<CCollection> contract;
    std::shared_ptr<CData> data;
    std::shared_ptr<CConfig> config;
    std::shared_ptr<Gui::CGUI> guiManager;
    std::shared_ptr<CGame> game;
    eng::rx::DisposableBag lifetimeDisposables;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
