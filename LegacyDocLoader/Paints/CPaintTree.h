#pragma once
// A general tree of nodes that refer to paints (not owned), for walking
// hierarchies of paints; a node's children stay in the order added. Nodes
// own their children; every walk keeps its own stack, so a tree of any
// depth is walked and freed.

#include "CArray.h"

class CPaint;

class CPaintTree {
public:
    class CPaintNode : public CArray<CPaintNode*> {
    public:
        CPaintNode(CPaint* paint, CPaintNode* parent) : m_paint(paint), m_parent(parent) {}
        // Deletes every node below.
        ~CPaintNode() override;
        CPaintNode(CPaintNode const&) = delete;
        CPaintNode& operator=(CPaintNode const&) = delete;

        // A new last child for the paint.
        CPaintNode* AddChild(CPaint* paint);
        // This node when it refers to the paint, else the first in depth-first
        // child order; null when none.
        CPaintNode* Find(CPaint const* paint);
        // The nodes of the subtree, this one included.
        int CalcNodes() const;
        // Deletes child i with its subtree.
        void RemoveAt(int index);
        // Deletes all children and refers to the paint.
        void Assign(CPaint* paint);

        CPaint* GetPaint() const { return m_paint; }
        CPaintNode* GetParent() const { return m_parent; }

    private:
        void DeleteChildren();

        CPaint* m_paint;
        CPaintNode* m_parent;
    };

    explicit CPaintTree(CPaint* paint) : m_root(new CPaintNode(paint, nullptr)) {}
    virtual ~CPaintTree() { delete m_root; }
    CPaintTree(CPaintTree const&) = delete;
    CPaintTree& operator=(CPaintTree const&) = delete;

    CPaintNode* GetRoot() const { return m_root; }

private:
    CPaintNode* m_root;
};
