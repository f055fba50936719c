// The branch manager's moves of appearances: a drag moves the whole
// subtree, flips the growth and mirrors the subtree when the topic crosses
// its parent, then lets the collision resolution and the sorting react.
// Every position change posts its event (with the position before) and
// then writes the appearance's undo record, so the user action that caused
// it undoes it; a topic moved again before its event was delivered is told
// by that event alone. Subtree walks keep their own stacks.

#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "KQUpdateBracket.h"

namespace {

double KQCentreX(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos->GetBranchIn();
    double const dWidth = pBranch != nullptr ? pBranch->GetModSize().Width() : 0.0;
    return pPos->GetModPos().x + 0.5 * dWidth;
}

double KQWidth(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos->GetBranchIn();
    return pBranch != nullptr ? pBranch->GetModSize().Width() : 0.0;
}

}  // namespace

// Each appearance's children are read from its tree item's record once,
// after the visit: a main topic's move walks hundreds. A listed subtree
// hands each appearance's topic along (null: not known).
template <class Visit>
void CKQBranchManager::WalkSubtree(CKQBranchPos* pPos, Visit visit)
{
    if (auto const* pList = ListedSubtree(pPos)) {
        for (SKQSubtreeLists::SEntry const& entry : *pList)
            visit(entry.pos, entry.branch);
        return;
    }
    std::vector<CKQBranchPos*> aStack;
    if (pPos != nullptr)
        aStack.push_back(pPos);
    while (!aStack.empty()) {
        CKQBranchPos* pCurrent = aStack.back();
        aStack.pop_back();
        visit(pCurrent, static_cast<CKQBranch*>(nullptr));
        CKJTreeItem* pItem = pCurrent->GetTreeItemIn();
        CKJTreeItemProp const* pItemData = pItem != nullptr ? pItem->ReadData() : nullptr;
        if (pItemData == nullptr)
            continue;
        auto const& map = Maps().TreeItemBranchPos();
        auto const& aItems = pItemData->m_aSubTreeItems;
        for (auto it = aItems.rbegin(); it != aItems.rend(); ++it)
            if (CKQBranchPos* pChild = map.Find(it->Get()))
                aStack.push_back(pChild);
    }
}

void CKQBranchManager::SetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos)
{
    SetPos(pPos, ptPos, true, false, true);
}

void CKQBranchManager::SetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos,
                              bool bNoSort)
{
    SetPos(pPos, ptPos, bReposition, bDefaultPos, bNoSort, nullptr, nullptr, false);
}

void CKQBranchManager::SetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos,
                              bool bNoSort, CKQBranchPos* pOldParent, CKQBranchPos* pNewParent, bool bUseCentralSide)
{
    if (pPos == nullptr || pPos->ReadData() == nullptr)
        return;
    TQKPoint<double> const ptOld = pPos->GetModPos();
    if (ptOld.x == ptPos.x && ptOld.y == ptPos.y)
        return;
    // Brainstorming places a central or floating topic by hand, alone.
    if (m_bBrainStormMode && pPos->GetLevel() <= 0 && !bReposition && !bDefaultPos && !bNoSort &&
        !pPos->IsMainTopic()) {
        CKQBranchPosProp* pData = pPos->Data();
        pData->m_ptPos = ptPos;
        pData->m_bDefaultPos = false;
        return;
    }
    CKQUpdateBracket bracket(GetKernelContext());
    SortBatch sorts(this);
    double const dWidth = KQWidth(pPos);
    double const dOldCentre = ptOld.x + 0.5 * dWidth;
    DoOffset(pPos, TQKPoint<double>(ptPos.x - ptOld.x, ptPos.y - ptOld.y), false);

    if (pNewParent == nullptr)
        pNewParent = pPos->GetParentIn();
    if (pOldParent == nullptr)
        pOldParent = pPos->GetParentIn();
    CKQBranch* pBranch = pPos->GetBranchIn();
    int const nGrowth = pBranch != nullptr ? pBranch->GetGrowthDirection() : 0;
    double const dNewCentre = ptPos.x + 0.5 * dWidth;
    // Without a parent to compare with (the page root) no side can change.
    bool bCrossed = false;
    if (bUseCentralSide) {
        CKJTreeItem* pItem = pPos->GetTreeItemIn();
        CKQBranchPos* pCentral = pItem != nullptr ? FindMainIdea(pItem->GetProjectIn()) : nullptr;
        if (pNewParent != nullptr && pCentral != nullptr) {
            double const dCentral = KQCentreX(pCentral);
            double const dNewParentCentre = KQCentreX(pNewParent);
            bCrossed = (dNewParentCentre > dCentral && nGrowth == eKQGrowthLeft) ||
                       (dNewParentCentre <= dCentral && nGrowth == eKQGrowthRight);
            if (bCrossed)
                DoMirrorGrowth(pPos);
        }
    } else if (pNewParent != nullptr && pOldParent != nullptr) {
        double const dOldParentCentre = KQCentreX(pOldParent);
        double const dNewParentCentre = KQCentreX(pNewParent);
        bool const bToRight = dOldCentre <= dOldParentCentre && dNewCentre >= dNewParentCentre;
        bool const bToLeft = dOldCentre >= dOldParentCentre && dNewCentre <= dNewParentCentre;
        bCrossed = bToRight || bToLeft;
        if ((bToRight && nGrowth == eKQGrowthLeft) || (bToLeft && nGrowth == eKQGrowthRight))
            DoMirrorGrowth(pPos);
    }
    // The subtree below now grows towards the other side of the topic.
    if (bCrossed && pNewParent != nullptr)
        for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n)
            DoMirror(pPos->GetSubBranchPosIn(n), nullptr);

    if (pPos->Fields().m_bDefaultPos != bDefaultPos)
        pPos->Data()->m_bDefaultPos = bDefaultPos;
    if (bReposition)
        RepositionInitedByBranch(pPos, bNoSort, pNewParent, false);
    if (!bNoSort && pNewParent != nullptr) {
        CKQBranch* pParentBranch = pNewParent->GetBranchIn();
        int const nOrder = pParentBranch != nullptr ? pParentBranch->GetSubtopicOrder() : 0;
        RequestSort(pPos->GetLevel() > 0 ? pNewParent : pPos, nOrder);
    }
}

void CKQBranchManager::ASetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos)
{
    if (pPos == nullptr || pPos->ReadData() == nullptr)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    CKQEventManager* pEvents = Events();
    pEvents->AnnounceBranchPosMove(pPos, pPos->GetModPos(), pEvents->GetMoveGeneration());
    pPos->Data()->m_ptPos = ptPos;
}

void CKQBranchManager::ASetPosWithOffset(CKQBranchPos* pPos, TQKPoint<double> const& ptPos, bool bNoSort)
{
    if (pPos == nullptr || pPos->ReadData() == nullptr)
        return;
    TQKPoint<double> const ptOld = pPos->GetModPos();
    DoOffset(pPos, TQKPoint<double>(ptPos.x - ptOld.x, ptPos.y - ptOld.y), false);
    if (bNoSort)
        return;
    CKQBranchPos* pParent = pPos->GetParentIn();
    CKQBranch* pParentBranch = pParent != nullptr ? pParent->GetBranchIn() : nullptr;
    int const nOrder = pParentBranch != nullptr ? pParentBranch->GetSubtopicOrder() : 0;
    RequestSort(pPos->GetLevel() <= 0 ? pPos : pParent, nOrder);
}

// Only the first appearance's event can be spared; its descendants always
// announce their move.
void CKQBranchManager::DoOffset(CKQBranchPos* pPos, TQKPoint<double> const& ptOffset, bool bSilent)
{
    CKQEventManager* pEvents = Events();
    std::uint64_t const nGeneration = pEvents->GetMoveGeneration();
    WalkSubtree(pPos, [&](CKQBranchPos* pCurrent, CKQBranch*) {
        CKQBranchPosProp const* pRead = pCurrent->ReadData();
        if (pRead == nullptr)
            return;
        TQKPoint<double> const ptOld = pRead->m_ptPos;
        if (!(bSilent && pCurrent == pPos))
            pEvents->AnnounceBranchPosMove(pCurrent, ptOld, nGeneration);
        pCurrent->Data()->m_ptPos = TQKPoint<double>(ptOld.x + ptOffset.x, ptOld.y + ptOffset.y);
    });
}

void CKQBranchManager::OffsetBranchArray(BranchPosList const& aList, double dX, double dY, bool bSkipFirst,
                                         bool bSkipLast, bool bOnlyInLayout)
{
    CKQUpdateBracket bracket(GetKernelContext());
    std::size_t const nEnd = bSkipLast && !aList.empty() ? aList.size() - 1 : aList.size();
    for (std::size_t n = bSkipFirst ? 1 : 0; n < nEnd; ++n) {
        CKQBranchPos* pPos = aList[n];
        if (pPos != nullptr && (!bOnlyInLayout || pPos->IsInReposition()))
            DoOffset(pPos, TQKPoint<double>(dX, dY), false);
    }
}

// The box's centre goes to the other side of the axis topic's centre line
// at the same distance; y stays. The axis is read once: it is the
// appearance's parent or another topic outside the subtree.
void CKQBranchManager::DoMirror(CKQBranchPos* pPos, CKQBranchPos* pAxis)
{
    if (pPos == nullptr)
        return;
    if (pAxis == nullptr)
        pAxis = pPos->GetParentIn();
    if (pAxis == nullptr)
        return;
    double const dAxisTwice = 2.0 * pAxis->GetModPos().x + KQWidth(pAxis);
    CKQEventManager* pEvents = Events();
    std::uint64_t const nGeneration = pEvents->GetMoveGeneration();
    WalkSubtree(pPos, [&](CKQBranchPos* pCurrent, CKQBranch* pListed) {
        CKQBranchPosProp const* pRead = pCurrent->ReadData();
        if (pRead == nullptr)
            return;
        TQKPoint<double> const ptOld = pRead->m_ptPos;
        pEvents->AnnounceBranchPosMove(pCurrent, ptOld, nGeneration);
        double const dWidth = pListed != nullptr ? pListed->GetModSize().Width() : KQWidth(pCurrent);
        pCurrent->Data()->m_ptPos = TQKPoint<double>(dAxisTwice - ptOld.x - dWidth, ptOld.y);
    });
}

// Each topic's growth flips before its subtopics'; its attached shapes are
// mirrored once its whole subtree has been.
void CKQBranchManager::DoMirrorGrowth(CKQBranchPos* pPos)
{
    struct SFrame {
        CKQBranchPos* pos;
        int next;
    };
    std::vector<SFrame> aStack;
    auto enter = [&](CKQBranchPos* pCurrent) {
        if (CKQBranch* pBranch = pCurrent->GetBranchIn()) {
            int const nGrowth = pBranch->GetGrowthDirection();
            if (nGrowth == eKQGrowthLeft)
                SetGrowthDirection(pBranch, eKQGrowthRight);
            else if (nGrowth == eKQGrowthRight)
                SetGrowthDirection(pBranch, eKQGrowthLeft);
        }
        aStack.push_back({pCurrent, 0});
    };
    if (pPos != nullptr)
        enter(pPos);
    while (!aStack.empty()) {
        SFrame& frame = aStack.back();
        if (frame.next < frame.pos->GetSubBranchPosCount()) {
            if (CKQBranchPos* pChild = frame.pos->GetSubBranchPosIn(frame.next++))
                enter(pChild);
            continue;
        }
        CKQBranchPos* pDone = frame.pos;
        aStack.pop_back();
        DoMirrorAttachedShapes(pDone, pDone->GetModPos(), false);
    }
}

void CKQBranchManager::DoMirrorAttachedShapes(CKQBranchPos* pPos, TQKPoint<double> const& ptPoint, bool bUsePoint)
{
    if (pPos != nullptr)
        Events()->AddEventBranchPosMirrorAttachedShapes(pPos, ptPoint, bUsePoint);
}
