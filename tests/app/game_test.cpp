#include "app/game.h"

#include <gtest/gtest.h>

#include "app/boot.h"
#include "engine/exceptions.h"
#include "engine/platform/headless_driver.h"
#include "engine/render/debug_overlay.h"

namespace {
eng::HeadlessConfig Small() {
    eng::HeadlessConfig config;
    config.width = 60;
    config.height = 100;
    return config;
}
}  // namespace

TEST(Game, BootRunsTheStartupOnceWithTheGamesContext) {
    eng::HeadlessDriver driver(Small());
    duelwise::Game game(driver, {"/data", "/content"});
    int calls = 0;
    game.Boot([&](duelwise::GameContext& context) {
        ++calls;
        EXPECT_EQ(&context.driver, &driver);
        EXPECT_EQ(&context.overlay, &driver.Overlay());
        EXPECT_EQ(&context.input, &driver.Input());
        EXPECT_EQ(context.dataDir, "/data");
        EXPECT_EQ(context.contentDir, "/content");
        EXPECT_EQ(driver.FramesRun(), 0) << "before the first frame";
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(game.Booted());
    EXPECT_THROW(game.Boot([](duelwise::GameContext&) {}), eng::InvalidOperationException);
    EXPECT_EQ(calls, 1);
}

TEST(Game, RefusesToRunBeforeBootOrToBootWithNothing) {
    eng::HeadlessDriver driver(Small());
    duelwise::Game game(driver, {});
    EXPECT_THROW(game.Run(1), eng::InvalidOperationException);
    EXPECT_THROW(game.Boot(nullptr), eng::ArgumentNullException);
    EXPECT_FALSE(game.Booted());
}

TEST(Game, DrawsItsBackgroundEveryFrame) {
    eng::HeadlessDriver driver(Small());
    duelwise::Game game(driver, {});
    game.Boot([](duelwise::GameContext&) {});
    EXPECT_EQ(game.Run(2), 2);
    const auto frame = driver.LastFrame();
    EXPECT_EQ(frame.At(59, 99), duelwise::Game::kBackground);
}

TEST(Game, LeavesNoDrawHookBehind) {
    eng::HeadlessDriver driver(Small());
    driver.Overlay().SetVisible(false);
    {
        duelwise::Game game(driver, {});
    }
    driver.Step();
    EXPECT_EQ(driver.LastFrame().At(0, 0), (eng::render::Color{0, 0, 0, 255})) << "the game's hook went with it";
}
