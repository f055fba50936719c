/*
 * Moves a cursor, made of a parent item and a child index, through the items below a start item.
 * Next and Prev both go to Step, which compares the asked direction with the walk's own to pick
 * StepForward or StepBackward. SkipForward then repeats that move while the current item is one to
 * leave out. The two low-level moves know nothing of the walk's direction, so a reverse walk just
 * swaps their roles. Once the end is reached, no move leaves it again.
 */
#include "KJTreeItemAlgorithm.h"

#include "KJAssert.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"

CTreeItemAlgorithm::CTreeItemAlgorithm(CKJTreeItemManager* pTreeItemManager, int nDirection, CKJTreeItem* pStart,
                                       bool bSubProjects)
    : m_iStep(nDirection < 0 ? -1 : 1), m_bSubProjects(bSubProjects)
{
    KJ_ASSERT(pTreeItemManager != nullptr);
    m_pStartItem = pStart != nullptr ? pStart : pTreeItemManager->GetRootIn();
    // An empty start leaves the members at their initial null and -1, so the walk begins at its
    // end.
    if (m_pStartItem == nullptr || m_pStartItem->GetSubTreeItemCount() == 0)
        return;
    m_pParentItem = m_pStartItem;
    if (m_iStep > 0) {
        m_iIndex = 0;
    } else {
        // The last item in pre-order is the deepest last descendant: for children A and B, where B
        // holds B1 and B2, the reverse walk starts at B2.
        m_iIndex = m_pStartItem->GetSubTreeItemCount() - 1;
        DescendToLast();
    }
    SkipForward(true);
}

void CTreeItemAlgorithm::Duplicate(IteratorAlgorithmT<CKJTreeItem*>*& rCopy) { rCopy = new CTreeItemAlgorithm(*this); }

bool CTreeItemAlgorithm::IsEnd() { return m_pParentItem == nullptr || m_iIndex < 0; }

void CTreeItemAlgorithm::GetData(CKJTreeItem*& rItem)
{
    rItem = IsEnd() ? nullptr : m_pParentItem->GetSubTreeItemIn(m_iIndex);
}

bool CTreeItemAlgorithm::IsEqual(IteratorAlgorithmT<CKJTreeItem*>* pOther)
{
    auto* pSame = dynamic_cast<CTreeItemAlgorithm*>(pOther);
    // Direction and start item are not compared; two ended walks are equal, both holding null and
    // -1.
    return pSame != nullptr && pSame->m_pParentItem == m_pParentItem && pSame->m_iIndex == m_iIndex;
}

void CTreeItemAlgorithm::Next() { Step(true); }

// Against the walk's direction; at the end there is nothing to go back to.
void CTreeItemAlgorithm::Prev() { Step(false); }

void CTreeItemAlgorithm::Step(bool bForward)
{
    if (IsEnd())
        return;
    if (bForward == (m_iStep > 0))
        StepForward();
    else
        StepBackward();
    SkipForward(bForward);
}

void CTreeItemAlgorithm::SkipForward(bool bForward)
{
    while (!IsEnd()) {
        CKJTreeItem* pItem = nullptr;
        GetData(pItem);
        // A null item stops the skipping, since IsSkipped reads through the pointer.
        if (pItem == nullptr || !IsSkipped(pItem))
            return;
        if (bForward == (m_iStep > 0))
            StepForward();
        else
            StepBackward();
    }
}

bool CTreeItemAlgorithm::IsSkipped(CKJTreeItem* pItem) { return !m_bSubProjects && pItem->IsProject(); }

bool CTreeItemAlgorithm::IsEntered(CKJTreeItem* pItem)
{
    // Phases are not asked about here, so the task-only walk leaves out a phase but still enters
    // its children.
    return pItem->GetSubTreeItemCount() > 0 && (m_bSubProjects || !pItem->IsProject());
}

void CTreeItemAlgorithm::SetEnd()
{
    m_pParentItem = nullptr;
    m_iIndex = -1;
}

// Pre-order successor within the start item's subtree.
void CTreeItemAlgorithm::StepForward()
{
    CKJTreeItem* pCurrent = m_pParentItem->GetSubTreeItemIn(m_iIndex);
    if (pCurrent != nullptr && IsEntered(pCurrent)) {
        m_pParentItem = pCurrent;
        m_iIndex = 0;
        return;
    }
    for (;;) {
        if (m_iIndex + 1 < m_pParentItem->GetSubTreeItemCount()) {
            ++m_iIndex;
            return;
        }
        CKJTreeItem* pParent = m_pParentItem;
        // Tested before climbing, so the walk never reaches the siblings of the start item.
        if (pParent == m_pStartItem || pParent->IsRoot()) {
            SetEnd();
            return;
        }
        // The cursor now stands on the finished parent, and the next round tries that parent's
        // next sibling.
        m_iIndex = pParent->GetPos();
        m_pParentItem = pParent->GetParentIn();
    }
}

// Pre-order predecessor within the start item's subtree: the previous
// sibling's last descendant, or the parent.
void CTreeItemAlgorithm::StepBackward()
{
    if (m_iIndex > 0) {
        --m_iIndex;
        DescendToLast();
        return;
    }
    CKJTreeItem* pParent = m_pParentItem;
    if (pParent == m_pStartItem || pParent->IsRoot()) {
        SetEnd();
        return;
    }
    m_iIndex = pParent->GetPos();
    m_pParentItem = pParent->GetParentIn();
}

void CTreeItemAlgorithm::DescendToLast()
{
    for (CKJTreeItem* pItem = m_pParentItem->GetSubTreeItemIn(m_iIndex); pItem != nullptr && IsEntered(pItem);
         pItem = m_pParentItem->GetSubTreeItemIn(m_iIndex)) {
        m_pParentItem = pItem;
        m_iIndex = pItem->GetSubTreeItemCount() - 1;
    }
}

CTreeItemAlgorithmTaskOnly::CTreeItemAlgorithmTaskOnly(CKJTreeItemManager* pTreeItemManager, int nDirection,
                                                       CKJTreeItem* pStart, bool bSubProjects)
    : CTreeItemAlgorithm(pTreeItemManager, nDirection, pStart, bSubProjects)
{
    // The base skipped only with its own rule: a virtual call in its
    // constructor does not reach this class.
    SkipForward(true);
}

void CTreeItemAlgorithmTaskOnly::Duplicate(IteratorAlgorithmT<CKJTreeItem*>*& rCopy)
{
    // Without this override a copy would be a plain CTreeItemAlgorithm and would visit phases
    // again.
    rCopy = new CTreeItemAlgorithmTaskOnly(*this);
}

bool CTreeItemAlgorithmTaskOnly::IsSkipped(CKJTreeItem* pItem)
{
    if (CTreeItemAlgorithm::IsSkipped(pItem))
        return true;
    CKJTask* pTask = pItem->AsTaskIn();
    return pTask != nullptr && pTask->IsPhase();
}
