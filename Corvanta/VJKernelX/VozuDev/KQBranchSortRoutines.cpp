// The branch manager's sorting of subtopics: the new order of a topic's
// children is written into the project kernel's tree, so the outline and
// every view follow it through the tree's move events. The walk down the
// subtree keeps its own stack.

#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "KQBranchSortComparators.h"
#include "KQTempRTS.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace {

// The position sorts hand their children the sweep of their side.
constexpr int kKQLastPositionSort = 5;

struct SKQSortFrame {
    CKQBranchPos* pos;
    int type;
    int depth;
    int direction;
};

}  // namespace

void CKQBranchManager::MakeSortWrapper(CKQBranchPos* pPos, int nType, int nDepth, int nDirection)
{
    MakeSort(pPos, nType, nDepth, nDirection);
}

void CKQBranchManager::MakeSort(CKQBranchPos* pPos, int nType, int nDepth, int nDirection)
{
    MakeSortOnce(pPos, nType, nDepth, nDirection, nullptr);
}

// Depth 1 sorts the children only, 2 their children too; 0 and -1 every
// level. Children are visited in their new order, as a recursion would.
void CKQBranchManager::MakeSortOnce(CKQBranchPos* pPos, int nType, int nDepth, int nDirection,
                                    std::set<CKQBranchPos*>* pDone)
{
    std::vector<SKQSortFrame> aStack;
    BranchPosList aChildren;
    if (pPos != nullptr)
        aStack.push_back({pPos, nType, nDepth, nDirection});
    while (!aStack.empty()) {
        SKQSortFrame const frame = aStack.back();
        aStack.pop_back();
        if (pDone != nullptr && !pDone->insert(frame.pos).second)
            continue;
        aChildren.clear();
        DoSortJob(frame.pos, frame.type, frame.direction, aChildren);
        int nNext = frame.depth;
        if (nNext != -1) {
            --nNext;
            if (nNext <= 0 && nNext != -1)
                continue;
        }
        double const dParentX = frame.pos->GetModPos().x;
        for (auto it = aChildren.rbegin(); it != aChildren.rend(); ++it) {
            CKQBranchPos* pChild = *it;
            if (frame.type > kKQLastPositionSort)
                aStack.push_back({pChild, frame.type, nNext, frame.direction});
            else
                aStack.push_back({pChild, dParentX < pChild->GetModPos().x ? 0 : 2, nNext, 0});
        }
    }
}

void CKQBranchManager::DoSortJob(CKQBranchPos* pPos, int nType, int nDirection)
{
    BranchPosList aChildren;
    DoSortJob(pPos, nType, nDirection, aChildren);
}

void CKQBranchManager::DoSortJob(CKQBranchPos* pPos, int nType, int nDirection, BranchPosList& aChildren)
{
    if (pPos == nullptr)
        return;
    CollectChildren(pPos, aChildren);
    if (aChildren.empty())
        return;
    Sorting(aChildren, nType, nDirection);
    // A child already in its place is not moved: the tree would post nothing
    // for it anyway.
    for (std::size_t n = 0; n < aChildren.size(); ++n) {
        CKJTreeItem* pItem = aChildren[n]->GetTreeItemIn();
        CKJTreeItem* pParent = pItem != nullptr ? pItem->GetParentIn() : nullptr;
        if (pParent != nullptr && pItem->GetPos() != static_cast<int>(n))
            pItem->ChangeParent(pParent, static_cast<int>(n));
    }
}

void CKQBranchManager::Sorting(BranchPosList& rList, int nType, int nDirection)
{
    if (rList.empty())
        return;
    CKQTempRTS rts;
    switch (nType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        KQSortByKeys(rList, CKQOrderingBranchSortComparator(nType, rList.front()->GetParentIn()));
        break;
    case 6: KQSortByKeys(rList, CKQAlphaNumericBranchSortComparator(nDirection, rts)); break;
    case 7: KQSortByKeys(rList, CKQAlphaBetBranchSortComparator(nDirection, rts)); break;
    case 8: KQSortByKeys(rList, CKQTaskCompleteBranchSortComparator(nDirection)); break;
    case 9: KQSortByKeys(rList, CKQTaskPriorityBranchSortComparator(nDirection)); break;
    default: break;
    }
}

// --- Sorts deferred to the end of a layout operation -------------------------------------

CKQBranchManager::SortBatch::SortBatch(CKQBranchManager* pManager)
    : m_pManager(pManager), m_nExceptions(std::uncaught_exceptions())
{
    ++m_pManager->m_nSortBatchDepth;
}

CKQBranchManager::SortBatch::~SortBatch()
{
    if (--m_pManager->m_nSortBatchDepth != 0)
        return;
    if (std::uncaught_exceptions() > m_nExceptions)
        m_pManager->m_aDeferredSorts.clear();
    else
        m_pManager->RunDeferredSorts();
}

void CKQBranchManager::RequestSort(CKQBranchPos* pPos, int nType)
{
    if (pPos == nullptr)
        return;
    if (m_nSortBatchDepth > 0)
        m_aDeferredSorts.push_back({pPos, nType});
    else
        MakeSort(pPos, nType, -1, 0);
}

// Every request sorts a whole subtree. The last request that reaches a
// topic decides its order, as if each had run when it was made: positions
// inside a subtree only ever move together with it, so a later request
// sees the same relative places. Walking the requests from the last, a
// topic sorted once is left out with its subtree.
void CKQBranchManager::RunDeferredSorts()
{
    auto const aRequests = std::exchange(m_aDeferredSorts, {});
    // Sorting reorders children: a placement's lists would walk the old order.
    if (!aRequests.empty())
        m_subtreeLists.lists.clear();
    std::set<CKQBranchPos*> setDone;
    for (auto it = aRequests.rbegin(); it != aRequests.rend(); ++it)
        if (!it->pos->IsDelete())
            MakeSortOnce(it->pos, it->type, -1, 0, &setDone);
}
