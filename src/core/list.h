// The engine's only container: a doubly linked list of untyped element pointers that allows
// nested loops over the same list whose bodies remove elements, including the one a loop
// stands on. Each active loop is a level with its own cursor; a node removed while a loop
// stands on it stays allocated until that loop has moved past it (deferred release).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

struct ListNode {
    ListNode *next = nullptr;
    ListNode *prev = nullptr;
    void *data = nullptr;
};

struct LinkedList {
    ListNode *first = nullptr;
    ListNode *last = nullptr;
    std::vector<ListNode *> cursorDeleted; // one entry per active level
    std::vector<ListNode *> cursor;        // one entry per active level
    int32_t count = 0;
    int32_t level = -1; // innermost active level; -1 when no loop runs
};

// Status results: 0 done, 1 not done. A missing list is accepted everywhere.
void listInit(LinkedList *list);
int listAppend(LinkedList *list, void *data);
int listInsertBefore(LinkedList *list, void *beforeData, void *data);
ListNode *listFindNode(LinkedList *list, void *data);
int listRemove(LinkedList *list, void *data);
void *listNext(LinkedList *list, void *data);
void *listPrevious(LinkedList *list, void *data);
void listSort(LinkedList *list, int (*compare)(void *a, void *b));
int listFreeAll(LinkedList *list, void (*freeData)(void *));
void listFreeNodes(LinkedList *list);
int listBeginIteration(LinkedList *list);
void listEndIteration(LinkedList *list);
// Run by the loop after each step: releases the node removed while this level stood on it, unless a
// lower level still holds it.
void listDeferredRelease(LinkedList *list);

// The iteration loop. `body(T *element)` may return void (visit every element) or bool
// (false leaves the loop early). Loops nest, and the body may remove elements.
template <class T, class Body> void forEachElement(LinkedList *list, Body &&body)
{
    if (listBeginIteration(list) != 0) return;
    const int32_t lv = list->level;
    while (list->cursor[lv] != nullptr) {
        listDeferredRelease(list);
        T *element = static_cast<T *>(list->cursor[lv]->data);
        if constexpr (std::is_same_v<decltype(body(element)), bool>) {
            if (!body(element)) break;
        } else {
            body(element);
        }
        list->cursor[lv] = list->cursor[lv]->next;
    }
    listEndIteration(list);
}

// The number of elements (0 for a missing list).
inline int32_t listCount(const LinkedList *list) { return list ? list->count : 0; }
