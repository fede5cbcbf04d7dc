// The bar panel's resets: the bar empty, the text "0/<total>" of the current level.
#include "gameplay/panel/bar_panel_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "../support/contracts_fixture.h"

namespace {
using Nimbrel::HyperCasualTemplate::BarPanelInfo;
using Nimbrel::HyperCasualTemplate::LevelInfo;

// Sets up a level and a panel of two bars with two number labels. The totals differ, 150 and 80,
// so a reset that took the other side's total would show in the text.
class BarPanelInfoTest : public dwtest::ContractsFixture {
protected:
    BarPanelInfoTest() {
        auto& levelObject = eng::SceneObject::Create("Level");
        levelObject.SetActive(false);  // its own start is the level flow's; only its totals matter here
        level = &levelObject.AddComponent<LevelInfo>();
        level->hpNumsPlayer = 150;
        level->hpNumsEnemy = 80;
        game->CurrentLevel.SetValue(level);

        auto& object = eng::SceneObject::Create("BarPanel");
        // The panel stays inactive until its children exist and its paths name them, so it wakes
        // fully wired.
        object.SetActive(false);
        playerBar = &MakeImage(object, "PlayerBar");
        enemyBar = &MakeImage(object, "EnemyBar");
        playerNumbers = &MakeLabel(object, "PlayerNumbers");
        enemyNumbers = &MakeLabel(object, "EnemyNumbers");
        panel = &object.AddComponent<BarPanelInfo>();
        panel->playerBarImage.SetPath("PlayerBar");
        panel->enemyBarImage.SetPath("EnemyBar");
        panel->hpNumsPlayer.SetPath("PlayerNumbers");
        panel->hpNumsEnemy.SetPath("EnemyNumbers");
        object.SetActive(true);
    }
    // Starts full, so that a bar emptied later is a visible change.
    eng::ui::Image& MakeImage(eng::SceneObject& parent, const char* name) {
        auto& image = eng::SceneObject::Create(name, &parent).AddComponent<eng::ui::Image>();
        image.SetFillAmount(1);
        return image;
    }

    LevelInfo* level = nullptr;
    BarPanelInfo* panel = nullptr;
    eng::ui::Image* playerBar = nullptr;
    eng::ui::Image* enemyBar = nullptr;
    eng::ui::Label* playerNumbers = nullptr;
    eng::ui::Label* enemyNumbers = nullptr;
};

TEST_F(BarPanelInfoTest, EachResetEmptiesItsBarAndShowsNoneOfTheLevelsTotal) {
    RegisterContracts();
    Frames(1);
    // The panel picks its contract up within a frame of the registration. The resets read the
    // current level through it, so the test stops here if it is missing.
    ASSERT_EQ(panel->_game, game);
    struct Case {
        const char* what;
        // A member pointer lets both rows share one loop body.
        void (BarPanelInfo::*reset)();
        eng::ui::Image* emptied;
        eng::ui::Label* numbers;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"player", &BarPanelInfo::ResetBarPlayer, playerBar, playerNumbers, "0/150"},
                                           {"enemy", &BarPanelInfo::ResetBarEnemy, enemyBar, enemyNumbers, "0/80"}}) {
        SCOPED_TRACE(c.what);
        // Both bars are filled again in each case; otherwise the enemy's row would find the
        // player's bar still empty from the row before.
        playerBar->SetFillAmount(1);
        enemyBar->SetFillAmount(1);
        (panel->*c.reset)();
        EXPECT_EQ(c.emptied->FillAmount(), 0);
        // Picks the bar that this case does not reset, which must keep its full fill.
        EXPECT_EQ((c.emptied == playerBar ? enemyBar : playerBar)->FillAmount(), 1) << "the other bar untouched";
        EXPECT_EQ(c.numbers->Text(), c.text);
    }
}

}  // namespace
