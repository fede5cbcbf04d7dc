// The collection manager: the items it builds from the pages and the stored flags, the
// page prices, the random purchase, opening the collection on an affordable page, the
// selected skin, and the order of its enable routine.
#include "managers/m_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "managers/support/manager_scene.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::CCollection;
using Nimbrel::HyperCasualTemplate::Managers::MCollection;

// Drives the collection manager mostly through the CCollection contract it registers, with the
// screen replaced by a callback that records page numbers. A test describes pages, prices and
// stored unlocked ids, registers the contracts the manager waits for, adds the manager, then
// executes requests and reads back money, item flags and announcements. Two sets of flags are in
// play: those of the contract's items, which a purchase changes, and those in the stored data,
// from which the manager builds its items. Tests that run several cases in one body call Reset
// after each case, before the next one sets its pages.
class MCollectionTest : public managers_test::ManagerScene {
protected:
    // The returned reference lets a test call GetPrice and SetEnabled directly. The callback shows
    // nothing; it keeps the requested page, so a test can compare which pages were asked for and
    // in what order.
    MCollection& AddCollection() {
        return eng::SceneObject::Create("MCollection").AddComponent<MCollection>([this](CGUI& g, std::int32_t page) {
            EXPECT_EQ(&g, gui.get()) << "the screen is shown through the awaited CGUI";
            shownPages.push_back(page);
        });
    }
    // Gives null until the manager has registered its contract, which tests use to see whether it
    // is still waiting.
    std::shared_ptr<CCollection> Collection() const { return App::Common().Resolve<CCollection>(); }
    // Every item's id, page by page.
    std::vector<std::vector<int>> Ids() const {
        std::vector<std::vector<int>> ids;
        for (const auto& page : Collection()->Items) {
            ids.emplace_back();
            for (const auto& item : page->Items()) ids.back().push_back(item->Id());
        }
        return ids;
    }
    // What OnItemBought announced, by id.
    std::vector<int> Bought() {
        // The first call subscribes, so a test must call Bought() once before it buys; anything
        // announced earlier is missed. Later calls return the ids gathered so far, as a copy.
        if (!_listening) {
            _listening = true;
            _bought = Collection()->OnItemBought.Subscribe([this](const CCollection::ItemPtr& item) {
                EXPECT_TRUE(item->IsUnlocked()) << "announced already unlocked";
                _boughtIds.push_back(item->Id());
            });
        }
        return _boughtIds;
    }

    std::vector<std::int32_t> shownPages;

private:
    bool _listening = false;
    // Holds the subscription to OnItemBought, not an item; the ids are in _boughtIds.
    eng::rx::Disposable _bought;
    std::vector<int> _boughtIds;
};

struct PagesCase {
    const char* name;
    std::vector<std::vector<std::int32_t>> weights;  // per page, one per skin
    std::vector<std::vector<std::int32_t>> prices;   // per page
    std::vector<std::int32_t> unlocked;              // stored unlocked ids
    std::vector<std::vector<int>> ids;               // expected, per page
    std::vector<std::int32_t> pagePrices;            // expected GetPrice per page
};

// The price of a page is the entry of its price list at the number of skins unlocked on that page,
// held at the last entry. With prices [100, 200, 400] and ids 2 and 3 unlocked on the second page,
// the count is 2 and the price 400; with [100, 200] and three unlocked, index 3 is past the end
// and the price stays 200.
TEST_F(MCollectionTest, ItemsAreNumberedAcrossPagesAndEachPagePricesItsNextSkinByItsUnlockedCount) {
    const std::vector<PagesCase> cases = {
        {"two pages of 3 and 2", {{1, 1, 1}, {1, 1}}, {{100, 200}, {300}}, {0}, {{0, 1, 2}, {3, 4}}, {200, 300}},
        {"one unlocked of prices [100, 200]", {{1, 1, 1, 1}}, {{100, 200}}, {1}, {{0, 1, 2, 3}}, {200}},
        {"three unlocked of prices [100, 200]", {{1, 1, 1, 1}}, {{100, 200}}, {0, 1, 3}, {{0, 1, 2, 3}}, {200}},
        {"nothing unlocked", {{1, 1}, {1}}, {{50, 80}, {70, 90}}, {}, {{0, 1}, {2}}, {50, 70}},
        {"second page unlocked in part", {{1}, {1, 1, 1}}, {{10}, {100, 200, 400}}, {0, 2, 3}, {{0}, {1, 2, 3}},
         {10, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPages(c.weights, c.prices, c.unlocked);
        RegisterAll();
        auto& manager = AddCollection();
        ASSERT_NE(Collection(), nullptr);
        EXPECT_EQ(Ids(), c.ids);
        for (std::size_t p = 0; p < c.pagePrices.size(); ++p) {
            EXPECT_EQ(manager.GetPrice(static_cast<std::int32_t>(p)), c.pagePrices[p]) << "page " << p;
        }
        // An item's flag has to match its own id, which runs on across pages: with pages of 3 and
        // 2, the first skin of the second page is id 3.
        for (const auto& page : Collection()->Items) {
            for (const auto& item : page->Items()) {
                const bool stored = std::find(c.unlocked.begin(), c.unlocked.end(), item->Id()) != c.unlocked.end();
                EXPECT_EQ(item->IsUnlocked(), stored) << "id " << item->Id();
                EXPECT_EQ(item->Preview(), "skins/" + std::to_string(item->Id()));
            }
        }
        // The page count itself is the first index that is not a page, so two pages make
        // GetPrice(2) throw. A purchase for such a page is handled differently: it warns and
        // returns.
        EXPECT_THROW((void)manager.GetPrice(static_cast<std::int32_t>(c.ids.size())), std::out_of_range);
        Reset();
    }
}

// Registers the awaited contracts one at a time to separate two stages: CCollection appears once
// configuration, data and GUI are there, but purchases are answered only after CGame is registered
// too. The sale then costs 100, since one skin is unlocked and the list has a single price,
// leaving 400 of 500.
TEST_F(MCollectionTest, ItRegistersAfterConfigDataAndGuiAndAnswersOnlyOnceTheGameIsThere) {
    SetPages({{1, 1}}, {{100}}, {0});
    data->Money = 500;
    AddCollection();
    RegisterGui();   // out of order: still waits for the configuration first
    RegisterData();
    EXPECT_EQ(Collection(), nullptr);
    RegisterConfig();
    ASSERT_NE(Collection(), nullptr) << "registered once CConfig, CData and CGUI are there";
    EXPECT_EQ(Ids(), (std::vector<std::vector<int>>{{0, 1}}));

    Collection()->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(data->Money.Value(), 500) << "nothing is sold before CGame is registered";
    RegisterGame();
    Collection()->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(data->Money.Value(), 400);
}

TEST_F(MCollectionTest, BuyingWithMoneyEqualToThePriceUnlocksOneSkinAndLeavesNothing) {
    SetPages({{1, 1, 1}}, {{100, 250}}, {0});
    data->Money = 250;  // one unlocked: the price is 250
    RegisterAll();
    AddCollection();
    // Called for its side effect: it subscribes before the purchase.
    Bought();
    Collection()->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(data->Money.Value(), 0);
    ASSERT_EQ(Bought().size(), 1u);
    // The draw may pick skin 1 or skin 2, so the test takes the id from the announcement instead
    // of assuming one.
    EXPECT_TRUE(Collection()->GetItem(Bought()[0])->IsUnlocked());
    EXPECT_EQ(Collection()->GetLockedItems().size(), 1u);
    EXPECT_FALSE(data->SkinItemsData[static_cast<std::size_t>(Bought()[0])].IsUnlocked)
        << "a purchase is stored only once the screen announces OnItemUnlocked";
}

// One unlocked skin makes the price 200, so 199 is one short; together with the test for equal
// money this pins the comparison to price <= money.
TEST_F(MCollectionTest, APurchaseTheMoneyDoesNotCoverDoesNothing) {
    SetPages({{1, 1}}, {{100, 200}}, {0});
    data->Money = 199;
    RegisterAll();
    AddCollection();
    Bought();
    Collection()->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(data->Money.Value(), 199);
    EXPECT_TRUE(Bought().empty());
    EXPECT_EQ(Collection()->GetLockedItems().size(), 1u);
}

// After the first sale the page still has a price of 100 and the remaining 900 would cover it, so
// it is the lack of a locked skin that has to stop the second sale, before any money is taken.
TEST_F(MCollectionTest, OnceAPageIsAllUnlockedFurtherPurchasesThereCostNothingAndUnlockNothing) {
    SetPages({{1, 1}, {1}}, {{100}, {100}}, {0});
    data->Money = 1000;
    RegisterAll();
    AddCollection();
    Bought();
    Collection()->BuyRandomSkinItem.Execute(0);  // the last locked skin of page 0
    EXPECT_EQ(Bought(), (std::vector<int>{1}));
    EXPECT_EQ(data->Money.Value(), 900);
    Collection()->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(Bought(), (std::vector<int>{1}));
    EXPECT_EQ(data->Money.Value(), 900);
    EXPECT_FALSE(Collection()->GetItem(2)->IsUnlocked()) << "page 1 is not touched";
}

TEST_F(MCollectionTest, APageThatIsNotThereOrLockedSkinsThatAllWeighNothingCostNothingWithAWarning) {
    // Skin 0 may weigh 0 (every player owns it); stored data that has it locked leaves a
    // page nothing can be drawn from.
    SetPages({{0, 1}}, {{100}}, {1});
    data->Money = 1000;
    RegisterAll();
    AddCollection();
    Bought();
    // Capturing starts after the set-up, so the three warnings counted below come from the three
    // requests, in their order.
    dwtest::LogCapture log;
    Collection()->BuyRandomSkinItem.Execute(0);
    Collection()->BuyRandomSkinItem.Execute(1);
    Collection()->BuyRandomSkinItem.Execute(-1);
    EXPECT_EQ(data->Money.Value(), 1000);
    EXPECT_TRUE(Bought().empty());
    const auto warnings = log.OfType(eng::LogType::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].condition.find("locked skins of page 0 all weigh 0"), std::string::npos)
        << warnings[0].condition;
    EXPECT_NE(warnings[1].condition.find("page 1 is not one of the 1 pages; nothing bought"), std::string::npos)
        << warnings[1].condition;
    EXPECT_NE(warnings[2].condition.find("page -1 is not one of the 1 pages"), std::string::npos);
    // A page number out of range must not surface as the std::out_of_range that GetPrice throws
    // for it.
    EXPECT_TRUE(log.OfType(eng::LogType::Exception).empty());
}

TEST_F(MCollectionTest, LockedWeightsOneAndThreeAreDrawnAboutOneToThree) {
    // Skin 0 is unlocked, so its weight of 5 must stay out of the draw. The locked weights 1 and 3
    // add up to 4, which gives skin 1 a quarter of 4000 rounds and skin 2 the rest.
    SetPages({{5, 1, 3}}, {{10}}, {0});
    RegisterAll();
    AddCollection();
    // A fixed seed makes the run repeatable, so the counts do not vary from one run to the next.
    eng::Random::InitState(20261225);
    int first = 0;
    int second = 0;
    constexpr int kRounds = 4000;
    for (int round = 0; round < kRounds; ++round) {
        // From fresh data each time: both locked again, enough money for one.
        Collection()->GetItem(1)->SetIsUnlocked(false);
        Collection()->GetItem(2)->SetIsUnlocked(false);
        data->Money = 10;
        Collection()->BuyRandomSkinItem.Execute(0);
        first += Collection()->GetItem(1)->IsUnlocked() ? 1 : 0;
        second += Collection()->GetItem(2)->IsUnlocked() ? 1 : 0;
    }
    EXPECT_EQ(first + second, kRounds) << "exactly one skin a purchase";
    // Expected 1000 and 3000; the bounds are over six standard deviations (27) away.
    EXPECT_NEAR(first, 1000, 170);
    EXPECT_NEAR(second, 3000, 170);
}

// Pages are tried in order and the first affordable one is shown. With skin 0 unlocked page 0
// costs 600 and page 1 costs 100, so 150 opens page 1 and 99 opens none. A sold-out page 0 still
// costs 600 and is chosen with 700 while page 1 has locked skins. Once no skin is locked anywhere,
// even 10000 opens nothing.
TEST_F(MCollectionTest, OpenIfAvailableShowsTheFirstPageWhosePriceTheMoneyCovers) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> unlocked;
        std::int32_t money;
        std::vector<std::int32_t> shown;
    };
    // Page 0: prices [300, 600], skins 0-1; page 1: price [100], skins 2-3.
    const std::vector<Case> cases = {
        {"page 0 affordable", {0}, 600, {0}},
        {"only page 1 affordable", {0}, 150, {1}},
        {"nothing affordable", {0}, 99, {}},
        {"page 0 sold out but priced within reach: the price alone decides", {0, 1}, 700, {0}},
        {"everything unlocked", {0, 1, 2, 3}, 10000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the cases, so pages recorded by the previous one would
        // otherwise count here.
        shownPages.clear();
        SetPages({{1, 1}, {1, 1}}, {{300, 600}, {100}}, c.unlocked);
        data->Money = c.money;
        RegisterAll();
        AddCollection();
        Collection()->OpenIfAvailable.Execute();
        EXPECT_EQ(shownPages, c.shown);
        EXPECT_EQ(data->Money.Value(), c.money) << "opening spends nothing";
        Reset();
    }
}

TEST_F(MCollectionTest, AScreenThatCannotBeShownIsLoggedAndTheRequestReturns) {
    SetPages({{1, 1}}, {{100}}, {0});
    // The money equals the price of page 0, so the request gets as far as the throwing callback.
    data->Money = 100;
    RegisterAll();
    eng::SceneObject::Create("MCollection").AddComponent<MCollection>([](CGUI&, std::int32_t) {
        throw eng::InvalidOperationException("GuiPool has no template for CollectionScreen");
    });
    dwtest::LogCapture log;
    EXPECT_NO_THROW(Collection()->OpenIfAvailable.Execute());
    const auto exceptions = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].condition.find("GuiPool has no template for CollectionScreen"), std::string::npos);
}

// The lookup goes by id across pages: id 2 is the first skin of the second page. The ids end at 2,
// so 3 is just past them and gives null instead of an error.
TEST_F(MCollectionTest, SelectedItemFollowsTheSelectedSkinIdAndIsNullForAnIdThatIsNotThere) {
    SetPages({{1, 1}, {1}}, {{100}, {100}}, {0});
    data->SelectedSkinId = 2;
    RegisterAll();
    AddCollection();
    ASSERT_NE(Collection()->SelectedItem.Value(), nullptr);
    EXPECT_EQ(Collection()->SelectedItem.Value(), Collection()->GetItem(2));
    data->SelectedSkinId = 1;
    EXPECT_EQ(Collection()->SelectedItem.Value(), Collection()->GetItem(1));
    data->SelectedSkinId = 3;
    EXPECT_EQ(Collection()->SelectedItem.Value(), nullptr);
}

// The contract outlives a disabled manager, so code holding it keeps a valid pointer whose
// requests go unanswered. Enabling again fills that same contract with items built from the stored
// flags.
TEST_F(MCollectionTest, DisablingStopsTheAnswersAndEnablingRebuildsFromTheStoredFlagsWithTheSameContract) {
    SetPages({{1, 1}}, {{100}}, {0});
    data->Money = 300;
    RegisterAll();
    auto& manager = AddCollection();
    const auto contract = Collection();
    contract->BuyRandomSkinItem.Execute(0);
    ASSERT_TRUE(contract->GetItem(1)->IsUnlocked());

    manager.SetEnabled(false);
    EXPECT_EQ(Collection(), contract) << "CCollection stays registered for the process";
    // Locks the skin again and restores the money, so a purchase would go through if the manager
    // were still listening.
    contract->GetItem(1)->SetIsUnlocked(false);
    data->Money = 300;
    contract->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(data->Money.Value(), 300) << "a disabled manager sells nothing";

    // The stored flag now disagrees with the item locked by hand above; finding the item unlocked
    // after enabling shows that the stored flag wins.
    data->SkinItemsData[1].IsUnlocked = true;  // as the data manager stores it
    manager.SetEnabled(true);
    EXPECT_EQ(Collection(), contract);
    EXPECT_TRUE(contract->GetItem(1)->IsUnlocked()) << "rebuilt from the stored flags";
    contract->BuyRandomSkinItem.Execute(0);
    EXPECT_EQ(data->Money.Value(), 300) << "nothing left to sell";
}

// An empty callback is refused in the constructor, not at the first attempt to show the screen.
TEST(MCollection, MadeWithoutAWayToShowTheScreenNamesTheArgument) {
    try {
        MCollection manager{MCollection::ShowCollectionPage{}};
        ADD_FAILURE() << "no exception";
    } catch (const eng::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "showCollection");
    }
}

}  // namespace
