// The layout's model and geometric queries. Positions are top-left corners
// of the topics' boxes in a y-down plane; a box is as large as its topic.
// Subtree walks keep their own stack, so a chain of any depth is measured
// without deep recursion.

#include "KJTreeItem.h"
#include "KJTreeItemObject.h"
#include "KQBranchManager.h"

#include <algorithm>
#include <cstddef>

namespace {

struct SBox {
    double left;
    double top;
    double right;
    double bottom;
};

// One walk gives both: the whole subtree as WalkSubtree goes, and for each
// appearance whether WalkLayoutTree from the root would reach it. Each
// entry is handed to the visitor with the record it was read from. An
// appearance's layout membership is its own flag, read when it is entered.
template <class Visit>
void KQListSubtree(CKQBranchManagerProp const& maps, CKQBranchPos* pPos, std::vector<SKQSubtreeLists::SEntry>& rList,
                   Visit visit)
{
    std::vector<std::pair<CKQBranchPos*, bool>> aStack{{pPos, true}};
    while (!aStack.empty()) {
        auto const [pCurrent, bParentInLayout] = aStack.back();
        aStack.pop_back();
        bool const bInLayout = bParentInLayout && (pCurrent == pPos || pCurrent->IsInReposition());
        CKQBranchPosProp const& fields = pCurrent->Fields();
        CKJTreeItem* pItem = fields.m_pTreeItem.Get();
        CKJTreeItemProp const* pItemData = pItem != nullptr ? pItem->ReadData() : nullptr;
        CKJTreeItemObject* pObject = pItemData != nullptr ? pItemData->m_pTreeItemObject.Get() : nullptr;
        CKQBranch* pBranch = pObject != nullptr ? maps.TaskBranch().Find(pObject->AsTaskIn()) : nullptr;
        rList.push_back({pCurrent, pBranch, bInLayout});
        visit(rList.back(), fields);
        if (pItemData == nullptr)
            continue;
        bool const bChildrenInLayout = bInLayout && fields.m_bVisibleSubItems;
        auto const& aItems = pItemData->m_aSubTreeItems;
        for (auto it = aItems.rbegin(); it != aItems.rend(); ++it)
            if (CKQBranchPos* pChild = maps.TreeItemBranchPos().Find(it->Get()))
                aStack.emplace_back(pChild, bChildrenInLayout);
    }
}

void TakeSpareList(SKQSubtreeLists& rKept, std::vector<SKQSubtreeLists::SEntry>& rList)
{
    if (rKept.spare.empty())
        return;
    rList = std::move(rKept.spare.back());
    rKept.spare.pop_back();
}

}  // namespace

// The appearance itself whatever its flag; below an expanded appearance,
// its children that are in the layout, in index order. The collision
// resolution measures every sibling's subtree each time it runs (hundreds
// of topics under a main topic): each appearance's record is read once for
// its position, its tree item and its flag, and its topic is found in the
// map directly, where the accessors would look the manager up again for
// every topic.
template <class Visit>
void CKQBranchManager::WalkLayoutTree(CKQBranchPos* pPos, Visit visit)
{
    if (pPos == nullptr)
        return;
    if (m_subtreeLists.depth > 0) {
        auto const boxOf = [](CKQBranchPosProp const& fields, CKQBranch* pBranch) {
            TQKPoint<double> const pt = fields.m_ptPos;
            TQKSize<double> const sz = pBranch != nullptr ? pBranch->GetModSize() : TQKSize<double>(0.0, 0.0);
            return SBox{pt.x, pt.y, pt.x + sz.Width(), pt.y + sz.Height()};
        };
        auto [found, bNew] = m_subtreeLists.lists.try_emplace(pPos);
        if (bNew) {
            TakeSpareList(m_subtreeLists, found->second);
            // The listing reads each record anyway: the first measurement
            // of a subtree is taken on the way, not by a second walk.
            KQListSubtree(Maps(), pPos, found->second,
                          [&](SKQSubtreeLists::SEntry const& entry, CKQBranchPosProp const& fields) {
                              if (entry.inLayout)
                                  visit(boxOf(fields, entry.branch));
                          });
            return;
        }
        for (SKQSubtreeLists::SEntry const& entry : found->second)
            if (entry.inLayout)
                visit(boxOf(entry.pos->Fields(), entry.branch));
        return;
    }
    CKQBranchManagerProp const& maps = Maps();
    std::vector<CKQBranchPos*>& aStack = m_aLayoutWalkStack;
    std::size_t const nBase = aStack.size();
    aStack.push_back(pPos);
    while (aStack.size() > nBase) {
        CKQBranchPos* pCurrent = aStack.back();
        aStack.pop_back();
        CKQBranchPosProp const& fields = pCurrent->Fields();
        TQKPoint<double> const pt = fields.m_ptPos;
        bool const bExpanded = fields.m_bVisibleSubItems;
        CKJTreeItem* pItem = fields.m_pTreeItem.Get();
        // The item's record answers both its task and its children.
        CKJTreeItemProp const* pItemData = pItem != nullptr ? pItem->ReadData() : nullptr;
        CKJTreeItemObject* pObject = pItemData != nullptr ? pItemData->m_pTreeItemObject.Get() : nullptr;
        CKQBranch* pBranch = pObject != nullptr ? maps.TaskBranch().Find(pObject->AsTaskIn()) : nullptr;
        TQKSize<double> const sz = pBranch != nullptr ? pBranch->GetModSize() : TQKSize<double>(0.0, 0.0);
        visit(SBox{pt.x, pt.y, pt.x + sz.Width(), pt.y + sz.Height()});
        if (!bExpanded || pItemData == nullptr)
            continue;
        auto const& aItems = pItemData->m_aSubTreeItems;
        for (auto it = aItems.rbegin(); it != aItems.rend(); ++it) {
            CKQBranchPos* pChild = maps.TreeItemBranchPos().Find(it->Get());
            if (pChild != nullptr && pChild->IsInReposition())
                aStack.push_back(pChild);
        }
    }
}

CKQBranchManager::ShapeKept::ShapeKept(CKQBranchManager* pManager) : m_pManager(pManager)
{
    ++m_pManager->m_subtreeLists.depth;
}

CKQBranchManager::ShapeKept::~ShapeKept()
{
    SKQSubtreeLists& kept = m_pManager->m_subtreeLists;
    if (--kept.depth != 0)
        return;
    kept.spare.reserve(kept.spare.size() + kept.lists.size());
    // Entry by entry: clearing the map wipes every bucket it ever grew, and
    // a main topic's placement lists thousands of subtrees, after which each
    // topic placed, listing none, wiped them all again.
    for (auto it = kept.lists.begin(); it != kept.lists.end(); it = kept.lists.erase(it)) {
        it->second.clear();
        kept.spare.push_back(std::move(it->second));
    }
}

std::vector<SKQSubtreeLists::SEntry> const* CKQBranchManager::ListedSubtree(CKQBranchPos* pPos)
{
    if (m_subtreeLists.depth == 0 || pPos == nullptr)
        return nullptr;
    auto [found, bNew] = m_subtreeLists.lists.try_emplace(pPos);
    if (bNew) {
        TakeSpareList(m_subtreeLists, found->second);
        KQListSubtree(Maps(), pPos, found->second, [](SKQSubtreeLists::SEntry const&, CKQBranchPosProp const&) {});
    }
    return &found->second;
}

void CKQBranchManager::CollectChildren(CKQBranchPos* pPos, BranchPosList& rOut) const
{
    CKJTreeItem* pItem = pPos != nullptr ? pPos->GetTreeItemIn() : nullptr;
    if (pItem == nullptr)
        return;
    auto const& map = Maps().TreeItemBranchPos();
    int const nCount = pItem->GetSubTreeItemCount();
    for (int n = 0; n < nCount; ++n)
        if (CKQBranchPos* pChild = map.Find(pItem->GetSubTreeItemIn(n)))
            rOut.push_back(pChild);
}

void CKQBranchManager::GetOrientation(CKQBranchPos* pPos, int& nHorizontal, int& nVertical)
{
    nHorizontal = eKQOrientationRight;
    nVertical = eKQOrientationAbove;
    CKQBranchPos* pParent = pPos != nullptr ? pPos->GetParentIn() : nullptr;
    if (pParent == nullptr)
        return;
    TQKPoint<double> const ptParent = pParent->GetModPos();
    TQKPoint<double> const ptPos = pPos->GetModPos();
    nHorizontal = ptParent.x < ptPos.x ? eKQOrientationRight : eKQOrientationLeft;
    nVertical = ptParent.y < ptPos.y ? eKQOrientationBelow : eKQOrientationAbove;
}

CKQBranchPos* CKQBranchManager::FindCommonParent(CKQBranchPos* pA, CKQBranchPos* pB)
{
    if (pA == nullptr || pB == nullptr)
        return nullptr;
    int nLevelA = pA->GetLevel();
    int nLevelB = pB->GetLevel();
    for (; pA != nullptr && nLevelA > nLevelB; --nLevelA)
        pA = pA->GetParentIn();
    for (; pB != nullptr && nLevelB > nLevelA; --nLevelB)
        pB = pB->GetParentIn();
    while (pA != nullptr && pB != nullptr && pA != pB) {
        pA = pA->GetParentIn();
        pB = pB->GetParentIn();
    }
    return pA == pB ? pA : nullptr;
}

CKQBranchPos* CKQBranchManager::FindActualRepositionBranch(CKQBranchPos* pA, CKQBranchPos* pB)
{
    CKQBranchPos* pCommon = FindCommonParent(pA, pB);
    while (pB != nullptr) {
        CKQBranchPos* pParent = pB->GetParentIn();
        if (pParent == nullptr || pParent == pCommon)
            break;
        pB = pParent;
    }
    return pB;
}

void CKQBranchManager::CalcTreeVDim(CKQBranchPos* pPos, double& dTop, double& dBottom)
{
    WalkLayoutTree(pPos, [&](SBox const& box) {
        dTop = std::min(dTop, box.top);
        dBottom = std::max(dBottom, box.bottom);
    });
}

void CKQBranchManager::CalcTreeDims(CKQBranchPos* pPos, double& dTop, double& dBottom, double& dLeft, double& dRight)
{
    WalkLayoutTree(pPos, [&](SBox const& box) {
        dTop = std::min(dTop, box.top);
        dBottom = std::max(dBottom, box.bottom);
        dLeft = std::min(dLeft, box.left);
        dRight = std::max(dRight, box.right);
    });
}

double CKQBranchManager::CalcDefaultBranchesHeight(BranchPosList const& aList, double dGap)
{
    if (aList.empty())
        return 0.0;
    double dHeight = static_cast<double>(aList.size() - 1) * dGap;
    for (CKQBranchPos* pPos : aList) {
        double dTop = 1e15;
        double dBottom = -1e15;
        CalcTreeVDim(pPos, dTop, dBottom);
        dHeight += dBottom - dTop + 1.0;
    }
    return dHeight;
}

// A child at exactly the parent's x counts as right here (and as left in
// GetOrientation).
void CKQBranchManager::GetSubBranchesByOrientation(CKQBranchPos* pParent, CKQBranchPos* pExcluded, int nOrientation,
                                                   BranchPosList& rOut, bool bOnlyInLayout)
{
    if (pParent == nullptr || !pParent->IsVisibleSubItems())
        return;
    TQKPoint<double> const ptParent = pParent->GetModPos();
    for (int n = 0; n < pParent->GetSubBranchPosCount(); ++n) {
        CKQBranchPos* pChild = pParent->GetSubBranchPosIn(n);
        if (pChild == nullptr || pChild == pExcluded || (bOnlyInLayout && !pChild->IsInReposition()))
            continue;
        TQKPoint<double> const ptChild = pChild->GetModPos();
        bool bOnSide = false;
        switch (nOrientation) {
        case eKQOrientationLeft: bOnSide = ptChild.x < ptParent.x; break;
        case eKQOrientationRight: bOnSide = ptChild.x >= ptParent.x; break;
        case eKQOrientationAbove: bOnSide = ptChild.y < ptParent.y; break;
        case eKQOrientationBelow: bOnSide = ptChild.y >= ptParent.y; break;
        default: break;
        }
        if (bOnSide)
            rOut.push_back(pChild);
    }
}

void CKQBranchManager::InvertBranchPosArray(BranchPosList& rList) { std::reverse(rList.begin(), rList.end()); }

void CKQBranchManager::SumBranchPosArray(BranchPosList& rOut, BranchPosList const& aFirst, BranchPosList const& aSecond)
{
    rOut.insert(rOut.end(), aFirst.begin(), aFirst.end());
    rOut.insert(rOut.end(), aSecond.begin(), aSecond.end());
}

void CKQBranchManager::DivideBranchPosArray(BranchPosList const& aList, BranchPosList& rFirst, BranchPosList& rSecond)
{
    auto const middle = aList.begin() + static_cast<std::ptrdiff_t>(aList.size() / 2);
    rFirst.insert(rFirst.end(), aList.begin(), middle);
    rSecond.insert(rSecond.end(), middle, aList.end());
}

void CKQBranchManager::DivideBranchPosArrayTo3(BranchPosList const& aList, BranchPosList& rFirst,
                                               BranchPosList& rMiddle, BranchPosList& rLast)
{
    BranchPosList aHalf1;
    BranchPosList aHalf2;
    DivideBranchPosArray(aList, aHalf1, aHalf2);
    BranchPosList aInner1;
    BranchPosList aInner2;
    DivideBranchPosArray(aHalf1, rFirst, aInner1);
    DivideBranchPosArray(aHalf2, aInner2, rLast);
    SumBranchPosArray(rMiddle, aInner1, aInner2);
}

void CKQBranchManager::OffsetPointsArray(PointList& rPoints, double dX, double dY)
{
    for (TQKPoint<double>& pt : rPoints) {
        pt.x += dX;
        pt.y += dY;
    }
}

// Every appearance of the subtree is measured again after the batch. All
// children count here, collapsed or not: their numbers change too.
void CKQBranchManager::UpdateChildTopics(CKQBranchPos* pPos)
{
    std::vector<CKQBranchPos*> aStack;
    if (pPos != nullptr)
        aStack.push_back(pPos);
    while (!aStack.empty()) {
        CKQBranchPos* pCurrent = aStack.back();
        aStack.pop_back();
        QueueResize(pCurrent);
        for (int n = pCurrent->GetSubBranchPosCount(); n-- > 0;)
            if (CKQBranchPos* pChild = pCurrent->GetSubBranchPosIn(n))
                aStack.push_back(pChild);
    }
}
