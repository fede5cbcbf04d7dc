#pragma once
// The collection screen on a headless 540 × 960 screen (the 1080 × 1920 layout at half
// scale), built from the shipped template, with the contracts it awaits filled in by the
// test: pages of skins of our own, money, and a stand-in for the collection manager's
// purchase that takes the price and unlocks the first locked skin of the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/modules.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless_driver.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_content.h"
#include "engine/ui/ui_system.h"
#include "gui/gui_component_types.h"
#include "gui/gui_test_support.h"
#include "contracts/managers/c_collection.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "contracts/managers/c_sound.h"
#include "contracts/modules/vibrations/c_vibrations_manager.h"
#include "screens/collection_screen.h"
#include "screens/screen_component_types.h"
#include "screens/ui_collection_item.h"
#include "screens/support/screen_fixture.h"
#include "support/finger.h"

namespace screens_test {

namespace M = Nimbrel::HyperCasualTemplate::Managers;
using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Gui::CollectionScreen;
using Nimbrel::HyperCasualTemplate::Gui::UICollectionItem;

// One page as the test writes it: which of its skins start unlocked, and its prices.
struct PageSetup {
    std::vector<bool> unlocked;
    std::vector<std::int32_t> prices;
};

class CollectionFixture : public ::testing::Test {
protected:
    explicit CollectionFixture(eng::HeadlessConfig screen = {}) : driver(screen), ui(driver) {
        driver.Overlay().SetVisible(false);
        driver.GetRenderer().SetWidestAspect(1080.0f / 1920.0f);  // as the game shows it in a wide window
        driver.SetDrawHook([this](eng::render::Renderer& r) {
            r.Clear({0, 0, 0, 255});
            ui.Draw(r);
        });
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::Gui::RegisterGuiComponentTypes();
        // Registered once per process, with the texts every screen test shares (none here:
        // labels keep the template's English).
        Nimbrel::HyperCasualTemplate::Gui::RegisterScreenComponentTypes([] { return screenstest::texts; });
    }
    ~CollectionFixture() override { registrations.Clear(); }

    // Fills and registers every contract, then makes the screen and shows it once.
    void Open(const std::vector<PageSetup>& pages, std::int32_t money) {
        M::CConfig::CollectionPageList configs;
        std::int32_t id = 0;
        for (const PageSetup& setup : pages) {
            auto config = std::make_shared<Nimbrel::HyperCasualTemplate::Configs::CollectionConfig>();
            config->skinPrices = setup.prices;
            auto page = std::make_unique<M::CCollection::Page>();
            for (const bool unlocked : setup.unlocked) {
                const std::string preview = previews.empty() ? "skins/street_rookie"
                                                             : previews[static_cast<std::size_t>(id) % previews.size()];
                config->skinItemConfigs.push_back({preview, 1});
                page->Add(std::make_shared<M::CollectionItem>(id++, preview, 1, unlocked));
                data->SkinItemsData.Add({unlocked});
            }
            collection->Items.push_back(std::move(page));
            configs.push_back(config);
        }
        config->CollectionPagesConfig = configs;
        data->Money = money;
        collection->SelectedItem = collection->GetItem(0);
        registrations.Add(collection->BuyRandomSkinItem.Subscribe([this](const std::int32_t& page) { Buy(page); }));
        registrations.Add(collection->OnItemUnlocked.Subscribe([this](const M::CCollection::ItemPtr& item) {
            announced.push_back(item->Id());
        }));
        registrations.Add(App::Common().Register(config));
        registrations.Add(App::Common().Register(data));
        registrations.Add(App::Common().Register(collection));
        registrations.Add(App::Common().Register(sound));
        registrations.Add(Corvane::Common::Modules::Modules::All().Register(vibrations));

        auto& canvasObject = eng::SceneObject::Create("Canvas");
        canvasObject.AddComponent<eng::ui::Canvas>();
        auto& scaler = canvasObject.AddComponent<eng::ui::CanvasScaler>();
        scaler.SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        // As the GUI pool makes it: the first enable only marks it as made, a show enables it again.
        screenObject = &eng::Templates::Instantiate("gui/CollectionScreen", &canvasObject);
        screen = screenObject->GetComponent<CollectionScreen>();
        ASSERT_NE(screen, nullptr);
        driver.Step();
        Show();
    }
    void Show() {
        screenObject->SetActive(false);
        screenObject->SetActive(true);
        screen->DisableAnimation();
        screen->AnimateOpen();
        driver.Step();
    }

    // The stand-in purchase: the price of the page, then its first locked skin.
    void Buy(std::int32_t page) {
        ++purchases;
        const std::int32_t price = screen->GetPrice(page);
        if (data->Money.Value() < price) return;
        for (const auto& item : collection->Items[static_cast<std::size_t>(page)]->Items()) {
            if (item->IsUnlocked()) continue;
            data->Money = data->Money.Value() - price;
            item->SetIsUnlocked(true);
            collection->OnItemBought.Execute(item);
            return;
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // Frames until the lottery is over (at most a minute of them).
    int FramesWhileLottery() {
        int n = 0;
        while (screen->LotteryRunning() && n < 3600) {
            driver.Step();
            ++n;
        }
        return n;
    }
    // A finger down and up on the middle of `object`'s rectangle.
    void TapOn(const eng::SceneObject& object) { dwtest::TapAndStep(driver, object); }
    eng::SceneObject& Child(const char* path) const { return *eng::ui::FindByPath(*screenObject, path); }
    eng::ui::Button& BuyButton() const { return *Child("Buy").GetComponent<eng::ui::Button>(); }
    eng::ui::ScrollView& Scroll() const { return *Child("Viewport").GetComponent<eng::ui::ScrollView>(); }
    std::string LabelText(const char* path) const { return Child(path).GetComponent<eng::ui::Label>()->Text(); }
    UICollectionItem& Tile(std::size_t page, std::size_t index) const { return *screen->Items()[page][index]; }
    static bool Shows(const UICollectionItem& tile, const char* view) {
        return eng::ui::FindByPath(tile.GameObject(), view)->ActiveSelf();
    }

    dwtest::ShippedContentRoot content;
    eng::HeadlessDriver driver;
    eng::ui::UiSystem ui;
    std::shared_ptr<M::CConfig> config = std::make_shared<M::CConfig>();
    std::shared_ptr<M::CData> data = std::make_shared<M::CData>();
    std::shared_ptr<M::CCollection> collection = std::make_shared<M::CCollection>();
    std::shared_ptr<M::CSound> sound = std::make_shared<M::CSound>();
    std::shared_ptr<Corvane::Common::Modules::Vibrations::CVibrationsManager> vibrations =
        std::make_shared<Corvane::Common::Modules::Vibrations::CVibrationsManager>();
    eng::rx::DisposableBag registrations;
    eng::SceneObject* screenObject = nullptr;
    CollectionScreen* screen = nullptr;
    // The skins' pictures, by id in turn (none: every skin is "skins/street_rookie").
    std::vector<std::string> previews;
    std::vector<std::int32_t> announced;
    int purchases = 0;
};

}  // namespace screens_test
