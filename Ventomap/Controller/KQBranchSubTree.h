#pragma once
// Walks over a topic and everything below it. Files may nest topics far
// deeper than a thread's stack allows one call per level, so every walk
// keeps its own stack.

#include <vector>

#include "IKQBranchPos.h"

namespace kq_branch_sub_tree {

// Pre-order: a topic before its sub-topics, siblings in their order.
template <class Visit>
void ForEachInSubTree(IKQBranchPos* top, Visit&& visit)
{
    std::vector<IKQBranchPos*> pending{top};
    while (!pending.empty()) {
        IKQBranchPos* position = pending.back();
        pending.pop_back();
        if (position == nullptr)
            continue;
        visit(position);
        for (int i = position->GetSubBranchPosCount() - 1; i >= 0; --i)
            pending.push_back(position->GetSubBranchPos(i));
    }
}

// Pre-order with each topic's depth below `top` (0 for `top`); the visit
// answers whether to enter the topic's sub-topics.
template <class Visit>
void WalkWithDepth(IKQBranchPos* top, Visit&& visit)
{
    struct Entry {
        IKQBranchPos* position;
        int depth;
    };
    std::vector<Entry> pending{{top, 0}};
    while (!pending.empty()) {
        Entry const entry = pending.back();
        pending.pop_back();
        if (entry.position == nullptr || !visit(entry.position, entry.depth))
            continue;
        for (int i = entry.position->GetSubBranchPosCount() - 1; i >= 0; --i)
            pending.push_back({entry.position->GetSubBranchPos(i), entry.depth + 1});
    }
}

}  // namespace kq_branch_sub_tree
