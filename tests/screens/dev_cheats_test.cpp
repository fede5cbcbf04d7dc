/*
 * Exercises the cheat functions directly, with no screen around them: the quality cycle, the level
 * jump and the data reset. Each call works on fresh contract objects, and subscriptions to
 * RestartLevel and ResetData record what it raised. The order inside a jump matters, because a
 * listener of the restart reads the level number that is stored at that moment.
 */
#include "screens/dev_cheats.h"

#include <gtest/gtest.h>

#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_data.h"
#include "engine/platform/headless_driver.h"

namespace DevCheats = Nimbrel::HyperCasualTemplate::Gui::DevCheats;
using Nimbrel::GameGraphics::Quality;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Managers::CData;

TEST(DevCheats, TheNextQualityFollowsTheEnumerationAndTheLastWrapsToTheFirst) {
    // The value 9 is outside the four named ones and must still give Low, so an unknown number
    // cannot leave the cycle.
    const std::pair<Quality, Quality> cases[] = {
        {Quality::Low, Quality::Medium}, {Quality::Medium, Quality::High},        {Quality::High, Quality::Ultra},
        {Quality::Ultra, Quality::Low},  {static_cast<Quality>(9), Quality::Low},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(DevCheats::NextQuality(from), to) << static_cast<int>(from);
}

TEST(DevCheats, AJumpMovesTheStoredLevelUnboundedThenReloadsTheLevelOfTheNewNumber) {
    struct Case {
        int from, by, to;
    };
    const Case cases[] = {{3, +1, 4}, {3, -1, 2}, {0, -1, -1}};
    for (const auto& c : cases) {
        CData data;
        CGame game;
        data.CurrentLevelNumber = c.from;
        std::vector<std::pair<int, bool>> restarts;  // the level number each restart saw
        // Reading the number inside the listener proves the order: from 3 by +1 it must see 4,
        // while a restart raised before the store would record 3.
        auto listening = game.RestartLevel.Subscribe(
            [&](const bool& changeLevel) { restarts.emplace_back(data.CurrentLevelNumber.Value(), changeLevel); });
        DevCheats::JumpLevel(data, game, c.by);
        EXPECT_EQ(data.CurrentLevelNumber.Value(), c.to);
        EXPECT_EQ(restarts, (std::vector<std::pair<int, bool>>{{c.to, true}})) << "from " << c.from;
    }
}

TEST(DevCheats, AResetExecutesResetDataAndEndsTheGameAfterThisFrame) {
    eng::HeadlessDriver driver{eng::HeadlessConfig{}};
    CData data;
    int resets = 0;
    auto listening = data.ResetData.Subscribe([&](const eng::rx::Unit&) { ++resets; });
    DevCheats::ResetDataAndQuit(data);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(driver.QuitRequested());
}
