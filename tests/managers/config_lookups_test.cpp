// The small lookups the configuration offers: prices, rewards, replayed levels, upgrade
// values and colour schemes.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random.h"
#include "contracts/managers/configs/collection_config.h"
#include "contracts/managers/configs/color_config.h"
#include "contracts/managers/configs/core_config.h"
#include "contracts/managers/configs/upgrades_config.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Configs;

TEST(ConfigLookups, ASkinPriceFollowsTheUnlockedCountAndTheLastPriceHoldsAfterTheList) {
    CollectionConfig page;
    page.skinPrices = {100, 200, 400};
    struct Case {
        int unlocked;
        int price;
    };
    // The count serves as an index held within the list: 2 gives the last price, 400, and so do 3
    // and 7, while -1 falls back to the first, 100.
    for (const Case& c : std::vector<Case>{{0, 100}, {1, 200}, {2, 400}, {3, 400}, {7, 400}, {-1, 100}}) {
        EXPECT_EQ(page.GetSkinItemPrice(c.unlocked), c.price) << c.unlocked << " unlocked";
    }
}

TEST(ConfigLookups, TheLastRewardPaysForEveryLaterLevel) {
    CoreConfig core;
    core.levelRewards = {10, 20, 30, 40, 50};
    struct Case {
        int index;
        int reward;
    };
    // Index 4 is the last of the five rewards, so 15 also pays 50; a negative index pays the
    // first, 10.
    for (const Case& c : std::vector<Case>{{0, 10}, {3, 40}, {4, 50}, {15, 50}, {-2, 10}}) {
        EXPECT_EQ(core.GetLevelReward(c.index), c.reward) << "level index " << c.index;
    }
}

TEST(ConfigLookups, ALevelNumberPastTheListReplaysARandomLevelFromTheCyclingOne) {
    CoreConfig core;
    for (int i = 0; i < 10; ++i) core.levels.push_back("Level" + std::to_string(i + 1));
    core.cyclingLevel = 4;
    // The lookup takes its random source as an argument; passing the engine's generator lets the
    // seed set below govern the draws.
    const auto draw = [](int min, int max) { return eng::Random::Range(min, max); };
    EXPECT_EQ(core.GetLevelIndex(3, draw), 3);
    EXPECT_EQ(core.GetLevelIndex(9, draw), 9);
    // Indexes 3 and 9 are inside the ten levels and come back unchanged without a draw deciding
    // them; -1 is raised to 0.
    EXPECT_EQ(core.GetLevelIndex(-1, draw), 0);

    eng::Random::InitState(12);
    std::set<int> seen;
    // Index 12 is past the last index, 9, so the result is drawn from cyclingLevel 4 up to 9. With
    // 500 draws over six values, a missing one points to wrong bounds, not to chance.
    for (int i = 0; i < 500; ++i) seen.insert(core.GetLevelIndex(12, draw));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8, 9}));
}

TEST(ConfigLookups, AnUpgradeValueIsItsBasePlusOneStepPerLevel) {
    UpgradesConfig upgrades;
    // Each row is base, step and prices: 25 + 3 * 5 = 40 for the first gun, 100 + 2 * 12.5 = 125
    // for the second.
    upgrades.upgrades = {{25, 5, {100}}, {100, 12.5f, {100}}};
    EXPECT_FLOAT_EQ(upgrades.GetGunFireRate(0, 0), 25);
    EXPECT_FLOAT_EQ(upgrades.GetGunFireRate(0, 3), 40);
    EXPECT_FLOAT_EQ(upgrades.GetGunFireRate(1, 2), 125);
    // An unknown gun throws, unlike the price and reward lookups, which hold the index within the
    // list.
    EXPECT_THROW(upgrades.GetGunFireRate(2, 0), std::out_of_range);
    EXPECT_THROW(upgrades.GetGunFireRate(-1, 0), std::out_of_range);
}

TEST(ConfigLookups, ALevelIsDressedInTheSchemeAtItsNumberModTheSchemeCount) {
    ColorConfig colors{{{0, "GroundMeadow"}, {1, "GroundDesert"}, {2, "GroundSnow"}}};
    EXPECT_EQ(colors.GetScheme(0).ground, "GroundMeadow");
    EXPECT_EQ(colors.GetScheme(4).ground, "GroundDesert");
    // Wraps backwards to the last of three schemes, index 2. The plain C++ remainder of -1 by 3 is
    // -1, so the lookup has to correct the sign.
    EXPECT_EQ(colors.GetScheme(-1).ground, "GroundSnow");
}

}  // namespace
