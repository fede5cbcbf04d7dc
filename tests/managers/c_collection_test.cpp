// The collection contract's lookups over its pages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "contracts/managers/c_collection.h"

namespace {

using Nimbrel::HyperCasualTemplate::Managers::CCollection;
using Nimbrel::HyperCasualTemplate::Managers::CollectionItem;

// Two pages of 3 and 2 skins, ids 0-2 and 3-4; skins 0 and 3 unlocked.
void FillTwoPages(CCollection& collection) {
    // The id runs on across pages while i restarts, so the second skin of the second page has i =
    // 1 but id 4.
    int id = 0;
    for (int size : {3, 2}) {
        auto page = std::make_unique<CCollection::Page>();
        for (int i = 0; i < size; ++i, ++id) {
            page->Add(std::make_shared<CollectionItem>(id, "skins/" + std::to_string(id), 1, id == 0 || id == 3));
        }
        collection.Items.push_back(std::move(page));
    }
}

// Keeps the order of the items, so comparing with a list checks the order as well as the contents.
std::vector<int> Ids(const std::vector<CCollection::ItemPtr>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item->Id());
    return ids;
}

TEST(CCollection, GetItemFindsASkinOnAnyPageByItsGlobalIdAndNothingForAnUnknownId) {
    CCollection collection;
    FillTwoPages(collection);
    ASSERT_NE(collection.GetItem(4), nullptr);
    // Compares pointers: the lookup must hand out the page's own object, not an equal copy. Id 4
    // lies past the three skins of page 0, at index 1 of page 1.
    EXPECT_EQ(collection.GetItem(4), collection.Items[1]->Items()[1]);
    EXPECT_EQ(collection.GetItem(2)->Preview(), "skins/2");
    EXPECT_EQ(collection.GetItem(5), nullptr);
    EXPECT_EQ(collection.GetItem(-1), nullptr);
}

TEST(CCollection, GetLockedItemsListsTheLockedSkinsPageByPageAndFollowsUnlocks) {
    CCollection collection;
    FillTwoPages(collection);
    // Of ids 0 to 4, FillTwoPages unlocks 0 and 3, which leaves 1, 2 and 4.
    EXPECT_EQ(Ids(collection.GetLockedItems()), (std::vector<int>{1, 2, 4}));
    collection.GetItem(2)->SetIsUnlocked(true);  // one holder's change is every holder's
    EXPECT_EQ(Ids(collection.GetLockedItems()), (std::vector<int>{1, 4}));
}

}  // namespace
