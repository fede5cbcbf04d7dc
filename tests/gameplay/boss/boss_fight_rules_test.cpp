/*
 * Checks the boss fight's arithmetic as plain function calls, with no engine or scene. Energy goes
 * up by taps and down by draining, and its level decides both the kick and the bar's fill; damage
 * comes from health over boss power and is then taken hit by hit. The functions keep no state, so
 * the loops feed each result into the next call, as a fight would.
 */
#include "gameplay/boss/boss_fight_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rules = Nimbrel::HyperCasualTemplate::BossFightRules;

TEST(BossFightRules, TapsRaiseTheEnergyBelowTheLimitAndKickAboveTwo) {
    struct Case {
        const char* what;
        float add, limit;
        // One entry longer than kicks, because tap i is checked against energies[i + 1].
        std::vector<float> energies;  // before each tap, then after the last
        std::vector<bool> kicks;
    };
    // The kick is judged on the energy before the tap adds to it: the tap that lifts 2 to 2.5
    // doesn't kick, the one at 2.5 does.
    const Case cases[] = {
        {"half a unit a tap up to 3: the tap at 2.5 kicks",
         0.5f,
         3,
         {0, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f},
         {false, false, false, false, false, true}},
        {"at the limit a tap adds nothing but still kicks", 1, 3, {3, 3}, {true}},
        {"one unit a tap below 2: the energy stops at 2, which is not above 2",
         1,
         2,
         {0, 1, 2, 2},
         {false, false, false}},
        {"exactly 2 is not above 2", 0.5f, 5, {2, 2.5f}, {false}},
    };
    for (const auto& c : cases) {
        float energy = c.energies.front();
        for (std::size_t i = 0; i < c.kicks.size(); ++i) {
            const auto tap = Rules::TapOn(energy, c.add, c.limit);
            EXPECT_EQ(tap.kicks, c.kicks[i]) << c.what << ", tap " << i;
            energy = tap.energy;
            EXPECT_FLOAT_EQ(energy, c.energies[i + 1]) << c.what << ", tap " << i;
        }
    }
}

TEST(BossFightRules, TheEnergyDrainsOnlyWhileAboveZeroAndItsBarIsFullAtTwo) {
    // The drain is the product of the last two arguments: 1.0 - 0.1 × 3 = 0.7. From 0.1 the same
    // step gives -0.2, and there it stays, since draining stops at or below zero.
    EXPECT_FLOAT_EQ(Rules::Drain(1.0f, 0.1f, 3), 0.7f);
    EXPECT_FLOAT_EQ(Rules::Drain(0.1f, 0.1f, 3), -0.2f) << "the last frame of a drain may overshoot";
    EXPECT_FLOAT_EQ(Rules::Drain(-0.2f, 0.1f, 3), -0.2f);
    EXPECT_FLOAT_EQ(Rules::Drain(0, 0.1f, 3), 0);

    // The fill is half the energy, held between 0 and 1, so 3 still reads as full and an overshoot
    // to -0.2 as empty.
    const std::pair<float, float> bar[] = {{0, 0}, {1, 0.5f}, {2, 1}, {3, 1}, {-0.2f, 0}};
    for (const auto& [energy, fill] : bar) EXPECT_FLOAT_EQ(Rules::EnergyBarFill(energy), fill) << energy;
}

TEST(BossFightRules, TheBossDamageIsThePlayersHealthOverTheBossPowerTruncated) {
    struct Case {
        int hp, bossPower, damage;
    };
    // 66 / 4 = 16.5 becomes 16, and 3 / 4 becomes 0, a hit that does nothing. A boss power of 0
    // gives 0 damage instead of a division by zero.
    const Case cases[] = {{100, 4, 25}, {66, 4, 16}, {3, 4, 0}, {100, 0, 0}, {99, 1, 99}};
    for (const auto& c : cases) EXPECT_EQ(Rules::BossDamage(c.hp, c.bossPower), c.damage) << c.hp << "/" << c.bossPower;
}

TEST(BossFightRules, HitsTakeHealthAndAShareOfTheBarAndTheLastOneKills) {
    struct Case {
        const char* what;
        int hp, hpBase, damage;
        int hitsSurvived;  // hits that leave it alive before the one that kills
        float barAfterFirst;
    };
    // The second case goes 66, 50, 34, 18, 2, 0. Its bar loses 16 / 100 a hit, a share of the base
    // health and not of the 66 left, so the first hit leaves 0.84.
    const Case cases[] = {
        {"a player at 100 against a boss power of 4: 25 a hit", 100, 100, 25, 3, 0.75f},
        {"a player at 66: 16 a hit, four survived, the fifth kills", 66, 100, 16, 4, 1 - 1 / (100.0f / 16)},
        {"a boss of 4 kicks' health loses a quarter of its bar a kick", 40, 40, 10, 3, 0.75f},
    };
    for (const auto& c : cases) {
        int hp = c.hp;
        float bar = 1;
        int survived = 0;
        for (;;) {
            const auto hit = Rules::HitFighter(hp, c.hpBase, bar, c.damage);
            if (survived == 0) {
                EXPECT_FLOAT_EQ(hit.barFill, c.barAfterFirst) << c.what;
            }
            hp = hit.hp;
            bar = hit.barFill;
            if (hit.dies) break;
            ++survived;
            // Ends the loop if no hit ever reports a death.
            ASSERT_LT(survived, 100) << c.what;
        }
        EXPECT_EQ(survived, c.hitsSurvived) << c.what;
        EXPECT_EQ(hp, 0) << c.what << ": health never goes below 0";
    }
}

TEST(BossFightRules, AHitOfNothingTakesNothingAndDoesNotDivideByZero) {
    // The bar's share is worked out from base health over damage, so zero damage needs its own
    // path; health and bar come back unchanged.
    const auto hit = Rules::HitFighter(50, 100, 0.5f, 0);
    EXPECT_EQ(hit.hp, 50);
    EXPECT_FLOAT_EQ(hit.barFill, 0.5f);
    EXPECT_FALSE(hit.dies);
}
