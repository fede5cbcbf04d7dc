/*
 * Stores values by key under two bounds, a number of entries and a sum of costs, and drops the
 * least recently used entry when either is exceeded. The constructor takes the entry bound first
 * and the cost bound second. Find both looks up and marks an entry as recently used, so the order
 * of the lookups in these tests decides what is evicted.
 */
#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using eng::render::LruCache;

TEST(LruCache, EvictsTheLeastRecentlyUsedEntryWhenFull) {
    LruCache<int, std::string> cache(2, 100);
    cache.Insert(1, "one", 1);
    cache.Insert(2, "two", 1);
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now more recent than 2
    cache.Insert(3, "three", 1);

    EXPECT_EQ(cache.Find(2), nullptr);
    ASSERT_NE(cache.Find(1), nullptr);
    EXPECT_EQ(*cache.Find(1), "one");
    EXPECT_EQ(*cache.Find(3), "three");
    EXPECT_EQ(cache.Stats().evictions, 1u);
}

TEST(LruCache, KeepsTheSumOfCostsWithinItsBound) {
    LruCache<int, int> cache(100, 10);
    cache.Insert(1, 1, 4);
    cache.Insert(2, 2, 4);
    cache.Insert(3, 3, 4);  // 12 > 10: the oldest goes

    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Stats().cost, 8u);
    EXPECT_EQ(cache.Find(1), nullptr);
}

TEST(LruCache, KeepsAnEntryDearerThanTheWholeBoundAlone) {
    LruCache<int, int> cache(10, 10);
    cache.Insert(1, 1, 3);
    // A cost of 50 can never fit a bound of 10. The older entry goes, but the newest stays, so a
    // value just inserted can be found.
    cache.Insert(2, 2, 50);

    EXPECT_EQ(cache.Size(), 1u);
    ASSERT_NE(cache.Find(2), nullptr);
    EXPECT_EQ(cache.Stats().cost, 50u);
}

TEST(LruCache, ReplacingAKeyUpdatesItsValueAndCost) {
    LruCache<std::string, int> cache(10, 100);
    cache.Insert("a", 1, 30);
    // The old cost is taken off before the new one counts: the sum is 5, not 35.
    cache.Insert("a", 2, 5);

    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Stats().cost, 5u);
    EXPECT_EQ(*cache.Find("a"), 2);
}

TEST(LruCache, CountsHitsAndMisses) {
    LruCache<int, int> cache(4, 100);
    cache.Insert(1, 10, 1);
    cache.Find(1);
    cache.Find(1);
    cache.Find(7);

    EXPECT_EQ(cache.Stats().hits, 2u);
    EXPECT_EQ(cache.Stats().misses, 1u);
}

TEST(LruCache, DestroysEvictedValues) {
    auto watched = std::make_shared<int>(0);
    std::weak_ptr<int> watch = watched;
    LruCache<int, std::shared_ptr<int>> cache(1, 100);
    // Moving hands the cache the only owning reference. A copy would keep the value alive after
    // its eviction, and the weak pointer would not expire.
    cache.Insert(1, std::move(watched), 1);
    cache.Insert(2, std::make_shared<int>(0), 1);

    EXPECT_TRUE(watch.expired());
}

TEST(LruCache, RejectsARoomForNoEntries) { EXPECT_THROW((LruCache<int, int>(0, 10)), std::invalid_argument); }
