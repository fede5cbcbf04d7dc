// The collection manager with the real data manager: a purchase the screen announces as
// unlocked is stored, and the next start builds the collection with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app.h"
#include "core/modules.h"
#include "engine/scene_object.h"
#include "managers/m_collection.h"
#include "managers/support/data_scene.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Managers::CCollection;
using Nimbrel::HyperCasualTemplate::Managers::MCollection;

class CollectionWithData : public managers_test::DataScene {
protected:
    // The managers in the game scene's order, with the GUI and the game as bare contracts.
    void StartGame() {
        _registrations.push_back(Corvane::Common::Modules::Modules::All().Register(std::make_shared<Nimbrel::Gui::CGUI>()));
        _registrations.push_back(App::Common().Register(std::make_shared<CGame>()));
        AddConfig();
        AddVibrations();
        AddData();
        eng::SceneObject::Create("MCollection").AddComponent<MCollection>([](Nimbrel::Gui::CGUI&, std::int32_t) {});
    }
    std::shared_ptr<CCollection> Collection() const { return App::Common().Resolve<CCollection>(); }
    void Restart() {
        _registrations.clear();
        DataScene::Restart();
    }

private:
    std::vector<eng::rx::Disposable> _registrations;
};

TEST_F(CollectionWithData, ASkinBoughtAndAnnouncedUnlockedIsStoredAndTheNextStartHasItUnlocked) {
    StartGame();
    ASSERT_NE(Collection(), nullptr);
    ASSERT_NE(Data(), nullptr);
    // A first run: only skin 0 of the three is unlocked; page 0 (skins 0, 1) costs 200 now.
    EXPECT_EQ(Collection()->GetLockedItems().size(), 2u);
    Data()->Money = 250;

    CCollection::ItemPtr bought;
    auto listening = Collection()->OnItemBought.Subscribe([&](const CCollection::ItemPtr& item) { bought = item; });
    Collection()->BuyRandomSkinItem.Execute(0);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->Id(), 1);
    EXPECT_EQ(Data()->Money.Value(), 50);
    EXPECT_EQ(store->GetInt("Money"), 50);
    EXPECT_FALSE(store->HasKey("SkinItemsData")) << "not stored before the screen's reveal";

    Collection()->OnItemUnlocked.Execute(bought);  // as the collection screen does after its reveal
    EXPECT_EQ(store->GetString("SkinItemsData"), R"([{"IsUnlocked":true},{"IsUnlocked":true},{"IsUnlocked":false}])");

    listening.Dispose();
    Restart();
    StartGame();
    ASSERT_NE(Collection(), nullptr);
    EXPECT_TRUE(Collection()->GetItem(1)->IsUnlocked());
    EXPECT_FALSE(Collection()->GetItem(2)->IsUnlocked());
    EXPECT_EQ(Data()->Money.Value(), 50);
}

}  // namespace
