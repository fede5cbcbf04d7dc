/*
 * Checks the weighted pick, which draws r from 0 up to but not including the total weight W and
 * returns the first item whose running sum of weights exceeds r. Results are compared by address,
 * because the pick returns the element inside the sequence and not a copy. The tests cover the
 * exact mapping from r to item, the long-run frequencies, the accepted kinds of sequence and the
 * inputs that are refused.
 */
#include "core/extensions/weight_extension.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::Common::Extensions::IWeighted;
using Corvane::Common::Extensions::WeightExtension;

struct Item : IWeighted {
    explicit Item(int w) : weight(w) {}
    std::int32_t Weight() const override { return weight; }
    int weight;
};

std::vector<Item> Items(std::initializer_list<int> weights) {
    std::vector<Item> items;
    for (int w : weights) items.emplace_back(w);
    return items;
}

TEST(GetRandomWeight, ItemsOfWeightZeroAreNeverDrawn) {
    auto items = Items({0, 5, 0});
    eng::Random::InitState(7);
    // The running sums are 0, 5, 5, so for r from 0 to 4 the first sum above r is the one at item
    // 1.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(&WeightExtension::GetRandomWeight(items), &items[1]);
}

TEST(GetRandomWeight, TheDrawRPicksTheItemWhoseRunningSumFirstPassesIt) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> itemForR;  // expected item index for r = 0, 1, … W - 1
    };
    // For weights 2, 0, 3 the running sums are 2, 2, 5: r = 0 and 1 pick item 0, r = 2 to 4 pick
    // item 2, and item 1 can never be the first to pass r.
    const std::vector<Case> cases = {
        {{1, 1}, {0, 1}},
        {{2, 0, 3}, {0, 0, 2, 2, 2}},
        {{0, 1, 0, 2}, {1, 3, 3}},
    };
    for (const auto& c : cases) {
        std::vector<Item> items;
        for (int w : c.weights) items.emplace_back(w);
        // There is one entry for each r, so the table's length is also the total weight.
        const int total = static_cast<int>(c.itemForR.size());
        std::vector<bool> seen(c.itemForR.size());
        for (std::uint64_t seed = 0; seed < 400; ++seed) {
            eng::Random::InitState(seed);
            const int r = eng::Random::Range(0, total);  // the draw the pick will make
            eng::Random::InitState(seed);
            const Item& picked = WeightExtension::GetRandomWeight(items);
            ASSERT_EQ(&picked, &items[c.itemForR[r]]) << "r = " << r << ", case of " << c.weights.size();
            seen[r] = true;
        }
        // Without this, a value of r that no seed produced would go untested unnoticed.
        for (std::size_t r = 0; r < seen.size(); ++r) EXPECT_TRUE(seen[r]) << "no seed drew r = " << r;
    }
}

TEST(GetRandomWeight, DrawsFollowTheWeights) {
    auto items = Items({1, 3});
    eng::Random::InitState(11);
    int second = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) second += &WeightExtension::GetRandomWeight(items) == &items[1] ? 1 : 0;
    // The second item holds 3 of the total weight of 4.
    EXPECT_NEAR(second / double(draws), 0.75, 0.02);
}

TEST(GetRandomWeight, WorksOnArraysAndOnPointersToItems) {
    // With one positive weight in each sequence the result is certain, so no seed is needed.
    std::array<Item, 2> array{Item(0), Item(4)};
    EXPECT_EQ(&WeightExtension::GetRandomWeight(array), &array[1]);
    Item cArray[] = {Item(3), Item(0)};
    EXPECT_EQ(&WeightExtension::GetRandomWeight(cArray), &cArray[0]);

    std::vector<std::shared_ptr<IWeighted>> shared{std::make_shared<Item>(0), std::make_shared<Item>(2)};
    // For a sequence of pointers the pick yields the pointer element itself.
    EXPECT_EQ(WeightExtension::GetRandomWeight(shared), shared[1]);
    Item only(1);
    std::vector<const IWeighted*> raw{&only};
    EXPECT_EQ(WeightExtension::GetRandomWeight(raw), &only);
}

TEST(GetRandomWeight, UnusableSequencesAreRejectedWithTheFix) {
    struct Case {
        const char* what;
        std::vector<int> weights;
        const char* hint;
    };
    // Weights 3 and -1 still sum to a positive 2, so a check of the total alone would miss the
    // negative one. Twice 2000000000 is 4000000000, above the int limit of 2147483647.
    const std::vector<Case> cases = {
        {"empty", {}, "at least one item"},
        {"all zero", {0, 0}, "positive weight"},
        {"negative", {3, -1}, "item 1 has the negative weight -1"},
        {"too heavy", {2000000000, 2000000000}, "more than an int holds"},
    };
    for (const auto& c : cases) {
        std::vector<Item> items;
        for (int w : c.weights) items.emplace_back(w);
        try {
            WeightExtension::GetRandomWeight(items);
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const eng::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find(c.hint), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // A null item has no weight to ask for and must be refused rather than dereferenced.
    std::vector<const IWeighted*> withNull{nullptr};
    EXPECT_THROW(WeightExtension::GetRandomWeight(withNull), eng::InvalidOperationException);
}

}  // namespace
