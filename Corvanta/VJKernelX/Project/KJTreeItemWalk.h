#pragma once
// Walks of a page tree in pre-order (an item, then its children, then its
// next sibling), each item once. The walks keep their own stack, so a deep
// tree cannot exhaust the call stack, and an item reached twice (a damaged
// file can link one under two parents) is not entered again.

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include "IKJTreeItem.h"

template <class Visit>
void KJForEachTreeItemBelow(IKJTreeItem* root, Visit&& visit)
{
    if (root == nullptr)
        return;
    std::vector<IKJTreeItem*> stack;
    std::unordered_set<IKJTreeItem*> seen{root};
    for (int n = root->GetSubTreeItemCount() - 1; n >= 0; --n)
        stack.push_back(root->GetSubTreeItem(n));
    while (!stack.empty()) {
        IKJTreeItem* item = stack.back();
        stack.pop_back();
        if (item == nullptr || !seen.insert(item).second)
            continue;
        visit(item);
        for (int n = item->GetSubTreeItemCount() - 1; n >= 0; --n)
            stack.push_back(item->GetSubTreeItem(n));
    }
}

// A subtree from its top, for writers that need each item's place: enter(
// item, depth, position) with depth 0 and position 0 for the top, else the
// item's place among its siblings from 1; leave(item, depth) once its
// subitems are done. An enter that answers false stops the walk, which then
// answers false.
template <class Enter, class Leave>
bool KJWalkTreeFrom(IKJTreeItem* top, Enter&& enter, Leave&& leave)
{
    struct Frame {
        IKJTreeItem* item;
        int next;
    };
    if (top == nullptr)
        return true;
    if (!enter(top, std::size_t{0}, 0))
        return false;
    std::unordered_set<IKJTreeItem*> seen{top};
    std::vector<Frame> stack{{top, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.item->GetSubTreeItemCount()) {
            IKJTreeItem* done = frame.item;
            stack.pop_back();
            leave(done, stack.size());
            continue;
        }
        int const position = ++frame.next;
        IKJTreeItem* child = frame.item->GetSubTreeItem(position - 1);
        if (child == nullptr || !seen.insert(child).second)
            continue;
        if (!enter(child, stack.size(), position))
            return false;
        stack.push_back({child, 0});
    }
    return true;
}

// The same without a leave.
template <class Enter>
bool KJWalkTreeFrom(IKJTreeItem* top, Enter&& enter)
{
    return KJWalkTreeFrom(top, std::forward<Enter>(enter), [](IKJTreeItem*, std::size_t) {});
}
