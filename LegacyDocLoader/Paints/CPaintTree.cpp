/*
 * Grows, searches and frees a tree from any of its nodes. Each child is deleted through the list
 * that holds it: RemoveAt takes one out, while the destructor and Assign share DeleteChildren to
 * clear them all. The paints are only pointed at and outlive the nodes.
 */
#include "CPaintTree.h"

#include <vector>

CPaintTree::CPaintNode::~CPaintNode()
{
    DeleteChildren();
}

CPaintTree::CPaintNode* CPaintTree::CPaintNode::AddChild(CPaint* paint)
{
    auto* child = new CPaintNode(paint, this);
    Add(child);
    return child;
}

CPaintTree::CPaintNode* CPaintTree::CPaintNode::Find(CPaint const* paint)
{
    std::vector<CPaintNode*> pending{this};
    while (!pending.empty()) {
        CPaintNode* node = pending.back();
        pending.pop_back();
        if (node->m_paint == paint)
            return node;
        // Pushed last to first, so the first child is popped next: with children A and B, all of
        // A's subtree is searched before B.
        for (int at = node->GetSize() - 1; at >= 0; --at)
            pending.push_back((*node)[at]);
    }
    return nullptr;
}

int CPaintTree::CPaintNode::CalcNodes() const
{
    int count = 0;
    std::vector<CPaintNode const*> pending{this};
    while (!pending.empty()) {
        CPaintNode const* node = pending.back();
        pending.pop_back();
        ++count;
        for (int at = 0; at < node->GetSize(); ++at)
            pending.push_back((*node)[at]);
    }
    return count;
}

void CPaintTree::CPaintNode::RemoveAt(int index)
{
    // The base RemoveAt only drops the pointer, so the child must be deleted first. The index must
    // be valid.
    delete At(index);
    CArray::RemoveAt(index);
}

void CPaintTree::CPaintNode::Assign(CPaint* paint)
{
    // The old children go even when the paint stays the same.
    DeleteChildren();
    m_paint = paint;
}

void CPaintTree::CPaintNode::DeleteChildren()
{
    // Children are detached before deletion, so each destructor finds an
    // empty list and the whole subtree goes without recursion.
    std::vector<CPaintNode*> pending;
    for (int at = 0; at < GetSize(); ++at)
        pending.push_back(At(at));
    RemoveAll();
    while (!pending.empty()) {
        CPaintNode* node = pending.back();
        pending.pop_back();
        for (int at = 0; at < node->GetSize(); ++at)
            pending.push_back((*node)[at]);
        node->RemoveAll();
        delete node;
    }
}
