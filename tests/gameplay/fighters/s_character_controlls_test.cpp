// The fighters' system: the walk from point to point, both attacks on the clips' hit
// frames, the damage and its bars, and the round's end.
#include <glm/geometric.hpp>

#include "fighter_fixture.h"

namespace fighters_test {
namespace {

// Plays duels between one player and one enemy, mostly by assigning the game's state or animation
// relay and stepping simulated time, then checks states, health, bars and poses. SetUpDuel builds
// the duel, Arrive brings the two together and Round plays one answer; they belong in that order,
// since the pointers kept here are null until SetUpDuel has run. Some tests call FightingSession
// or ApplyDamage directly to look at the damage without waiting for a clip. The parameterised
// fixtures further down derive from this one and add only their table rows.
class DuelTest : public FighterTest {
protected:
    // The player at the origin and one enemy beyond the first point, the level and the
    // system, everybody registered.
    void SetUpDuel(bool boss = false) {
        playerParts = MakeFighter("Player", {0, 0, 0});
        player = &MakePlayer(playerParts);
        enemyParts = MakeFighter("Enemy", {0, 0, 5});
        enemy = &MakeEnemy(enemyParts, boss);
        Spawn(playerParts);
        Spawn(enemyParts);
        // The level holds this one enemy, so 0 is the only valid enemy index in these tests.
        level = &MakeLevel({enemy});
        system = &AddSystem();
        Seconds(0.3);  // past the enemy's 0.2 s before it is listed
    }

    // Walks to the enemy and waits there until the round starts.
    void Arrive() {
        game->GameState = Game_State::GoNextPoint;
        Seconds(2);
    }

    // One round: the answer, then StartFight, then the 2 s until RoundComplete.
    void Round(bool playerWins) {
        // The answer has to be in place before StartFight, because the system reads it and clears
        // it again while the state is being assigned. It must be set anew for each round.
        level->playerWinRound = playerWins;
        game->GameState = Game_State::StartFight;
        // A tenth of a second past the 2 s, so RoundComplete has been set before a caller starts
        // another round.
        Seconds(2.1);
    }

    float DistanceToPoint() const {
        return glm::distance(playerParts.root->GetTransform().Position(), level->levelPointPositions[0]->Position());
    }

    Fighter playerParts, enemyParts;
    PlayerInfo* player = nullptr;
    CharactersInfo* enemy = nullptr;
    LevelInfo* level = nullptr;
    SCharacterControlls* system = nullptr;
};

TEST_F(DuelTest, TheSystemKnowsThePlayerAndEveryEnemyOfTheLevel) {
    SetUpDuel();
    EXPECT_EQ(level->playerInfo, player);
    EXPECT_EQ(system->_player, player);
    EXPECT_EQ(system->charactersInfo(), std::vector<CharactersInfo*>{enemy});
    EXPECT_EQ(player->hpBase, 100);
    EXPECT_EQ(player->power, 10);
}

struct MeetingCase {
    bool boss;
    Game_State meeting;
    std::int32_t power;  // the enemy's blow once the walk begins
};

class MeetingTest : public DuelTest, public testing::WithParamInterface<MeetingCase> {};

TEST_P(MeetingTest, ThePlayerStopsWithinHalfAUnitOfThePointAndTheMeetingStartsOnce) {
    const MeetingCase c = GetParam();
    SetUpDuel(c.boss);
    // Recording starts before the walk, so GoNextPoint is the first state in the list.
    auto& seen = RecordStates();
    game->GameState = Game_State::GoNextPoint;
    Frames(1);
    EXPECT_EQ(StateOf(*playerParts.anim).substr(0, 3), "Run");
    EXPECT_EQ(level->secondCharacterInfo, enemy);
    EXPECT_EQ(enemy->power, c.power);
    Seconds(3);
    // The player stands within reach of the point for the rest of the 3 s, so comparing the whole
    // list shows that the meeting state is not set again on later steps.
    EXPECT_EQ(seen, (std::vector<Game_State>{Game_State::GoNextPoint, c.meeting}));
    EXPECT_LE(DistanceToPoint(), 0.5f);
    // Together with the line above this leaves a window from 0.44 to 0.5 units: stopping early
    // fails the upper bound and walking on towards the point fails the lower one.
    EXPECT_GT(DistanceToPoint(), 0.5f - 3 * 0.02f);  // stopped on the first step within reach
    EXPECT_TRUE(system->inTargetPoint);
    EXPECT_EQ(StateOf(*playerParts.anim).substr(0, 4), "Idle");
    EXPECT_EQ(StateOf(*enemyParts.anim).substr(0, 4), "Idle");
    // The enemy turned to the player, who came from -z.
    EXPECT_LT(enemyParts.root->GetTransform().Forward().z, -0.9f);
}

// The regular enemy's 34 is the figure that 100 health and 3 blows give in EnemyPowerTest; the
// boss is expected to have a power of 0 at this stage.
INSTANTIATE_TEST_SUITE_P(RegularAndBoss, MeetingTest,
                         testing::Values(MeetingCase{false, Game_State::StartRound, 34},
                                         MeetingCase{true, Game_State::Boss, 0}));

struct PowerCase {
    std::int32_t health, count, power;
};

class EnemyPowerTest : public DuelTest, public testing::WithParamInterface<PowerCase> {};

// The extra one makes up for what whole-number division drops. With 100 health and 3 blows, 100 /
// 3 is 33, and three blows of 33 would leave the player with 1; three blows of 34 take 102, which
// is enough.
TEST_P(EnemyPowerTest, EnemyPowerIsThePlayersHealthOverTheBlowsItTakesPlusOne) {
    const PowerCase c = GetParam();
    data->Health = c.health;
    // The config is handed out as const, so the test changes a copy and installs that in its place
    // before the walk begins.
    auto core = std::make_shared<Configs::CoreConfig>(config->Core());
    core->countAttackBeforPlayerDie = c.count;
    config->CoreConfig = std::shared_ptr<const Configs::CoreConfig>(core);
    SetUpDuel();
    game->GameState = Game_State::GoNextPoint;
    // Checked without running a frame: the power is worked out while the state is being assigned.
    EXPECT_EQ(enemy->power, c.power);
}

// In the last row 150 / 7 is cut down to 21, and one more makes 22. The row with a count of 0
// expects 1, so that count must never reach the division.
INSTANTIATE_TEST_SUITE_P(Table, EnemyPowerTest,
                         testing::Values(PowerCase{100, 3, 34}, PowerCase{100, 1, 101}, PowerCase{100, 4, 26},
                                         PowerCase{100, 0, 1}, PowerCase{150, 7, 22}));

class RightAnswerTest : public DuelTest, public testing::WithParamInterface<std::int32_t> {};

TEST_P(RightAnswerTest, ARightAnswerFellsARegularEnemyOnTheKicksHitFrameWhateverTheAttack) {
    data->Attack = GetParam();
    SetUpDuel();
    Arrive();
    std::vector<std::string> relay;
    Record(game->AnimationStay, relay);
    level->playerWinRound = true;
    game->GameState = Game_State::StartFight;
    Frames(1);
    EXPECT_EQ(StateOf(*playerParts.anim).substr(0, 3), "Kik");
    // One frame into the kick its hit frame has not come yet, so the enemy must still be standing;
    // the damage follows the clip and not the state change.
    EXPECT_TRUE(enemy->isLive);
    Seconds(0.7);  // every kick's hit frame is at 0.5 s or earlier
    EXPECT_EQ(enemy->HP, 0);
    EXPECT_FLOAT_EQ(enemyParts.fill->FillAmount(), 0.0f);
    EXPECT_FALSE(enemy->isLive);
    EXPECT_FALSE(enemyParts.anim->Enabled());
    EXPECT_TRUE(enemyParts.ragdoll->IsRagdollActive());
    EXPECT_TRUE(enemyParts.stars->ActiveSelf());
    // Either of the first two splashes will do, as the test does not fix which one is shown.
    EXPECT_TRUE(enemyParts.splashes[0]->ActiveSelf() || enemyParts.splashes[1]->ActiveSelf());
    // The head flies: the worn hat hidden, the loose one a free body of its own.
    EXPECT_FALSE(enemyParts.hat->ActiveSelf());
    EXPECT_TRUE(enemyParts.looseHat->ActiveSelf());
    EXPECT_EQ(enemyParts.looseHat->Parent(), nullptr);
    EXPECT_FALSE(enemyParts.looseHat->GetComponent<eng::physics::Rigidbody>()->IsKinematic());
    // The hit arrived as "Attack" and the handler put the relay back to "".
    ASSERT_GE(relay.size(), 3u);
    EXPECT_EQ(relay[1], "Attack");
    EXPECT_EQ(relay[2], "");
}

// The attack values lie far apart, yet each must bring HP to exactly 0: in the regular fight the
// right answer decides, not the size of the attack.
INSTANTIATE_TEST_SUITE_P(Attacks, RightAnswerTest, testing::Values(1, 10, 250));

TEST_F(DuelTest, TheRoundCompletesTwoSecondsAfterTheFightStarts) {
    SetUpDuel();
    Arrive();
    auto& seen = RecordStates();
    level->playerWinRound = true;
    game->GameState = Game_State::StartFight;
    EXPECT_FALSE(level->playerWinRound);
    // Looking at 1.9 s and again at 2.1 s brackets the 2 s, so completing too early fails as
    // surely as completing too late.
    Seconds(1.9);
    EXPECT_EQ(seen, std::vector<Game_State>{Game_State::StartFight});
    Seconds(0.2);
    EXPECT_EQ(seen, (std::vector<Game_State>{Game_State::StartFight, Game_State::RoundComplete}));
}

TEST_F(DuelTest, ASecondHitFrameOnAFelledEnemyTakesNothingAndItsHeadStillGoesBack) {
    SetUpDuel();
    Arrive();
    system->FightingSession(*player, *enemy);
    // A clip's hit frame arrives as this same value, so two assignments play two hit frames
    // without waiting for the animation.
    game->AnimationStay = "Attack";
    game->AnimationStay = "Attack";
    EXPECT_FLOAT_EQ(enemyParts.fill->FillAmount(), 0.0f);  // not −1: the second hit took nothing
    EXPECT_EQ(enemy->HP, 0);
    // The head knocked twice still knows where it came from.
    enemy->ResetHead();
    EXPECT_EQ(enemyParts.looseHat->Parent(), enemyParts.hatSlot);
}

TEST_F(DuelTest, ThePlayersHitTakesTheAttackOffTheBossOncePerKick) {
    data->Attack = 10;
    SetUpDuel(true);
    Arrive();
    const struct {
        std::int32_t hp;
        float fill;
    } expected[] = {{30, 0.75f}, {20, 0.5f}, {10, 0.25f}, {0, 0.0f}};
    for (const auto& e : expected) {
        // ApplyDamage takes health once and then holds off until this flag is cleared. From 40 HP
        // the first call takes 10 and leaves 30, a fill of 30 / 40 = 0.75, and the second call
        // changes nothing. Without the reset the next pass would take nothing either.
        system->blockerDoubleAttack = false;  // a new kick
        system->ApplyDamage(*player, *enemy);
        system->ApplyDamage(*player, *enemy);
        EXPECT_EQ(enemy->HP, e.hp);
        EXPECT_FLOAT_EQ(enemyParts.fill->FillAmount(), e.fill);
    }
    // The regular fight's handler leaves the boss to the boss fight.
    enemy->HP = 40;
    system->FightingSession(*player, *enemy);
    game->AnimationStay = "Attack";
    EXPECT_EQ(enemy->HP, 40);
    // The relay is put back even when the handler deals no damage.
    EXPECT_EQ(game->AnimationStay.Value(), "");
}

TEST_F(DuelTest, ThreeWrongAnswersFellThePlayerAsItsBarGoesDownByAThirdEachTime) {
    SetUpDuel();
    Arrive();
    // Each wrong answer costs 34: 100, 66, 32, and then -2, which HP shows as 0. The last fill is
    // written as the plain result, -0.02, and the comparison below raises it to 0.
    const struct {
        std::int32_t hp;
        float fill;
    } expected[] = {{66, 0.66f}, {32, 0.32f}, {0, -0.02f}};
    for (const auto& e : expected) {
        Round(false);
        EXPECT_EQ(player->HP, e.hp);
        EXPECT_NEAR(playerParts.fill->FillAmount(), std::max(e.fill, 0.0f), 1e-6f);
    }
    EXPECT_FALSE(player->isLive);
    EXPECT_FALSE(playerParts.bar->ActiveSelf());
    EXPECT_FALSE(playerParts.anim->Enabled());
    EXPECT_TRUE(playerParts.ragdoll->IsRagdollActive());
    EXPECT_TRUE(playerParts.stars->ActiveSelf());
    EXPECT_EQ(StateOf(*enemyParts.anim).substr(0, 3), "Win");
}

TEST_F(DuelTest, TwoHitFramesInOneEnemyKickHitThePlayerTwice) {
    SetUpDuel();
    Arrive();
    enemy->power = 34;
    // The attacker comes first and the target second, so here the enemy strikes the player.
    system->FightingSession(*enemy, *player);
    game->AnimationStay = "Attack";
    game->AnimationStay = "Attack";
    // Both hit frames count: 100 - 34 - 34 = 32. ApplyDamage on the boss differs, since there the
    // second call takes nothing.
    EXPECT_EQ(player->HP, 32);
    EXPECT_FLOAT_EQ(playerParts.fill->FillAmount(), 1.0f - 0.34f - 0.34f);
    EXPECT_TRUE(system->blockerDoubleAttack2);
    // "Idle" only resets the relay.
    game->AnimationStay = "Idle";
    EXPECT_EQ(player->HP, 32);
    EXPECT_EQ(game->AnimationStay.Value(), "");
}

TEST_F(DuelTest, ADeadEnemyDoesNotStrike) {
    SetUpDuel();
    Arrive();
    // Set by hand after the meeting, so the flag alone marks the enemy as dead while its health
    // and animator stay as they were.
    enemy->isLive = false;
    Round(false);
    EXPECT_EQ(player->HP, 100);
    EXPECT_NE(StateOf(*enemyParts.anim).substr(0, 3), "Kik");
}

TEST_F(DuelTest, LeavingTheLevelMidWalkStopsThePlayerWhereItIs) {
    SetUpDuel();
    auto& seen = RecordStates();
    game->GameState = Game_State::GoNextPoint;
    Seconds(0.4);
    system->GameObject().SetActive(false);
    const glm::vec3 stopped = playerParts.root->GetTransform().Position();
    // Shows that the walk was really under way; otherwise the equal positions below would prove
    // nothing.
    EXPECT_GT(stopped.z, 0.5f);
    Seconds(3);
    EXPECT_EQ(playerParts.root->GetTransform().Position(), stopped);
    // No meeting state may follow either, so switching the system off cancels the end of the walk
    // along with the movement.
    EXPECT_EQ(seen, std::vector<Game_State>{Game_State::GoNextPoint});
}

TEST_F(DuelTest, AWalkPastTheLevelsLastPointIsReportedAndGoesNowhere) {
    SetUpDuel();
    // As if the only enemy had already been met: the next walk moves the index on to 1, which is
    // past the end of a list that holds one.
    level->indexCurrentEnemy = 0;
    game->GameState = Game_State::GoNextPoint;
    Seconds(1);
    EXPECT_EQ(playerParts.root->GetTransform().Position(), glm::vec3(0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no enemy number 1 (currentEnemys holds 1)"), std::string::npos) << errors[0];
}

TEST_F(DuelTest, FinishEndsTheSystemsHoldOnTheState) {
    SetUpDuel();
    game->GameState = Game_State::Finish;
    game->GameState = Game_State::GoNextPoint;
    Seconds(1);
    // The index is still at its starting value of -1. A walk that the system had answered would
    // have moved it on.
    EXPECT_EQ(level->indexCurrentEnemy, -1);
    EXPECT_EQ(playerParts.root->GetTransform().Position(), glm::vec3(0));
}

}  // namespace
}  // namespace fighters_test
