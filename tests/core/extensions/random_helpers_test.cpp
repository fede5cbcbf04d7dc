/*
 * Checks the random bool and the integer helpers, mostly at the edges of their ranges. Several
 * tests seed the generator, read the draw, then seed it again with the same value, so that they
 * know which number the helper is about to see. This works only while the helper's first draw is a
 * plain Random::Value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/extensions/bool_extension.h"
#include "core/extensions/int_extension.h"
#include "engine/random.h"

namespace {

using Corvane::Common::Extensions::BoolExtension;
using Corvane::Common::Extensions::IntExtension;

TEST(RandomBool, AProbabilityOfOneOrMoreIsAlwaysTrue) {
    eng::Random::InitState(1);
    for (float p : {1.0f, 1.5f, 100.0f}) {
        for (int i = 0; i < 2000; ++i) ASSERT_TRUE(BoolExtension::RandomBool(p)) << p;
    }
}

TEST(RandomBool, AProbabilityOfZeroOrLessIsFalseForEveryDrawAboveZero) {
    for (float p : {0.0f, -3.0f}) {
        for (std::uint64_t seed = 0; seed < 500; ++seed) {
            eng::Random::InitState(seed);
            const float draw = eng::Random::Value();
            eng::Random::InitState(seed);
            // The expectation is the same for 0 and for -3: true just when the draw is exactly 0.
            ASSERT_EQ(BoolExtension::RandomBool(p), draw == 0.0f) << "p " << p << ", seed " << seed;
        }
    }
}

TEST(RandomBool, ADrawEqualToTheProbabilityCountsAsTrue) {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        eng::Random::InitState(seed);
        const float draw = eng::Random::Value();
        eng::Random::InitState(seed);
        EXPECT_TRUE(BoolExtension::RandomBool(draw)) << "seed " << seed;
        eng::Random::InitState(seed);
        // Skipped for a draw of 0, because nextafter(0, 0) is 0 again and would count as equal.
        // Otherwise it gives the closest float below the draw, which tests the boundary as tightly
        // as a float allows.
        if (draw > 0) {
            EXPECT_FALSE(BoolExtension::RandomBool(std::nextafter(draw, 0.0f))) << "seed " << seed;
        }
    }
}

TEST(RandomBool, TrueAsOftenAsTheProbabilitySays) {
    eng::Random::InitState(2);
    int hits = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) hits += BoolExtension::RandomBool(0.25f) ? 1 : 0;
    // The standard deviation of this share is about 0.003, so 0.02 leaves ample room for chance.
    EXPECT_NEAR(hits / double(draws), 0.25, 0.02);
}

TEST(IntExtension, EveryCallsTheActionForEachIndexBelowTheCount) {
    struct Case {
        int count;
        std::vector<int> calls;
    };
    // A negative count behaves like zero and makes no calls.
    for (const Case& c : {Case{3, {0, 1, 2}}, Case{0, {}}, Case{-2, {}}}) {
        std::vector<int> calls;
        IntExtension::Every(c.count, [&](int i) { calls.push_back(i); });
        EXPECT_EQ(calls, c.calls) << "count " << c.count;
    }
}

TEST(IntExtension, RandomInRangeIncludesBothZeroAndMax) {
    eng::Random::InitState(4);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(IntExtension::RandomInRange(0), 0);
    // Both ends are included, so a maximum of 2 has three possible results, each expected about
    // 1000 times.
    std::vector<int> hits(3);
    for (int i = 0; i < 3000; ++i) {
        const int r = IntExtension::RandomInRange(2);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2);
        ++hits[r];
    }
    for (int n : hits) EXPECT_NEAR(n, 1000, 150);
}

TEST(IntExtension, RandomInRangeOfTheLargestIntDoesNotOverflow) {
    eng::Random::InitState(6);
    // With the maximum included, an exclusive upper bound would be max + 1, which an int cannot
    // hold here.
    for (int i = 0; i < 100; ++i) ASSERT_GE(IntExtension::RandomInRange(std::numeric_limits<int>::max()), 0);
}

}  // namespace
