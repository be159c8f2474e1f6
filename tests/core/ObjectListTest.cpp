// Object lists: growth, removal order, copies, sums and iteration.
#include "ObjectList.h"

#include "ObjectListIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Lists never look at their entries, so distinct addresses stand in for objects.
char slots[8];
vl::Object* const a = reinterpret_cast<vl::Object*>(&slots[0]);
vl::Object* const b = reinterpret_cast<vl::Object*>(&slots[1]);
vl::Object* const c = reinterpret_cast<vl::Object*>(&slots[2]);
vl::Object* const d = reinterpret_cast<vl::Object*>(&slots[3]);

// Reads the list through the iterator, so these tests rely on both classes agreeing on order and
// end.
std::vector<vl::Object*> entries(const vl::ObjectList& list)
{
    std::vector<vl::Object*> result;
    vl::ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next())
    {
        result.push_back(it.currentObject());
    }
    return result;
}

// A failed insert is reported with EXPECT, because gtest's fatal assertions can't be used in a
// function that returns a value.
vl::ObjectList listOf(std::initializer_list<vl::Object*> objects)
{
    vl::ObjectList list;
    for (vl::Object* p : objects)
    {
        EXPECT_EQ(list.insert(p), 0);
    }
    return list;
}

TEST(ObjectListTest, StorageDoublesWhenFull)
{
    vl::ObjectList list;
    EXPECT_TRUE(list.isEmpty());
    // Capacity after each of nine inserts.
    const int capacity[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; i++)
    {
        SCOPED_TRACE(i);
        // Alternating two pointers shows that duplicates are accepted. Storage grows on inserts 2,
        // 3, 5 and 9, when the count has reached the capacity of 1, 2, 4 and 8.
        ASSERT_EQ(list.insert(i % 2 == 0 ? a : b), 0);
        EXPECT_EQ(list.getCount(), i + 1);
        EXPECT_EQ(list.getMaxCount(), capacity[i]);
    }
    // Entries keep their order through each move to larger storage.
    EXPECT_EQ(entries(list), (std::vector<vl::Object*>{a, b, a, b, a, b, a, b, a}));
}

TEST(ObjectListTest, NullIsRefused)
{
    vl::ObjectList list = listOf({a});
    EXPECT_EQ(list.insert(nullptr), -1);
    EXPECT_EQ(list.getCount(), 1);
}

TEST(ObjectListTest, RemoveTakesTheFirstMatchAndKeepsOrder)
{
    struct Case
    {
        std::vector<vl::Object*> before;
        vl::Object* removed;
        int result;
        std::vector<vl::Object*> after;
    };
    // Besides removal at the start, middle and end, the cases cover a duplicate, where only the
    // first a goes, and misses on an absent entry, an empty list and null, which leave the list as
    // it was.
    const Case cases[] = {
        {{a, b, c}, b, 0, {a, c}},       {{a, b, c}, a, 0, {b, c}},     {{a, b, c}, c, 0, {a, b}},
        {{a, b, a, c}, a, 0, {b, a, c}}, {{a, b, c}, d, -1, {a, b, c}}, {{}, a, -1, {}},
        {{a}, nullptr, -1, {a}},
    };
    for (const Case& k : cases)
    {
        vl::ObjectList list;
        for (vl::Object* p : k.before)
        {
            list.insert(p);
        }
        const int max_before = list.getMaxCount();
        EXPECT_EQ(list.remove(k.removed), k.result);
        EXPECT_EQ(entries(list), k.after);
        EXPECT_EQ(list.getMaxCount(), max_before); // storage never shrinks
    }
}

TEST(ObjectListTest, ClearKeepsTheStorage)
{
    vl::ObjectList list = listOf({a, b, c});
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    // Three inserts took the capacity through 1 and 2 to 4, and clearing leaves it there.
    EXPECT_EQ(list.getMaxCount(), 4);
    list.insert(d);
    EXPECT_EQ(list.getMaxCount(), 4);
    EXPECT_EQ(entries(list), std::vector<vl::Object*>{d});
}

TEST(ObjectListTest, CopiesAreIndependentAndKeepTheCapacity)
{
    vl::ObjectList original = listOf({a, b, c});
    vl::ObjectList copy(original);
    vl::ObjectList assigned;
    assigned = original;
    // The original changes only after both copies exist. If they shared its storage, they would
    // show b, c, d instead of a, b, c.
    original.remove(a);
    original.insert(d);
    EXPECT_EQ(copy.getMaxCount(), 4);
    EXPECT_EQ(entries(copy), (std::vector<vl::Object*>{a, b, c}));
    EXPECT_EQ(entries(assigned), (std::vector<vl::Object*>{a, b, c}));

    vl::ObjectList& same = assigned;
    // Self-assignment must keep the entries; an operator that released its own storage before
    // copying would lose them.
    assigned = same;
    EXPECT_EQ(entries(assigned), (std::vector<vl::Object*>{a, b, c}));
}

TEST(ObjectListTest, SumAppendsInOrderWithDuplicates)
{
    // The sum is a concatenation, not a set union, so b appears twice.
    const vl::ObjectList sum = listOf({a, b}) + listOf({b, c});
    EXPECT_EQ(entries(sum), (std::vector<vl::Object*>{a, b, b, c}));
    EXPECT_EQ(entries(vl::ObjectList() + listOf({c})), std::vector<vl::Object*>{c});
    EXPECT_EQ(entries(listOf({c}) + vl::ObjectList()), std::vector<vl::Object*>{c});
}

TEST(ObjectListTest, IteratorStopsAtTheEndAndFollowsTheLiveList)
{
    vl::ObjectList empty;
    vl::ObjectListIterator none(&empty);
    // A new iterator already stands at the first position, so on an empty list it is done without
    // a call to first().
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.currentObject(), nullptr);

    vl::ObjectList list = listOf({a, b, c});
    vl::ObjectListIterator it(&list);
    it.next();
    EXPECT_EQ(it.currentObject(), b);
    // The walk reads the count anew: removing the current entry skips the next one.
    list.remove(b);
    // b was at index 1, and its removal moved c there. Stepping to index 2 reaches the new count
    // of 2, so c is never visited.
    it.next();
    EXPECT_TRUE(it.isDone());
    // A step at the end must not advance. Were the position to become 3, the d appended at index 2
    // would be missed.
    it.next();
    EXPECT_TRUE(it.isDone());
    list.insert(d); // appending extends the walk
    EXPECT_FALSE(it.isDone());
    EXPECT_EQ(it.currentObject(), d);
    it.first();
    EXPECT_EQ(it.currentObject(), a);
}

} // namespace
