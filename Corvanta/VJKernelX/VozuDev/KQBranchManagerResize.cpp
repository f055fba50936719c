// Making room when a topic changes size: a wider topic keeps the edge that
// faces its parent (the central topic keeps its centre), a taller one
// pushes its siblings apart, a much shorter one lets them close up.

#include "KQBranchManager.h"
#include "KQUpdateBracket.h"

namespace {

// Below these the views' measuring noise is not worth a layout.
constexpr double kKQGrowthWorthMaking = 2.0;
// Both limits are compared strictly, so a height going from 40 to 42 or from 40 to 34 moves
// nothing, while 42.5 pushes apart and 33 may close up.
constexpr double kKQShrinkWorthClosing = 6.0;

enum EKQResizeSide { eKQResizeCentral, eKQResizeRight, eKQResizeLeft };

// A position without a topic counts as a zero-size box, so the callers need no null check of their
// own.
TQKSize<double> KQSizeOf(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos->GetBranchIn();
    return pBranch != nullptr ? pBranch->GetModSize() : TQKSize<double>(0.0, 0.0);
}

double KQResizeCentreX(CKQBranchPos* pPos) { return pPos->GetModPos().x + 0.5 * KQSizeOf(pPos).Width(); }

// The comparisons are inclusive: boxes that merely share an edge touch, as when one spans y 0 to
// 20 and the other starts at y 20.
bool KQBoxesTouch(CKQBranchPos* pA, CKQBranchPos* pB)
{
    TQKPoint<double> const a = pA->GetModPos();
    TQKPoint<double> const b = pB->GetModPos();
    TQKSize<double> const sa = KQSizeOf(pA);
    TQKSize<double> const sb = KQSizeOf(pB);
    return a.x <= b.x + sb.Width() && b.x <= a.x + sa.Width() && a.y <= b.y + sb.Height() &&
           b.y <= a.y + sa.Height();
}

}  // namespace

void CKQBranchManager::DoForResize(CKQBranchPos* pPos, TQKSize<double> const& szOld, TQKSize<double> const& szNew)
{
    if (pPos == nullptr || pPos->ReadData() == nullptr || GetRepositionMode() == 0)
        return;
    CKQBranchPos* pParent = pPos->GetParentIn();
    if (pParent == nullptr)
        return;
    // Left is also the answer when both centres are equal, since the test for right is strict.
    EKQResizeSide eSide = eKQResizeLeft;
    if (pPos->IsMainTopic())
        eSide = eKQResizeCentral;
    else if (KQResizeCentreX(pParent) < KQResizeCentreX(pPos))
        eSide = eKQResizeRight;

    // Width has no noise limit, and this part runs before the automatic reposition check, so the
    // edge or centre is kept even when that is off.
    if (szOld.Width() != szNew.Width()) {
        double const dw = szNew.Width() - szOld.Width();
        switch (eSide) {
        case eKQResizeLeft: {
            CKQUpdateBracket bracket(GetKernelContext());
            // At x 100, a width going from 50 to 70 gives x 80, and the right edge stays at 150.
            DoOffset(pPos, TQKPoint<double>(-dw, 0.0), false);
            break;
        }
        case eKQResizeRight: {
            CKQUpdateBracket bracket(GetKernelContext());
            // The topic's left edge stays put, so only its children move, by the full change in
            // width.
            for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n)
                DoOffset(pPos->GetSubBranchPosIn(n), TQKPoint<double>(dw, 0.0), false);
            break;
        }
        case eKQResizeCentral: {
            // Hidden main topics follow too: a collapsed central topic
            // keeps its subtree where it belongs once shown.
            double const dCentreX = pPos->GetModPos().x;
            BranchPosList aLeft;
            BranchPosList aRight;
            // Children are sorted by their left edge against the topic's left edge, before
            // anything moves. An equal x counts as right.
            for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n)
                if (CKQBranchPos* pChild = pPos->GetSubBranchPosIn(n))
                    (pChild->GetModPos().x < dCentreX ? aLeft : aRight).push_back(pChild);
            TQKPoint<double> const pt = pPos->GetModPos();
            // At x 100, a width going from 50 to 70 gives x 90: the centre stays at 125, and each
            // side's children move out by 10.
            ASetPos(pPos, TQKPoint<double>(pt.x - dw / 2.0, pt.y));
            CKQUpdateBracket bracket(GetKernelContext());
            for (CKQBranchPos* pChild : aLeft)
                DoOffset(pChild, TQKPoint<double>(-dw / 2.0, 0.0), false);
            for (CKQBranchPos* pChild : aRight)
                DoOffset(pChild, TQKPoint<double>(dw / 2.0, 0.0), false);
            break;
        }
        }
    }

    if (!IsAutomaticReposition())
        return;
    if (szNew.Height() > szOld.Height() + kKQGrowthWorthMaking) {
        CKQUpdateBracket bracket(GetKernelContext());
        if (eSide == eKQResizeCentral) {
            CKQBranch* pBranch = pPos->GetBranchIn();
            double const s = pBranch != nullptr ? pBranch->GetSubtopicSpacingV() : 0.0;
            TQKPoint<double> const ptCentral = pPos->GetModPos();
            double const dHeight = KQSizeOf(pPos).Height();
            BranchPosList aChildren;
            for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n)
                if (CKQBranchPos* pChild = pPos->GetSubBranchPosIn(n))
                    aChildren.push_back(pChild);
            for (CKQBranchPos* pChild : aChildren) {
                // Tested inside the loop, so each child is judged where the earlier shifts have
                // left it.
                if (!KQBoxesTouch(pPos, pChild))
                    continue;
                TQKPoint<double> const pt = pChild->GetModPos();
                // The child ends up s clear of the central box. With the box at y 0, height 60 and
                // s 10, a child at y 40 shifts by 30 to y 70; one at y -15 with height 20 shifts
                // by -15, its bottom then at -10.
                double const dShift = pt.y >= ptCentral.y ? s + (ptCentral.y + dHeight - pt.y)
                                                          : (ptCentral.y - (pt.y + KQSizeOf(pChild).Height())) - s;
                DoOffset(pChild, TQKPoint<double>(0.0, dShift), false);
                RepositionInitedByBranch(pChild, true, nullptr, false);
            }
        }
        // The resized appearance pushes its own siblings apart.
        RepositionInitedByBranch(pPos, true, nullptr, false);
    } else if (szNew.Height() < szOld.Height() - kKQShrinkWorthClosing) {
        CKQUpdateBracket bracket(GetKernelContext());
        // Without the Shrinking bit in the sticky mode, the gap left by a shorter topic stays
        // open.
        if ((m_nStickyMode & KQStickyMode::Shrinking) != 0)
            DoStickTogether(pPos, KQStickyMode::Shrinking);
    }
}
