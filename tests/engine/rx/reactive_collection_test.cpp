/*
 * Writes each add and remove event of a string collection into a log as sign, index and value,
 * then compares the whole log with the expected order. Both handles stay in scope for the whole
 * test.
 */
#include "engine/rx/reactive_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Collection = eng::rx::ReactiveCollection<std::string>;

TEST(ReactiveCollection, AdditionsAndRemovalsAreAnnouncedWithTheirIndex) {
    Collection c;
    std::vector<std::string> log;
    auto add = c.ObserveAdd().Subscribe(
        [&](const Collection::Event& e) { log.push_back("+" + std::to_string(e.index) + ":" + e.value); });
    auto remove = c.ObserveRemove().Subscribe(
        [&](const Collection::Event& e) { log.push_back("-" + std::to_string(e.index) + ":" + e.value); });
    c.Add("a");
    c.Add("b");
    c.Add("a");
    EXPECT_TRUE(c.Remove("b"));
    // A value that is not present makes Remove return false, and the log gains no entry.
    EXPECT_FALSE(c.Remove("z"));
    EXPECT_EQ(log, (std::vector<std::string>{"+0:a", "+1:b", "+2:a", "-1:b"}));

    // Duplicates: Clear removes from the back and names each element's true position.
    log.clear();
    c.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"-1:a", "-0:a"}));
    EXPECT_EQ(c.Count(), 0u);
}

}  // namespace
