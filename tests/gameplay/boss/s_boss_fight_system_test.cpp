// The boss fight: the start at Boss, the taps and the energy, both hit handlers with their
// deaths, Finish, and a whole fight played by taps on the real clips' hit frames.
#include <vector>

#include "gameplay/boss/boss_fight_fixture.h"

namespace boss_test {
namespace {

// Plays a boss fight in a running engine and checks each effect as it happens. A test calls
// Configure (energy a tap adds, energy limit, drain a second), then SetUpFight, then StartFight,
// in that order. Hits reach the two handlers through the string relays AnimationStayBoss and
// AnimationStayPlayer: a test either writes "Attack" itself, which runs the handler inside the
// assignment, or lets frames of 0.02 s play the clips up to their hit frames. The handlers change
// health and bars, and a death moves GameState on.
TEST_F(BossFightTest, NothingStartsBeforeBossAndAtBossThePanelBarsTapsAndTheBossesFirstKickDo) {
    Configure(0.5f, 3, 0);
    SetUpFight();
    game->GameState = Game_State::StartRound;
    Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(bossParts.bar->ActiveSelf());
    tap->Click();
    EXPECT_FLOAT_EQ(Energy(), 0) << "a tap before the fight is nobody's";
    EXPECT_EQ(boss->power, 0);

    StartFight();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(bossParts.bar->ActiveSelf());
    EXPECT_TRUE(playerParts.bar->ActiveSelf());
    EXPECT_EQ(boss->power, 25) << "100 health over a boss power of 4";
    EXPECT_EQ(Prefix(*bossParts.anim, 3), "Kik") << "the boss kicks at once";
    tap->Click();
    EXPECT_FLOAT_EQ(Energy(), 0.5f);
}

TEST_F(BossFightTest, TapsRaiseTheEnergyByHalvesAndTheTapAboveTwoKicksAndEmptiesIt) {
    Configure(0.5f, 3, 0);
    SetUpFight();
    StartFight();
    const float before[] = {0, 0.5f, 1.0f, 1.5f, 2.0f};
    // A kick needs energy strictly above 2 before the tap: the tap at 2.0 only lifts it to 2.5,
    // and the one at 2.5 kicks. A drain of 0 keeps the sums exact.
    for (float energy : before) {
        EXPECT_FLOAT_EQ(Energy(), energy);
        tap->Click();
        EXPECT_NE(Prefix(*playerParts.anim, 3), "Kik") << "no kick at " << energy;
    }
    EXPECT_FLOAT_EQ(Energy(), 2.5f);
    tap->Click();
    EXPECT_EQ(Prefix(*playerParts.anim, 3), "Kik");
    EXPECT_FLOAT_EQ(playerParts.anim->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(Energy(), 3.0f) << "raised by the kicking tap too, until the kick empties it";
    Frames(1);
    EXPECT_FLOAT_EQ(Energy(), 0) << "1 ms after the kick";
}

// One tap: the limit configured, the energy set before the tap, the energy expected after it and
// the bar's fill a physics step later.
struct LimitCase {
    float limit, energy, afterTap, bar;
};

class EnergyLimitTest : public BossFightTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(EnergyLimitTest, EnergyAtOrAboveTheLimitIsNotRaisedAndTheBarShowsHalfAtOneAndFullFromTwo) {
    const auto c = GetParam();
    Configure(1, c.limit, 0);
    SetUpFight();
    StartFight();
    // Written straight to TapIndex, since taps that add 1 from 0 would never reach 1.75.
    game->TapIndex = c.energy;
    tap->Click();
    EXPECT_FLOAT_EQ(Energy(), c.afterTap);
    Frames(1);  // a physics step
    EXPECT_FLOAT_EQ(energy->FillAmount(), c.bar);
}

// The fill is energy / 2, capped at 1: 1.75 gives 0.875 and 3 gives 1. The limit gates the raise
// but does not cap its result, so 1.0 under a limit of 1.5 still goes to 2.0. No row starts above
// 2, so no tap kicks and empties the energy before the bar is read.
INSTANTIATE_TEST_SUITE_P(Table, EnergyLimitTest,
                         testing::Values(LimitCase{1.5f, 1.5f, 1.5f, 0.75f},     // at the limit
                                         LimitCase{1.5f, 1.75f, 1.75f, 0.875f},  // above it
                                         LimitCase{1.5f, 1.0f, 2.0f, 1.0f},      // below it: raised; full at 2
                                         LimitCase{3, 0.0f, 1.0f, 0.5f},         // half full at 1
                                         LimitCase{3, 2.0f, 3.0f, 1.0f}));       // full above 2

TEST_F(BossFightTest, TheEnergyDrainsEveryFrameAfterATapAndTheBarFollowsIt) {
    Configure(1, 3, 3);
    SetUpFight();
    StartFight();
    tap->Click();
    Frames(5);  // 0.1 s at 3 a second
    // 1 from the tap less 5 × 0.02 × 3 = 0.3. One frame drains 0.06, which is 0.03 of the bar,
    // hence the wider tolerance below.
    EXPECT_NEAR(Energy(), 0.7f, 1e-5f);
    EXPECT_NEAR(energy->FillAmount(), 0.35f, 0.031f) << "as of the last physics step, up to a frame behind";
    // From 0.7, steps of 0.06 cross zero on the twelfth frame, at about -0.02, and the drain then
    // rests. The last step overshoots by 0.06 at the most, so -0.07 bounds it.
    Frames(50);
    EXPECT_LE(Energy(), 0.0f);
    EXPECT_GT(Energy(), -0.07f) << "it stops draining once at or below 0";
    EXPECT_FLOAT_EQ(energy->FillAmount(), 0);
}

// perHit is the starting health over the boss's power of 4 in whole numbers: 66 / 4 gives 16, so
// four hits take 64 and leave 2.
struct BossHitsCase {
    const char* what;
    std::int32_t playerHp;
    std::int32_t perHit;
    int hitsSurvived;
};

class BossHitsTest : public BossFightTest, public testing::WithParamInterface<BossHitsCase> {};

TEST_P(BossHitsTest, TheBossTakesItsBlowFromThePlayersHealthAtTheStartAndFellsThePlayer) {
    const auto c = GetParam();
    Configure(0.5f, 3, 0);
    SetUpFight(c.playerHp);
    StartFight();
    EXPECT_EQ(boss->power, c.perHit) << c.what;
    auto& seen = RecordStates();
    // No frame runs in this test, so the kick the boss began at StartFight cannot land and add a
    // hit of its own.
    for (int hit = 1; hit <= c.hitsSurvived; ++hit) {
        game->AnimationStayBoss = "Attack";
        EXPECT_EQ(player->HP, c.playerHp - hit * c.perHit) << c.what << ", hit " << hit;
        // The bar loses perHit hundredths a hit, whatever the starting health: 16 a hit leaves
        // 0.36 after four.
        EXPECT_FLOAT_EQ(playerParts.fill->FillAmount(), 1 - hit * (100.0f / (100.0f / c.perHit)) / 100) << c.what;
        EXPECT_EQ(Prefix(*playerParts.anim, 6), "Damage") << c.what;
        EXPECT_TRUE(player->isLive);
        EXPECT_EQ(game->AnimationStayBoss.Value(), "");
    }
    EXPECT_TRUE(seen.empty()) << c.what;
    // The felling hit: 25 left less 25, or 2 left less 16, which is held at 0.
    game->AnimationStayBoss = "Attack";
    EXPECT_EQ(player->HP, 0) << c.what << ": never below 0";
    EXPECT_FALSE(player->isLive);
    EXPECT_FALSE(playerParts.anim->Enabled());
    EXPECT_TRUE(playerParts.ragdoll->IsRagdollActive());
    EXPECT_TRUE(playerParts.stars->ActiveSelf());
    EXPECT_FALSE(playerParts.bar->ActiveSelf());
    EXPECT_EQ(Prefix(*bossParts.anim, 3), "Win");
    EXPECT_DOUBLE_EQ(engine.GetTime().timeScale, 0.5);
    EXPECT_EQ(seen, std::vector<Game_State>{Game_State::SessionFinishLos}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BossHitsTest,
                         testing::Values(BossHitsCase{"100 health: 25 a hit, the fourth fells", 100, 25, 3},
                                         BossHitsCase{"66 health: 16 a hit, four survived, the fifth fells", 66, 16,
                                                      4}));

TEST_F(BossFightTest, ABossHitEmptiesAChargedEnergyBar) {
    Configure(1, 3, 0);
    SetUpFight();
    StartFight();
    tap->Click();
    tap->Click();
    // The bar is filled on a physics step, so a frame must pass before it shows 2 energy as full,
    // and again after the hit.
    Frames(1);
    ASSERT_FLOAT_EQ(energy->FillAmount(), 1);
    game->AnimationStayBoss = "Attack";
    EXPECT_FLOAT_EQ(Energy(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(energy->FillAmount(), 0);
}

TEST_F(BossFightTest, FourKicksFellTheBossAQuarterOfItsBarEachAndThePlayerIsBackAtSpeedOne) {
    Configure(1, 4, 0);
    SetUpFight();
    StartFight();
    // Above 2, so the next tap kicks. The kick raises the animator's speed to 1.5, which makes the
    // return to 1 at the win visible.
    game->TapIndex = 3;
    tap->Click();  // a kick at 1.5 times the speed
    ASSERT_FLOAT_EQ(playerParts.anim->Speed(), 1.5f);
    auto& seen = RecordStates();
    const float bars[] = {0.75f, 0.5f, 0.25f};
    for (int kick = 0; kick < 3; ++kick) {
        // Written here in place of the kick clip's hit frame. Each hit takes 10 of the boss's 40
        // health, so 30, 20 and 10 remain in this loop and the fourth hit leaves 0.
        game->AnimationStayPlayer = "Attack";
        EXPECT_EQ(boss->HP, 30 - 10 * kick);
        EXPECT_FLOAT_EQ(bossParts.fill->FillAmount(), bars[kick]);
        EXPECT_EQ(Prefix(*bossParts.anim, 6), "Damage");
        EXPECT_EQ(game->AnimationStayPlayer.Value(), "");
    }
    EXPECT_TRUE(seen.empty());
    game->AnimationStayPlayer = "Attack";
    EXPECT_EQ(boss->HP, 0);
    EXPECT_FLOAT_EQ(bossParts.fill->FillAmount(), 0);
    EXPECT_FALSE(boss->isLive);
    EXPECT_FALSE(bossParts.anim->Enabled());
    EXPECT_TRUE(bossParts.ragdoll->IsRagdollActive());
    EXPECT_TRUE(bossParts.stars->ActiveSelf());
    EXPECT_FALSE(bossParts.bar->ActiveSelf());
    EXPECT_EQ(bossParts.looseHat->Parent(), nullptr) << "the boss's hat flies";
    EXPECT_FALSE(bossParts.hat->ActiveSelf());
    EXPECT_EQ(Prefix(*playerParts.anim, 3), "Win");
    EXPECT_FLOAT_EQ(playerParts.anim->Speed(), 1);
    EXPECT_DOUBLE_EQ(engine.GetTime().timeScale, 0.5);
    EXPECT_EQ(seen, std::vector<Game_State>{Game_State::SessionFinishWin});
}

TEST_F(BossFightTest, TheHitHandlersEndTheRegularFightsHandlerAndIgnoreEveryOtherValue) {
    Configure(1, 3, 0);
    SetUpFight();
    auto& fights = AddSystem();
    game->SCharacterControlls = &fights;
    Frames(1);
    StartFight();
    int regular = 0;
    // Plays the part of the regular fight's subscription and counts its own disposal. A boss-fight
    // handler clears this list whatever the relay's value, so "Idle" ends the subscription yet
    // takes no health.
    fights._animationDisposables.Add(eng::rx::Disposable::Create([&regular] { ++regular; }));
    game->AnimationStayBoss = "Idle";
    EXPECT_EQ(regular, 1);
    EXPECT_EQ(player->HP, 100);
    EXPECT_EQ(game->AnimationStayBoss.Value(), "");
    // Put in again because the boss's handler has used up the first one; a count of 2 shows that
    // the player's handler clears the list too.
    fights._animationDisposables.Add(eng::rx::Disposable::Create([&regular] { ++regular; }));
    game->AnimationStayPlayer = "Idle";
    EXPECT_EQ(regular, 2);
    EXPECT_EQ(boss->HP, 40);
}

TEST_F(BossFightTest, TheBossKicksAtOnceAndEveryTwoSecondsOnlyWhileTheFightRuns) {
    Configure(1, 3, 0);
    SetUpFight(1000);  // a player who outlasts the boss's kicks
    std::vector<std::string> kicks;
    Record(game->AnimationStayBoss, kicks);
    StartFight();
    Seconds(5.1);  // kicks at 0, 2 and 4 s, each landing on its clip's hit frame
    // Counts only "Attack", since the relay is also set back to an empty string after a hit. At
    // 1000 / 4 = 250 a blow, three leave the player 250.
    const auto landed = std::count(kicks.begin(), kicks.end(), "Attack");
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(player->HP, 1000 - 3 * 250);
    game->GameState = Game_State::StartRound;  // not the fight: no kick
    // 2.1 s on from 5.1 s passes the boss's next kick time, 6 s.
    Seconds(2.1);
    EXPECT_EQ(std::count(kicks.begin(), kicks.end(), "Attack"), landed);
}

TEST_F(BossFightTest, FinishHidesThePanelEndsTheTapsAndTheTimerAndForgetsTheBoss) {
    Configure(1, 3, 0);
    SetUpFight(1000);
    StartFight();
    game->GameState = Game_State::Finish;
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(level->currentBoss, nullptr);
    panel->SetActive(true);  // even shown again, the button is no longer heard
    tap->Click();
    EXPECT_FLOAT_EQ(Energy(), 0);
    const auto hp = player->HP;
    // Long enough for the kick begun at StartFight to land, and for those due at 2 and 4 s.
    Seconds(4.5);
    EXPECT_EQ(player->HP, hp) << "the boss's timer has ended";
}

TEST_F(BossFightTest, ALevelRemovedEmptiesBothRelaysAndANewLevelWaitsForItsOwnBoss) {
    Configure(1, 3, 0);
    SetUpFight();
    StartFight();
    level->SetEnabled(false);
    EXPECT_EQ(game->AnimationStayBoss.Value(), "");
    EXPECT_EQ(game->AnimationStayPlayer.Value(), "");
    // The state leaves Boss here, so that setting it to Boss below is a change the re-enabled
    // level can answer.
    game->GameState = Game_State::Empty;
    level->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf()) << "the new level hides the panel until its fight";
    game->GameState = Game_State::Boss;
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(BossFightTest, SpacePressesTheTapButtonDuringTheFightOnly) {
    Configure(0.5f, 3, 0);
    SetUpFight();
    int clicks = 0;
    // The test's own subscription hears the button with or without a fight, so 0 below means that
    // the key pressed nothing.
    auto counted = tap->OnClick().Subscribe([&clicks](const eng::rx::Unit&) { ++clicks; });
    Space();
    EXPECT_EQ(clicks, 0) << "no fight yet";
    StartFight();
    Space();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Energy(), 0.5f);
    tap->SetInteractable(false);
    Space();
    EXPECT_EQ(clicks, 1) << "a locked button is not pressed by the key either";
    // The callback refers to the local clicks, so it must end before clicks goes out of scope.
    counted.Dispose();
}

TEST_F(BossFightTest, APlayerTappingFiveTimesASecondFellsTheBossOnTheKicksHitFrames) {
    Configure(1.5f, 3, 3);  // the shipped numbers
    SetUpFight();
    StartFight();
    auto& seen = RecordStates();
    int frame = 0;
    // The cap of 12 s ends the loop should neither side fall.
    for (; frame < 50 * 12 && boss->isLive && player->isLive; ++frame) {
        // Ten frames drain 0.6 between taps: from 0, the energy stands at 0.9, 1.8 and 2.7 before
        // the second, third and fourth taps, so the fourth kicks unless a boss hit empties the bar
        // first.
        if (frame % 10 == 0) tap->Click();  // every 0.2 s
        Frames(1);
    }
    EXPECT_FALSE(boss->isLive) << "the boss still has " << boss->HP;
    EXPECT_TRUE(player->isLive) << "at " << player->HP;
    EXPECT_LT(frame, 50 * 6) << "four kicks before the boss's four hits";
    EXPECT_EQ(seen, std::vector<Game_State>{Game_State::SessionFinishWin});
}

}  // namespace
}  // namespace boss_test
