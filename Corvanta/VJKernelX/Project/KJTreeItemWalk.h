#pragma once
// Visits the items below a root of a page tree in pre-order (an item, then
// its children, then its next sibling), each item once. The walk keeps its
// own stack, so a deep tree cannot exhaust the call stack, and an item
// reached twice (a damaged file can link one under two parents) is not
// entered again.

#include <unordered_set>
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
