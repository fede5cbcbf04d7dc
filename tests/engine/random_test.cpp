#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using eng::Random;

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5) << "an empty range gives its minimum";
    for (int i = 0; i < 100; ++i) {
        int r = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
    }
}

// The float draw comes from a closed grid of 2^24 + 1 steps, so both ends can come out.
// These seeds were searched for once: with the standard library of our toolchain their
// first draw is the top and the bottom of the grid.
constexpr std::uint64_t kSeedDrawingOne = 3138459;
constexpr std::uint64_t kSeedDrawingZero = 5322908;

TEST(Random, FloatDrawsIncludeBothEnds) {
    Random::InitState(kSeedDrawingOne);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::InitState(kSeedDrawingZero);
    EXPECT_EQ(Random::Value(), 0.0f);

    // The ends of a range come out exactly too, whichever way round it is given.
    struct Case {
        float min, max;
    };
    for (const Case& c : {Case{0.1f, 0.7f}, Case{-3.3f, 1.9f}, Case{2.0f, -1.0f}}) {
        Random::InitState(kSeedDrawingOne);
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
        Random::InitState(kSeedDrawingZero);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
}

TEST(Random, FloatDrawsStayInsideTheirRange) {
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Value());
            out.push_back(Random::InsideUnitSphere().x);
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, InsideUnitSphereStaysWithinRadiusOneAndFillsEveryOctant) {
    Random::InitState(7);
    std::set<int> octants;
    for (int i = 0; i < 5000; ++i) {
        glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        octants.insert((p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2);
    }
    EXPECT_EQ(octants.size(), 8u);
}

}  // namespace
