// Placing new topics: a new topic goes next to the sibling it follows and
// the collision resolution opens the gap; a new main topic also keeps the
// two sides of the central topic balanced. The same placing serves topics
// moved to another parent and pasted topics.

#include "CQKKernel.h"
#include "CQKKernelMessageBroadcaster.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "KQUpdateBracket.h"
#include "VJBranchSizeKernelMessage.h"

#include <algorithm>

namespace {

// A topic whose task shows these flags lends its dates to new subtopics.
constexpr int kKQDateLendingFlags = 1 | KQTaskFlags::Dates;

// A missing appearance or topic counts as 0 by 0, so callers can add the result into coordinates
// without testing for null first.
TQKSize<double> KQPlaceSize(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos != nullptr ? pPos->GetBranchIn() : nullptr;
    return pBranch != nullptr ? pBranch->GetModSize() : TQKSize<double>(0.0, 0.0);
}

double KQPlaceCentreX(CKQBranchPos* pPos) { return pPos->GetModPos().x + 0.5 * KQPlaceSize(pPos).Width(); }

// Left of its parent, judged by centres.
bool KQLiesLeft(CKQBranchPos* pPos)
{
    // Without a parent the answer is false, and so it is when both centres coincide, so a doubtful
    // topic is treated as lying on the right.
    CKQBranchPos* pParent = pPos->GetParentIn();
    return pParent != nullptr && KQPlaceCentreX(pPos) < KQPlaceCentreX(pParent);
}

// The x that puts a topic in the reference's column: left-aligned on the
// right side, right-aligned on the left side.
double KQColumnX(CKQBranchPos* pRef, double dNewWidth)
{
    // On the left the right edges must match. With the reference at x 100 and 80 wide its right
    // edge is 180; a new topic 50 wide gets 100 - (50 - 80) = 130, which also ends at 180.
    double const dX = pRef->GetModPos().x;
    return KQLiesLeft(pRef) ? dX - (dNewWidth - KQPlaceSize(pRef).Width()) : dX;
}

struct SKQSpacing {
    double h = 0.0;
    double v = 0.0;
};

SKQSpacing KQSpacingOf(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos != nullptr ? pPos->GetBranchIn() : nullptr;
    return pBranch != nullptr ? SKQSpacing{pBranch->GetSubtopicSpacingH(), pBranch->GetSubtopicSpacingV()}
                              : SKQSpacing{};
}

// Where the first main topic goes, by order (rows 0 to 3, orders 4 and 5
// as 0 and 2) and growth: on the left, and above the central topic.
struct SKQFirstPlace {
    bool left;
    bool above;
};
// The second index is the growth direction's own value, so renumbering that enumeration would
// silently change the places. The caller must check both the order and the growth before indexing.
constexpr SKQFirstPlace kKQFirstMainTopic[4][5] = {
    {{false, false}, {false, false}, {true, false}, {false, false}, {false, true}},
    {{false, false}, {false, false}, {true, false}, {false, false}, {true, true}},
    {{true, false}, {false, false}, {true, false}, {true, false}, {true, true}},
    {{true, false}, {false, false}, {true, false}, {true, false}, {false, true}},
};

// Other values pass through unchanged, so the result is a valid row only for orders 0 to 5.
int KQFirstRow(int nOrder)
{
    switch (nOrder) {
    case 4: return 0;
    case 5: return 2;
    default: return nOrder;
    }
}

// Clears the callout flag however the creation ends.
class CKQCalloutScope {
public:
    explicit CKQCalloutScope(CKQBranchManager* pManager) : m_pManager(pManager) { m_pManager->SetCreatingCallout(true); }
    CKQCalloutScope(CKQCalloutScope const&) = delete;
    CKQCalloutScope& operator=(CKQCalloutScope const&) = delete;
    // The flag is cleared rather than put back to its earlier value, so an inner scope would end
    // the outer one's effect. Copying is disabled because a copy's end would clear the flag too
    // early.
    ~CKQCalloutScope() { m_pManager->SetCreatingCallout(false); }

private:
    CKQBranchManager* m_pManager;
};

// The page's root or a topic of level 0, told by two parents: counting
// the level to the root at each ancestor of a new topic made a chain of
// topics cost the cube of its depth.
bool KQIsPageRootOrTopLevel(CKQBranchPos const* pPos)
{
    // An appearance without a tree item also answers true, since it has no parent to climb to.
    CKJTreeItem* pItem = pPos->GetTreeItemIn();
    CKJTreeItem* pParent = pItem != nullptr ? pItem->GetParentIn() : nullptr;
    return pParent == nullptr || pParent->GetParentIn() == nullptr;
}

}  // namespace

// --- Creating -------------------------------------------------------------------------------

CKQBranchPos* CKQBranchManager::CreateBranchPos(CKQBranchPos* pParent, CKQBranchPos* pAfter, double dX, double dY,
                                                bool bAutoPosition)
{
    // Creates the topic under the parent's topic, finds the appearance it got on the parent's
    // page, measures it, places it, sets its growth and finally borrows dates. The order matters:
    // placing reads the new topic's width and height, and the growth is judged from the place it
    // ended up in.
    CKQBranch* pParentBranch = pParent != nullptr ? pParent->GetBranchIn() : nullptr;
    CKJTreeItem* pParentItem = pParent != nullptr ? pParent->GetTreeItemIn() : nullptr;
    CQKKernel* pKernel = GetKernel();
    if (pParentBranch == nullptr || pParentItem == nullptr || pKernel == nullptr)
        return nullptr;
    // A sibling of another parent says nothing about the place.
    if (pAfter != nullptr && pAfter->GetParentIn() != pParent)
        pAfter = nullptr;
    // The value -1 means that no slot was asked for. With three children, a sibling at position 2
    // gives 3, which is still accepted as the end; anything beyond the child count falls back to
    // -1.
    int nIndex = -1;
    if (pAfter != nullptr) {
        nIndex = pAfter->GetTreeItemIn()->GetPos() + 1;
        if (nIndex > pParent->GetSubBranchPosCount())
            nIndex = -1;
    }

    CKQUpdateBracket bracket(GetKernelContext());
    CKQBranch* pBranch = CreateBranch(pParentBranch, nIndex);
    CKJProject* pPage = pParentItem->GetProjectIn();
    auto* pNew = pBranch != nullptr && pPage != nullptr
                     ? dynamic_cast<CKQBranchPos*>(pBranch->FindBranchPosByPage(pPage))
                     : nullptr;
    if (pNew == nullptr || pNew->ReadData() == nullptr || pBranch->ReadData() == nullptr)
        return nullptr;

    // The first settings go into the record unannounced: the topic's own
    // add event in this batch announces it whole, and a size event from
    // nothing would make room for it as if it had grown.
    CVJBranchSizeKernelMessage message;
    message.m_pBranchPos = pNew;
    pKernel->GetMessager()->BroadcastKernelMessage(&message);
    TQKSize<double> szSize = message.m_szSize;
    // The fallback applies when neither dimension is positive. A measured size of 0 by 20 is kept
    // as it is.
    if (!(szSize.Width() > 0.0 || szSize.Height() > 0.0))
        szSize = TQKSize<double>(50.0, 50.0);
    // The size has to be in the record before any placing starts, because column alignment,
    // centres and gaps are computed from it.
    pBranch->Data()->m_szSize = szSize;

    if (pNew->IsMainTopic()) {
        CKQBranchProp* pData = pBranch->Data();
        pData->m_nGrowthDirection = eKQGrowthBothSides;
        pData->m_dSubtopicSpacingH = 50.0;
        pData->m_dSubtopicSpacingV = 20.0;
        pData->m_nSubtopicOrder = eKQSortNone;
        // The central topic goes exactly where the caller asked, whatever bAutoPosition says.
        // Writing the record directly skips SetPos, so neither the collision resolution nor a sort
        // is started here.
        pNew->Data()->m_ptPos = TQKPoint<double>(dX, dY);
    } else {
        CKQBranchProp* pData = pBranch->Data();
        pData->m_dSubtopicSpacingH = 20.0;
        pData->m_dSubtopicSpacingV = 10.0;
        if (bAutoPosition) {
            int const nCount = pParent->GetSubBranchPosCount();
            CKQBranchPos* pRef = nullptr;
            // The count already includes the new topic. With no slot chosen and four children, the
            // new one is last at index 3, so its reference is index 4 - 2 = 2. An only child has
            // no reference.
            if (nCount != 1)
                pRef = nIndex >= 0 ? pAfter : pParent->GetSubBranchPosIn(nCount - 2);
            CalcPosForCreatedBranch(pNew, pRef, nullptr, nullptr, 1, 0);
        } else {
            // These three false flags are the ones SetPos's brainstorming shortcut requires, where
            // a floating topic is put down alone. Otherwise SetPos requests the sort but no
            // repositioning, which is why the next line starts it; that also covers a topic
            // already at the wanted point, where SetPos returns at once.
            SetPos(pNew, TQKPoint<double>(dX, dY), false, false, false);
            RepositionInitedByBranch(pNew, true, nullptr, false);
        }
        int nGrowth = eKQGrowthRight;
        // Left growth needs a topic deeper than the top level whose centre is not to the right of
        // its parent's; equal centres therefore grow left. The value replaces any flip made while
        // the topic was being placed.
        if (!KQIsPageRootOrTopLevel(pNew) && !(KQPlaceCentreX(pParent) < KQPlaceCentreX(pNew)))
            nGrowth = eKQGrowthLeft;
        pBranch->Data()->m_nGrowthDirection = nGrowth;
    }

    // The nearest ancestor that shows dates (or the central topic, or the
    // page) lends its task's dates.
    for (CKQBranchPos* pUp = pNew->GetParentIn(); pUp != nullptr; pUp = pUp->GetParentIn()) {
        CKQBranch* pUpBranch = pUp->GetBranchIn();
        bool const bLends = pUp->IsMainTopic() || KQIsPageRootOrTopLevel(pUp) ||
                            (pUpBranch != nullptr && (pUpBranch->GetTaskFlags() & kKQDateLendingFlags) != 0);
        if (!bLends)
            continue;
        CKJTask* pLender = pUpBranch != nullptr ? pUpBranch->GetTaskIn() : nullptr;
        CKJTask* pTask = pBranch->GetTaskIn();
        if (pLender != nullptr && pTask != nullptr) {
            pTask->SetBaseStartDate(pLender->GetBaseStartDate());
            pTask->SetBaseFinishDate(pLender->GetBaseFinishDate());
        }
        // The search ends at the nearest lender even if it has no task to copy from, so dates from
        // farther up are not used in its stead.
        break;
    }
    return pNew;
}

CKQBranchPos* CKQBranchManager::CreateBranchPosForCallout(CKQBranchPos* pParent, CKQBranchPos* pAfter, double dX,
                                                          double dY, bool bAutoPosition)
{
    // The flag must cover the placing as well as the creation, and the scope also clears it when
    // CreateBranchPos returns null early.
    CKQCalloutScope callout(this);
    return CreateBranchPos(pParent, pAfter, dX, dY, bAutoPosition);
}

void CKQBranchManager::RecalcPosForChangingParent(CKQBranchPos* pPos, CKQBranchPos* pNewParent,
                                                  CKQBranchPos* pOldParent)
{
    // No sibling is given, so the reference is the child before the last one. This counts on the
    // topic already being the last child of its new parent. Both parents are handed on so that
    // SetPos can tell whether the topic changed sides and must be mirrored.
    CalcPosForCreatedBranch(pPos, nullptr, pOldParent, pNewParent, 1, 0);
}

// --- Placing ---------------------------------------------------------------------------------

void CKQBranchManager::CalcPosForCreatedBranch(CKQBranchPos* pCreated, CKQBranchPos* pAfter, CKQBranchPos* pOldParent,
                                               CKQBranchPos* pNewParent, int nCount, int nIndex)
{
    // Chooses a reference sibling, then hands over to the placing that suits the parent: manual
    // mode, central topic, page root or an ordinary topic. Here nCount is how many topics were
    // just added at the end of the parent's children and nIndex is this one's number among them.
    if (pCreated == nullptr || pCreated->ReadData() == nullptr)
        return;
    CKQBranchPos* pParent = pNewParent != nullptr ? pNewParent : pCreated->GetParentIn();
    if (pParent == nullptr)
        return;
    // Manual mode leaves before the bracket and the shape guard are set up. It receives the
    // resolved parent, so it need not cope with a null new parent.
    if (IsHandleReposition()) {
        CalcPosForCreatedBranchWithoutReposition(pCreated, pAfter, pOldParent, pParent, nCount, nIndex);
        return;
    }
    CKQUpdateBracket bracket(GetKernelContext());
    // From here on topics only move and flip their growth.
    ShapeKept shape(this);
    int const nChildren = pParent->GetSubBranchPosCount();
    // The child just before this one. With seven children of which three are new, the second new
    // one (nIndex 1) gets 7 - 3 + 1 - 1 = 4, the first new one. A negative result means there is
    // no earlier child.
    int const nDefault = nChildren - nCount + nIndex - 1;
    CKQBranchPos* pDefault = nDefault >= 0 && nDefault < nChildren ? pParent->GetSubBranchPosIn(nDefault) : nullptr;
    if (pDefault == pCreated)
        pDefault = nullptr;
    CKQBranchPos* pRef =
        pAfter != nullptr && pAfter != pCreated && pAfter->GetParentIn() == pParent ? pAfter : pDefault;

    if (pParent->IsMainTopic()) {
        // A null default alone does not prove that the topic is first. Inserted after the first of
        // two siblings, it sits at index 1 of 3, which is also the default index, so the default
        // was dropped as being the topic itself. The given sibling then keeps this false.
        bool const bFirst = (pAfter == nullptr || nCount > 1) && pDefault == nullptr;
        PlaceMainTopic(pCreated, pRef, pOldParent, pParent, bFirst);
        return;
    }
    // The first child of the page root has no reference and falls through to the placing beside
    // the parent.
    if (pParent->GetLevel() < 0 && pRef != nullptr) {
        PlaceFloatingTopic(pCreated, pRef, pOldParent, pNewParent);
        return;
    }

    SKQSpacing const spacing = KQSpacingOf(pParent);
    TQKSize<double> const szNew = KQPlaceSize(pCreated);
    TQKPoint<double> const ptParent = pParent->GetModPos();
    TQKPoint<double> pt;
    if (pRef == nullptr) {
        // Beside the parent, top-aligned, on the side away from its own parent.
        CKQBranchPos* pGrand = pParent->GetParentIn();
        // Sides are compared by left edges here, not by centres. With a parent at x 200, 100 wide,
        // and a horizontal spacing of 20, a right-hand child goes to 320; a left-hand one 50 wide
        // goes to 130.
        bool const bRight = pGrand == nullptr || pGrand->GetModPos().x < ptParent.x;
        pt.x = bRight ? ptParent.x + KQPlaceSize(pParent).Width() + spacing.h : ptParent.x - szNew.Width() - spacing.h;
        pt.y = ptParent.y;
    } else {
        // Half-way down the reference: the resolution orders it after it.
        pt.x = KQColumnX(pRef, szNew.Width());
        // For a reference at y 100, 30 high, with spacing 10, this gives 120, inside the
        // reference's box of 100 to 130. The overlap is deliberate, so the SetPos below must ask
        // for repositioning.
        pt.y = pRef->GetModPos().y + (spacing.v + KQPlaceSize(pRef).Height()) / 2.0;
    }
    SetPos(pCreated, pt, true, true, true, pOldParent, pNewParent, false);
}

// Below the reference floating topic, or below everything in its column
// when that spot is taken.
void CKQBranchManager::PlaceFloatingTopic(CKQBranchPos* pCreated, CKQBranchPos* pRef, CKQBranchPos* pOldParent,
                                          CKQBranchPos* pNewParent)
{
    // In this method the reference's h spacing is the vertical gap and its v spacing the sideways
    // margin, and they come from the reference, not from the parent.
    TQKPoint<double> const ptRef = pRef->GetModPos();
    TQKSize<double> const szRef = KQPlaceSize(pRef);
    SKQSpacing const refSpacing = KQSpacingOf(pRef);
    TQKSize<double> const szNew = KQPlaceSize(pCreated);
    double const dY = ptRef.y + szRef.Height() + refSpacing.h;
    // The probe is 4 smaller than the spacing on each side. The reference is itself among the
    // topics tested, and its bottom lies exactly one spacing above the new top; with inclusive
    // comparisons and no slack it would always count as blocking the spot.
    double const dProbeL = ptRef.x - (refSpacing.v - 4.0);
    double const dProbeR = ptRef.x + szNew.Width() + (refSpacing.v - 4.0);
    double const dProbeT = dY - (refSpacing.h - 4.0);
    double const dProbeB = dY + szNew.Height() + (refSpacing.h - 4.0);
    double const dStripL = ptRef.x - refSpacing.v;
    double const dStripR = ptRef.x + refSpacing.v + szNew.Width();

    CKJTreeItem* pItem = pCreated->GetTreeItemIn();
    bool bTaken = false;
    double dBelowColumn = -1e300;
    // The placed topic's own subtree moves with it.
    auto ownSubtree = [pCreated](CKQBranchPos* pPos) {
        // The climb starts at the topic itself, so the placed topic is skipped too. Otherwise its
        // old position or its own descendants could block the spot or push it further down.
        for (CKQBranchPos* pUp = pPos; pUp != nullptr; pUp = pUp->GetParentIn())
            if (pUp == pCreated)
                return true;
        return false;
    };
    for (CKQBranchPos* pOther : GetAllPageBranches(pItem != nullptr ? pItem->GetProjectIn() : nullptr)) {
        if (pOther == nullptr || pOther->GetLevel() < 0 || ownSubtree(pOther))
            continue;
        TQKPoint<double> const pt = pOther->GetModPos();
        TQKSize<double> const sz = KQPlaceSize(pOther);
        double const dRight = pt.x + sz.Width();
        double const dBottom = pt.y + sz.Height();
        if (pt.x <= dProbeR && dProbeL <= dRight && pt.y <= dProbeB && dProbeT <= dBottom)
            bTaken = true;
        // The strip is wider than the probe, so a topic that takes the spot is always in the strip
        // as well. That is why dBelowColumn holds a real value whenever bTaken is set, and its
        // huge negative start is never used as a position.
        if (pt.x <= dStripR && dStripL <= dRight)
            dBelowColumn = std::max(dBelowColumn, dBottom + refSpacing.h);
    }
    double const dPlacedY = bTaken ? dBelowColumn : dY;
    SetPos(pCreated, TQKPoint<double>(ptRef.x, dPlacedY), true, true, true, pOldParent, pNewParent, false);
}

void CKQBranchManager::OffsetColumn(CKQBranchPos* pCentral, bool bLeft, double dY, CKQBranchPos* pPlaced)
{
    BranchPosList aSide;
    GetSubBranchesByOrientation(pCentral, nullptr, bLeft ? eKQOrientationLeft : eKQOrientationRight, aSide, false);
    CKQUpdateBracket bracket(GetKernelContext());
    // Topics outside the repositioning stay put, except the one just placed, which must follow its
    // column. DoOffset carries whole subtrees and resolves no collisions, so the caller must pass
    // the exact distance; a negative one moves up.
    for (CKQBranchPos* pPos : aSide)
        if (pPos->IsInReposition() || pPos == pPlaced)
            DoOffset(pPos, TQKPoint<double>(0.0, dY), false);
}

// A new main topic: the first by the order's table, one that starts an
// empty side at the top of it, any other next to its reference, after
// which one main topic may cross over so that neither side runs ahead.
void CKQBranchManager::PlaceMainTopic(CKQBranchPos* pCreated, CKQBranchPos* pRef, CKQBranchPos* pOldParent,
                                      CKQBranchPos* pCentral, bool bFirst)
{
    // The cases run from special to general: the very first topic, a side still empty, no
    // reference, and then the three families of orders. In the last group one other main topic may
    // cross to the shorter side, and the column it left is sometimes shifted to match.
    CKQBranch* pCentralBranch = pCentral->GetBranchIn();
    int const nGrowth = pCentralBranch != nullptr ? pCentralBranch->GetGrowthDirection() : eKQGrowthBothSides;
    int nOrder = pCentralBranch != nullptr ? pCentralBranch->GetSubtopicOrder() : 0;
    SKQSpacing const spacing = KQSpacingOf(pCentral);
    double const s = spacing.v;
    TQKPoint<double> const ptCentral = pCentral->GetModPos();
    TQKSize<double> const szNew = KQPlaceSize(pCreated);
    double const dLeftX = ptCentral.x - spacing.h - szNew.Width();
    double const dRightX = ptCentral.x + KQPlaceSize(pCentral).Width() + spacing.h;
    auto place = [&](bool bLeft, bool bAbove) {
        // Both places are measured from the central topic's top. With that at 300, a spacing of 20
        // and a new height of 40, above gives 240 and below gives 320.
        TQKPoint<double> const pt(bLeft ? dLeftX : dRightX, bAbove ? ptCentral.y - s - szNew.Height() : ptCentral.y + s);
        SetPos(pCreated, pt, true, true, true, pOldParent, nullptr, false);
    };

    bool const bKnownGrowth = nGrowth >= eKQGrowthBothSides && nGrowth <= eKQGrowthUp;
    // These tests keep both table indexes in range. A first topic with another order goes on to
    // the tests for empty sides.
    if (bFirst && bKnownGrowth && nOrder >= 0 && nOrder <= 5) {
        SKQFirstPlace const first = kKQFirstMainTopic[KQFirstRow(nOrder)][nGrowth];
        place(first.left, first.above);
        return;
    }
    BranchPosList aLeft;
    BranchPosList aRight;
    GetSubBranchesByOrientation(pCentral, pCreated, eKQOrientationLeft, aLeft, true);
    GetSubBranchesByOrientation(pCentral, pCreated, eKQOrientationRight, aRight, true);
    std::size_t const nL = aLeft.size();
    std::size_t const nR = aRight.size();
    if (nL == 0 && nR > 0 && nGrowth != eKQGrowthRight) {
        place(true, nGrowth == eKQGrowthUp);
        return;
    }
    // A side closed by the growth direction does not count as empty: with left growth and topics
    // on the left, the new one goes on to be placed beside its reference.
    if (nR == 0 && (nL == 0 || nGrowth != eKQGrowthLeft)) {
        if (nL == 0 && nGrowth == eKQGrowthLeft)
            place(true, false);
        else
            place(false, nGrowth == eKQGrowthUp);
        return;
    }
    // Without a reference a new topic still gets a place of its own.
    if (pRef == nullptr) {
        place(nGrowth == eKQGrowthLeft, nGrowth == eKQGrowthUp);
        return;
    }
    // Text, completion and priority orders balance as the clockwise one.
    if (nOrder < 0 || nOrder > 5)
        nOrder = 0;

    CKQBranchPos* const pLf = aLeft.empty() ? nullptr : aLeft.front();
    CKQBranchPos* const pLb = aLeft.empty() ? nullptr : aLeft.back();
    CKQBranchPos* const pRf = aRight.empty() ? nullptr : aRight.front();
    CKQBranchPos* const pRb = aRight.empty() ? nullptr : aRight.back();
    bool const bHorizontal =
        nGrowth == eKQGrowthBothSides || nGrowth == eKQGrowthRight || nGrowth == eKQGrowthLeft;
    double const cy = ptCentral.y;
    // A reference straight above or below the central topic is on the right.
    bool const bRefLeft = pRef->GetModPos().x < ptCentral.x;
    auto height = [](CKQBranchPos* pPos) { return KQPlaceSize(pPos).Height(); };
    // One main topic moves across; the column it left closes up.
    auto cross = [&](CKQBranchPos* pMoved, CKQBranchPos* pTarget, bool bBelow, bool bNudge) {
        // An empty side gives null ends, and a walk may find nothing; then nothing moves and false
        // tells the caller not to shift any column. A topic that does cross loses its
        // default-position mark.
        if (pMoved == nullptr || pTarget == nullptr)
            return false;
        DoPositionBranch(pMoved, pTarget, bBelow, bNudge, false, nullptr);
        return true;
    };

    if (nOrder == 0 || nOrder == 2) {
        bool bNudge = bHorizontal;
        // The two orders mirror each other: order 0 inserts above the reference on the left and
        // below it on the right, order 2 the reverse. The balance tests differ in strictness as
        // well: for order 0 with equal sides, a topic added on the left sends one across, while
        // one added on the right does not.
        bool const bAbove = (bRefLeft && nOrder == 0) || (!bRefLeft && nOrder == 2);
        if (bAbove) {
            bool bPlaceNudge = bNudge;
            if (nGrowth == eKQGrowthUp) {
                // Under upward growth the new topic and the one that crosses need different
                // treatment, so bPlaceNudge serves the former and bNudge the latter.
                bPlaceNudge = nOrder == 0 ? nL < nR : nR < nL;
                bNudge = true;
            }
            DoPositionBranch(pCreated, pRef, false, bPlaceNudge, true, pOldParent);
            if (bRefLeft && nOrder == 0 && nR <= nL && nGrowth != eKQGrowthLeft) {
                // The room the crossing topic took up: its height plus one spacing. With 40 and 20
                // that is 60, so a horizontally grown column shifts by 30, half of it, while
                // upward growth shifts both columns by the full 60 in opposite directions.
                double const dH = s + (pLf != nullptr ? height(pLf) : 0.0);
                if (cross(pLf, pRb, true, bNudge)) {
                    if (bHorizontal)
                        OffsetColumn(pCentral, true, dH / 2.0, pCreated);
                    if (nGrowth == eKQGrowthUp) {
                        OffsetColumn(pCentral, false, -dH, pCreated);
                        OffsetColumn(pCentral, true, dH, pCreated);
                    }
                }
            } else if (!bRefLeft && nOrder == 2 && nL <= nR && nGrowth != eKQGrowthRight) {
                double const dH = s + (pRf != nullptr ? height(pRf) : 0.0);
                if (cross(pRf, pLb, true, bNudge) && bHorizontal)
                    OffsetColumn(pCentral, false, dH / 2.0, pCreated);
            }
        } else {
            DoPositionBranch(pCreated, pRef, true, bNudge, true, pOldParent);
            // Upward growth lifts the side with fewer topics by the new topic's height plus one
            // spacing, the right side when the counts are equal.
            if (nGrowth == eKQGrowthUp && nOrder == 0)
                OffsetColumn(pCentral, nL < nR, -(s + szNew.Height()), pCreated);
            if (!bRefLeft && nOrder == 0 && nL < nR && nGrowth != eKQGrowthRight) {
                double const dH = s + (pRb != nullptr ? height(pRb) : 0.0);
                if (cross(pRb, pLf, true, bNudge) && bHorizontal)
                    OffsetColumn(pCentral, false, dH / 2.0, pCreated);
            } else if (bRefLeft && nOrder == 2 && nR < nL && nGrowth != eKQGrowthLeft) {
                double const dH = s + (pLb != nullptr ? height(pLb) : 0.0);
                if (cross(pLb, pRf, true, bNudge) && bHorizontal)
                    OffsetColumn(pCentral, true, -dH / 2.0, pCreated);
            }
        }
        return;
    }

    if (nOrder == 4 || nOrder == 5) {
        std::size_t const nOwn = bRefLeft ? nL : nR;
        std::size_t const nOther = bRefLeft ? nR : nL;
        bool bNudge = bHorizontal;
        if (nGrowth == eKQGrowthUp)
            bNudge = true;
        else if (nGrowth == eKQGrowthDown)
            bNudge = nOther < nOwn;
        // The topic is placed before the balance is tested, so leaving early below still leaves it
        // in its place.
        DoPositionBranch(pCreated, pRef, true, bNudge, true, pOldParent);
        bool const bUnrestricted = bRefLeft ? nGrowth != eKQGrowthLeft : nGrowth != eKQGrowthRight;
        // Only a shorter other side that the growth allows receives a topic: 3 against 2 may
        // cross, 2 against 2 stays.
        if (nOther >= nOwn || !bUnrestricted)
            return;
        bool bCrossed = false;
        double dH = s;
        if (bRefLeft) {
            dH += pLf != nullptr ? height(pLf) : 0.0;
            bCrossed = nOrder == 5 ? cross(pLb, pRf, false, bHorizontal) : cross(pLf, pRb, true, bHorizontal);
        } else if (nOrder == 5) {
            dH += pRf != nullptr ? height(pRf) : 0.0;
            bCrossed = cross(pRf, pLb, true, bHorizontal);
        } else {
            dH += pRb != nullptr ? height(pRb) : 0.0;
            bCrossed = cross(pRb, pLf, false, bHorizontal);
        }
        if (bCrossed && bHorizontal)
            OffsetColumn(pCentral, bRefLeft, -dH / 2.0, pCreated);
        return;
    }

    // Orders 1 and 3 sweep from the horizontal axis; a column is walked by
    // the y its topics have when the walk reaches them. A reference on the
    // axis counts as below it.
    auto walk = [&](BranchPosList const& aColumn, bool bForward, bool bBelowAxis) -> CKQBranchPos* {
        // Returns the last topic met before the column reaches or passes the axis, or null when
        // the first one already does. With the axis at 300 and heights met in the order 420, 360,
        // 280, a walk below the axis returns 360.
        CKQBranchPos* pLast = nullptr;
        auto visit = [&](CKQBranchPos* pPos) {
            double const y = pPos->GetModPos().y;
            if (bBelowAxis ? !(y > cy) : !(y < cy))
                return false;
            pLast = pPos;
            return true;
        };
        if (bForward) {
            for (CKQBranchPos* pPos : aColumn)
                if (!visit(pPos))
                    break;
        } else {
            for (auto it = aColumn.rbegin(); it != aColumn.rend(); ++it)
                if (!visit(*it))
                    break;
        }
        return pLast;
    };
    // Read when called, not when defined, since a crossing just before may have moved the
    // reference. Above the axis the new topic is nudged past it; on or below the axis it is
    // stacked under the reference's whole subtree.
    auto nudgeFromAxis = [&]() { return pRef->GetModPos().y < cy; };
    // Order 1 lets a topic cross first and then places the new one; order 3 does it the other way
    // round. Since the walk reads live positions, swapping the two steps could pick another topic
    // or target.
    if (nOrder == 1 && bRefLeft) {
        if (nR < nL && nGrowth != eKQGrowthLeft)
            cross(pLf, walk(aRight, true, true), true, false);
        DoPositionBranch(pCreated, pRef, false, true, true, pOldParent);
    } else if (nOrder == 1) {
        if (nL < nR && nGrowth != eKQGrowthRight)
            cross(walk(aRight, false, false), pLb, false, bHorizontal);
        DoPositionBranch(pCreated, pRef, true, nudgeFromAxis(), true, pOldParent);
    } else if (!bRefLeft) {
        DoPositionBranch(pCreated, pRef, false, true, true, pOldParent);
        if (nL < nR && nGrowth != eKQGrowthRight)
            cross(pRf, walk(aLeft, true, true), true, false);
    } else {
        DoPositionBranch(pCreated, pRef, true, nudgeFromAxis(), true, pOldParent);
        if (nR < nL && nGrowth != eKQGrowthLeft)
            cross(walk(aLeft, false, false), pRb, false, bHorizontal);
    }
}

// In manual repositioning: below the lowest earlier sibling, nothing else
// moves.
void CKQBranchManager::CalcPosForCreatedBranchWithoutReposition(CKQBranchPos* pCreated, CKQBranchPos* /*pAfter*/,
                                                                CKQBranchPos* pOldParent, CKQBranchPos* pParent,
                                                                int nCount, int nIndex)
{
    if (pCreated == nullptr || pParent == nullptr)
        return;
    // Only children before the new one count. With five children and one new topic, indexes 0 to 3
    // are examined; a negative limit skips the loop and leads to the place beside the parent.
    int const nLast = std::min(pParent->GetSubBranchPosCount() - nCount + nIndex - 1,
                               pParent->GetSubBranchPosCount() - 1);
    CKQBranchPos* pLowest = nullptr;
    double dLowest = 0.0;
    for (int n = 0; n <= nLast; ++n) {
        CKQBranchPos* pChild = pParent->GetSubBranchPosIn(n);
        if (pChild == nullptr || pChild == pCreated)
            continue;
        double const dBottom = pChild->GetModPos().y + KQPlaceSize(pChild).Height();
        if (pLowest == nullptr || dBottom > dLowest) {
            pLowest = pChild;
            dLowest = dBottom;
        }
    }
    SKQSpacing const spacing = KQSpacingOf(pParent);
    TQKSize<double> const szNew = KQPlaceSize(pCreated);
    TQKPoint<double> pt;
    if (pLowest != nullptr) {
        // The lowest sibling sets the column as well as the height, so the new topic lands on that
        // sibling's side.
        pt.x = KQColumnX(pLowest, szNew.Width());
        pt.y = dLowest + spacing.v;
    } else {
        TQKPoint<double> const ptParent = pParent->GetModPos();
        CKQBranchPos* pGrand = pParent->GetParentIn();
        bool const bRight = pGrand == nullptr || KQPlaceCentreX(pGrand) < KQPlaceCentreX(pParent);
        pt.x = bRight ? ptParent.x + KQPlaceSize(pParent).Width() + spacing.h : ptParent.x - szNew.Width() - spacing.h;
        pt.y = ptParent.y;
    }
    // No repositioning is requested, so the neighbours stay where they are, but the sort is still
    // asked for.
    SetPos(pCreated, pt, false, true, false, pOldParent, pParent, false);
}

void CKQBranchManager::DoPositionBranch(CKQBranchPos* pCreated, CKQBranchPos* pRef, bool bBelow, bool bNudge,
                                        bool bDefaultPos, CKQBranchPos* pOldParent)
{
    // Puts a main topic directly above or below the reference, in its column. Without the nudge it
    // is stacked at its final distance; with it, the spot only expresses the wanted order and the
    // repositioning settles the rest.
    if (pCreated == nullptr)
        return;
    if (pRef == nullptr) {
        SetPos(pCreated, TQKPoint<double>(0.0, 0.0), true, bDefaultPos, true);
        return;
    }
    CKQBranchPos* pParent = pCreated->GetParentIn();
    CKQBranch* pParentBranch = pParent != nullptr ? pParent->GetBranchIn() : nullptr;
    double const s = pParentBranch != nullptr ? pParentBranch->GetSubtopicSpacingV() : 0.0;
    int const nGrowth = pParentBranch != nullptr ? pParentBranch->GetGrowthDirection() : eKQGrowthBothSides;
    double const ry = pRef->GetModPos().y;
    double const ch = KQPlaceSize(pCreated).Height();
    double const x = KQColumnX(pRef, KQPlaceSize(pCreated).Width());

    double y = 0.0;
    if (!bNudge) {
        // Stacked s away from the reference; only this needs the subtrees'
        // extents (a main topic's is hundreds of topics).
        double dTop = 1e15;
        double dBottom = -1e15;
        if (bBelow) {
            CalcTreeVDim(pRef, dTop, dBottom);
            y = dBottom + s;
        } else {
            CalcTreeVDim(pCreated, dTop, dBottom);
            // The new topic's whole subtree must end one spacing above the reference. With the
            // reference at 300, spacing 10, and the topic now at 50 with its subtree ending at
            // 120, y becomes 300 - 10 - 70 = 220 and the subtree ends at 290.
            y = ry - s - (dBottom - pCreated->GetModPos().y);
        }
    } else if (nGrowth == eKQGrowthDown) {
        // One unit is enough to fix the order, since only the side of the reference matters here.
        y = bBelow ? ry + 1.0 : ry - 1.0;
    } else if (nGrowth == eKQGrowthUp) {
        y = bBelow ? ry + s + ch + 1.0 : ry - s - ch + 1.0;
    } else {
        // Just across the reference's centre: the resolution decides.
        y = bBelow ? ry + (s + ch) / 2.0 - 1.0 : ry - (s + ch) / 2.0 + 1.0;
    }
    // For a reference at 100, spacing 10 and a height of 30, the ordinary nudge gives 119 below or
    // 81 above. The null new parent makes SetPos use the topic's current one.
    SetPos(pCreated, TQKPoint<double>(x, y), true, bDefaultPos, true, pOldParent, nullptr, false);
}
