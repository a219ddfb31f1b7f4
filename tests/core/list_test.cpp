// The linked list: nested iteration with removal, deferred release, sort, insertion.
#include "core/list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks that loops over the linked list survive the removal of elements under them, and that
// sorting, insertion, neighbour lookup and freeing keep the links right. The fixture links
// pointers to its own ints, so the list owns only its nodes and a removed element can still be
// read. The loop tests record the values visited, then compare them with what is left in the list.
// A level of -1 means that no loop is open.
struct Fixture {
    LinkedList list;
    int items[6] = {0, 1, 2, 3, 4, 5};

    // n may be at most 6, the size of items. A smaller n leaves the rest unlinked, so a test can
    // insert them as new elements.
    Fixture(int n = 6)
    {
        listInit(&list);
        for (int i = 0; i < n; ++i)
            listAppend(&list, &items[i]);
    }

    ~Fixture() { listFreeNodes(&list); }

    // Follows the raw next links instead of forEachElement, so the result does not depend on the
    // iteration state under test.
    std::vector<int> values()
    {
        std::vector<int> v;
        for (ListNode *n = list.first; n; n = n->next)
            v.push_back(*static_cast<int *>(n->data));
        return v;
    }
};

TEST(List, RemovingTheCurrentElementVisitsEveryOtherOnce)
{
    Fixture f;
    std::vector<int> seen;
    forEachElement<int>(&f.list, [&](int *x) {
        seen.push_back(*x);
        if (*x == 2) listRemove(&f.list, x);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.values(), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(f.list.count, 5);
    EXPECT_EQ(f.list.level, -1);
}

TEST(List, NestedLoopsStandingOnTheSameRemovedElement)
{
    Fixture f;
    std::vector<int> outer;
    forEachElement<int>(&f.list, [&](int *a) {
        outer.push_back(*a);
        forEachElement<int>(&f.list, [&](int *b) {
            // Both loops stand on 3 when the inner one removes it; the outer loop must still step
            // from there to 4.
            if (*a == 3 && *b == 3) listRemove(&f.list, b);
        });
    });
    EXPECT_EQ(outer, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.values(), (std::vector<int>{0, 1, 2, 4, 5}));
}

TEST(List, RemovingTheCurrentAndThenTheNextElementIsSafe)
{
    // The removed current node's `next` is redirected past the next one when that goes too.
    Fixture f;
    std::vector<int> seen;
    forEachElement<int>(&f.list, [&](int *x) {
        seen.push_back(*x);
        if (*x == 1) {
            listRemove(&f.list, x);
            listRemove(&f.list, &f.items[2]);
        }
    });
    // 2 was removed before the loop reached it and is missing here; 1 had already been recorded
    // when it went.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(f.values(), (std::vector<int>{0, 3, 4, 5}));
}

TEST(List, InnerLoopRemovesTheOuterCurrentAndItsSuccessor)
{
    Fixture f;
    std::vector<int> outer;
    forEachElement<int>(&f.list, [&](int *a) {
        outer.push_back(*a);
        if (*a != 2) return;
        forEachElement<int>(&f.list, [&](int *b) {
            // The inner loop removes 2, where the outer loop stands, and then its successor 3, so
            // the outer loop has to go on at 4.
            if (*b == 2 || *b == 3) listRemove(&f.list, b);
        });
    });
    EXPECT_EQ(outer, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(f.values(), (std::vector<int>{0, 1, 4, 5}));
}

TEST(List, RemovingTheLastElementEndsTheLoop)
{
    Fixture f(3);
    int visits = 0;
    forEachElement<int>(&f.list, [&](int *x) {
        ++visits;
        if (*x == 2) listRemove(&f.list, x);
    });
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(f.values(), (std::vector<int>{0, 1}));
    // Removing the tail must move last back to the node of 1, not just cut the next link.
    EXPECT_EQ(f.list.last->data, &f.items[1]);
}

TEST(List, EarlyExitEndsTheLevel)
{
    Fixture f;
    int visits = 0;
    forEachElement<int>(&f.list, [&](int *x) {
        ++visits;
        if (*x == 3) listRemove(&f.list, x);
        // Returning false stops the loop, here on the fourth visit (0, 1, 2, 3). The int belongs
        // to the fixture, so it can be read after its removal.
        return *x != 3;
    });
    EXPECT_EQ(visits, 4);
    EXPECT_EQ(f.list.level, -1);
    EXPECT_TRUE(f.list.cursor.empty());
}

// These calls return 1 for failure and 0 for success; freeing a null list counts as success.
TEST(List, OperationsOnMissingOrAbsentElements)
{
    Fixture f(2);
    int stranger = 9;
    EXPECT_EQ(listInsertBefore(&f.list, &stranger, &f.items[3]), 1);
    EXPECT_EQ(f.list.count, 2);
    EXPECT_EQ(listRemove(&f.list, &stranger), 1);
    // Without a release function the call fails and keeps the elements: 0 and 1 are still in the
    // list below.
    EXPECT_EQ(listFreeAll(&f.list, nullptr), 1);
    EXPECT_EQ(listFreeAll(nullptr, nullptr), 0);
    EXPECT_EQ(listAppend(nullptr, &stranger), 1);
    EXPECT_EQ(listNext(&f.list, &f.items[1]), nullptr);
    EXPECT_EQ(listPrevious(&f.list, &f.items[1]), &f.items[0]);
    EXPECT_EQ(listInsertBefore(&f.list, &f.items[0], &f.items[4]), 0);
    EXPECT_EQ(f.values(), (std::vector<int>{4, 0, 1}));
    LinkedList empty;
    listInit(&empty);
    EXPECT_EQ(listBeginIteration(&empty), 1);
    EXPECT_EQ(empty.level, -1);
    EXPECT_EQ(listInsertBefore(&empty, &stranger, &f.items[5]), 0); // empty list: appended
    listFreeNodes(&empty);
}

TEST(List, SortIsStableForEqualKeys)
{
    struct Item {
        int key;
        char tag;
    } items[] = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}};

    LinkedList list;
    listInit(&list);
    for (Item &i : items)
        listAppend(&list, &i);
    // Equal keys give -1, never 0, so their order holds only if the sort leaves a pair alone
    // unless the result is positive. Keys 1 (b, e), 2 (d) and 3 (a, c) give "bedac".
    listSort(&list, [](void *a, void *b) {
        return static_cast<Item *>(a)->key > static_cast<Item *>(b)->key ? 1 : -1;
    });
    std::string order;
    for (ListNode *n = list.first; n; n = n->next)
        order += static_cast<Item *>(n->data)->tag;
    EXPECT_EQ(order, "bedac");
    EXPECT_EQ(list.last->data, &items[2]);
    EXPECT_EQ(list.first->prev, nullptr);
    listFreeNodes(&list);
}

TEST(List, FreeAllReleasesEveryElement)
{
    LinkedList list;
    listInit(&list);
    for (int i = 0; i < 3; ++i)
        listAppend(&list, new std::string("x"));
    // Static, so that the callback can count without a capture; reset because it keeps its value
    // if the test is repeated in one process.
    static int released = 0;
    released = 0;
    EXPECT_EQ(listFreeAll(&list,
                          [](void *s) {
                              ++released;
                              // Takes ownership of the string, which is deleted when the callback
                              // returns.
                              std::unique_ptr<std::string> owned(static_cast<std::string *>(s));
                          }),
              0);
    EXPECT_EQ(released, 3);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
}

} // namespace
