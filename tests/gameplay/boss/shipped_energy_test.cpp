// The shipped boss-fight numbers let a player who taps at a human rate kick about every
// second: a kick needs a tap on energy above 2, so taps must lift it past 2 faster than it
// drains, and between the boss's hits, which empty it.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/boss/boss_fight_rules.h"
#include "support/shipped_content.h"

namespace {

namespace Rules = Nimbrel::HyperCasualTemplate::BossFightRules;

struct Energy {
    float add, limit, drain;
};

// The times of the kicks of a player tapping `perSecond` times a second for `seconds`, at
// 60 frames a second, as the fight runs them: each tap may kick and then raises the energy,
// a kick empties it a frame later, from the first tap on it drains every frame, and the
// boss's hits empty it too: the boss kicks at once and every 2 s, landing 0.45 s later.
std::vector<double> Kicks(const Energy& e, double perSecond, double seconds) {
    constexpr double kFrame = 1.0 / 60;
    constexpr double kBossHitAt = 0.45;
    std::vector<double> kicks;
    float energy = 0;
    bool draining = false;
    bool emptyNext = false;
    int taps = 0;
    int bossHits = 0;
    for (double now = 0; now < seconds; now += kFrame) {
        if (emptyNext) energy = 0;
        emptyNext = false;
        if (now + 1e-9 >= kBossHitAt + 2 * bossHits) {
            ++bossHits;
            energy = 0;
        }
        if (now + 1e-9 >= taps / perSecond) {
            ++taps;
            const auto tap = Rules::TapOn(energy, e.add, e.limit);
            if (tap.kicks) {
                kicks.push_back(now);
                emptyNext = true;
            }
            energy = tap.energy;
            draining = true;
        }
        if (draining) energy = Rules::Drain(energy, static_cast<float>(kFrame), e.drain);
    }
    return kicks;
}

Energy Shipped() {
    const auto core = nlohmann::json::parse(std::ifstream(managers_test::ShippedContent() / "config/core.json"));
    return {core.at("addEnergyBarParam").get<float>(), core.at("limitEnergyGrow").get<float>(),
            core.at("subEnergyBarParam").get<float>()};
}

TEST(ShippedBossEnergy, APlayerTappingFourToSixTimesASecondKicksAboutEverySecond) {
    const Energy shipped = Shipped();
    for (const double rate : {4.0, 5.0, 6.0}) {
        const auto kicks = Kicks(shipped, rate, 10);
        EXPECT_GE(kicks.size(), 8u) << rate << " taps a second in 10 s: add " << shipped.add << ", limit "
                                    << shipped.limit << ", drain " << shipped.drain;
        EXPECT_LE(kicks.size(), 25u) << rate << " taps a second: a kick on nearly every tap is no fight";
        if (!kicks.empty()) {
            EXPECT_LE(kicks.front(), 1.5) << rate << " taps a second";
        }
    }
}

TEST(ShippedBossEnergy, TheEarlierNumbersLeftAPlayerOfFourOrFiveTapsASecondWithTooFewKicks) {
    // One a tap, raised only below 2: the drain lets a tap lift it past 2 now and then, but
    // the boss's hits every 2 s empty it before a slower tapper gets there.
    const Energy earlier{1, 2, 3};
    EXPECT_TRUE(Kicks(earlier, 4, 10).empty());
    EXPECT_LE(Kicks(earlier, 5, 10).size(), 5u) << "fewer than the 4 kicks before the boss's 4 hits fell the player";
    EXPECT_TRUE(Kicks({1, 2, 0}, 10, 10).empty()) << "without a drain it stops at 2 and never kicks";
}

}  // namespace
