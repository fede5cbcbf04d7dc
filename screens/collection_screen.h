#pragma once
// The skin collection as horizontally swiped pages of tiles, with a buy button that
// offers a random locked skin of the page shown and a lottery that flashes the locked
// tiles before the bought one unlocks.
//
// Lifecycle of one instance (tested in tests/screens):
//   1. creation (Awake, once per instance; asynchronous): the base creation step, then it
//      awaits CConfig, CData, CCollection, CSound (App::Common) and CVibrationsManager
//      (Modules::All) in that order; builds one page indicator, one page and its tiles per
//      collection page; with fewer than 2 pages horizontal scrolling is off and the
//      pagination is deactivated; refreshes the scroller's layout and listens to its page
//      changes with UpdateBuyButton;
//   2. every show (Init): waits for the creation to finish, binds the collection commands,
//      the close and buy buttons and the money into ButtonBindings, re-reads every tile's
//      lock state and the selection (forced, so every tile refreshes its mark), gives the
//      viewport the first page's height, then UpdateBuyButton;
//   3. a purchase: idle -> lottery (buy and close not interactable) -> unlock (the tile
//      unlocks with its effect, the skin is selected, the buy button refreshed) -> idle.
// Pages and tiles are made once per instance and reused by every show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/content/field_reader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "utils/component_ref.h"
#include "contracts/managers/c_collection.h"
#include "gui/gui_controller.h"

namespace eng::ui {
class ScrollView;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
class CData;
class CSound;
}  // namespace Nimbrel::HyperCasualTemplate::Managers
namespace Corvane::Common::Modules::Vibrations {
class CVibrationsManager;
}

namespace Nimbrel::HyperCasualTemplate::Gui {

class UICollectionItem;

// Main thread only. The GUI manager shows it by type (CollectionScreen); the collection
// manager shows it as Screen and then calls OpenPage. A tile's preview is the sprite
// "sprites/" + the item's Preview.
class CollectionScreen : public Nimbrel::Gui::GuiController {
public:
    using ItemPtr = Managers::CCollection::ItemPtr;

    // ---- Template values (content fields of the same names; references are paths below
    // the screen's object, templates are template names) ----
    // One page of tiles; its root has a rectangle.
    std::string pageTemplate;
    // One tile; its root carries a UICollectionItem.
    std::string itemTemplate;
    // One page indicator.
    std::string pageToggleTemplate;
    // The paged view: current page, page-changed event, layout refresh, go-to-page.
    Nimbrel::Gui::ComponentRef<eng::ui::ScrollView> scroll{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // Receives the page instances.
    Nimbrel::Gui::ComponentRef<eng::RectTransform> pagesParent{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // Receives the page indicators.
    Nimbrel::Gui::ComponentRef<eng::RectTransform> paginationParent{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The visible window of the pages.
    Nimbrel::Gui::ComponentRef<eng::RectTransform> viewport{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The player's money, in decimal digits.
    Nimbrel::Gui::ComponentRef<eng::ui::Label> moneyText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> closeButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> buyButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The current page's price, in decimal digits.
    Nimbrel::Gui::ComponentRef<eng::ui::Label> priceText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // Step n of the lottery (of `steps`) lasts winAnimationSpeedCurve(n / steps) / 5 seconds.
    eng::AnimationCurve winAnimationSpeedCurve{std::vector<eng::Keyframe>{{0.f, 1.f}}};

    // ---- Operations ----
    // After 0.1 s of game time the scroller goes to page `id`; a later call replaces an
    // earlier one still waiting. Nothing happens while the screen is inactive.
    void OpenPage(std::int32_t id);
    // Waits for the creation, then binds and refreshes for this show (lifecycle step 2).
    eng::async::Task<> Init() override;
    // The buy button's object is active only when the current page has a locked item; the
    // price text shows GetPrice(page); the button is interactable only when the money
    // covers the price.
    void UpdateBuyButton();
    // CollectionPages[pageNum].GetSkinItemPrice(the number of unlocked items on that page).
    // 0 when either list has no page `pageNum` (logged: content and configuration disagree).
    std::int32_t GetPrice(std::int32_t pageNum) const;
    // The first tile whose Id is `id`, pages in order; null when none.
    UICollectionItem* GetItem(std::int32_t id) const;
    // A skin was bought: when the current page still has a locked item besides it, the buy
    // and close buttons are not interactable while the lottery runs to its end, then close
    // is interactable again; then (in every case) CCollection::OnItemUnlocked(item).
    eng::async::Task<> OnSkinBought(ItemPtr item);
    // Unlocks the item's tile (with its effect), selects the skin, then UpdateBuyButton.
    void OnSkinUnlocked(const ItemPtr& item);
    // The lottery: locked tiles of the current page (the bought one included); count + 10
    // steps, each flashing a random locked tile other than the last one flashed for
    // winAnimationSpeedCurve(n / steps) / 5 seconds of game time.
    eng::async::Task<> WinAnimation();

    // The back key (Escape) closes the collection in every display mode, with the close
    // button's feedback; during the lottery it is taken and ignored, as the close button is.
    bool OnAndroidBackButton() override;

    // ---- State ----
    // The creation (lifecycle step 1) has finished.
    bool IsCreated() const { return _created; }
    // Tiles by page, in page order and item order.
    const std::vector<std::vector<UICollectionItem*>>& Items() const { return _items; }
    // The scroller's current page (0 without a scroller).
    std::int32_t CurrentPage() const;
    // The lottery runs now.
    bool LotteryRunning() const { return _lotteryRunning; }

    // Copies the template values (for copies of object trees).
    void CopyFrom(const CollectionScreen& other);

protected:
    void Awake() override;
    // The arrow keys turn the pages while the screen is open and not hidden.
    void Update() override;
    // A purchase cut off by the close (its lottery still running) is made permanent
    // here: the money is already spent.
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::async::Task<> Create();
    void BuildPages();
    bool PageHasLockedItem(std::int32_t page) const;
    void Feedback();
    // Each page indicator's toggle (when it has one) is on for the current page only.
    void ShowPageIndicators();
    void FinishPurchase();

    std::shared_ptr<Managers::CCollection> _collection;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<Managers::CSound> _sound;
    std::shared_ptr<Corvane::Common::Modules::Vibrations::CVibrationsManager> _vibro;
    std::vector<std::vector<UICollectionItem*>> _items;
    bool _created = false;
    bool _lotteryRunning = false;
    std::optional<eng::async::Routine> _createRoutine;
    std::optional<eng::async::Routine> _openPageRoutine;
    std::optional<eng::async::Routine> _purchaseRoutine;
    ItemPtr _pendingUnlock;  // bought, its lottery running: not yet announced by OnItemUnlocked
    std::vector<eng::WeakRef<eng::SceneObject>> _indicators;
    eng::rx::DisposableBag _scrollBindings;  // the page-changed handler, for the instance's life
};

// Reads the screen's template fields (above, and the GuiController's) into `screen`; a bad
// field is a content error naming it.
void ReadCollectionScreenFields(CollectionScreen& screen, const eng::FieldReader& fields);

}  // namespace Nimbrel::HyperCasualTemplate::Gui
