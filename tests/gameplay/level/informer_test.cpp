// The round counter and its animation: counting, resetting, the show's timing, and a show
// cut short by the end of the level.
#include <gtest/gtest.h>

#include <memory>

#include "contracts/gameplay/c_game.h"
#include "contracts/managers/c_config.h"
#include "core/app.h"
#include "core/info_systems/base_system.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "gameplay/level/informer.h"

namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Informer;
using Nimbrel::HyperCasualTemplate::Managers::CConfig;

// Runs the round counter and its timed show on a simulated clock that advances by this step. The
// fixture registers the game and config contracts, gives the game a round label, and adds the
// Informer to an object that already carries a CanvasGroup. Tests then call the Informer directly,
// let time pass with Seconds, and read the label's active flag and the group's alpha.
constexpr double kFrame = 1.0 / 60;

class InformerTest : public ::testing::Test {
protected:
    InformerTest() {
        dwtest::NoPhysicsSteps(engine);
        App::Common().Register(game);
        App::Common().Register(config);
        auto& labelObject = eng::SceneObject::Create("RoundNumber");
        roundLabel = &labelObject.AddComponent<eng::ui::Label>();
        game->RoundNumber = roundLabel;
        auto& object = eng::SceneObject::Create("Informer");
        group = &object.AddComponent<eng::ui::CanvasGroup>();
        // Starts out invisible, so an alpha of 1 in a test can only come from the show.
        group->SetAlpha(0);
        informer = &Corvane::Common::InfoSystems::AddSystem<Informer>(object);
    }
    // The common registry is shared by the whole process, so it is emptied before the next test
    // registers its own contracts.
    ~InformerTest() override { App::Common().Dispose(); }

    void Seconds(double seconds) {
        // The small tolerance absorbs rounding in the summed steps. One second is 60 frames; a sum
        // that ended just short of 1 would otherwise run a 61st.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Frame(kFrame);
    }

    // Declared before the engine, so it is created first and destroyed after it.
    dwtest::LogCapture log;
    eng::Engine engine;
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    eng::ui::Label* roundLabel = nullptr;
    eng::ui::CanvasGroup* group = nullptr;
    Informer* informer = nullptr;
};

TEST_F(InformerTest, CountsRoundsUntilReset) {
    informer->UpRoundNumber();
    informer->UpRoundNumber();
    EXPECT_EQ(informer->roundNumber, 2);
    informer->ResetRoundNumber();
    EXPECT_EQ(informer->roundNumber, 0);
}

TEST_F(InformerTest, TheShowHidesTheRoundLabelForTwoSecondsAndAFewTenthsThenBringsItBack) {
    informer->ShowInfoRound();
    EXPECT_FALSE(roundLabel->GameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The show lasts 2.4 s in total, so 2.3 s falls just before its end and the further 0.2 s just
    // after.
    Seconds(2.3);
    EXPECT_FALSE(roundLabel->GameObject().ActiveSelf()) << "2 s shown, then 0.4 s finishing";
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Seconds(0.2);
    EXPECT_TRUE(roundLabel->GameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(InformerTest, AShowCutShortByTheEndOfTheLevelLeavesTheRoundLabelShown) {
    informer->ShowInfoRound();
    Seconds(1.0);
    informer->GameObject().SetActive(false);
    // Checked with no frame in between: switching the object off has to restore the label at once.
    EXPECT_TRUE(roundLabel->GameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // With the first second this makes 3 s, past the 2.4 s at which the show would have ended by
    // itself.
    Seconds(2.0);
    EXPECT_TRUE(roundLabel->GameObject().ActiveSelf()) << "nothing of the old show comes back";
}

}  // namespace
