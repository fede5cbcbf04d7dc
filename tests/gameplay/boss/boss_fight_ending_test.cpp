// The boss fight's ending with the level-state system: a death slows time to half until the
// level's ending restores it two game seconds later, then Finish takes the panel, the taps
// and the boss away and the level is reported won or lost.
#include <algorithm>

#include "core/info_systems/base_system.h"
#include "gameplay/boss/boss_fight_fixture.h"
#include "gameplay/level/s_level_state.h"
#include "gui/gui_manager.h"
#include "gui/support/gui_scene.h"

namespace boss_test {
namespace {

struct EndingCase {
    const char* what;
    bool bossDies;
    Game_State ending;
};

class BossEndingTest : public BossFightTest, public testing::WithParamInterface<EndingCase> {
protected:
    BossEndingTest() {
        Configure(1, 3, 0);
        SetUpFight();
        Corvane::Common::InfoSystems::AddSystem<SLevelState>(eng::SceneObject::Create("LevelState"));
        completed = game->OnLevelCompleted.Subscribe([this](bool won) { results.push_back(won); });
        Frames(2);  // the level state's GoNextPoint, which nobody walks here
    }
    ~BossEndingTest() override { completed.Dispose(); }

    guitest::GuiSceneOf<Nimbrel::Gui::GuiManager> gui;  // the level state awaits CGUI
    eng::rx::Disposable completed;
    std::vector<bool> results;
};

TEST_P(BossEndingTest, ADeathHalvesTimeUntilTheEndingTwoGameSecondsLaterThenFinishClearsTheFight) {
    const auto c = GetParam();
    StartFight();
    ASSERT_TRUE(panel->ActiveSelf());
    auto& seen = RecordStates();
    auto& relay = c.bossDies ? game->AnimationStayPlayer : game->AnimationStayBoss;
    for (int hit = 0; hit < 4 && seen.empty(); ++hit) relay = "Attack";
    ASSERT_EQ(seen, std::vector<Game_State>{c.ending}) << c.what;
    EXPECT_DOUBLE_EQ(engine.GetTime().timeScale, 0.5) << c.what;

    Seconds(1.9);  // 0.95 game seconds
    EXPECT_DOUBLE_EQ(engine.GetTime().timeScale, 0.5) << c.what;
    EXPECT_TRUE(panel->ActiveSelf()) << c.what;
    Seconds(2.2);  // past 2 game seconds
    EXPECT_DOUBLE_EQ(engine.GetTime().timeScale, 1) << c.what;
    EXPECT_NE(std::find(seen.begin(), seen.end(), Game_State::Finish), seen.end()) << c.what;
    EXPECT_FALSE(panel->ActiveSelf()) << c.what;
    EXPECT_EQ(level->currentBoss, nullptr) << c.what;
    EXPECT_EQ(results, std::vector<bool>{c.bossDies}) << c.what;
    const float before = Energy();
    tap->Click();
    EXPECT_FLOAT_EQ(Energy(), before) << c.what << ": the tap binding is gone";
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, BossEndingTest,
                         testing::Values(EndingCase{"four kicks fell the boss", true, Game_State::SessionFinishWin},
                                         EndingCase{"four hits fell the player", false, Game_State::SessionFinishLos}));

}  // namespace
}  // namespace boss_test
