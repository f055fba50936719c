// Arranging the map on command: the central topic's children are shared
// among the sides the growth direction allows, each side stacked as a
// column of bands, every expanded subtree stacked beside its topic. All
// targets are computed first and written in one kernel update; the
// collision resolution is not asked, since nothing overlaps afterwards.

#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "KQUpdateBracket.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Which part of the central topic's children a column takes.
enum EKQArrangePart { eKQPartAll, eKQPartFirst, eKQPartMiddle, eKQPartLast };

// How a column anchors at its reference y.
enum EKQArrangeType { eKQArrangeCentred = 0, eKQArrangeEnding = 1, eKQArrangeStarting = 2 };

// One vertical stack of topics beside the central topic. AArrangeArray receives its fields as
// arguments, so a column is described here purely as data.
struct SKQArrangeColumn {
    EKQArrangePart part;
    bool left;
    // Passes the part through InvertBranchPosArray before stacking, because stacking itself always
    // runs from the top down.
    bool reverse;
    EKQArrangeType type;
    // The reference y is the central topic's centre line plus this many
    // vertical spacings.
    double spacings;
};

// One layout, picked by the growth value together with one of the order bits.
struct SKQArrangeRow {
    int growth;
    int orders;  // bit n: order n
    // The number of columns: the whole list, its halves, or its first
    // quarter, middle half and last quarter.
    int parts;
    // Entries from index parts onward are zero-initialised and must not be read, as they would
    // look like a real centred column on the right.
    SKQArrangeColumn columns[3];
};

// Packs order numbers into a mask at compile time: {0, 4, 5} gives 1 + 16 + 32 = 49.
constexpr int KQOrders(std::initializer_list<int> orders)
{
    int nBits = 0;
    for (int n : orders)
        nBits |= 1 << n;
    return nBits;
}

constexpr bool kKQL = true;
constexpr bool kKQR = false;
constexpr bool kKQRev = true;
constexpr bool kKQAsIs = false;

// Each pair of growth 0 to 4 and order 0 to 5 occurs in exactly one row; keep it so when editing,
// since the lookup would let a later duplicate win. In two-column rows eKQPartMiddle stands for
// the second half. Where 0.5 and -0.5 are paired on one side, one column starts half a spacing
// below the centre line and the other ends half a spacing above it, leaving one full spacing
// between them.
constexpr SKQArrangeRow kKQArrangeRows[] = {
    {1, KQOrders({0, 4, 5}), 1, {{eKQPartAll, kKQR, kKQAsIs, eKQArrangeCentred, 0.0}}},
    {1, KQOrders({1}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeStarting, 0.5}, {eKQPartMiddle, kKQR, kKQAsIs, eKQArrangeEnding, -0.5}}},
    {1, KQOrders({2, 3}), 1, {{eKQPartAll, kKQR, kKQRev, eKQArrangeCentred, 0.0}}},
    {2, KQOrders({0, 1}), 1, {{eKQPartAll, kKQL, kKQRev, eKQArrangeCentred, 0.0}}},
    {2, KQOrders({2, 4, 5}), 1, {{eKQPartAll, kKQL, kKQAsIs, eKQArrangeCentred, 0.0}}},
    {2, KQOrders({3}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeStarting, 0.5}, {eKQPartMiddle, kKQL, kKQAsIs, eKQArrangeEnding, -0.5}}},
    {3, KQOrders({0, 1}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeStarting, 0.0}, {eKQPartMiddle, kKQL, kKQRev, eKQArrangeStarting, 0.0}}},
    {3, KQOrders({2, 3}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeStarting, 0.0}, {eKQPartMiddle, kKQR, kKQRev, eKQArrangeStarting, 0.0}}},
    {3, KQOrders({4}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeStarting, 0.0}, {eKQPartMiddle, kKQL, kKQAsIs, eKQArrangeStarting, 0.0}}},
    {3, KQOrders({5}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeStarting, 0.0}, {eKQPartMiddle, kKQR, kKQAsIs, eKQArrangeStarting, 0.0}}},
    {4, KQOrders({0, 1}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeEnding, 0.0}, {eKQPartMiddle, kKQL, kKQRev, eKQArrangeEnding, 0.0}}},
    {4, KQOrders({2}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeEnding, 0.0}, {eKQPartMiddle, kKQR, kKQRev, eKQArrangeEnding, 0.0}}},
    {4, KQOrders({3}), 2,
     {{eKQPartFirst, kKQR, kKQRev, eKQArrangeEnding, 0.0}, {eKQPartMiddle, kKQL, kKQAsIs, eKQArrangeEnding, 0.0}}},
    {4, KQOrders({4}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeEnding, 0.0}, {eKQPartMiddle, kKQL, kKQAsIs, eKQArrangeEnding, 0.0}}},
    {4, KQOrders({5}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeEnding, 0.0}, {eKQPartMiddle, kKQR, kKQAsIs, eKQArrangeEnding, 0.0}}},
    {0, KQOrders({0}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeCentred, 0.0}, {eKQPartMiddle, kKQL, kKQRev, eKQArrangeCentred, 0.0}}},
    {0, KQOrders({1}), 3,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeStarting, 0.5},
      {eKQPartMiddle, kKQL, kKQRev, eKQArrangeCentred, 0.0},
      {eKQPartLast, kKQR, kKQAsIs, eKQArrangeEnding, -0.5}}},
    {0, KQOrders({2}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeCentred, 0.0}, {eKQPartMiddle, kKQR, kKQRev, eKQArrangeCentred, 0.0}}},
    {0, KQOrders({3}), 3,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeStarting, 0.5},
      {eKQPartMiddle, kKQR, kKQRev, eKQArrangeCentred, 0.0},
      {eKQPartLast, kKQL, kKQAsIs, eKQArrangeEnding, -0.5}}},
    {0, KQOrders({4}), 2,
     {{eKQPartFirst, kKQR, kKQAsIs, eKQArrangeCentred, 0.0}, {eKQPartMiddle, kKQL, kKQAsIs, eKQArrangeCentred, 0.0}}},
    {0, KQOrders({5}), 2,
     {{eKQPartFirst, kKQL, kKQAsIs, eKQArrangeCentred, 0.0}, {eKQPartMiddle, kKQR, kKQAsIs, eKQArrangeCentred, 0.0}}},
};

// A position without a branch counts as zero-sized, so callers need no null check.
TQKSize<double> KQArrangeSize(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos->GetBranchIn();
    return pBranch != nullptr ? pBranch->GetModSize() : TQKSize<double>(0.0, 0.0);
}

}  // namespace

void CKQBranchManager::ArrangeBranches(CKQBranchPos* pCentral, int nGrowth, int nOrder)
{
    CKQBranch* pCentralBranch = pCentral != nullptr ? pCentral->GetBranchIn() : nullptr;
    if (pCentralBranch == nullptr || pCentral->ReadData() == nullptr)
        return;
    // The command is one undo step, whatever it moved.
    CKQUpdateBracket bracket(GetKernelContext());
    double const s = pCentralBranch->GetSubtopicSpacingV();
    double const h = pCentralBranch->GetSubtopicSpacingH();
    TQKPoint<double> const pt = pCentral->GetModPos();
    TQKSize<double> const sz = pCentralBranch->GetModSize();
    // Columns are measured from the vertical middle of the central topic, which itself stays where
    // it is. For a top of 100, a height of 40 and a spacing of 10, cy is 120, so the reference
    // lines at 0.5 and -0.5 are 125 and 115.
    double const cy = pt.y + 0.5 * sz.Height();
    double const rx = pt.x + sz.Width();
    double const lx = pt.x;
    // This comes before the lookup, so an order outside the table still sets the direction
    // although no topic is moved.
    SetGrowthDirection(pCentralBranch, nGrowth);

    SKQArrangeRow const* pRow = nullptr;
    // The range check also protects the shift below, which is undefined for a negative or too
    // large count.
    if (nOrder >= 0 && nOrder <= 5)
        for (SKQArrangeRow const& row : kKQArrangeRows)
            if (row.growth == nGrowth && (row.orders & (1 << nOrder)) != 0)
                pRow = &row;
    if (pRow == nullptr)
        return;
    BranchPosList aAll;
    for (int n = 0; n < pCentral->GetSubBranchPosCount(); ++n)
        if (CKQBranchPos* pChild = pCentral->GetSubBranchPosIn(n))
            aAll.push_back(pChild);
    // Indexed by EKQArrangePart. Parts the row doesn't use stay empty.
    BranchPosList aParts[4];
    aParts[eKQPartAll] = aAll;
    if (pRow->parts == 2)
        DivideBranchPosArray(aAll, aParts[eKQPartFirst], aParts[eKQPartMiddle]);
    else if (pRow->parts == 3)
        DivideBranchPosArrayTo3(aAll, aParts[eKQPartFirst], aParts[eKQPartMiddle], aParts[eKQPartLast]);
    for (int n = 0; n < pRow->parts; ++n) {
        SKQArrangeColumn const& column = pRow->columns[n];
        // Note the argument order: the reference y goes before the reference x, and both are
        // doubles, so a swap would compile.
        AArrangeArray(aParts[column.part], column.left, column.reverse, cy + column.spacings * s,
                      column.left ? lx : rx, s, h, column.type);
    }
}

// Works in three phases: stack the bands through AArrange, shift all targets to the anchor, then
// write them. The list is taken by value, so inverting it leaves the caller's part alone.
void CKQBranchManager::AArrangeArray(BranchPosList aList, bool bLeft, bool bReverse, double dYRef, double dXRef,
                                     double dSpacingV, double dSpacingH, int nType)
{
    if (aList.empty())
        return;
    if (bReverse)
        InvertBranchPosArray(aList);
    // Centred and ending columns are stacked from 0 because their total height is known only after
    // the last band; the shift below puts them in place.
    double const dStart = nType == eKQArrangeStarting ? dYRef : 0.0;
    double dCursor = dStart;
    double dBottom = dStart;
    BranchPosList aAppearances;
    PointList aPoints;
    std::vector<bool> aCollapsed;
    for (CKQBranchPos* pPos : aList) {
        // Targets are left edges, so on the left side the topic's own width is subtracted too,
        // which lines up the right edges of the column.
        double dX = bLeft ? dXRef - dSpacingH - KQArrangeSize(pPos).Width() : dXRef + dSpacingH;
        double dTop = dCursor;
        AArrange(pPos, bLeft, dTop, dBottom, dX, aAppearances, aPoints, aCollapsed);
        dCursor = dBottom + dSpacingV;
    }
    // Bands of 40 and 60 with a spacing of 10 fill 0 to 110. With a reference y of 300, an ending
    // column shifts by 190 to span 190 to 300, and a centred one by 245 to span 245 to 355.
    if (nType == eKQArrangeEnding)
        OffsetPointsArray(aPoints, 0.0, dYRef - dBottom);
    else if (nType == eKQArrangeCentred)
        OffsetPointsArray(aPoints, 0.0, dYRef - (dStart + dBottom) / 2.0);

    CKQUpdateBracket bracket(GetKernelContext());
    CKQEventManager* pEvents = Events();
    // The three lists run in parallel, and AArrange lists children before their parent.
    for (std::size_t n = 0; n < aAppearances.size(); ++n) {
        CKQBranchPos* pPos = aAppearances[n];
        if (pPos->ReadData() == nullptr)
            continue;
        TQKPoint<double> const p = pPos->GetModPos();
        TQKPoint<double> const t = aPoints[n];
        CKQBranchPos* pParent = pPos->GetParentIn();
        // The parent's own entry comes later in the lists, so for a topic below the first level
        // this is still the parent's x from before its move.
        double const px = pParent != nullptr ? pParent->GetModPos().x : p.x;
        // True when the old and new x lie on opposite sides of the parent's x: with the parent at
        // 100, a move from 200 to -50 crosses. Touching the parent's x counts as well.
        bool const bCrosses = (p.x <= px && px <= t.x) || (px <= p.x && t.x <= px);
        if (bCrosses)
            DoMirrorAttachedShapes(pPos, p, true);
        if (!aCollapsed[n]) {
            // Announced before the write below, with the old position passed along.
            pEvents->AnnounceBranchPosMove(pPos, p, pEvents->GetMoveGeneration());
            // Only this topic is written, because its visible children have entries of their own;
            // offsetting the subtree here would move them twice.
            pPos->Data()->m_ptPos = t;
            continue;
        }
        // The hidden subtree goes along, reflected when its topic changed side.
        DoOffset(pPos, TQKPoint<double>(t.x - p.x, t.y - p.y), false);
        SetPos(pPos, t, false, true, true);
        if (bCrosses)
            for (int nChild = 0; nChild < pPos->GetSubBranchPosCount(); ++nChild)
                DoMirror(pPos->GetSubBranchPosIn(nChild), nullptr);
    }
}

// Walks the subtree with its own stack: a topic's band is known once all
// its children's bands are, so each frame waits for its children.
void CKQBranchManager::AArrange(CKQBranchPos* pPos, bool bLeft, double& rBandTop, double& rBandBottom, double& rX,
                                BranchPosList& rAppearances, PointList& rPoints, std::vector<bool>& rCollapsed)
{
    // State of one topic whose band is still open. The cursor is the top of the next child's band,
    // and next is the index of the child to enter.
    struct SFrame {
        CKQBranchPos* pos;
        double x;
        double top;
        double cursor;
        double width;
        double height;
        double spacingH;
        double spacingV;
        BranchPosList children;
        std::size_t next;
    };
    int const nGrowth = bLeft ? eKQGrowthLeft : eKQGrowthRight;
    std::vector<SFrame> aStack;
    // Returns the band's bottom of a collapsed topic at once.
    auto enter = [&](CKQBranchPos* pEntered, double dX, double dTop) {
        CKQBranch* pBranch = pEntered->GetBranchIn();
        if (pBranch != nullptr)
            SetGrowthDirection(pBranch, nGrowth);
        // Without a branch, size and spacings stay zero, and the topic still gets an entry.
        SFrame frame{pEntered, dX, dTop, dTop, 0.0, 0.0, 0.0, 0.0, {}, 0};
        if (pBranch != nullptr) {
            frame.width = pBranch->GetModSize().Width();
            frame.height = pBranch->GetModSize().Height();
            frame.spacingH = pBranch->GetSubtopicSpacingH();
            frame.spacingV = pBranch->GetSubtopicSpacingV();
        }
        // A collapsed topic gets no child frames, so its band is just its own height and its
        // hidden children receive no targets.
        if (pEntered->IsVisibleSubItems())
            CollectChildren(pEntered, frame.children);
        aStack.push_back(std::move(frame));
    };
    enter(pPos, rX, rBandTop);
    double dChildBottom = 0.0;
    while (!aStack.empty()) {
        SFrame& frame = aStack.back();
        if (frame.next < frame.children.size()) {
            // The index advances before enter is called, since the push there may reallocate the
            // stack and leave the frame reference dangling. For the same reason the loop continues
            // right after the call.
            CKQBranchPos* pChild = frame.children[frame.next++];
            double const dChildX =
                bLeft ? frame.x - frame.spacingH - KQArrangeSize(pChild).Width() : frame.x + frame.spacingH + frame.width;
            enter(pChild, dChildX, frame.cursor);
            continue;
        }
        bool const bCollapsed = !frame.pos->IsVisibleSubItems();
        double dBottom = frame.top + frame.height;
        // The cursor stands one spacing past the last child, so that is taken off again. The band
        // is never shorter than the topic itself.
        if (!bCollapsed)
            dBottom = std::max(frame.cursor - (frame.children.empty() ? 0.0 : frame.spacingV), frame.top + frame.height);
        rCollapsed.push_back(bCollapsed);
        rAppearances.push_back(frame.pos);
        // Centres the topic in its band. With a height of 40 and two child bands of 60 spaced by
        // 10, the band runs from 0 to 130 and the topic's top is (0 + 130 - 40) / 2 = 45.
        rPoints.emplace_back(frame.x, (frame.top + dBottom - frame.height) / 2.0);
        aStack.pop_back();
        dChildBottom = dBottom;
        // The finished band moves the parent's cursor on, so the next sibling starts one spacing
        // below the whole subtree rather than below the topic alone.
        if (!aStack.empty())
            aStack.back().cursor = dChildBottom + aStack.back().spacingV;
    }
    // The starting topic is popped last, so this is the bottom of the whole subtree's band.
    rBandBottom = dChildBottom;
}
