// The levelled upgrade button: its level and price, the buy button following the money,
// the purchases' arithmetic, the last level, and a wrong upgrade id.
#include "screens/upgrade_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/support/log_capture.h"
#include "engine/ui/object_path.h"
#include "support/upgrade_scene.h"

namespace {

using Nimbrel::HyperCasualTemplate::Gui::UpgradeButton;

// Adds one upgrade button with its parts to the shared upgrade scene. The part pointers are null
// until MakeButton runs, and a second call would point them at the newer button.
class UpgradeButtonTest : public upgrades_test::UpgradeScene {
protected:
    // A button placed in content: it buys upgrade `id` from its first enable on.
    UpgradeButton& MakeButton(std::int32_t id) {
        auto& object = eng::SceneObject::Create("UpgradeButton");
        // Kept inactive while it is built, so the first enable, at SetActive(true) below, already
        // finds the parts, their paths and the upgrade id in place.
        object.SetActive(false);
        object.AddComponent<eng::RectTransform>();
        buy = &PieceWith<eng::ui::Button>(object, "Buy");
        // Price goes under the Buy piece made on the line above, which FindByPath has to find, so
        // these two lines keep their order.
        price = &PieceWith<eng::ui::Label>(*eng::ui::FindByPath(object, "Buy"), "Price");
        level = &PieceWith<eng::ui::Label>(object, "Level");
        max = &Piece(object, "Max");
        auto& button = object.AddComponent<UpgradeButton>();
        button.buyButton.SetPath("Buy");
        button.price.SetPath("Buy/Price");
        button.levelLabel.SetPath("Level");
        button.maxButton.SetPath("Max");
        button.upgradeId = id;
        object.SetActive(true);
        // Counting starts after the first enable, so `stores` holds what later clicks cause and
        // not anything raised while the button was set up.
        stores = 0;
        _stored = data->OnUpgrade.Subscribe([this](const eng::rx::Unit&) { ++stores; });
        return button;
    }

    eng::ui::Button* buy = nullptr;
    eng::ui::Label* price = nullptr;
    eng::ui::Label* level = nullptr;
    eng::SceneObject* max = nullptr;
    int stores = 0;

private:
    // Declared last, so it is destroyed before the `stores` counter that its handler writes to.
    eng::rx::Disposable _stored;
};

// Two prices give three levels: 200 - 50 = 150, then 150 - 120 = 30, and the third level has no
// price left to pay.
TEST_F(UpgradeButtonTest, EachLevelCostsItsPriceUntilTheLastShowsTheMaxButton) {
    // Prices [50, 120]: what the button shows after each purchase, from 200 money.
    struct Step {
        std::string level;
        std::string price;  // "" once maxed
        bool interactable;
        std::int32_t money;
    };
    RegisterAll();
    data->Money = 200;
    auto& button = MakeButton(0);
    const std::vector<Step> steps = {
        {"LEVEL 1", "50", true, 200},
        {"LEVEL 2", "120", true, 150},
        {"LEVEL 3", "", false, 30},
    };
    // The checks come before the click, so pass i sees the state after i purchases. Three passes
    // make three clicks but two purchases; the checks after the loop cover the third click.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " purchases");
        EXPECT_EQ(level->Text(), steps[i].level);
        EXPECT_EQ(data->Money.Value(), steps[i].money);
        // The stored level counts from 0 and the label from 1, so a stored 0 shows as LEVEL 1.
        EXPECT_EQ(data->UpgradeLevels[0], static_cast<std::int32_t>(i));
        EXPECT_EQ(stores, static_cast<int>(i)) << "every purchase is stored";
        // An empty price marks the row of the last level. Buy is hidden there and Max shown, so
        // the price text and the interactable flag are not compared for that row.
        const bool maxed = steps[i].price.empty();
        EXPECT_EQ(button.IsMax(), maxed);
        EXPECT_EQ(max->ActiveSelf(), maxed);
        EXPECT_EQ(buy->GameObject().ActiveSelf(), !maxed);
        if (!maxed) {
            EXPECT_EQ(price->Text(), steps[i].price);
            EXPECT_EQ(buy->Interactable(), steps[i].interactable);
        }
        buy->Click();
    }
    EXPECT_EQ(data->Money.Value(), 30) << "a click at the last level costs nothing";
    EXPECT_EQ(data->UpgradeLevels[1], 0) << "the other upgrade is untouched";
}

TEST_F(UpgradeButtonTest, TheBuyButtonIsInteractableExactlyWhileTheMoneyCoversThePrice) {
    RegisterAll();
    // Set before the button exists, so this first state comes from the enable and not from a
    // change of the money. 49 is one short of the first price, 50.
    data->Money = 49;
    MakeButton(0);
    EXPECT_FALSE(buy->Interactable());
    buy->Click();
    EXPECT_EQ(data->Money.Value(), 49) << "a button that is not interactable does not click";
    EXPECT_EQ(data->UpgradeLevels[0], 0);

    // Nothing is called on the button here: it has to notice the new amount by itself. Money equal
    // to the price is enough to buy.
    data->Money = 50;  // a reward, from elsewhere
    EXPECT_TRUE(buy->Interactable());
    buy->Click();
    EXPECT_EQ(data->Money.Value(), 0);
    // The next price shows although the money is now 0, and 0 against 120 turns the button off
    // again.
    EXPECT_EQ(price->Text(), "120");
    EXPECT_FALSE(buy->Interactable());
}

TEST_F(UpgradeButtonTest, ItWaitsForDataAndConfigAndStopsFollowingTheMoneyWhenDisabled) {
    // 500 covers upgrade 1's first price of 80, so once the data is there the buy button starts
    // out interactable.
    data->Money = 500;
    auto& button = MakeButton(1);
    EXPECT_EQ(level->Text(), "") << "nothing shown before CData and CConfig";
    // The button was enabled before this call, so it has to fill itself in when the contracts
    // arrive, without a second enable.
    RegisterAll();
    EXPECT_EQ(level->Text(), "LEVEL 1");
    EXPECT_EQ(price->Text(), "80");

    // The buy button keeps the state it had at 500 money, so the click below does go through. The
    // money staying at 10 shows that the disabled component no longer acts on it.
    button.SetEnabled(false);
    data->Money = 10;
    EXPECT_TRUE(buy->Interactable()) << "a disabled button no longer follows the money";
    buy->Click();
    EXPECT_EQ(data->Money.Value(), 10) << "nor buys";
    // Enabling reads the money afresh: 10 is less than 80, so the stale interactable state is
    // corrected at once.
    button.SetEnabled(true);
    EXPECT_FALSE(buy->Interactable());
}

// Two upgrades are configured, with ids 0 and 1, so 2 is the first id past the end.
TEST_F(UpgradeButtonTest, AnUpgradeIdThatIsNotConfiguredIsAnErrorNamingTheCountAndBuysNothing) {
    RegisterAll();
    data->Money = 500;
    // Has to exist before MakeButton, because the error is logged during the first enable.
    dwtest::LogCapture log;
    MakeButton(2);
    const auto errors = log.OfType(eng::LogType::Error);
    // Fatal, because errors[0] is read next; it also checks that the bad id is reported once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("upgrade 2 is not one of the 2 configured upgrades"), std::string::npos)
        << errors[0].condition;
    buy->Click();
    EXPECT_EQ(data->Money.Value(), 500);
}

}  // namespace
