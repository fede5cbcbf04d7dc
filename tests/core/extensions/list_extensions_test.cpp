/*
 * Exercises the random picks, walks and shuffle offered for vectors, linked lists, queues and
 * reactive collections. The tests pin down how each container reacts to being empty and to being
 * changed by the callback during a walk, where vectors and linked lists behave differently. Random
 * results are checked with a fixed seed and counted over many draws, with a tolerance wide enough
 * for chance but too narrow for a position that is left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "core/extensions/ilinked_list_extension.h"
#include "core/extensions/ilist_extension.h"
#include "core/extensions/queue_extension.h"
#include "core/extensions/reactive_collection_extensions.h"
#include "engine/log.h"

namespace {

using Corvane::Common::Extensions::IListExtension;
using Corvane::Common::Extensions::ILinkedListExtension;
using Corvane::Common::Extensions::QueueExtension;
using Corvane::Common::Extensions::ReactiveCollectionExtensions;

// Collects engine warnings for one test.
class WarningLog {
public:
    // The handler writes to warnings, which is declared before _id and therefore already
    // constructed when the handler is registered.
    WarningLog()
        : _id(eng::Log::AddHandler([this](const std::string& text, const std::string&, eng::LogType type) {
              if (type == eng::LogType::Warning) warnings.push_back(text);
          })) {}
    // The handler holds a pointer to this object, so it has to be removed before the object goes.
    ~WarningLog() { eng::Log::RemoveHandler(_id); }
    std::vector<std::string> warnings;

private:
    int _id;
};

TEST(ListExtensions, GetRandomAndRemoveOnAnEmptyListWarnsAndReturnsNone) {
    WarningLog log;
    std::vector<int> vector;
    std::list<int> list;
    EXPECT_EQ(IListExtension::GetRandomAndRemove(vector), std::nullopt);
    EXPECT_EQ(ILinkedListExtension::GetRandomAndRemove(list), std::nullopt);
    EXPECT_EQ(ILinkedListExtension::RandomElement(list), std::nullopt);
    EXPECT_TRUE(vector.empty());
    EXPECT_TRUE(list.empty());
    // One identical warning for each of the three calls above.
    EXPECT_EQ(log.warnings, std::vector<std::string>(3, "Trying to get random from empty collection!"));
}

TEST(ListExtensions, GetRandomAndRemoveTakesEachElementExactlyOnce) {
    eng::Random::InitState(3);
    std::vector<int> vector{1, 2, 3, 4, 5};
    std::list<int> list{1, 2, 3, 4, 5};
    std::vector<int> fromVector, fromList;
    while (auto v = IListExtension::GetRandomAndRemove(vector)) fromVector.push_back(*v);
    while (auto v = ILinkedListExtension::GetRandomAndRemove(list)) fromList.push_back(*v);
    // The draw order is random, so both results are sorted first; an element lost or taken twice
    // would then still show. The loops above end when the emptied container returns nullopt.
    std::sort(fromVector.begin(), fromVector.end());
    std::sort(fromList.begin(), fromList.end());
    EXPECT_EQ(fromVector, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fromList, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ListExtensions, RandomElementReachesEveryPositionIncludingTheLast) {
    eng::Random::InitState(5);
    std::vector<int> vector{0, 1, 2};
    std::list<int> list{0, 1, 2};
    std::vector<int> vectorHits(3), listHits(3);
    for (int i = 0; i < 3000; ++i) {
        // Each value equals its position, so the drawn value can index the hit counters. The list
        // version returns an optional and needs the dereference.
        ++vectorHits[IListExtension::RandomElement(vector)];
        ++listHits[*ILinkedListExtension::RandomElement(list)];
    }
    for (int i = 0; i < 3; ++i) {
        // 3000 draws over 3 positions give about 1000 each, with a standard deviation near 26. If
        // the last position were never reached, the counts would be about 1500, 1500 and 0.
        EXPECT_NEAR(vectorHits[i], 1000, 150) << "index " << i;
        EXPECT_NEAR(listHits[i], 1000, 150) << "position " << i;
    }
}

TEST(ListExtensions, FirstLastAndRandomOfAnEmptyVectorAreRejected) {
    std::vector<int> empty;
    // Unlike GetRandomAndRemove, these return an element directly and have no way to express
    // "none", so an empty vector throws.
    EXPECT_THROW(IListExtension::RandomElement(empty), eng::InvalidOperationException);
    EXPECT_THROW(IListExtension::GetFirst(empty), eng::InvalidOperationException);
    EXPECT_THROW(IListExtension::GetLast(empty), eng::InvalidOperationException);
    std::vector<int> three{7, 8, 9};
    EXPECT_EQ(IListExtension::GetFirst(three), 7);
    EXPECT_EQ(IListExtension::GetLast(three), 9);
}

TEST(ListExtensions, VectorWalksRereadTheCountSoAddedElementsAreVisited) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    // Visiting 1 appends 3, 2 appends 4 and 3 appends 5; 4 and 5 append nothing, so the walk ends
    // after five visits.
    IListExtension::ForEach(list, [&](const int& v) {
        seen.push_back(v);
        if (v < 4) list.push_back(v + 2);  // may reallocate: the walk must not read freed memory
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<std::string> indexed;
    std::vector<std::string> names{"a", "b", "c"};
    IListExtension::For(names, [&](const std::string& v, int i) {
        indexed.push_back(v + std::to_string(i));
        // Removing "c" during the first visit shrinks the count to 2, so the walk stops after
        // index 1 instead of reading past the end.
        if (i == 0) names.pop_back();
    });
    EXPECT_EQ(indexed, (std::vector<std::string>{"a0", "b1"}));
}

TEST(ListExtensions, ShuffleIsAUniformPermutation) {
    eng::Random::InitState(9);
    std::map<std::vector<int>, int> counts;
    const int shuffles = 6000;
    for (int i = 0; i < shuffles; ++i) {
        std::vector<int> list{1, 2, 3};
        IListExtension::Shuffle(list);
        // The resulting order is the key, so the map ends up with one counter for each permutation
        // seen.
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);  // every ordering occurs: rules out swaps that skip "stay"
    for (const auto& [order, n] : counts) EXPECT_NEAR(n, shuffles / 6, 150);

    std::vector<int> one{42};
    // A single element has nothing to swap with and must come through unchanged.
    IListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(ListExtensions, LinkedListWalkGoesInOrderAndRejectsAChangeDuringIt) {
    std::list<int> list{1, 2, 3};
    std::vector<int> seen;
    ILinkedListExtension::ForEach(list, [&](int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Removing the last node leaves the iterator at the first one valid, so the walk could
    // technically go on. It throws all the same, because any change of the list during the walk is
    // refused.
    EXPECT_THROW(ILinkedListExtension::ForEach(list, [&](int&) { list.pop_back(); }),
                 eng::InvalidOperationException);
}

TEST(ListExtensions, QueueWalksGoFromTheHeadWithoutDequeuing) {
    std::queue<int> queue;
    for (int v : {4, 5, 6}) queue.push(v);
    std::deque<int> deque{4, 5, 6};
    std::vector<int> fromQueue, fromDeque;
    // std::queue offers no iterators, yet the walk must not pop: the size and front checked below
    // have to be the same as before.
    QueueExtension::ForEach(queue, [&](const int& v) { fromQueue.push_back(v); });
    QueueExtension::ForEach(deque, [&](const int& v) { fromDeque.push_back(v); });
    EXPECT_EQ(fromQueue, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(fromDeque, fromQueue);
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.front(), 4);
}

TEST(ReactiveCollectionWalks, ForEachPairVisitsEveryPairInOrder) {
    struct Case {
        std::vector<std::string> items;
        std::vector<std::string> pairs;
    };
    // Each pair is taken once, earlier item first, and no item is paired with itself: n items give
    // n(n-1)/2 pairs, so 3 items give 3, while 1 or 0 give none.
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, {"ab", "ac", "bc"}},
        {{"a"}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        eng::rx::ReactiveCollection<std::string> collection;
        for (const auto& item : c.items) collection.Add(item);
        std::vector<std::string> pairs;
        ReactiveCollectionExtensions::ForEachPair(collection,
                                                  [&](const std::string& a, const std::string& b) { pairs.push_back(a + b); });
        EXPECT_EQ(pairs, c.pairs) << c.items.size() << " items";
    }
}

TEST(ReactiveCollectionWalks, ForEachGoesByIndex) {
    eng::rx::ReactiveCollection<int> collection;
    // Added out of numeric order, so a walk by index cannot be confused with a sorted one.
    for (int v : {3, 1, 2}) collection.Add(v);
    std::vector<int> seen;
    ReactiveCollectionExtensions::ForEach(collection, [&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
}

}  // namespace
