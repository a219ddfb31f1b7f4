// Doubly linked list with nested iteration. A node removed while some loop stands on it is
// recorded in that loop's cursorDeleted slot and released only when the outermost such loop
// moves past it, so every loop can still step through the removed node's own `next`.
#include "core/list.h"

#include <memory>
#include <new>

namespace {

std::unique_ptr<ListNode> makeNode(void *data)
{
    auto node = std::unique_ptr<ListNode>(new (std::nothrow) ListNode);
    if (node) node->data = data;
    return node;
}

void releaseNode(ListNode *node) { std::unique_ptr<ListNode> owned(node); }

// True when a level below `level` still records `node` as removed under its cursor.
bool heldByLowerLevel(const LinkedList *list, int32_t level, const ListNode *node)
{
    for (int32_t i = level - 1; i >= 0; --i)
        if (list->cursorDeleted[i] == node) return true;
    return false;
}

} // namespace

void listInit(LinkedList *list)
{
    if (!list) return;
    *list = LinkedList{};
}

int listAppend(LinkedList *list, void *data)
{
    if (!list || !data) return 1;
    auto node = makeNode(data);
    if (!node) return 1;
    ListNode *n = node.release();
    n->prev = list->last;
    if (list->last)
        list->last->next = n;
    else
        list->first = n;
    list->last = n;
    list->count += 1;
    return 0;
}

int listInsertBefore(LinkedList *list, void *beforeData, void *data)
{
    if (!list || !data) return 1;
    if (!beforeData || !list->first) return listAppend(list, data);
    ListNode *before = listFindNode(list, beforeData);
    if (!before) return 1;
    auto node = makeNode(data);
    if (!node) return 1;
    ListNode *n = node.release();
    n->next = before;
    n->prev = before->prev;
    if (before->prev)
        before->prev->next = n;
    else
        list->first = n;
    before->prev = n;
    list->count += 1;
    return 0;
}

ListNode *listFindNode(LinkedList *list, void *data)
{
    if (!list || !data) return nullptr;
    for (ListNode *n = list->first; n; n = n->next)
        if (n->data == data) return n;
    return nullptr;
}

int listRemove(LinkedList *list, void *data)
{
    ListNode *node = listFindNode(list, data);
    if (!node) return 1;

    bool recorded = false;
    for (int32_t i = list->level; i >= 0; --i) {
        // A level whose removed node still points at this one would later step onto freed
        // memory; let it step past this node instead.
        ListNode *held = list->cursorDeleted[i];
        if (held && held != node) {
            if (held->next == node) held->next = node->next;
            if (held->prev == node) held->prev = node->prev;
        }
        if (list->cursor[i] == node) {
            list->cursorDeleted[i] = node;
            recorded = true;
        }
    }

    if (node == list->first) {
        list->first = node->next;
        if (list->first) list->first->prev = nullptr;
    } else {
        node->prev->next = node->next;
    }
    if (node == list->last) {
        list->last = node->prev;
        if (list->last) list->last->next = nullptr;
    } else {
        node->next->prev = node->prev;
    }
    list->count -= 1;

    if (!recorded) releaseNode(node);
    return 0;
}

void *listNext(LinkedList *list, void *data)
{
    ListNode *node = listFindNode(list, data);
    return node && node->next ? node->next->data : nullptr;
}

void *listPrevious(LinkedList *list, void *data)
{
    ListNode *node = listFindNode(list, data);
    return node && node->prev ? node->prev->data : nullptr;
}

void listSort(LinkedList *list, int (*compare)(void *a, void *b))
{
    if (!list || !compare) return;
    const int32_t passes = list->count;
    for (int32_t pass = 0; pass < passes; ++pass) {
        ListNode *p = list->first ? list->first->next : nullptr;
        while (p) {
            ListNode *q = p->prev;
            if (compare(q->data, p->data) > 0) {
                // Swap q and p in the chain: p takes q's place.
                ListNode *before = q->prev;
                ListNode *after = p->next;
                if (before)
                    before->next = p;
                else
                    list->first = p;
                if (after)
                    after->prev = q;
                else
                    list->last = q;
                p->prev = before;
                p->next = q;
                q->prev = p;
                q->next = after;
                p = after; // the walk continues after q, which now stands where p stood
            } else {
                p = p->next;
            }
        }
    }
}

int listFreeAll(LinkedList *list, void (*freeData)(void *))
{
    if (!list) return 0;
    if (!freeData) return 1;
    for (ListNode *n = list->first; n; n = n->next)
        if (n->data) freeData(n->data);
    listFreeNodes(list);
    return 0;
}

void listFreeNodes(LinkedList *list)
{
    if (!list || !list->first) return;
    ListNode *n = list->first;
    while (n) {
        ListNode *next = n->next;
        releaseNode(n);
        n = next;
    }
    list->first = nullptr;
    list->last = nullptr;
    list->count = 0;
    list->cursor.clear();
    list->cursor.shrink_to_fit();
    list->cursorDeleted.clear();
    list->cursorDeleted.shrink_to_fit();
}

int listBeginIteration(LinkedList *list)
{
    if (!list || !list->first) return 1;
    try {
        list->cursor.push_back(list->first);
        try {
            list->cursorDeleted.push_back(nullptr);
        } catch (const std::bad_alloc &) {
            list->cursor.pop_back();
            return 1;
        }
    } catch (const std::bad_alloc &) {
        return 1;
    }
    list->level += 1;
    return 0;
}

void listDeferredRelease(LinkedList *list)
{
    if (!list || list->level < 0) return;
    const int32_t lv = list->level;
    ListNode *held = list->cursorDeleted[lv];
    if (!held) return;
    if (!heldByLowerLevel(list, lv, held)) releaseNode(held);
    list->cursorDeleted[lv] = nullptr;
}

void listEndIteration(LinkedList *list)
{
    if (!list || list->level < 0) return;
    // A loop that ends while standing on a removed node releases it now.
    listDeferredRelease(list);
    list->cursor.pop_back();
    list->cursorDeleted.pop_back();
    list->level -= 1;
    if (list->level < 0) {
        list->cursor.shrink_to_fit();
        list->cursorDeleted.shrink_to_fit();
    }
}
