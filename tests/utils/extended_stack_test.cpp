/*
 * Drives a bounded stack of ints through its public calls and compares the contents from top to
 * back. Push works at the front and Add at the back, and on a full stack each drops an element
 * from the opposite end. Removal, clearing and access to an empty stack are checked on small
 * hand-traced sequences.
 */
#include "utils/extended_stack.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Nimbrel::Utils::ExtendedStack;

// Iteration starts at the top, so the first element returned is the one Pop would take.
std::vector<int> Elements(const ExtendedStack<int>& stack) {
    std::vector<int> out;
    for (int v : stack) out.push_back(v);
    return out;
}

TEST(ExtendedStack, PushPutsTheNewestOnTopAndDropsTheBackWhenFull) {
    ExtendedStack<int> stack(3);
    // After three pushes the stack holds 3 2 1; pushing 4 drops the 1 at the back and leaves 4 3
    // 2.
    for (int v : {1, 2, 3, 4}) stack.Push(v);
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(Elements(stack), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(stack.ToArray(), Elements(stack));
}

TEST(ExtendedStack, AddOnAFullStackDropsTheFrontTheMirrorOfPush) {
    ExtendedStack<int> stack(3);
    for (int v : {1, 2, 3}) stack.Push(v);  // 3 2 1
    stack.Add(0);
    EXPECT_EQ(Elements(stack), (std::vector<int>{2, 1, 0}));
}

TEST(ExtendedStack, TheDefaultCapacityIsTheLargestInt) {
    EXPECT_EQ(ExtendedStack<int>().MaxSize(), std::numeric_limits<std::int32_t>::max());
}

TEST(ExtendedStack, PeekAndPopReadTheTop) {
    ExtendedStack<int> stack;
    EXPECT_EQ(stack.Peek(), 0);  // the type's default when empty
    stack.Push(5);
    stack.Push(6);
    EXPECT_EQ(stack.Peek(), 6);
    EXPECT_EQ(stack.Pop(), 6);
    EXPECT_EQ(stack.Pop(), 5);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ExtendedStack, PopAndPushOverrideOnAnEmptyStackAreRejected) {
    ExtendedStack<int> stack;
    EXPECT_THROW(stack.Pop(), eng::InvalidOperationException);
    EXPECT_THROW(stack.PushOverride(1), eng::InvalidOperationException);
    // The rejected calls must leave the count at 0, neither below it nor raised by the override.
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ExtendedStack, PushOverrideReplacesTheTop) {
    ExtendedStack<int> stack;
    stack.Push(1);
    stack.Push(2);
    stack.PushOverride(9);
    EXPECT_EQ(Elements(stack), (std::vector<int>{9, 1}));
}

TEST(ExtendedStack, RemoveTakesTheFirstEqualElementOnly) {
    ExtendedStack<int> stack;
    // Add appends at the back, so iteration order is the order written here and the first 1 is the
    // one on top.
    for (int v : {1, 2, 1, 3}) stack.Add(v);
    stack.Remove(1);
    EXPECT_EQ(Elements(stack), (std::vector<int>{2, 1, 3}));
    stack.Remove(7);
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_TRUE(stack.Contains(1));
    EXPECT_FALSE(stack.Contains(7));
}

TEST(ExtendedStack, RemoweAllRemovesEveryMatchIncludingDuplicates) {
    ExtendedStack<int> stack;
    // The adjacent 2, 2 would expose a removal loop that steps past the element sliding into a
    // freed place.
    for (int v : {1, 2, 2, 3, 4, 2}) stack.Add(v);
    stack.RemoweAll([](const int& v) { return v % 2 == 0; });
    EXPECT_EQ(Elements(stack), (std::vector<int>{1, 3}));
    // A null predicate counts as matching everything, so it empties the stack.
    stack.RemoweAll(nullptr);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ExtendedStack, ClearEmptiesTheStack) {
    ExtendedStack<int> stack;
    stack.Push(1);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.ToArray().empty());
}

}  // namespace
