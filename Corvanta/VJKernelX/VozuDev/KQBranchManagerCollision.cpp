// The branch manager's collision resolution: after a topic moved, appeared
// or grew, its siblings' subtrees are pushed apart vertically, level by
// level up to the main topics; stick-together pulls them together over the
// gap a removed or collapsed subtree leaves. Siblings never move sideways.

#include "KJTreeItem.h"
#include "KQBoxIndex.h"
#include "KQBranchManager.h"
#include "KQUpdateBracket.h"

#include <algorithm>
#include <limits>

namespace {

// The extent of a subtree. It starts inverted so that the minimum and maximum taken in
// CalcTreeDims accept the first box whole; coordinates therefore have to stay within 1e15 of zero.
struct SKQTreeBox {
    double top = 1e15;
    double bottom = -1e15;
    double left = 1e15;
    double right = -1e15;
    double CentreY() const { return (top + bottom) / 2.0; }
    double CentreX() const { return (left + right) / 2.0; }
};

// A sibling with the box of its whole subtree. The box is measured once per level, so whoever
// moves the sibling must shift the box along with it.
struct SKQSibling {
    CKQBranchPos* pos;
    SKQTreeBox box;
};

// The box of the topic alone, without its children. An appearance without a topic becomes a point
// at its position.
CKQBoxIndex::SEntry KQEntryOf(CKQBranchPos* pPos, std::size_t nID = 0)
{
    TQKPoint<double> const pt = pPos->GetModPos();
    CKQBranch* pBranch = pPos->GetBranchIn();
    TQKSize<double> const sz = pBranch != nullptr ? pBranch->GetModSize() : TQKSize<double>(0.0, 0.0);
    return {pt.x, pt.y, pt.x + sz.Width(), pt.y + sz.Height(), nID};
}

// What a topic as the common parent widens the conflict box by.
void KQWidening(CKQBranchPos* pCommon, double& rH, double& rV)
{
    // Spacings of 20 across and 10 down give 8 and 8: half the horizontal and the full vertical
    // spacing, less 2. Topics exactly one vertical spacing apart therefore do not conflict. With
    // zero spacing the result is -2, and boxes must overlap by at least 2 to meet.
    CKQBranch* pBranch = pCommon != nullptr ? pCommon->GetBranchIn() : nullptr;
    rH = pBranch != nullptr ? 0.5 * pBranch->GetSubtopicSpacingH() - 2.0 : -2.0;
    rV = pBranch != nullptr ? pBranch->GetSubtopicSpacingV() - 2.0 : -2.0;
}

bool KQMeets(CKQBoxIndex::SEntry const& a, CKQBoxIndex::SEntry const& b, double dH, double dV)
{
    // Widening one of the two boxes is enough, as it asks whether the gap is at most dH and dV.
    // The comparisons include equality, so edges that just touch count as meeting.
    return a.left - dH <= b.right && b.left <= a.right + dH && a.top - dV <= b.bottom && b.top <= a.bottom + dV;
}

bool KQRangesTouch(double dL1, double dR1, double dL2, double dR2) { return dL1 <= dR2 && dL2 <= dR1; }

}  // namespace

// --- Conflict tests ------------------------------------------------------------------------

bool CKQBranchManager::ConflictsWith(CKQBranchPos* pPos, CKQBranchPos* pOther, double dWidenH, double dWidenV)
{
    if (pOther == nullptr || pOther == pPos)
        return false;
    CKQBoxIndex::SEntry const box = KQEntryOf(pPos);
    CKQBoxIndex::SEntry const other = KQEntryOf(pOther);
    // The widest any common parent could ask for rules most pairs out cheaply.
    if (!KQMeets(box, other, dWidenH, dWidenV))
        return false;
    CKQBranchPos* pCommon = FindCommonParent(pPos, pOther);
    // An ancestor of pPos is no conflict, as the common parent is then pOther itself. A descendant
    // is still tested, with the widening of pPos.
    if (pCommon == nullptr || pCommon == pOther)
        return false;
    double dH = 0.0;
    double dV = 0.0;
    // The first test was loose; the spacing of the actual common parent decides.
    KQWidening(pCommon, dH, dV);
    return KQMeets(box, other, dH, dV);
}

bool CKQBranchManager::IsBranchConflictsWithTree(CKQBranchPos* pPos)
{
    CKJTreeItem* pItem = pPos != nullptr ? pPos->GetTreeItemIn() : nullptr;
    if (pItem == nullptr)
        return false;
    // Every common parent is the appearance or one of its ancestors.
    double dWidenH = -1e300;
    // Starts far below zero because a widening can itself be negative, down to -2 for zero
    // spacing.
    double dWidenV = -1e300;
    // The two axes take their maximum apart: 8 by 3 and 3 by 10 give 8 by 10. The loose test in
    // ConflictsWith can then not drop a pair that the exact one would accept.
    for (CKQBranchPos* pUp = pPos; pUp != nullptr; pUp = pUp->GetParentIn()) {
        double dH = 0.0;
        double dV = 0.0;
        KQWidening(pUp, dH, dV);
        dWidenH = std::max(dWidenH, dH);
        dWidenV = std::max(dWidenV, dV);
    }
    for (CKQBranchPos* pOther : GetAllPageBranches(pItem->GetProjectIn()))
        if (ConflictsWith(pPos, pOther, dWidenH, dWidenV))
            return true;
    return false;
}

bool CKQBranchManager::MeetsSibling(CKQBranchPos* pPos)
{
    // Siblings share their parent as common parent, so its widening is the exact one and no climb
    // is needed. Boxes of single topics are compared, not subtrees, and siblings outside the
    // layout count as well.
    CKQBranchPos* pParent = pPos->GetParentIn();
    if (pParent == nullptr)
        return false;
    double dH = 0.0;
    double dV = 0.0;
    KQWidening(pParent, dH, dV);
    CKQBoxIndex::SEntry const box = KQEntryOf(pPos);
    for (int n = 0; n < pParent->GetSubBranchPosCount(); ++n) {
        CKQBranchPos* pSibling = pParent->GetSubBranchPosIn(n);
        if (pSibling != nullptr && pSibling != pPos && KQMeets(box, KQEntryOf(pSibling), dH, dV))
            return true;
    }
    return false;
}

// The page is read once into flat lists (boxes, parents, subtree ranges) and its
// boxes indexed; each appearance of the subtree then meets only its
// neighbours, with the widest widening of its ancestors, and common parents
// are found on the lists.
bool CKQBranchManager::IsBranchAndChildrenConflictsWithTree(CKQBranchPos* pPos)
{
    if (pPos == nullptr || pPos->GetTreeItemIn() == nullptr)
        return false;
    // A placed topic usually lands on a sibling (a new one is nudged just
    // across its reference's centre): that answers without reading the
    // page, twice per inserted main topic otherwise.
    if (MeetsSibling(pPos))
        return true;
    CKQBranchPos* pTop = pPos;
    while (CKQBranchPos* pUp = pTop->GetParentIn())
        pTop = pUp;

    // The lists belong to the manager and are refilled here, so this method must not be entered
    // again while they are in use.
    SKQPageBoxes& page = m_pageBoxes;
    page.Clear();
    auto& aNodes = page.aNodes;
    auto& aBoxes = page.aBoxes;
    auto& aStack = page.aStack;
    std::size_t nStart = 0;
    // The walk goes down the tree items and looks each one's appearance and
    // topic up once: a page is read whole for every test.
    CKQBranchManagerProp const& maps = Maps();
    aNodes.reserve(maps.TreeItemBranchPos().size());
    aBoxes.reserve(maps.TreeItemBranchPos().size());
    // Adds one box, one stack frame and one node together, so that an index means the same
    // appearance in aNodes and aBoxes; the box carries it as its id. The three sizes must be read
    // before aNodes grows.
    auto enter = [&](CKJTreeItem* pItem, CKQBranchPos* pNode, int nParent) {
        // The topic's record is read once for its size and both spacings.
        CKQBranch* pBranch = maps.TaskBranch().Find(pItem->AsTaskIn());
        CKQBranchProp const* pTopic = pBranch != nullptr ? &pBranch->Fields() : nullptr;
        TQKPoint<double> const pt = pNode->GetModPos();
        TQKSize<double> const sz = pTopic != nullptr ? pTopic->m_szSize : TQKSize<double>(0.0, 0.0);
        // The same formula as in KQWidening, taken from the record. The two must change together,
        // or this test and MeetsSibling would judge the same pair differently.
        double const dH = pTopic != nullptr ? 0.5 * pTopic->m_dSubtopicSpacingH - 2.0 : -2.0;
        double const dV = pTopic != nullptr ? pTopic->m_dSubtopicSpacingV - 2.0 : -2.0;
        if (pNode == pPos)
            nStart = aNodes.size();
        aBoxes.push_back({pt.x, pt.y, pt.x + sz.Width(), pt.y + sz.Height(), aNodes.size()});
        CKJTreeItemProp const* pItemData = pItem->ReadData();
        aStack.push_back({aNodes.size(), pItemData != nullptr ? &pItemData->m_aSubTreeItems : nullptr, 0});
        aNodes.push_back({pNode, nParent, 0, dH, dV});
    };
    if (CKJTreeItem* pTopItem = pTop->GetTreeItemIn())
        enter(pTopItem, pTop, -1);
    // Depth first, with children in index order, so a parent is listed before its subtree and the
    // subtree is contiguous. An item without an appearance is skipped with everything below it.
    while (!aStack.empty()) {
        SKQPageBoxes::SFrame& frame = aStack.back();
        if (frame.children != nullptr && frame.next < frame.children->size()) {
            // The node index is copied and next is advanced before enter runs, because enter
            // pushes onto the stack that frame refers into; frame must not be used after that.
            std::size_t const nParent = frame.node;
            CKJTreeItem* pChild = (*frame.children)[frame.next++].Get();
            if (CKQBranchPos* pChildPos = maps.TreeItemBranchPos().Find(pChild))
                enter(pChild, pChildPos, static_cast<int>(nParent));
            continue;
        }
        // The end is known once the last descendant is listed. For a root with two children, the
        // first having one child, nodes 0 to 3 get the ends 4, 3, 3 and 4.
        aNodes[frame.node].end = aNodes.size();
        aStack.pop_back();
    }
    // nStart is still 0 if the walk did not reach pPos, so the node there is checked before the
    // lists are trusted to describe it.
    if (aNodes.empty() || aNodes[nStart].pos != pPos)
        return false;

    // A node's subtree is the range from it to its end, so an ancestor is
    // recognised at once and a common parent is found by climbing from one
    // node only as far as it is.
    auto within = [&aNodes](std::size_t nNode, std::size_t nAncestor) {
        return nAncestor <= nNode && nNode < aNodes[nAncestor].end;
    };
    // Follows the parents of a until a range contains b. In the tree of nodes 0 to 3 with ends 4,
    // 3, 3 and 4, nodes 2 and 3 pass over 2 and 1 and arrive at 0. If b lies below a, the answer
    // is a itself; -1 means there is none.
    auto commonParent = [&](std::size_t a, std::size_t b) {
        if (within(a, b))
            return static_cast<int>(b);
        int nUp = static_cast<int>(a);
        while (nUp >= 0 && !within(b, static_cast<std::size_t>(nUp)))
            nUp = aNodes[static_cast<std::size_t>(nUp)].parent;
        return nUp;
    };

    // The widest widening among the ancestors of each node of the subtree,
    // and the region its widened boxes cover: a box outside it meets none
    // of them, so only the boxes inside are indexed.
    auto& aWidest = page.aWidest;
    aWidest.assign(aNodes.size(), {-1e300, -1e300});
    // Seeds the start node with its ancestors, which lie outside the range walked next.
    for (int nUp = aNodes[nStart].parent; nUp >= 0; nUp = aNodes[static_cast<std::size_t>(nUp)].parent) {
        SKQPageBoxes::SNode const& up = aNodes[static_cast<std::size_t>(nUp)];
        aWidest[nStart].first = std::max(aWidest[nStart].first, up.widenH);
        aWidest[nStart].second = std::max(aWidest[nStart].second, up.widenV);
    }
    double dRegionL = std::numeric_limits<double>::infinity();
    double dRegionT = dRegionL;
    double dRegionR = -dRegionL;
    double dRegionB = -dRegionL;
    auto lower = [](double& rLimit, double d) { rLimit = d < rLimit ? d : rLimit; };
    auto raise = [](double& rLimit, double d) { rLimit = d > rLimit ? d : rLimit; };
    // Parents come before children in the list, so the parent's widest value is final when a child
    // takes it over and adds its own.
    for (std::size_t n = nStart; n < aNodes[nStart].end; ++n) {
        SKQPageBoxes::SNode const& node = aNodes[n];
        if (n != nStart)
            aWidest[n] = aWidest[static_cast<std::size_t>(node.parent)];
        aWidest[n].first = std::max(aWidest[n].first, node.widenH);
        aWidest[n].second = std::max(aWidest[n].second, node.widenV);
        CKQBoxIndex::SEntry const& box = aBoxes[n];
        lower(dRegionL, box.left - aWidest[n].first);
        lower(dRegionT, box.top - aWidest[n].second);
        raise(dRegionR, box.right + aWidest[n].first);
        raise(dRegionB, box.bottom + aWidest[n].second);
    }
    auto& aNear = page.aNear;
    aNear.clear();
    // The edges are compared with equality, as in KQMeets, so that a box just touching the region
    // is not lost. The entries keep their page-wide ids, which lead back to aNodes after the
    // filtering.
    for (CKQBoxIndex::SEntry const& other : aBoxes)
        if (dRegionL <= other.right && other.left <= dRegionR && dRegionT <= other.bottom && other.top <= dRegionB)
            aNear.push_back(other);
    CKQBoxIndex& index = page.index;
    index.Build(aNear);

    for (std::size_t n = nStart; n < aNodes[nStart].end; ++n) {
        double const dH = aWidest[n].first;
        double const dV = aWidest[n].second;
        CKQBoxIndex::SEntry const& box = aBoxes[n];
        bool const bConflict =
            index.AnyNear(box.left - dH, box.top - dV, box.right + dH, box.bottom + dV, [&](CKQBoxIndex::SEntry const& other) {
                // The subtree's own topics can be among the indexed boxes, so a topic may be
                // offered itself and is told apart by its id.
                if (other.id == n || !KQMeets(box, other, dH, dV))
                    return false;
                int const nCommon = commonParent(n, other.id);
                // The same rule as in ConflictsWith: an ancestor lying close is no conflict.
                if (nCommon < 0 || static_cast<std::size_t>(nCommon) == other.id)
                    return false;
                SKQPageBoxes::SNode const& common = aNodes[static_cast<std::size_t>(nCommon)];
                // The wide search only proposes. With a distant ancestor widening by 18 and the
                // common parent by 3, a topic 10 away is found by the search and dismissed here.
                return KQMeets(box, other, common.widenH, common.widenV);
            });
        if (bConflict)
            return true;
    }
    return false;
}

// Tests two topics vertically and, on true, sets rShift to the distance pB has to move to stand
// exactly the common parent's spacing away from pA. On false rShift is left as it was.
bool CKQBranchManager::CheckBranchesCollision(CKQBranchPos* pA, CKQBranchPos* pB, double& rShift)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    CKQBranchPos* pCommon = FindCommonParent(pA, pB);
    if (pCommon == nullptr || pCommon == pA || pCommon == pB)
        return false;
    TQKPoint<double> const a = pA->GetModPos();
    TQKPoint<double> const b = pB->GetModPos();
    TQKPoint<double> const c = pCommon->GetModPos();
    // Topics on opposite sides of the common parent's x do not collide. One at exactly that x
    // belongs to neither side and is compared with both.
    if ((a.x > c.x && b.x < c.x) || (a.x < c.x && b.x > c.x))
        return false;
    CKQBranch* pCommonBranch = pCommon->GetBranchIn();
    double const s = pCommonBranch != nullptr ? pCommonBranch->GetSubtopicSpacingV() : 0.0;
    double const dHeightA = pA->GetBranchIn() != nullptr ? pA->GetBranchIn()->GetModSize().Height() : 0.0;
    double const dHeightB = pB->GetBranchIn() != nullptr ? pB->GetBranchIn()->GetModSize().Height() : 0.0;
    // With pA at 50, pB at 20 and 25 high and a spacing of 10, pB reaches to 55 and the shift is
    // -5, upwards. In the mirrored case below, pB is pushed down by a positive shift.
    if (a.y > b.y && b.y + dHeightB + s > a.y) {
        rShift = a.y - (b.y + dHeightB + s);
        return true;
    }
    if (a.y <= b.y && a.y + dHeightA + s > b.y) {
        rShift = a.y + dHeightA + s - b.y;
        return true;
    }
    return false;
}

// --- Resolution ------------------------------------------------------------------------------

void CKQBranchManager::RepositionInitedByBranch(CKQBranchPos* pPos, bool bNoSort, CKQBranchPos* pParentRef,
                                                bool bForce)
{
    if (pPos == nullptr)
        return;
    // Force skips the mode switches and the conflict test, but not the null check.
    if (!bForce) {
        if (!IsAutomaticReposition())
            return;
        // In advanced mode nothing moves unless the subtree really conflicts with something on the
        // page.
        if (IsAdvancedRepositionMode() && !IsBranchAndChildrenConflictsWithTree(pPos))
            return;
    }
    CKQUpdateBracket bracket(GetKernelContext());
    // The force ends here: the run gets false, so siblings that already leave enough room are not
    // drawn closer.
    TreeRunOverBranches(pPos, bNoSort, pParentRef, false);
}

void CKQBranchManager::TreeRunOverBranches(CKQBranchPos* pPos, bool bNoSort, CKQBranchPos* pParentRef, bool bForce)
{
    SortBatch sorts(this);
    bool const bAdvanced = IsAdvancedRepositionMode();
    CKQBranchPos* pRef = pParentRef;
    // pParentRef stands in for the parent at the first level alone; the loop clears it, and
    // further up the real parents are used. The climb ends at level 0, which has no siblings to
    // push.
    for (CKQBranchPos* pCur = pPos; pCur != nullptr && pCur->GetLevel() >= 1; pCur = pCur->GetParentIn(), pRef = nullptr) {
        if (pRef == nullptr)
            pRef = pCur->GetParentIn();
        if (pRef == nullptr)
            break;
        // The two sides of the central topic are resolved apart.
        bool const bCentral = pRef->IsMainTopic();
        int nCurSide = 0;
        int nVertical = 0;
        if (bCentral)
            GetOrientation(pCur, nCurSide, nVertical);
        std::vector<SKQSibling> aSiblings;
        for (int n = 0; n < pRef->GetSubBranchPosCount(); ++n) {
            CKQBranchPos* pSibling = pRef->GetSubBranchPosIn(n);
            if (pSibling == nullptr || pSibling == pCur || !pSibling->IsInReposition())
                continue;
            if (bCentral) {
                int nSide = 0;
                GetOrientation(pSibling, nSide, nVertical);
                if (nSide != nCurSide)
                    continue;
            }
            SKQSibling sibling{pSibling, {}};
            CalcTreeDims(pSibling, sibling.box.top, sibling.box.bottom, sibling.box.left, sibling.box.right);
            aSiblings.push_back(sibling);
        }
        // Ordered from top to bottom by the centres of the subtrees; the stable sort keeps
        // siblings with equal centres in index order.
        std::stable_sort(aSiblings.begin(), aSiblings.end(), [](SKQSibling const& a, SKQSibling const& b) {
            return b.box.CentreY() > a.box.CentreY();
        });
        SKQTreeBox cur;
        // Measured after the level below was resolved, so the box already includes the pushes made
        // there. This is how growth deep in the tree reaches the main topics.
        CalcTreeDims(pCur, cur.top, cur.bottom, cur.left, cur.right);
        std::size_t nBelow = 0;
        // For a centre at 100 and siblings at 40, 100 and 160, only the first counts as above; an
        // equal centre goes to the lower group.
        while (nBelow < aSiblings.size() && aSiblings[nBelow].box.CentreY() < cur.CentreY())
            ++nBelow;
        CKQBranch* pRefBranch = pRef->GetBranchIn();
        double const s = pRefBranch != nullptr ? pRefBranch->GetSubtopicSpacingV() : 0.0;

        // Upwards: each sibling that comes too close ends exactly s above
        // the obstacle below it and becomes the obstacle.
        double dLimit = cur.top;
        double dObstacleL = cur.left;
        double dObstacleR = cur.right;
        // Runs from the nearest sibling upwards. The decrement inside the test keeps the unsigned
        // index from wrapping, and with nBelow at 0 the body does not run.
        for (std::size_t n = nBelow; n-- > 0;) {
            SKQSibling& sibling = aSiblings[n];
            if (!(sibling.box.bottom > dLimit - s || bForce)) {
                dObstacleL = sibling.box.left;
                dObstacleR = sibling.box.right;
                continue;
            }
            // In advanced mode a sibling that shares no horizontal range with the obstacle stays
            // where it is, even under force.
            if (bAdvanced && !KQRangesTouch(sibling.box.left, sibling.box.right, dObstacleL, dObstacleR))
                continue;
            // With the limit at 100, s at 10 and a bottom at 95, the shift is -5. Under force a
            // bottom at 70 gives +20: the sibling is pulled in, which closes gaps as well.
            double const dShift = (dLimit - s) - sibling.box.bottom;
            TQKPoint<double> const pt = sibling.pos->GetModPos();
            // The shift comes from the subtree's box but is applied to the topic's own position,
            // because the two tops differ where children reach higher than their parent.
            ASetPosWithOffset(sibling.pos, TQKPoint<double>(pt.x, pt.y + dShift), bNoSort);
            sibling.box.top += dShift;
            sibling.box.bottom += dShift;
            dLimit = sibling.box.top;
            dObstacleL = std::min(dObstacleL, sibling.box.left);
            dObstacleR = std::max(dObstacleR, sibling.box.right);
        }
        // Downwards, the same from the subtree's bottom.
        dLimit = cur.bottom;
        // The upward pass may have widened the obstacle, so its horizontal range is set back to
        // that of the current subtree.
        dObstacleL = cur.left;
        dObstacleR = cur.right;
        for (std::size_t n = nBelow; n < aSiblings.size(); ++n) {
            SKQSibling& sibling = aSiblings[n];
            if (!(sibling.box.top < dLimit + s || bForce)) {
                dObstacleL = sibling.box.left;
                dObstacleR = sibling.box.right;
                continue;
            }
            if (bAdvanced && !KQRangesTouch(sibling.box.left, sibling.box.right, dObstacleL, dObstacleR))
                continue;
            // The mirror of the upward case: a limit of 200, s of 10 and a top at 205 push the
            // sibling down by 5.
            double const dShift = (dLimit + s) - sibling.box.top;
            TQKPoint<double> const pt = sibling.pos->GetModPos();
            ASetPosWithOffset(sibling.pos, TQKPoint<double>(pt.x, pt.y + dShift), bNoSort);
            sibling.box.top += dShift;
            sibling.box.bottom += dShift;
            dLimit = sibling.box.bottom;
            dObstacleL = std::min(dObstacleL, sibling.box.left);
            dObstacleR = std::max(dObstacleR, sibling.box.right);
        }
    }
}

// --- Stick-together ------------------------------------------------------------------------

void CKQBranchManager::DoStickTogether(CKQBranchPos* pPos, int nOccasion)
{
    if (pPos == nullptr || IsHandleReposition() || (m_nRepositionMode & KQRepositionMode::StickTogether) == 0)
        return;
    CKQBranchPos* pParent = pPos->GetParentIn();
    if (pParent == nullptr || pPos->GetLevel() < 1)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    CKQBranch* pParentBranch = pParent->GetBranchIn();
    double const s = pParentBranch != nullptr ? pParentBranch->GetSubtopicSpacingV() : 0.0;
    CKQBoxIndex::SEntry const box = KQEntryOf(pPos);
    CKQBoxIndex::SEntry const parentBox = KQEntryOf(pParent);
    double const dCentreX = (box.left + box.right) / 2.0;
    double const dCentreY = (box.top + box.bottom) / 2.0;
    double const dParentCentreX = (parentBox.left + parentBox.right) / 2.0;
    double const dx = dCentreX - dParentCentreX;

    bool const bLeaving = nOccasion == KQStickyMode::Deleting || nOccasion == KQStickyMode::Reparenting;
    SKQTreeBox removed;
    bool bWasInLayout = pPos->IsInReposition();
    // A leaving topic is measured first and then taken out of the layout, so that the subtree
    // measurements of the closing run no longer count it.
    if (bLeaving) {
        CalcTreeDims(pPos, removed.top, removed.bottom, removed.left, removed.right);
        pPos->SetInReposition(false);
    }

    BranchPosList aAbove;
    BranchPosList aBelow;
    double dAboveBottom = -1e15;
    double dBelowTop = 1e15;
    for (int n = 0; n < pParent->GetSubBranchPosCount(); ++n) {
        CKQBranchPos* pChild = pParent->GetSubBranchPosIn(n);
        if (pChild == nullptr || pChild == pPos || !pChild->IsInReposition())
            continue;
        SKQTreeBox child;
        CalcTreeDims(pChild, child.top, child.bottom, child.left, child.right);
        // A topic or child centred exactly on its parent counts as left, the same way for both.
        bool const bSameSide = dx > 0 ? child.CentreX() > dParentCentreX : !(child.CentreX() > dParentCentreX);
        if (!bSameSide)
            continue;
        // The topic's own centre divides the siblings; one level with it goes to the upper group.
        if (child.CentreY() <= dCentreY) {
            aAbove.push_back(pChild);
            dAboveBottom = std::max(dAboveBottom, child.bottom);
        } else {
            aBelow.push_back(pChild);
            dBelowTop = std::min(dBelowTop, child.top);
        }
    }

    double dShiftAbove = 0.0;
    double dShiftBelow = 0.0;
    // The topic stays, so both groups move up to its present box. For a box from 100 to 130, s of
    // 10, the upper group ending at 70 and the lower starting at 180, the shifts are +20 and -40.
    // An empty group yields a huge shift that no child receives.
    if (nOccasion == KQStickyMode::Collapsing || nOccasion == KQStickyMode::Shrinking) {
        dShiftAbove = (box.top - s) - dAboveBottom;
        dShiftBelow = (box.bottom + s) - dBelowTop;
    } else if (bLeaving) {
        double const dUpper = dAboveBottom < -999999999999999.0 ? removed.top - s : dAboveBottom;
        double const dLower = dBelowTop > 999999999999999.0 ? removed.bottom + s : dBelowTop;
        // The topic goes, so the groups meet around its centre. With the centre at 100, s of 10
        // and edges at 60 and 150, the shifts are +35 and -45, leaving 95 and 105, exactly s
        // apart.
        dShiftAbove = (dCentreY - 0.5 * s) - dUpper;
        dShiftBelow = (dCentreY + 0.5 * s) - dLower;
    }
    // A group moves by one common shift, so the distances inside it are kept.
    for (CKQBranchPos* pChild : aBelow)
        DoOffset(pChild, TQKPoint<double>(0.0, dShiftBelow), false);
    for (CKQBranchPos* pChild : aAbove)
        DoOffset(pChild, TQKPoint<double>(0.0, dShiftAbove), false);
    // Starts at the parent, as the children have just been placed, and with force, so that the
    // levels above also close the gap left by a smaller subtree.
    TreeRunOverBranches(pParent, false, nullptr, true);
    // Restored after the run; earlier, the parent's subtree would be measured with the leaving
    // topic still in it.
    if (bLeaving)
        pPos->SetInReposition(bWasInLayout);
}
