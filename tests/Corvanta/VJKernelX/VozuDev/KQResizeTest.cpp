/*
 * Checks how the layout makes room when a topic changes size. The fixture lays out a small page by
 * hand, a test changes one size inside an edit, and the positions are compared with a snapshot
 * taken before it. The tables undo each case before the next, so every case starts from the same
 * layout. Later tests cover the reposition modes, a topic that stands on two pages, and a direct
 * call through the branch manager's interface.
 */
#include "KQBranchManager.h"
#include "LayoutMoveFixture.h"
#include "MapModelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace kernel_test {
namespace {

// L on the left of the central topic (100 x 40 at the origin) with its
// subtopic L1, R on the right with R1 and R2 stacked at R's spacing (10).
class MakingRoom : public LayoutMoves {
protected:
    MakingRoom()
    {
        // The coordinates already satisfy the spacings, so any later move comes from the resize.
        // L's right edge is -110 + 60 = -50, which is 50 from the central topic; R starts at 100 +
        // 50 = 150 and R1 at 150 + 60 + 20 = 230. R1 ends at y 15 and R2 starts at 25, the spacing
        // of 10.
        m_pL = Topic(m_pCentral, L"L", -110.0, 10.0, 60.0, 20.0, eKQGrowthLeft);
        m_pL1 = Topic(m_pL, L"L1", -190.0, 10.0, 60.0, 20.0, eKQGrowthLeft);
        m_pR = Topic(m_pCentral, L"R", 150.0, 10.0, 60.0, 20.0);
        m_pR1 = Topic(m_pR, L"R1", 230.0, -5.0, 60.0, 20.0);
        m_pR2 = Topic(m_pR, L"R2", 230.0, 25.0, 60.0, 20.0);
    }

    // The size changes as a view's new measure enters the model.
    void Resize(CKQBranchPos* pPos, double dW, double dH)
    {
        m_kernel.Edit([&] { pPos->GetBranchIn()->SetSize(TQKSize<double>(dW, dH)); });
    }

    // How far each appearance of the page moved since the snapshot.
    std::map<CKQBranchPos*, std::pair<double, double>> MovesSince(
        std::map<CKQBranchPos*, std::pair<double, double>> const& before)
    {
        // Appearances that did not move are left out, so comparing the whole map with an expected
        // one also proves that nothing else moved.
        std::map<CKQBranchPos*, std::pair<double, double>> moves;
        for (auto const& [pPos, pt] : Positions()) {
            auto const it = before.find(pPos);
            if (it != before.end() && pt != it->second)
                moves[pPos] = {pt.first - it->second.first, pt.second - it->second.second};
        }
        return moves;
    }

    CKQBranchPos* m_pL;
    CKQBranchPos* m_pL1;
    CKQBranchPos* m_pR;
    CKQBranchPos* m_pR1;
    CKQBranchPos* m_pR2;
};

using ResizeMoves = std::map<CKQBranchPos*, std::pair<double, double>>;

TEST_F(MakingRoom, AWiderTopicKeepsTheEdgeThatFacesItsParent)
{
    struct WidthCase {
        char const* name;
        CKQBranchPos* topic;
        double width;
        ResizeMoves expected;
    };
    // L grows by 30 and keeps its right edge at -50, so its x goes from -110 to -140. The central
    // topic grows by 40 and gives 20 to each side: its x becomes -20 and its right edge 120.
    WidthCase const aCases[] = {
        {"left: it moves left with its subtree", m_pL, 90.0, {{m_pL, {-30.0, 0.0}}, {m_pL1, {-30.0, 0.0}}}},
        {"right: it stays, its subtopics move right", m_pR, 90.0, {{m_pR1, {30.0, 0.0}}, {m_pR2, {30.0, 0.0}}}},
        {"narrower on the right: the subtopics follow", m_pR, 50.0, {{m_pR1, {-10.0, 0.0}}, {m_pR2, {-10.0, 0.0}}}},
        {"central: it keeps its centre, the sides move outwards", m_pCentral, 140.0,
         {{m_pCentral, {-20.0, 0.0}},
          {m_pL, {-20.0, 0.0}},
          {m_pL1, {-20.0, 0.0}},
          {m_pR, {20.0, 0.0}},
          {m_pR1, {20.0, 0.0}},
          {m_pR2, {20.0, 0.0}}}},
    };
    for (WidthCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        // The height is passed back unchanged, so only the width can cause a move.
        double const dHeight = c.topic->GetBranchIn()->GetSize().Height();
        auto const before = Positions();
        Resize(c.topic, c.width, dHeight);
        EXPECT_EQ(MovesSince(before), c.expected);
        // The next case needs the fixture's layout back. A single undo must restore size and moves
        // together.
        m_kernel.Undo().OnUndo();
        EXPECT_EQ(Positions(), before) << "one undo step with the size";
    }
}

TEST_F(MakingRoom, ATallerTopicPushesItsSiblingsAndSmallChangesMoveNothing)
{
    struct HeightCase {
        char const* name;
        double height;
        double r2Shift;
    };
    // R1 keeps its top at -5. At height 30 it ends at 25, so R2 goes from 25 to 35; at height 10
    // it ends at 5 and R2 closes up to 15. Changes of exactly 2.0 up and 6.0 down lie on the side
    // where nothing moves.
    HeightCase const aCases[] = {
        {"10 taller: the sibling below is pushed to the spacing", 30.0, 10.0},
        {"exactly 2.0 taller", 22.0, 0.0},
        {"exactly 6.0 shorter", 14.0, 0.0},
        {"10 shorter: the sibling below closes up", 10.0, -10.0},
    };
    for (HeightCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        auto const before = Positions();
        Resize(m_pR1, 60.0, c.height);
        ResizeMoves expected;
        if (c.r2Shift != 0.0)
            expected[m_pR2] = {0.0, c.r2Shift};
        EXPECT_EQ(MovesSince(before), expected);
        m_kernel.Undo().OnUndo();
    }
}

TEST_F(MakingRoom, TheRepositionModeDecidesWhatIsApplied)
{
    struct ModeCase {
        char const* name;
        int mode;
        bool widthApplied;
        bool heightApplied;
    };
    ModeCase const aCases[] = {
        {"manual: widths only", KQRepositionMode::Manual | KQRepositionMode::Advanced, true, false},
        {"no mode at all: nothing", 0, false, false},
        {"automatic", KQRepositionMode::Initial, true, true},
    };
    for (ModeCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        Branches()->SetRepositionMode(c.mode);
        auto const before = Positions();
        // R1 grows in height and R in width, so one snapshot shows both effects: R's width moves
        // R1 sideways, and R1's height pushes R2 down.
        Resize(m_pR1, 60.0, 40.0);
        Resize(m_pR, 80.0, 20.0);
        ResizeMoves const moves = MovesSince(before);
        EXPECT_EQ(moves.count(m_pR1) == 1, c.widthApplied);
        // R2 also moves sideways with R, so its presence in the map is not enough; only a downward
        // shift shows that the height was applied.
        bool const bPushed = moves.count(m_pR2) == 1 && moves.at(m_pR2).second > 0.0;
        EXPECT_EQ(bPushed, c.heightApplied);
        // Two edits were made, so two undo steps are needed, even in the mode that moves nothing.
        m_kernel.Undo().OnUndo();
        m_kernel.Undo().OnUndo();
    }
}

TEST_F(MakingRoom, ATallerCentralTopicPushesTheMainTopicBelowItToItsSpacing)
{
    // B starts at the central topic's bottom edge plus its spacing, 40 + 20 = 60. N leaves a gap
    // of 30 below B, more than the spacing of 20.
    CKQBranchPos* pBelow = Topic(m_pCentral, L"B", 20.0, 60.0, 60.0, 20.0);
    CKQBranchPos* pNext = Topic(m_pCentral, L"N", 20.0, 110.0, 60.0, 20.0);
    Resize(m_pCentral, 100.0, 80.0);
    // Unlike a wider central topic, a taller one keeps its corner and grows downwards only.
    EXPECT_EQ(At(m_pCentral), TQKPoint<double>(0.0, 0.0));
    EXPECT_EQ(At(pBelow), TQKPoint<double>(20.0, 80.0 + 20.0));
    EXPECT_EQ(At(pNext).y, 100.0 + 20.0 + 20.0) << "its sibling on that side is pushed in turn";
    EXPECT_EQ(At(m_pL).y, 10.0) << "the left side does not overlap and stays";
}

// The topic of the second page is shown on the first too, below a holder:
// making room happens on both.
class MakingRoomOnEveryPage : public MapModel {};

TEST_F(MakingRoomOnEveryPage, EveryAppearanceOfTheResizedTopicMakesRoom)
{
    CKJProject* pShown = nullptr;
    CKJTask* pCentral = NewMap(&pShown);
    CKJTask* pMain = NewTask(pCentral, L"M");
    CKJTask* pSub = NewTask(pMain, L"S");
    CKJProject* pHost = nullptr;
    CKJTask* pHostCentral = NewMap(&pHost);
    ShowPageBelow(pHostCentral, pShown);
    CKQBranchPos* pMainOnHost = PosOn(pMain, pHost);
    ASSERT_NE(pMainOnHost, nullptr);
    // The two appearances must be different objects, or the test would check one page twice.
    ASSERT_NE(pMainOnHost, Pos(pMain));
    // On both pages M stands right of its parent with S beside it.
    struct Spot {
        CKJProject* page;
        double x;
    };
    for (Spot const spot : {Spot{pShown, 0.0}, Spot{pHost, 1000.0}}) {
        // The parent is looked up from M's appearance on that page, since the central topic has an
        // appearance of its own on each.
        CKQBranchPos* pParent = PosOn(pMain, spot.page)->GetParentIn();
        Place(pParent, spot.x, 0.0);
        Place(PosOn(pMain, spot.page), spot.x + 150.0, 0.0);
        Place(PosOn(pSub, spot.page), spot.x + 230.0, 0.0);
    }
    // This first change only sets a known size. S's positions are read after it, so whatever it
    // moved does not count in the 30 checked below.
    m_kernel.Edit([&] { Topic(pMain)->SetSize(TQKSize<double>(50.0, 50.0)); });
    double const dOnShown = PosOn(pSub, pShown)->GetPos().x;
    double const dOnHost = PosOn(pSub, pHost)->GetPos().x;
    m_kernel.Edit([&] { Topic(pMain)->SetSize(TQKSize<double>(80.0, 50.0)); });
    EXPECT_EQ(PosOn(pSub, pShown)->GetPos().x, dOnShown + 30.0);
    EXPECT_EQ(PosOn(pSub, pHost)->GetPos().x, dOnHost + 30.0);
}

TEST_F(MakingRoom, TheInterfaceFormMakesRoomToo)
{
    IKQBranchManager* pInterface = Branches();
    // The old size comes first, then the new one. The 10 of extra width moves L left, from -110 to
    // -120.
    pInterface->DoForResize(m_pL, TQKSize<double>(60.0, 20.0), TQKSize<double>(70.0, 20.0));
    EXPECT_EQ(At(m_pL).x, -120.0);
    // Neither the page root nor a null appearance may move anything.
    pInterface->DoForResize(m_pCentral->GetParentIn(), TQKSize<double>(1.0, 1.0), TQKSize<double>(9.0, 9.0));
    pInterface->DoForResize(nullptr, TQKSize<double>(1.0, 1.0), TQKSize<double>(9.0, 9.0));
    EXPECT_EQ(At(m_pCentral), TQKPoint<double>(0.0, 0.0)) << "the page root has no parent to make room against";
}

}  // namespace
}  // namespace kernel_test
