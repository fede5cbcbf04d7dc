/*
 * Runs a paged shop of collectable skins. Awake starts Create, which awaits the managers and
 * builds the pages once; Init waits for that to end, then binds the buttons and money and
 * refreshes the tiles. A purchase starts in the collection and returns as OnItemBought, which may
 * play a lottery over the locked tiles before FinishPurchase executes OnItemUnlocked; that handler
 * uncovers the tile and selects the skin. The page number is the shared key: it indexes the
 * collection's pages, the configuration's prices, the tiles and the indicators alike, so their
 * order must agree.
 */
#include "screens/collection_screen.h"

#include <chrono>
#include <string>
#include <utility>

#include "core/app.h"
#include "core/extensions/timespan_extension.h"
#include "core/modules.h"
#include "engine/animation/curve_field.h"
#include "engine/content/content_error.h"
#include "engine/async/awaiters.h"
#include "engine/log.h"
#include "engine/platform/input_queue.h"
#include "engine/random.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "screens/ui_collection_item.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {
using Corvane::Common::Extensions::TimeSpanExtension;
using Seconds = std::chrono::duration<double>;
constexpr const char* kType = "CollectionScreen";

// Passes null through, so a parent path that finds nothing can still be tested by the caller.
eng::SceneObject* ObjectOf(eng::RectTransform* rect) { return rect != nullptr ? &rect->GameObject() : nullptr; }
}  // namespace

void CollectionScreen::Awake() {
    GuiController::Awake();
    // The handle is kept because Init uses it to tell a creation still running from one that
    // failed, and OnDestroy to stop it.
    _createRoutine = eng::async::StartRoutine(Create(), "Creation of CollectionScreen");
}

eng::async::Task<> CollectionScreen::Create() {
    // The base version is named on purpose. This class's own Init waits for _created, which is set
    // only at the end of this routine, so calling it here would leave the two waiting for each
    // other.
    co_await GuiController::Init();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _collection = co_await App::Common().ResolveAsync<Managers::CCollection>();
    _sound = co_await App::Common().ResolveAsync<Managers::CSound>();
    _vibro = co_await Corvane::Common::Modules::Modules::All()
                 .ResolveAsync<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
    BuildPages();
    // Set last, after the managers are resolved and the pages built. An exception on the way
    // leaves it false, and Init and UpdateBuyButton rely on that to stay away from half-built
    // state.
    _created = true;
}

void CollectionScreen::BuildPages() {
    eng::SceneObject* pages = ObjectOf(pagesParent.Resolve(GameObject(), kType, "pagesParent"));
    eng::SceneObject* pagination = ObjectOf(paginationParent.Resolve(GameObject(), kType, "paginationParent"));
    eng::ui::ScrollView* scroller = scroll.Resolve(GameObject(), kType, "scroll");
    _items.clear();
    // Each pass adds one row of tiles and, when there is a pagination object, one indicator, so
    // index i means the same page in _items, _indicators and the collection.
    for (const auto& page : _collection->Items) {
        // A missing template is a content error: Instantiate throws it, naming the template.
        if (pagination != nullptr) _indicators.emplace_back(&eng::Templates::Instantiate(pageToggleTemplate, pagination));
        auto& tiles = _items.emplace_back();
        eng::SceneObject& pageObject = eng::Templates::Instantiate(pageTemplate, pages);
        for (const ItemPtr& item : page->Items()) {
            eng::SceneObject& tileObject = eng::Templates::Instantiate(itemTemplate, &pageObject);
            auto* tile = tileObject.GetComponent<UICollectionItem>();
            if (tile == nullptr) {
                throw eng::ContentError(eng::Templates::FileOf(itemTemplate), "components",
                                        "the tile template's root has no UICollectionItem; add one");
            }
            // Copied out of the item so that the callback holds the id itself; it is called after
            // this loop pass has ended.
            const std::int32_t id = item->Id();
            tile->StartInit(id, "sprites/" + item->Preview(), [this, id] { _data->SelectedSkinId = id; });
            tiles.push_back(tile);
        }
    }
    // With no page or a single one there is nothing to swipe to, so both scrolling and the
    // indicators go. Update reads the same scrolling switch for the arrow keys.
    if (_items.size() < 2) {
        if (scroller != nullptr) scroller->SetHorizontal(false);
        if (pagination != nullptr) pagination->SetActive(false);
    }
    if (scroller != nullptr) {
        scroller->RefreshLayout();
        // Kept in _scrollBindings and not in ButtonBindings, because the pages are built once per
        // screen while Init adds its button bindings each time it runs. OnDestroy clears this one.
        _scrollBindings.Add(scroller->OnPageChanged().Subscribe([this](const int&) {
            ShowPageIndicators();
            UpdateBuyButton();
        }));
    }
    ShowPageIndicators();
}

// Creation and showing are separate routines, and a show can begin while the managers are still
// being awaited. Nothing below the wait may run earlier, since it uses the manager pointers and
// the tiles.
eng::async::Task<> CollectionScreen::Init() {
    co_await GuiController::Init();
    // A failed creation was logged; this show then has nothing to bind.
    co_await eng::async::WaitUntil([this] { return _created || !_createRoutine || !_createRoutine->Running(); });
    if (!_created) co_return;

    ButtonBindings().Add(_collection->OnItemBought.Subscribe([this](const ItemPtr& item) {
        if (_purchaseRoutine) _purchaseRoutine->Dispose();
        _purchaseRoutine = eng::async::StartRoutine(OnSkinBought(item), "CollectionScreen purchase");
    }));
    ButtonBindings().Add(_collection->OnItemUnlocked.Subscribe([this](const ItemPtr& item) { OnSkinUnlocked(item); }));
    if (auto* close = closeButton.Resolve(GameObject(), kType, "closeButton")) {
        ButtonBindings().Add(close->OnClick().Subscribe([this](const eng::rx::Unit&) {
            Feedback();
            Close();
        }));
    }
    if (auto* buy = buyButton.Resolve(GameObject(), kType, "buyButton")) {
        ButtonBindings().Add(buy->OnClick().Subscribe([this](const eng::rx::Unit&) {
            Feedback();
            // Only the request is sent here, with the page on view. The screen reacts when the
            // collection reports the item through OnItemBought.
            _collection->BuyRandomSkinItem.Execute(CurrentPage());
        }));
    }
    ButtonBindings().Add(_data->Money.Subscribe([this](const std::int32_t& money) {
        if (auto* text = moneyText.Resolve(GameObject(), kType, "moneyText")) text->SetText(std::to_string(money));
        UpdateBuyButton();
    }));

    // The tiles outlive a single show, so their flags are brought up to date with the collection
    // each time. A tile whose item is not found keeps its flag.
    for (const auto& page : _items) {
        for (UICollectionItem* tile : page) {
            if (const ItemPtr item = _collection->GetItem(tile->Id)) tile->IsUnlocked = item->IsUnlocked();
        }
    }
    const ItemPtr selected = _collection->SelectedItem.Value();
    // Notifies even when the id is unchanged, so that subscribers refresh on each show. With
    // nothing selected in the collection, the current id is sent again.
    _data->SelectedSkinId.SetValueAndForceNotify(selected ? selected->Id() : _data->SelectedSkinId.Value());

    auto* view = viewport.Resolve(GameObject(), kType, "viewport");
    const auto* ui = eng::ui::UiSystem::TryCurrent();
    if (view != nullptr && ui != nullptr && !_items.empty() && !_items.front().empty()) {
        // The first page is the first tile's parent.
        const eng::SceneObject* firstPage = _items.front().front()->GameObject().Parent();
        if (firstPage != nullptr) {
            const float pageHeight = eng::ui::FrameOf(*firstPage, ui->View()).rect.Size().y;
            const float viewHeight = eng::ui::FrameOf(view->GameObject(), ui->View()).rect.Size().y;
            // Adds the difference instead of writing the page height: a page 900 high in a
            // viewport 700 high adds 200. When the heights already match it adds 0, so showing the
            // screen again leaves the size alone.
            view->SetSizeDelta(view->SizeDelta() + glm::vec2(0, pageHeight - viewHeight));
        }
    }
    UpdateBuyButton();
}

void CollectionScreen::OpenPage(std::int32_t id) {
    if (!IsActiveAndEnabled()) {
        eng::Log::Warning("CollectionScreen::OpenPage(" + std::to_string(id) +
                              ") while the screen is not shown does nothing: show the screen first",
                          this);
        return;
    }
    // The latest request wins: a second call within the 0.1 second delay cancels the first, and
    // only the second page is scrolled to.
    if (_openPageRoutine) _openPageRoutine->Dispose();
    // The screen and page are passed as parameters, not captured. Parameters are copied into the
    // coroutine's frame, while captures would belong to the temporary lambda, which is gone by the
    // time the delay ends.
    _openPageRoutine = StartRoutine([](CollectionScreen* self, std::int32_t page) -> eng::async::Task<> {
        co_await TimeSpanExtension::GetAwaiter(Seconds(0.1));
        if (auto* scroller = self->scroll.Resolve(self->GameObject(), kType, "scroll")) scroller->GoToPage(page);
    }(this, id));
}

std::int32_t CollectionScreen::CurrentPage() const {
    const eng::ui::ScrollView* scroller = scroll.Lookup(GameObject());
    return scroller != nullptr ? scroller->CurrentPage() : 0;
}

// Asks the collection, not the tiles. The two differ during a purchase, when the item is already
// unlocked but its tile is not. A page out of range counts as having nothing locked, which hides
// the buy button.
bool CollectionScreen::PageHasLockedItem(std::int32_t page) const {
    if (!_collection || page < 0 || static_cast<std::size_t>(page) >= _collection->Items.size()) return false;
    for (const ItemPtr& item : _collection->Items[static_cast<std::size_t>(page)]->Items()) {
        if (item && !item->IsUnlocked()) return true;
    }
    return false;
}

// The price depends on how many of the page's items are already unlocked: with 3 of 9 unlocked it
// is GetSkinItemPrice(3). The page must exist in both the configuration and the collection, as the
// same number indexes both; otherwise the mismatch is logged and the price is 0.
std::int32_t CollectionScreen::GetPrice(std::int32_t pageNum) const {
    const auto& pages = _config->CollectionPages();
    if (pageNum < 0 || static_cast<std::size_t>(pageNum) >= pages.size() ||
        static_cast<std::size_t>(pageNum) >= _collection->Items.size()) {
        eng::Log::Error("CollectionScreen: no price for page " + std::to_string(pageNum) + ": the configuration has " +
                            std::to_string(pages.size()) + " pages and the collection " +
                            std::to_string(_collection->Items.size()),
                        this);
        return 0;
    }
    std::int32_t unlocked = 0;
    for (const ItemPtr& item : _collection->Items[static_cast<std::size_t>(pageNum)]->Items()) {
        unlocked += item && item->IsUnlocked() ? 1 : 0;
    }
    return pages[static_cast<std::size_t>(pageNum)]->GetSkinItemPrice(unlocked);
}

void CollectionScreen::UpdateBuyButton() {
    // Before creation ends _config and _data may still be null, and both are used below.
    if (!_created) return;
    const std::int32_t page = CurrentPage();
    auto* buy = buyButton.Resolve(GameObject(), kType, "buyButton");
    if (buy != nullptr) buy->GameObject().SetActive(PageHasLockedItem(page));
    const std::int32_t price = GetPrice(page);
    if (auto* text = priceText.Resolve(GameObject(), kType, "priceText")) text->SetText(std::to_string(price));
    // Having exactly the price is enough: 500 money buys at 500.
    if (buy != nullptr) buy->SetInteractable(_data->Money.Value() >= price);
}

UICollectionItem* CollectionScreen::GetItem(std::int32_t id) const {
    for (const auto& page : _items) {
        for (UICollectionItem* tile : page) {
            if (tile->Id == id) return tile;
        }
    }
    return nullptr;
}

eng::async::Task<> CollectionScreen::OnSkinBought(ItemPtr item) {
    // Stored before the first wait, so that OnDisable can still complete the purchase if the
    // lottery is cut short.
    _pendingUnlock = item;
    // The item bought is already unlocked, so it does not count here.
    if (PageHasLockedItem(CurrentPage())) {
        auto* buy = buyButton.Resolve(GameObject(), kType, "buyButton");
        auto* close = closeButton.Resolve(GameObject(), kType, "closeButton");
        // Both buttons are locked for the length of the lottery, and _lotteryRunning does the same
        // for the back button. If the item was the page's last locked one, this block is skipped
        // and the unlock follows at once.
        if (buy != nullptr) buy->SetInteractable(false);
        if (close != nullptr) close->SetInteractable(false);
        _lotteryRunning = true;
        co_await WinAnimation();
        _lotteryRunning = false;
        // Only the close button is restored here. The buy button gets its state from
        // UpdateBuyButton, which OnSkinUnlocked calls when the unlock is announced.
        if (auto* again = closeButton.Lookup(GameObject())) again->SetInteractable(true);
    }
    FinishPurchase();
}

// Reached both from the end of OnSkinBought and from OnDisable. The pending item is taken out
// before the command runs, so a second or nested call finds nothing and the unlock is announced
// once.
void CollectionScreen::FinishPurchase() {
    ItemPtr item = std::move(_pendingUnlock);
    _pendingUnlock = nullptr;
    _lotteryRunning = false;
    if (item) _collection->OnItemUnlocked.Execute(item);
}

// Chooses by the tiles' own flags, which this screen leaves alone until FinishPurchase, so the
// item just bought can flash along with the others. The last tile to flash is random and does not
// decide what was won.
eng::async::Task<> CollectionScreen::WinAnimation() {
    std::vector<UICollectionItem*> locked;
    const std::int32_t page = CurrentPage();
    if (page >= 0 && static_cast<std::size_t>(page) < _items.size()) {
        for (UICollectionItem* tile : _items[static_cast<std::size_t>(page)]) {
            if (!tile->IsUnlocked.Value()) locked.push_back(tile);
        }
    }
    if (locked.empty()) co_return;
    // Three locked tiles give 13 steps; even a single one gives 11.
    const auto steps = static_cast<int>(locked.size()) + 10;
    UICollectionItem* current = nullptr;
    for (int n = 0; n < steps; ++n) {
        // Leaves out the tile that flashed last, so with two or more locked tiles the border
        // visibly moves at each step.
        std::vector<UICollectionItem*> others;
        for (UICollectionItem* tile : locked) {
            if (tile != current) others.push_back(tile);
        }
        if (others.empty()) others = locked;  // one locked tile: it flashes every step
        current = others[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(others.size())))];
        // The curve is read from 0 up to just below 1: with 13 steps the last reading is at 12/13,
        // about 0.92. A curve value of 1 gives 0.2 seconds, used for both the border and the wait,
        // so the next flash starts as this one's time is up.
        const float duration =
            winAnimationSpeedCurve.Evaluate(static_cast<float>(n) / static_cast<float>(steps)) / 5;
        current->SetRandomBorder(duration);
        co_await TimeSpanExtension::GetAwaiter(Seconds(duration));
    }
}

// The newly unlocked skin also becomes the selected one. The button is updated last because the
// unlock changes the page's price and may leave nothing to buy.
void CollectionScreen::OnSkinUnlocked(const ItemPtr& item) {
    if (!item) return;
    if (UICollectionItem* tile = GetItem(item->Id())) tile->Unlock();
    _data->SelectedSkinId = item->Id();
    UpdateBuyButton();
}

// The null checks matter because the back button can call this before Create has resolved the
// managers.
void CollectionScreen::Feedback() {
    if (_vibro) _vibro->PlayVibration.Execute(0);
    if (_sound) _sound->PlaySound.Execute(Managers::SoundType::ButtonClick);
}

bool CollectionScreen::OnAndroidBackButton() {
    // Returns true without closing, so the press is used up and the lottery or the closing under
    // way goes on undisturbed.
    if (_lotteryRunning || IsClosing()) return true;
    Feedback();
    Close();
    return true;
}

void CollectionScreen::ShowPageIndicators() {
    const int page = CurrentPage();
    for (std::size_t i = 0; i < _indicators.size(); ++i) {
        eng::SceneObject* indicator = _indicators[i].Get();
        // An indicator that no longer exists, or whose template root has no Toggle, is passed over
        // without disturbing the numbering of the rest.
        auto* toggle = indicator != nullptr ? indicator->GetComponent<eng::ui::Toggle>() : nullptr;
        if (toggle != nullptr) toggle->SetIsOn(static_cast<int>(i) == page);
    }
}

void CollectionScreen::Update() {
    GuiController::Update();
    if (!_created || !IsDialogOpened() || IsClosing() || IsHidden()) return;
    const eng::InputQueue* input = eng::InputQueue::TryCurrent();
    eng::ui::ScrollView* scroller = scroll.Lookup(GameObject());
    // BuildPages turns horizontal scrolling off for fewer than two pages, so the arrow keys do
    // nothing there either.
    if (input == nullptr || scroller == nullptr || !scroller->Horizontal()) return;
    if (input->KeyWentDown(eng::Key::Left)) scroller->GoToPage(scroller->CurrentPage() - 1);
    if (input->KeyWentDown(eng::Key::Right)) scroller->GoToPage(scroller->CurrentPage() + 1);
}

void CollectionScreen::OnDisable() {
    GuiController::OnDisable();
    // The routine is stopped before the purchase is finished by hand, so it cannot resume later
    // and touch a hidden screen. Hiding the screen in mid-lottery therefore shortens the show but
    // still announces the unlock.
    if (_purchaseRoutine) _purchaseRoutine->Dispose();
    _purchaseRoutine.reset();
    FinishPurchase();
}

void CollectionScreen::OnDestroy() {
    GuiController::OnDestroy();
    // Creation may still be waiting for a manager; if it went on, it would write to a destroyed
    // screen.
    if (_createRoutine) _createRoutine->Dispose();
    _scrollBindings.Clear();
}

// Copies the authored fields only. Tiles, indicators, managers and routines belong to one instance
// and are made by its own creation. A new authored field must be added here as well as in
// ReadCollectionScreenFields. The path references also take the source's object, to which their
// paths relate.
void CollectionScreen::CopyFrom(const CollectionScreen& other) {
    GuiController::CopyFrom(other);
    const eng::SceneObject& owner = other.GameObject();
    pageTemplate = other.pageTemplate;
    itemTemplate = other.itemTemplate;
    pageToggleTemplate = other.pageToggleTemplate;
    scroll.CopyFrom(other.scroll, owner);
    pagesParent.CopyFrom(other.pagesParent, owner);
    paginationParent.CopyFrom(other.paginationParent, owner);
    viewport.CopyFrom(other.viewport, owner);
    moneyText.CopyFrom(other.moneyText, owner);
    closeButton.CopyFrom(other.closeButton, owner);
    buyButton.CopyFrom(other.buyButton, owner);
    priceText.CopyFrom(other.priceText, owner);
    winAnimationSpeedCurve = other.winAnimationSpeedCurve;
}

void ReadCollectionScreenFields(CollectionScreen& screen, const eng::FieldReader& fields) {
    Nimbrel::Gui::ReadGuiControllerFields(screen, fields);
    const std::string file = fields.Location().file;
    // Checks that the template exists while the file is being read, so a misspelt name is reported
    // at its own field and not first when BuildPages instantiates it.
    auto require = [&](const char* key) {
        const auto name = fields.Required<std::string>(key);
        if (!eng::Templates::Exists(name)) fields.LocationOf(key).Fail("no template '" + name + "'");
        return name;
    };
    screen.pageTemplate = require("pageTemplate");
    screen.itemTemplate = require("itemTemplate");
    screen.pageToggleTemplate = require("pageToggleTemplate");
    // Generic because the references point to different component types. The stored label, file
    // and key, tells where the path was written.
    auto path = [&](auto& ref, const char* key) {
        if (!fields.Has(key)) fields.LocationOf(key).Fail("required field is missing: the path below the screen");
        ref.SetPath(Nimbrel::Gui::ReadPathField(fields, key), file + ": " + key);
    };
    path(screen.scroll, "scroll");
    path(screen.pagesParent, "pagesParent");
    path(screen.paginationParent, "paginationParent");
    path(screen.viewport, "viewport");
    path(screen.moneyText, "moneyText");
    path(screen.closeButton, "closeButton");
    path(screen.buyButton, "buyButton");
    path(screen.priceText, "priceText");
    // The one optional field here: without it the screen keeps the curve it already has.
    if (fields.Has("winAnimationSpeedCurve")) {
        screen.winAnimationSpeedCurve = fields.Required<eng::AnimationCurve>("winAnimationSpeedCurve");
    }
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
