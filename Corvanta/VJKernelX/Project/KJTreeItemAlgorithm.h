#pragma once
// Walks over the items below a start item of a page tree, in pre-order
// (an item, then its children, then its next sibling), forward or in
// exactly the reverse order. Without the sub-project flag, items showing
// an inserted page are neither visited nor entered. The position is the
// parent and the child index, so the walk follows edits made meanwhile.

#include "IteratorAlgorithmBaseT.h"

class CKJTreeItem;
class CKJTreeItemManager;
class IKJTreeItem;

class CTreeItemAlgorithm : public IteratorAlgorithmBaseT<CKJTreeItem, IKJTreeItem> {
public:
    CTreeItemAlgorithm(CKJTreeItemManager* pTreeItemManager, int nDirection, CKJTreeItem* pStart,
                       bool bSubProjects);

    using IteratorAlgorithmBaseT::Duplicate;
    using IteratorAlgorithmBaseT::GetData;
    using IteratorAlgorithmBaseT::IsEqual;

    void Duplicate(IteratorAlgorithmT<CKJTreeItem*>*& rCopy) override;
    void Next() override;
    void Prev() override;
    bool IsEnd() override;
    void GetData(CKJTreeItem*& rItem) override;
    bool IsEqual(IteratorAlgorithmT<CKJTreeItem*>* pOther) override;

protected:
    // Moves one item in the walk's order (bForward) or against it, then on
    // past the items the walk leaves out.
    void Step(bool bForward);
    // Whether the walk leaves the current item out.
    virtual bool IsSkipped(CKJTreeItem* pItem);
    void SkipForward(bool bForward);

private:
    void StepForward();
    void StepBackward();
    bool IsEntered(CKJTreeItem* pItem);
    // From the current item down to the last item of its subtree.
    void DescendToLast();
    void SetEnd();

    CKJTreeItem* m_pStartItem;
    CKJTreeItem* m_pParentItem = nullptr;
    int m_iIndex = -1;
    int m_iStep;
    bool m_bSubProjects;
};

// The same walk without the phases (tasks that have sub-tasks).
class CTreeItemAlgorithmTaskOnly : public CTreeItemAlgorithm {
public:
    CTreeItemAlgorithmTaskOnly(CKJTreeItemManager* pTreeItemManager, int nDirection, CKJTreeItem* pStart,
                               bool bSubProjects);

    void Duplicate(IteratorAlgorithmT<CKJTreeItem*>*& rCopy) override;
    using CTreeItemAlgorithm::Duplicate;

protected:
    bool IsSkipped(CKJTreeItem* pItem) override;
};
