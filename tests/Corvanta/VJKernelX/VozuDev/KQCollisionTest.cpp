/*
 * Checks how topics make room for one another: a dragged topic pushes its siblings away, and
 * deleting or collapsing a topic pulls them together again. The fixtures lay out boxes with known
 * positions and sizes, and the tests compare the resulting y values with sums of box heights and
 * spacings. Vertical spacing belongs to the common parent: 20 between main topics and 10 between
 * the subtopics of R1. The last test compares the manager's conflict answers on a random map with
 * a plain pairwise search. The boxes are given by their top left corner, and y grows downwards.
 */
#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "LayoutMoveFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kernel_test {
namespace {

// Main topics R1 and R2 on the right of the central topic (spacing 20),
// L1 on its left, a floating topic F.
class ResolvingCollisions : public LayoutMoves {
protected:
    // R1 and R2 share a column on the right. L1 has the same y as R2 but lies on the other side,
    // and F shares the column without being a child of the central topic, so a push that reached
    // too far would show on one of them.
    ResolvingCollisions()
    {
        m_pR1 = Topic(m_pCentral, L"R1", 200.0, 0.0, 60.0, 20.0);
        m_pR2 = Topic(m_pCentral, L"R2", 200.0, 100.0, 60.0, 20.0);
        m_pL1 = Topic(m_pCentral, L"L1", -200.0, 100.0, 60.0, 20.0, 2);
        m_pF = Topic(m_pCentral->GetParentIn(), L"F", 200.0, 140.0, 60.0, 20.0);
    }

    CKQBranchPos* m_pR1;
    CKQBranchPos* m_pR2;
    CKQBranchPos* m_pL1;
    CKQBranchPos* m_pF;
};

TEST_F(ResolvingCollisions, AMovedTopicPushesItsSiblingToTheSpacingOnItsSideOnly)
{
    struct PushCase {
        char const* name;
        double y;
        double siblingY;
    };
    // The dragged topic keeps its new place and R2 gives way, in the direction it already lies.
    // Dragged to 95, R1 ends at 115, and the spacing of 20 puts R2 at 135. Dragged to 105, R1
    // leaves R2 a bottom edge of 85, so its top goes to 65.
    PushCase const aCases[] = {
        {"from above: the sibling goes down", 95.0, 95.0 + 20.0 + 20.0},
        {"from below: the sibling goes up", 105.0, 105.0 - 20.0 - 20.0},
    };
    for (PushCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        // Both boxes go back to their start, because the previous case moved them.
        Shape(m_pR1, 200.0, 0.0, 60.0, 20.0, 1, 20.0, 10.0);
        Shape(m_pR2, 200.0, 100.0, 60.0, 20.0, 1, 20.0, 10.0);
        Drag(m_pR1, 200.0, c.y);
        EXPECT_EQ(At(m_pR1).y, c.y);
        EXPECT_EQ(At(m_pR2).y, c.siblingY);
        EXPECT_EQ(At(m_pR2).x, 200.0) << "never sideways";
        EXPECT_EQ(At(m_pL1).y, 100.0) << "the left side is resolved apart";
        // R2 lands at 135 to 155 in the first case and so overlaps F at 140, yet F stays where it
        // is.
        EXPECT_EQ(At(m_pF).y, 140.0) << "floating topics never move";
        EXPECT_EQ(At(m_pCentral).y, 0.0);
    }
}

// R3 lies far to the right of the column, a little below R2: with the
// advanced bit it stays where it overlaps only vertically.
TEST_F(ResolvingCollisions, TheAdvancedBitSparesSiblingsOutsideTheHorizontalRange)
{
    // R3 spans x from 600 to 660, far from the column at 200 to 260, but its y range overlaps that
    // of R2.
    CKQBranchPos* pR3 = Topic(m_pCentral, L"R3", 600.0, 104.0, 60.0, 20.0);
    struct RangeCase {
        bool advanced;
        double farY;
    };
    // Without the advanced bit the push is passed on: R2 goes to 135 and ends at 155, and the
    // spacing of 20 takes R3 to 175. With it, R3 keeps 104 although R2 moves just the same.
    for (RangeCase const c : {RangeCase{true, 104.0}, RangeCase{false, 175.0}}) {
        SCOPED_TRACE(c.advanced ? "advanced" : "plain");
        Shape(m_pR1, 200.0, 0.0, 60.0, 20.0, 1, 20.0, 10.0);
        Shape(m_pR2, 200.0, 100.0, 60.0, 20.0, 1, 20.0, 10.0);
        Shape(pR3, 600.0, 104.0, 60.0, 20.0, 1, 20.0, 10.0);
        // The mode stays set in the manager, so each case sets it before dragging.
        Branches()->SetAdvancedRepositionMode(c.advanced);
        Drag(m_pR1, 200.0, 95.0);
        EXPECT_EQ(At(m_pR2).y, 135.0);
        EXPECT_EQ(At(pR3).y, c.farY);
    }
}

// A gap of 19 is no conflict (the test tolerates 2 less than the spacing)
// but is closer than the spacing.
TEST_F(ResolvingCollisions, WithoutAConflictOnlyAForcedRequestResolves)
{
    // R1 ends at 20, so R2 at 39 leaves a gap of 19. A conflict would need a gap of 18 or less.
    Shape(m_pR2, 200.0, 39.0, 60.0, 20.0, 1, 20.0, 10.0);
    EXPECT_FALSE(Branches()->IsBranchAndChildrenConflictsWithTree(m_pR1));
    Branches()->RepositionInitedByBranch(m_pR1, true, nullptr, false);
    EXPECT_EQ(At(m_pR2).y, 39.0);
    // The last argument forces the request: R2 moves by 1 to give the full spacing, 20 + 20 = 40.
    Branches()->RepositionInitedByBranch(m_pR1, true, nullptr, true);
    EXPECT_EQ(At(m_pR2).y, 40.0);

    Branches()->SetHandleReposition();
    // Here the boxes really overlap, R1 at 0 to 20 and R2 at 10 to 30, so it is the manual mode
    // and not the tolerance that keeps R2 in place.
    Shape(m_pR2, 200.0, 10.0, 60.0, 20.0, 1, 20.0, 10.0);
    Branches()->RepositionInitedByBranch(m_pR1, true, nullptr, false);
    EXPECT_EQ(At(m_pR2).y, 10.0) << "manual repositioning moves nothing";
}

TEST_F(ResolvingCollisions, ThePairwiseCheckAnswersTheShiftThatSeparatesTwoTopics)
{
    Shape(m_pR2, 200.0, 30.0, 60.0, 20.0, 1, 20.0, 10.0);
    struct PairCase {
        char const* name;
        CKQBranchPos* a;
        CKQBranchPos* b;
        bool collides;
        double shift;
    };
    // The shift is the one to apply to b. With R1 at 0 to 20 and R2 at 30 to 50 the gap is 10 and
    // the spacing 20, so R2 would go down by 10 or R1 up by 10. Pairs that cannot collide, a null
    // b among them, answer false with a shift of 0.
    PairCase const aCases[] = {
        {"a above b", m_pR1, m_pR2, true, 10.0},
        {"a below b", m_pR2, m_pR1, true, -10.0},
        {"other side of the central topic", m_pR1, m_pL1, false, 0.0},
        {"b is the common parent", m_pR1, m_pCentral, false, 0.0},
        {"no b", m_pR1, nullptr, false, 0.0},
    };
    for (PairCase const& c : aCases) {
        double dShift = 0.0;
        EXPECT_EQ(Branches()->CheckBranchesCollision(c.a, c.b, dShift), c.collides) << c.name;
        EXPECT_EQ(dShift, c.shift) << c.name;
    }
}

// Subtopics a, b and c of R1 stacked at R1's spacing (10); b's centre is
// y = 10.
class StickingTogether : public ResolvingCollisions {
protected:
    // The boxes span -30 to -10, 0 to 20 and 30 to 50, which leaves a gap of exactly 10 on both
    // sides of b.
    StickingTogether()
    {
        m_pA = Topic(m_pR1, L"a", 280.0, -30.0, 40.0, 20.0);
        m_pB = Topic(m_pR1, L"b", 280.0, 0.0, 40.0, 20.0);
        m_pC = Topic(m_pR1, L"c", 280.0, 30.0, 40.0, 20.0);
    }

    CKQBranchPos* m_pA;
    CKQBranchPos* m_pB;
    CKQBranchPos* m_pC;
};

TEST_F(StickingTogether, DeletingTheMiddleTopicClosesTheGapOnItsCentreLine)
{
    auto const positions = Positions();
    ASSERT_EQ(Branches()->DeleteBranchPos(m_pB), 1);
    // The two neighbours meet around the old centre of b, each half the spacing away: a moves down
    // until it ends at 5, and c moves up until it starts at 15.
    EXPECT_EQ(At(m_pA).y + 20.0, 10.0 - 5.0);
    EXPECT_EQ(At(m_pC).y, 10.0 + 5.0);
    // The qualified name selects the function that prints the outline; the plain name Shape sets a
    // box in this fixture.
    EXPECT_EQ(ProjectTree::Shape(Root(m_pPage)), L"Central(R1(a,c),R2,L1),F");

    ASSERT_TRUE(m_kernel.Undo().OnUndo()) << "the gap and the deletion undo together";
    EXPECT_EQ(Positions(), positions);
    // The pointer taken before the deletion is used again here, so undo must bring back the same
    // object and not a new one.
    EXPECT_TRUE(m_pB->IsInReposition());
}

TEST_F(StickingTogether, CollapsingPullsTheSiblingsBelowToTheBoxBottom)
{
    Topic(m_pB, L"b1", 340.0, 0.0, 40.0, 20.0);
    Topic(m_pB, L"b2", 340.0, 100.0, 40.0, 20.0);
    // Expanded, the subtree of b reaches down to 120 with b2, so c is placed one spacing below
    // that, at 130.
    Shape(m_pC, 280.0, 130.0, 40.0, 20.0, 1, 20.0, 10.0);
    m_pB->ShowSubItems(false);
    // Collapsed, only the box of b counts. It ends at 20, so c comes up to 30, while a, which lies
    // above, does not move.
    EXPECT_EQ(At(m_pC).y, 20.0 + 10.0);
    EXPECT_EQ(At(m_pA).y, -30.0);
}

TEST_F(StickingTogether, ManualRepositioningKeepsEveryPlace)
{
    Branches()->SetHandleReposition();
    ASSERT_EQ(Branches()->DeleteBranchPos(m_pB), 1);
    // The same deletion as above, but in manual mode the gap from -10 to 30 stays open.
    EXPECT_EQ(At(m_pA).y, -30.0);
    EXPECT_EQ(At(m_pC).y, 30.0);
}

// The indexed conflict test of a subtree answers as the pairwise test of
// every appearance of the subtree against every other of the page.
TEST_F(LayoutMoves, IndexedConflictsMatchThePairwiseTest)
{
    // The seed is fixed, so a run can be repeated with the same build. The distributions may give
    // other numbers with another standard library, which does no harm because the expected answers
    // are computed from the same layout.
    std::mt19937 random(2811);
    std::uniform_real_distribution<double> place(-600.0, 600.0);
    std::uniform_real_distribution<double> size(10.0, 90.0);
    std::uniform_real_distribution<double> spacing(0.0, 40.0);
    std::vector<CKQBranchPos*> aTopics{m_pCentral};
    for (int n = 0; n < 120; ++n) {
        // The parent is drawn from the topics made so far, the central topic included, which gives
        // a tree of random shape.
        CKQBranchPos* pParent = aTopics[random() % aTopics.size()];
        CKQBranchPos* pPos = Topic(pParent, L"t", place(random), place(random), size(random), size(random) / 3.0);
        Shape(pPos, At(pPos).x, At(pPos).y, size(random), size(random) / 3.0, 1, spacing(random), spacing(random));
        aTopics.push_back(pPos);
    }
    auto const aPage = Branches()->GetAllPageBranches(m_pPage);
    auto pairwise = [&](CKQBranchPos* pPos) {
        // The subtree is collected level by level while the vector grows, so it is walked by
        // index; push_back may invalidate iterators.
        std::vector<CKQBranchPos*> aSubtree{pPos};
        for (std::size_t n = 0; n < aSubtree.size(); ++n)
            for (int k = 0; k < aSubtree[n]->GetSubBranchPosCount(); ++k)
                aSubtree.push_back(aSubtree[n]->GetSubBranchPosIn(k));
        for (CKQBranchPos* pX : aSubtree) {
            for (CKQBranchPos* pOther : aPage) {
                CKQBranchPos* pCommon = Branches()->FindCommonParent(pX, pOther);
                // An ancestor of pX is its own common parent with pX and is skipped, as is a topic
                // without a common parent. Members of the subtree are still tested against each
                // other.
                if (pOther == pX || pCommon == nullptr || pCommon == pOther)
                    continue;
                // The common parent sets the distance to keep: half its horizontal spacing and its
                // whole vertical spacing, each less 2. With a spacing of 0 the margin is -2, so
                // boxes must overlap by at least 2 to conflict.
                double const h = 0.5 * pCommon->GetBranchIn()->GetSubtopicSpacingH() - 2.0;
                double const v = pCommon->GetBranchIn()->GetSubtopicSpacingV() - 2.0;
                TQKSize<double> const sx = pX->GetBranchIn()->GetModSize();
                TQKSize<double> const so = pOther->GetBranchIn()->GetModSize();
                if (At(pX).x - h <= At(pOther).x + so.Width() && At(pOther).x <= At(pX).x + sx.Width() + h &&
                    At(pX).y - v <= At(pOther).y + so.Height() && At(pOther).y <= At(pX).y + sx.Height() + v)
                    return true;
            }
        }
        return false;
    };
    int nConflicts = 0;
    for (CKQBranchPos* pPos : aTopics) {
        bool const bExpected = pairwise(pPos);
        nConflicts += bExpected ? 1 : 0;
        EXPECT_EQ(Branches()->IsBranchAndChildrenConflictsWithTree(pPos), bExpected);
        // The subtree of a leaf is the leaf itself, so the test for a single topic must give the
        // same answer.
        if (pPos->GetSubBranchPosCount() == 0) {
            EXPECT_EQ(Branches()->IsBranchConflictsWithTree(pPos), bExpected);
        }
    }
    // Both answers must occur in the layout; otherwise a conflict test that returned a constant
    // could pass.
    EXPECT_GT(nConflicts, 0);
    EXPECT_LT(nConflicts, static_cast<int>(aTopics.size()));
}

}  // namespace
}  // namespace kernel_test
