#pragma once
// The typed test every class with a Current()/TryCurrent() lookup runs: several are made,
// then destroyed in each of the six orders, and after each step the current one must be
// the newest still alive (none once all are gone). Each test binary instantiates it for
// the classes of its layer with INSTANTIATE_TYPED_TEST_SUITE_P.
//
// A case type provides:
//   using Type = the class looked up;
//   struct Setup { ... };                      shared by the instances of one round
//   struct Instance { explicit Instance(Setup&); Type& Get(); };   one instance and what it needs
//   static constexpr const char* kFix;         a part of the misuse message that names the fix
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/exceptions.h"

namespace dwtest {

template <class Case>
class CurrentInstanceTest : public ::testing::Test {};

TYPED_TEST_SUITE_P(CurrentInstanceTest);

TYPED_TEST_P(CurrentInstanceTest, TheNewestAliveIsCurrentWhicheverOrderTheyAreDestroyedIn) {
    using Case = TypeParam;
    using T = typename Case::Type;
    // A copy or move would leave the lookup on the moved-from object.
    static_assert(!std::is_copy_constructible_v<T> && !std::is_move_constructible_v<T>);
    ASSERT_EQ(T::TryCurrent(), nullptr) << "an instance from elsewhere is still current";

    std::array<int, 3> order{0, 1, 2};
    do {
        const std::string round = "destroyed in the order " + std::to_string(order[0]) + std::to_string(order[1]) +
                                  std::to_string(order[2]);
        typename Case::Setup setup;
        std::array<std::unique_ptr<typename Case::Instance>, 3> made;
        for (auto& slot : made) {
            slot = std::make_unique<typename Case::Instance>(setup);
            ASSERT_EQ(T::TryCurrent(), &slot->Get()) << round << ": a new one is current at once";
            EXPECT_EQ(&T::Current(), &slot->Get()) << round;
        }
        for (std::size_t step = 0; step < order.size(); ++step) {
            made[static_cast<std::size_t>(order[step])].reset();
            T* newest = nullptr;
            for (auto& slot : made) {
                if (slot) newest = &slot->Get();
            }
            // Compared as addresses: a freed one is never dereferenced here.
            ASSERT_EQ(T::TryCurrent(), newest) << round << ", after step " << step + 1;
        }
    } while (std::next_permutation(order.begin(), order.end()));

    try {
        (void)T::Current();
        ADD_FAILURE() << "Current() with none alive returned instead of throwing";
    } catch (const eng::InvalidOperationException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(Case::kFix));
    }
}

REGISTER_TYPED_TEST_SUITE_P(CurrentInstanceTest, TheNewestAliveIsCurrentWhicheverOrderTheyAreDestroyedIn);

// For classes that need nothing shared between their instances.
struct NoSetup {};

}  // namespace dwtest
