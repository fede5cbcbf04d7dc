// The collection screen from its shipped template, driven headless: pages and dots, the
// buy button against money and locks, the lottery, taps on tiles, page changes by
// OpenPage, swipes and arrow keys, and a purchase cut off by a close.
#include "screens/collection_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle.h"
#include "engine/support/template_folder.h"
#include "screens/support/collection_fixture.h"

namespace {

using screens_test::CollectionFixture;
using screens_test::PageSetup;
using screens_test::UICollectionItem;

// Two pages of the Part's shape: four skins (the first owned) at 100 then 200, and three locked at 500.
const std::vector<PageSetup> kTwoPages{{{true, false, false, false}, {100, 200}}, {{false, false, false}, {500}}};

class CollectionScreenTest : public CollectionFixture {};

// Ids continue from page to page: 0 and 1, then 2, then 3 to 5, which makes the second tile of the
// third page number 4.
TEST_F(CollectionScreenTest, ItBuildsAPageOfTilesAndADotPerCollectionPage) {
    Open({{{true, false}, {100}}, {{false}, {300}}, {{false, false, false}, {900}}}, 0);
    ASSERT_TRUE(screen->IsCreated());
    ASSERT_EQ(screen->Items().size(), 3u);
    EXPECT_EQ(screen->Items()[0].size(), 2u);
    EXPECT_EQ(screen->Items()[2].size(), 3u);
    EXPECT_EQ(Tile(2, 1).Id, 4) << "ids run across pages";
    EXPECT_EQ(Child("Pagination").Children().size(), 3u);
    EXPECT_TRUE(Child("Pagination").ActiveSelf());
    EXPECT_TRUE(Scroll().Horizontal());
    EXPECT_EQ(Scroll().PageCount(), 3);
    EXPECT_TRUE(Child("Pagination").Children()[0]->GetComponent<eng::ui::Toggle>()->IsOn()) << "the first dot is lit";
    EXPECT_FALSE(Child("Pagination").Children()[1]->GetComponent<eng::ui::Toggle>()->IsOn());
}

TEST_F(CollectionScreenTest, ASinglePageHasNoScrollingAndNoDots) {
    Open({{{true, false, false}, {100}}}, 0);
    EXPECT_FALSE(Scroll().Horizontal());
    EXPECT_FALSE(Child("Pagination").ActiveSelf());
}

TEST_F(CollectionScreenTest, EachShowReadsTheLocksTheSelectionAndSizesTheViewToAPage) {
    Open(kTwoPages, 0);
    EXPECT_TRUE(Shows(Tile(0, 1), "Locked"));
    EXPECT_FALSE(Shows(Tile(0, 0), "Locked"));
    EXPECT_TRUE(Shows(Tile(0, 0), "Selected")) << "skin 0 is worn";
    EXPECT_FALSE(Shows(Tile(0, 1), "Selected"));
    const float pageHeight = Tile(0, 0).GameObject().Parent()->GetComponent<eng::RectTransform>()->ScreenRect().h;
    EXPECT_FLOAT_EQ(Child("Viewport").GetComponent<eng::RectTransform>()->ScreenRect().h, pageHeight);

    // Changes the collection behind the screen's back; the next Show has to read the locks again.
    collection->GetItem(2)->SetIsUnlocked(true);  // unlocked elsewhere while the screen was away
    Show();
    EXPECT_FALSE(Shows(Tile(0, 2), "Locked"));
}

// Page 0 has one owned skin and the prices 100 and 200, so the next purchase costs 200. Money of
// 50 leaves the button visible but not pressable.
TEST_F(CollectionScreenTest, MoneyBelowThePriceShowsTheButtonWithoutLettingItBuyUntilMoneyArrives) {
    Open(kTwoPages, 50);
    EXPECT_EQ(LabelText("Money/Amount"), "50");
    EXPECT_EQ(LabelText("Buy/Price/Amount"), "200") << "one of the page's skins is unlocked: the second price";
    EXPECT_TRUE(Child("Buy").ActiveSelf());
    EXPECT_FALSE(BuyButton().Interactable());
    TapOn(Child("Buy"));
    EXPECT_EQ(purchases, 0) << "a button that cannot be pressed buys nothing";

    // Assigning the money is enough: the label and the button follow at once, without another Show
    // or a frame in between.
    data->Money = 250;
    EXPECT_EQ(LabelText("Money/Amount"), "250");
    EXPECT_TRUE(BuyButton().Interactable());
}

// With a single locked skin there is no lottery, so the purchase, the announcement, the unlocking
// and the wearing are all checked straight after the tap.
TEST_F(CollectionScreenTest, BuyingTheLastLockedSkinOfAPageUnlocksItAtOnceAndHidesTheButton) {
    Open({{{true, true, false}, {100}}, {{false}, {300}}}, 1000);
    TapOn(Child("Buy"));
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(screen->LotteryRunning()) << "nothing left to draw among";
    EXPECT_EQ(announced, (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(Tile(0, 2).IsUnlocked.Value());
    EXPECT_FALSE(Shows(Tile(0, 2), "Locked"));
    EXPECT_EQ(data->SelectedSkinId.Value(), 2) << "the new skin is worn";
    EXPECT_TRUE(Shows(Tile(0, 2), "Selected"));
    EXPECT_FALSE(Shows(Tile(0, 0), "Selected"));
    EXPECT_FALSE(Child("Buy").ActiveSelf()) << "nothing left to buy on this page";
    EXPECT_EQ(Tile(0, 2).GameObject().Children().size(), 5u) << "the unlock effect plays over the tile";
    // 120 frames are two seconds at 60 frames a second, time enough for the effect to remove the
    // fifth child it added.
    Frames(120);
    EXPECT_EQ(Tile(0, 2).GameObject().Children().size(), 4u) << "and goes";
}

// Watches the lottery from outside by counting how often each locked tile's "Search" image becomes
// fully opaque. Two candidates plus ten give twelve flashes, and with only two tiles "never the
// same twice running" means strict alternation.
TEST_F(CollectionScreenTest, WithTwoLockedSkinsTheLotteryAlternatesBetweenThemForTwelveSteps) {
    Open({{{true, true, false, false}, {100}}, {{false}, {300}}}, 1000);
    UICollectionItem* tiles[] = {&Tile(0, 2), &Tile(0, 3)};
    auto opaque = [&](int i) {
        return eng::ui::FindByPath(tiles[i]->GameObject(), "Search")->GetComponent<eng::ui::Image>()->GetColor().a == 255;
    };
    TapOn(Child("Buy"));
    ASSERT_TRUE(screen->LotteryRunning());
    EXPECT_FALSE(BuyButton().Interactable());
    EXPECT_FALSE(Child("Close").GetComponent<eng::ui::Button>()->Interactable());
    EXPECT_TRUE(announced.empty()) << "the skin is announced after the reveal";

    std::vector<int> flashes;
    // The tap may already have lit the first tile, so a tile opaque at this point counts as a
    // flash; the loop below sees only changes from here on.
    bool was[2] = {opaque(0), opaque(1)};
    for (int i = 0; i < 2; ++i) {
        if (was[i]) flashes.push_back(i);
    }
    // The limit of 3600 frames, a minute of game time, makes a lottery that never ends fail the
    // test instead of hanging it.
    for (int frame = 0; frame < 3600 && screen->LotteryRunning(); ++frame) {
        driver.Step();
        for (int i = 0; i < 2; ++i) {
            const bool now = opaque(i);
            // Only the change to opaque counts, so a flash lasting several frames is counted once.
            if (now && !was[i]) flashes.push_back(i);
            was[i] = now;
        }
    }
    ASSERT_EQ(flashes.size(), 12u) << "2 locked + 10";
    for (std::size_t i = 1; i < flashes.size(); ++i) EXPECT_NE(flashes[i], flashes[i - 1]) << "step " << i;
    // Of the locked skins 2 and 3 the lower id is won, just as skin 1 is won from 1, 2 and 3 in
    // the test that closes the screen.
    EXPECT_EQ(announced, (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(Child("Close").GetComponent<eng::ui::Button>()->Interactable());
    EXPECT_TRUE(BuyButton().Interactable()) << "money is left for the next";
    EXPECT_TRUE(Child("Buy").ActiveSelf()) << "one skin is still locked";
}

// Tile 1 is locked and tile 2 owned, so only the second tap may change the stored selection and
// move the mark from tile 0.
TEST_F(CollectionScreenTest, TappingALockedTileDoesNothingAndAnUnlockedOneIsWorn) {
    Open({{{true, false, true}, {100}}}, 0);
    TapOn(Tile(0, 1).GameObject());
    EXPECT_EQ(data->SelectedSkinId.Value(), 0);
    EXPECT_FALSE(Shows(Tile(0, 1), "Selected"));
    TapOn(Tile(0, 2).GameObject());
    EXPECT_EQ(data->SelectedSkinId.Value(), 2);
    EXPECT_TRUE(Shows(Tile(0, 2), "Selected"));
    EXPECT_FALSE(Shows(Tile(0, 0), "Selected")) << "the mark moved";
}

// At 60 frames a second, 3 frames are 0.05 s, still short of the tenth; 5 more make 8 frames,
// about 0.13 s, and the page has turned.
TEST_F(CollectionScreenTest, OpenPageTurnsToThePageATenthOfASecondLaterAndThePriceFollows) {
    Open({{{true, false}, {100}}, {{false}, {300}}, {{true, true}, {900}}}, 500);
    screen->OpenPage(1);
    Frames(3);
    EXPECT_EQ(screen->CurrentPage(), 0) << "not yet: 0.05 s";
    Frames(5);
    EXPECT_EQ(screen->CurrentPage(), 1);
    EXPECT_EQ(LabelText("Buy/Price/Amount"), "300");
    EXPECT_TRUE(BuyButton().Interactable());
    screen->OpenPage(2);
    Frames(60);
    EXPECT_EQ(screen->CurrentPage(), 2);
    EXPECT_FALSE(Child("Buy").ActiveSelf()) << "every skin of page 2 is owned";
    EXPECT_TRUE(Child("Pagination").Children()[2]->GetComponent<eng::ui::Toggle>()->IsOn());
}

// Unlike OpenPage with its tenth of a second, an arrow key has turned the page within two frames.
// A key pressed at the last page leaves it there and does not wrap round.
TEST_F(CollectionScreenTest, ArrowKeysAndSwipesTurnThePages) {
    Open(kTwoPages, 0);
    auto key = [&](eng::Key k) {
        driver.Input().Push(eng::KeyEvent{k, true, false});
        driver.Input().Push(eng::KeyEvent{k, false, false});
        Frames(2);
    };
    key(eng::Key::Right);
    EXPECT_EQ(screen->CurrentPage(), 1);
    EXPECT_EQ(LabelText("Buy/Price/Amount"), "500");
    key(eng::Key::Right);
    EXPECT_EQ(screen->CurrentPage(), 1) << "the last page";
    key(eng::Key::Left);
    EXPECT_EQ(screen->CurrentPage(), 0);

    // A quick swipe to the left across the tiles.
    const auto r = Child("Viewport").GetComponent<eng::RectTransform>()->ScreenRect();
    // Starts at 70% of the view's width and half its height, which leaves room for the 4 × 40 =
    // 160 pixels of travel to the left and puts the press on a tile.
    const float y = r.y + r.h / 2, x = r.x + r.w * 0.7f;
    eng::PointerEvent e;
    e.source = eng::PointerSource::Touch;
    e.pointerId = 3;
    for (int i = 0; i <= 4; ++i) {
        e.phase = i == 0 ? eng::PointerPhase::Down : eng::PointerPhase::Move;
        e.pressed = true;
        e.position = {x - 40.0f * static_cast<float>(i), y};
        driver.Input().Push(e);
        // One step per event spreads the movement over several frames, so the scroll view sees a
        // moving finger and not a single jump.
        driver.Step();
    }
    // Reuses the event from the loop, so the finger lifts at the last position it moved to.
    e.phase = eng::PointerPhase::Up;
    e.pressed = false;
    driver.Input().Push(e);
    // Gives the page a second to settle after the release.
    Frames(60);
    EXPECT_EQ(screen->CurrentPage(), 1);
    EXPECT_EQ(data->SelectedSkinId.Value(), 0) << "the swipe started on a tile and selected nothing";
}

// The lottery is only the reveal; the purchase is already made. Back returns true to keep the key
// from going elsewhere but closes nothing, so the test deactivates the object directly, and that
// must announce the first locked skin, 1, at once.
TEST_F(CollectionScreenTest, ThePurchaseIsAnnouncedEvenWhenTheScreenClosesDuringTheLottery) {
    Open(kTwoPages, 1000);
    TapOn(Child("Buy"));
    ASSERT_TRUE(screen->LotteryRunning());
    EXPECT_TRUE(screen->OnAndroidBackButton()) << "the back key is taken";
    EXPECT_FALSE(screen->IsClosing()) << "and ignored during the lottery, as the close button is";
    screenObject->SetActive(false);  // closed some other way
    EXPECT_EQ(announced, (std::vector<std::int32_t>{1})) << "the money is spent: the skin must be stored";
    EXPECT_FALSE(screen->LotteryRunning());
}

class CollectionTemplateTest : public CollectionFixture {};

// Every CollectionScreen case takes the same good fields and alters one, so the expected field
// path and message can be traced to that change.
TEST_F(CollectionTemplateTest, MistakesInTheScreensFieldsNameTheField) {
    dwtest::TemplateFolder folder;
    const nlohmann::json good = {{"pageTemplate", "Page"}, {"itemTemplate", "Page"}, {"pageToggleTemplate", "Page"},
                                 {"scroll", "V"}, {"pagesParent", "V/C"}, {"paginationParent", "P"},
                                 {"viewport", "V"}, {"moneyText", "M"}, {"closeButton", "X"}, {"buyButton", "B"},
                                 {"priceText", "B/P"}};
    // Gives the three template fields something that exists, so only 'gui/NoSuchPage' fails for a
    // missing template.
    folder.Write("Page", {{"name", "Page"}});
    // Returns the good fields with one replaced, added or, for a null value, removed; passing
    // nullptr is how the "required field is missing" cases are made. An empty array is not null,
    // so it stays in and is refused for having no points.
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json fields = good;
        if (value.is_null()) {
            fields.erase(key);
        } else {
            fields[key] = value;
        }
        return dwtest::Component("CollectionScreen", fields);
    };
    // The curve {{1, 1}, {0, 2}} becomes an array of pairs; time 0 after time 1 breaks the order,
    // so the second point, [1], is blamed. The misspelt 'pricetext' stands beside the correct
    // 'priceText' and is still refused as unknown.
    folder.ExpectRefused({
        {with("pageTemplate", "gui/NoSuchPage"), "components[0].fields.pageTemplate", "no template 'gui/NoSuchPage'"},
        {with("itemTemplate", nullptr), "components[0].fields.itemTemplate", "required field is missing"},
        {with("scroll", nullptr), "components[0].fields.scroll", "required field is missing"},
        {with("buyButton", "/Buy"), "components[0].fields.buyButton", "not a path below this object"},
        {with("winAnimationSpeedCurve", nlohmann::json::array()), "components[0].fields.winAnimationSpeedCurve",
         "at least one"},
        {with("winAnimationSpeedCurve", {{1, 1}, {0, 2}}), "components[0].fields.winAnimationSpeedCurve[1]",
         "ascending time order"},
        {with("pricetext", "B/P"), "components[0].fields.pricetext", "did you mean 'priceText'?"},
        {dwtest::Component("UICollectionItem", {{"preview", 3}}), "components[0].fields.preview", "expected a string"},
        {dwtest::Component("UnlockEffect", {{"duration", 0}}), "components[0].fields.duration", "must be above 0"},
    });
}

}  // namespace
