#include "CQKKernelEventManager.h"
#include "CountingRichText.h"
#include "KQBranchManager.h"
#include "LayoutMoveFixture.h"
#include "SmallStack.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kernel_test {
namespace {

// A right main topic M (60 x 20) with subtopics M1 (and its child M1a), M2
// and M3, the last growing downwards.
class DraggingTopics : public LayoutMoves {
protected:
    DraggingTopics()
    {
        m_pM = Topic(m_pCentral, L"M", 200.0, 0.0, 60.0, 20.0);
        m_pM1 = Topic(m_pM, L"M1", 280.0, -20.0, 40.0, 20.0);
        m_pM1a = Topic(m_pM1, L"M1a", 340.0, -20.0, 30.0, 20.0);
        m_pM2 = Topic(m_pM, L"M2", 280.0, 20.0, 40.0, 20.0);
        m_pM3 = Topic(m_pM, L"M3", 280.0, 60.0, 40.0, 20.0, 3);
        m_mapEvents.Clear();
    }

    CKQBranchPos* m_pM;
    CKQBranchPos* m_pM1;
    CKQBranchPos* m_pM1a;
    CKQBranchPos* m_pM2;
    CKQBranchPos* m_pM3;
};

TEST_F(DraggingTopics, CrossingTheCentralTopicFlipsGrowthAndMirrorsTheSubtree)
{
    Drag(m_pM, -200.0, 10.0);
    struct Expected {
        CKQBranchPos* pos;
        double x;
        double y;
        int growth;
    };
    // The subtree moves by (-400, 10), then reflects about M's new centre
    // line x = -170.
    Expected const aExpected[] = {
        {m_pM, -200.0, 10.0, 2},   {m_pM1, -260.0, -10.0, 2}, {m_pM1a, -310.0, -10.0, 2},
        {m_pM2, -260.0, 30.0, 2},  {m_pM3, -260.0, 70.0, 3},
    };
    for (Expected const& e : aExpected) {
        SCOPED_TRACE(e.pos->GetBranchIn()->GetTaskIn()->GetName());
        EXPECT_EQ(At(e.pos).x, e.x);
        EXPECT_EQ(At(e.pos).y, e.y);
        EXPECT_EQ(Growth(e.pos), e.growth);
    }
    EXPECT_EQ(m_mapEvents.Count(0x20207), 5) << "one mirror-attached-shapes event per topic of the subtree";
    EXPECT_EQ(m_mapEvents.Count(0x20204), 5) << "the subtree moved, then reflected, before any delivery";
    EXPECT_FALSE(m_pM->IsDefaultPos());
}

TEST_F(DraggingTopics, StayingOnItsSideOnlyMovesTheSubtree)
{
    Drag(m_pM, 250.0, 30.0);
    EXPECT_EQ(At(m_pM1a).x, 390.0);
    EXPECT_EQ(At(m_pM1a).y, 10.0);
    EXPECT_EQ(Growth(m_pM), 1);
    EXPECT_EQ(m_mapEvents.Count(0x20207), 0);
    EXPECT_EQ(m_mapEvents.Count(0x20204), 5);
}

// Listeners read where a topic stands when they take its event, so moves
// made before a delivery are announced once, from where it stood first.
TEST_F(DraggingTopics, MovesBeforeADeliveryAreAnnouncedOnceFromTheFirstPlace)
{
    m_kernel.Edit([&] {
        Drag(m_pM, 250.0, 30.0);
        Drag(m_pM, 300.0, 50.0);
    });
    EXPECT_EQ(At(m_pM1a).x, 440.0);
    EXPECT_EQ(At(m_pM1a).y, 30.0);
    EXPECT_EQ(m_mapEvents.Count(0x20204), 5);
    std::map<void*, TQKPoint<double>> const movedFrom(m_mapEvents.m_movedFrom.begin(), m_mapEvents.m_movedFrom.end());
    EXPECT_EQ(movedFrom.at(m_pM).x, 200.0);
    EXPECT_EQ(movedFrom.at(m_pM1a).y, -20.0);

    // After the delivery a move is announced again.
    m_mapEvents.Clear();
    Drag(m_pM, 250.0, 30.0);
    EXPECT_EQ(m_mapEvents.Count(0x20204), 5);
    EXPECT_EQ(m_mapEvents.m_movedFrom.front().second.x, 300.0);
}

// The kernel's managers take each pass's moves; the views take the
// update's once, when it closes: adding topics in one update lays their side
// out again per topic, and the views' queue kept every move of every pass.
TEST_F(DraggingTopics, MovesInEveryPassOfAnUpdateReachTheViewsOnceFromTheFirstPlace)
{
    MindMapEventLog inside;
    CQKKernelEventManager* internal = m_kernel.Kernel()->GetInternalEventManager();
    internal->AddListener(&inside);
    m_kernel.Edit([&] {
        Drag(m_pM, 250.0, 30.0);
        internal->FlushEvents();
        Drag(m_pM, 300.0, 50.0);
    });
    internal->RemoveListener(&inside);
    EXPECT_EQ(At(m_pM1a).x, 440.0);
    EXPECT_EQ(At(m_pM1a).y, 30.0);
    EXPECT_EQ(inside.Count(0x20204), 10) << "each pass tells the kernel's managers of its moves";
    ASSERT_EQ(m_mapEvents.Count(0x20204), 5);
    std::map<void*, TQKPoint<double>> const movedFrom(m_mapEvents.m_movedFrom.begin(), m_mapEvents.m_movedFrom.end());
    EXPECT_EQ(movedFrom.at(m_pM).x, 200.0);
    EXPECT_EQ(movedFrom.at(m_pM1a).y, -20.0);

    // Once the views took it, the next update's move reaches them again.
    m_mapEvents.Clear();
    Drag(m_pM, 250.0, 30.0);
    ASSERT_EQ(m_mapEvents.Count(0x20204), 5);
    EXPECT_EQ(m_mapEvents.m_movedFrom.front().second.x, 300.0);
}

// Moves a topic once more while the kernel delivers the topic's first move.
class MovingOnDelivery : public CQKEventListenerT<CQKEventEnum> {
public:
    MovingOnDelivery(CKQBranchPos* pPos, TQKPoint<double> ptTo) : m_pPos(pPos), m_ptTo(ptTo) {}
    QKLong OnEventHandler(Event* pEvent) override
    {
        auto* pMove = dynamic_cast<CKQEventBranchPosUpdatePos*>(pEvent);
        if (m_bMoved || pMove == nullptr || pMove->m_pObject != static_cast<IKQBranchPos*>(m_pPos))
            return 0;
        m_bMoved = true;
        m_pPos->SetPos(m_ptTo, false, false, true);
        return 0;
    }

private:
    CKQBranchPos* m_pPos;
    TQKPoint<double> m_ptTo;
    bool m_bMoved = false;
};

// The kernel's managers read the first event before the second move: that
// move is announced to them again. The views' queue was not delivered in
// between, so its first event still tells the views, from the first place.
TEST_F(DraggingTopics, AMoveMadeWhileTheFirstIsDeliveredIsAnnouncedAgain)
{
    MovingOnDelivery mover(m_pM2, TQKPoint<double>(280.0, 140.0));
    MindMapEventLog inside;
    CQKKernelEventManager* internal = m_kernel.Kernel()->GetInternalEventManager();
    internal->AddListener(&mover);
    internal->AddListener(&inside);
    Drag(m_pM2, 280.0, 100.0);
    internal->RemoveListener(&inside);
    internal->RemoveListener(&mover);
    EXPECT_EQ(At(m_pM2).y, 140.0);
    ASSERT_EQ(inside.Count(0x20204), 2);
    EXPECT_EQ(inside.m_movedFrom[0].second.y, 20.0);
    EXPECT_EQ(inside.m_movedFrom[1].second.y, 100.0);
    std::vector<int> passes;
    for (auto const& entry : inside.m_entries)
        if (entry.code == 0x20204)
            passes.push_back(entry.pass);
    EXPECT_LT(passes.front(), passes.back()) << "the second move comes in a later pass";
    ASSERT_EQ(m_mapEvents.Count(0x20204), 1);
    EXPECT_EQ(m_mapEvents.m_movedFrom[0].second.y, 20.0);
}

// The central topic's centre line is x = 50; M's centre lands on it.
TEST_F(DraggingTopics, ACentreOnTheParentsCentreCountsAsCrossedFromEitherSide)
{
    Drag(m_pM, 20.0, 0.0);
    EXPECT_EQ(Growth(m_pM), 2);
    EXPECT_EQ(At(m_pM1).x, -40.0) << "100 right of the centre line before, 100 left after";

    CKQBranchPos* pLeft = Topic(m_pCentral, L"L", -200.0, 200.0, 60.0, 20.0, 2);
    CKQBranchPos* pLeftChild = Topic(pLeft, L"L1", -260.0, 200.0, 40.0, 20.0, 2);
    Drag(pLeft, 20.0, 200.0);
    EXPECT_EQ(Growth(pLeft), 1);
    EXPECT_EQ(Growth(pLeftChild), 1);
    EXPECT_EQ(At(pLeftChild).x, 100.0);
}

// Sizes as the views answer them with fixed metrics: "Main" is 52 wide,
// "Sub" 44.
TEST_F(LayoutMoves, MeasuredTopicsMirrorAboutTheirMeasuredCentres)
{
    StartMeasuring();
    CKJTask* pMainTask = NewTask(m_pCentralTask, L"Main");
    CKJTask* pSubTask = NewTask(pMainTask, L"Sub");
    CKQBranchPos* pMain = Pos(pMainTask);
    CKQBranchPos* pSub = Pos(pSubTask);
    StopMeasuring();
    ASSERT_EQ(pMain->GetBranchIn()->GetModSize(), TQKSize<double>(52.0, 20.0));
    ASSERT_EQ(pSub->GetBranchIn()->GetModSize(), TQKSize<double>(44.0, 20.0));
    m_kernel.Edit([&] { pMain->GetBranchIn()->Data()->m_nGrowthDirection = 1; });
    Place(pMain, 200.0, 0.0);
    Place(pSub, 272.0, 0.0);
    Drag(pMain, -300.0, 0.0);
    // Sub's box starts 20 right of Main's box end: afterwards it ends 20
    // left of Main's box start.
    EXPECT_EQ(At(pSub).x, -300.0 - 20.0 - 44.0);
    EXPECT_EQ(Growth(pMain), 2);
}

TEST_F(DraggingTopics, MirroringReflectsAboutTheAxisTopicsCentre)
{
    CKQBranchPos* pAxis = Topic(m_pCentral, L"axis", 0.0, 300.0, 60.0, 20.0);
    CKQBranchPos* pOther = Topic(m_pCentral, L"other", 100.0, 300.0, 40.0, 20.0);
    m_kernel.Edit([&] { Branches()->DoMirror(pOther, pAxis); });
    EXPECT_EQ(At(pOther).x, -80.0);
    EXPECT_EQ(At(pOther).y, 300.0);
}

TEST_F(DraggingTopics, TheSamePointPostsNothing)
{
    Drag(m_pM, 200.0, 0.0);
    EXPECT_TRUE(m_mapEvents.m_entries.empty());
    EXPECT_TRUE(m_pM->IsDefaultPos());
}

TEST_F(DraggingTopics, BrainstormingMovesAFloatingTopicAlone)
{
    CKQBranchPos* pRoot = m_pCentral->GetParentIn();
    CKQBranchPos* pFloat = Topic(pRoot, L"F", 500.0, 500.0, 60.0, 20.0);
    CKQBranchPos* pFloatChild = Topic(pFloat, L"F1", 580.0, 500.0, 40.0, 20.0);
    m_mapEvents.Clear();
    Branches()->SetBrainStormMode(true);
    pFloat->SetPos(TQKPoint<double>(700.0, 650.0), false, false, false);
    EXPECT_EQ(At(pFloat).x, 700.0);
    EXPECT_EQ(At(pFloat).y, 650.0);
    EXPECT_EQ(At(pFloatChild).x, 580.0);
    EXPECT_FALSE(pFloat->IsDefaultPos());
    EXPECT_TRUE(m_mapEvents.m_entries.empty());
}

TEST_F(DraggingTopics, ASilentOffsetAnnouncesOnlyTheDescendantsAndCarriesHiddenOnes)
{
    m_kernel.Edit([&] { Branches()->ShowSubItems(m_pM, false); });
    m_mapEvents.Clear();
    m_kernel.Edit([&] { Branches()->DoOffset(m_pM, TQKPoint<double>(10.0, 5.0), true); });
    EXPECT_EQ(m_mapEvents.Count(0x20204), 4);
    for (CKQBranchPos* pPos : {m_pM, m_pM1, m_pM1a, m_pM2, m_pM3}) {
        bool bAnnounced = false;
        for (auto const& entry : m_mapEvents.m_entries)
            bAnnounced = bAnnounced || (entry.code == 0x20204 && entry.object == pPos);
        EXPECT_EQ(bAnnounced, pPos != m_pM);
    }
    EXPECT_EQ(At(m_pM1a).x, 350.0);
    EXPECT_EQ(At(m_pM1a).y, -15.0);
}

// A drag that pushes a sibling, re-sorts the main topics and flips a
// subtree undoes in one step.
TEST_F(DraggingTopics, OneDragIsOneUndoStep)
{
    CKQBranchPos* pN = Topic(m_pCentral, L"N", 200.0, 150.0, 60.0, 20.0);
    Topic(pN, L"N1", 280.0, 150.0, 40.0, 20.0);
    Topic(m_pCentral, L"L", -200.0, 150.0, 60.0, 20.0, 2);
    auto const positions = Positions();
    std::wstring const sShape = ProjectTree::Shape(Root(m_pPage));

    Drag(m_pM, 200.0, 160.0);
    ASSERT_NE(Positions(), positions);
    EXPECT_NE(ProjectTree::Shape(Root(m_pPage)), sShape) << "the main topics were re-sorted";
    EXPECT_EQ(At(pN).y, 100.0) << "N ends the central spacing above the top of M's subtree (140)";

    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Positions(), positions);
    EXPECT_EQ(ProjectTree::Shape(Root(m_pPage)), sShape);
    EXPECT_EQ(Growth(m_pM), 1);
}

// A chain read from a file can be as deep as it likes: dragging its main
// topic across offsets, flips, mirrors, tests for conflicts and sorts the
// whole chain without recursion.
TEST_F(DraggingTopics, ADeepSubtreeIsMovedMirroredAndSortedWithoutRecursion)
{
    constexpr int kDepth = 5000;
    CKJTask* pDeepest = m_pM1a->GetBranchIn()->GetTaskIn();
    m_kernel.Edit([&] {
        for (int n = 0; n < kDepth; ++n)
            pDeepest = Tasks()->NewTask(pDeepest, -1);
    });
    CKQBranchPos* pDeepPos = Pos(pDeepest);
    m_kernel.Edit([&] { pDeepest->SetName(L"deepest"); pDeepPos->GetBranchIn()->Data()->m_nGrowthDirection = 1; });
    TQKPoint<double> const ptBefore = At(pDeepPos);
    double const dWidth = pDeepPos->GetBranchIn()->GetModSize().Width();
    m_mapEvents.Clear();
    RunOnSmallStack([&] {
        Drag(m_pM, -200.0, 10.0);
        m_kernel.Edit([&] { Branches()->MakeSort(m_pCentral, 7, -1, 0); });
    });
    EXPECT_EQ(At(pDeepPos).x, -340.0 - (ptBefore.x - 400.0) - dWidth);
    EXPECT_EQ(At(pDeepPos).y, ptBefore.y + 10.0);
    EXPECT_EQ(Growth(pDeepPos), 2);
    EXPECT_EQ(m_mapEvents.Count(0x20207), 5 + kDepth);
}

// Dragging x2 onto x1 pushes x1 up, a2 down below a1's grown subtree and B
// down below A's: three levels each ask for their parent's subtree to be
// sorted, and the drag itself for x2's parent. Each parent is sorted once,
// so each title (alphabetic order everywhere) is read once.
TEST_F(LayoutMoves, ADragSortsEachParentOnce)
{
    CKQBranchPos* pA = Topic(m_pCentral, L"A", 200.0, 0.0, 60.0, 20.0);
    CKQBranchPos* pA1 = Topic(pA, L"a1", 280.0, 0.0, 40.0, 20.0);
    CKQBranchPos* pA2 = Topic(pA, L"a2", 280.0, 30.0, 40.0, 20.0);
    CKQBranchPos* pX1 = Topic(pA1, L"x1", 340.0, 0.0, 30.0, 20.0);
    CKQBranchPos* pX2 = Topic(pA1, L"x2", 340.0, 30.0, 30.0, 20.0);
    CKQBranchPos* pB = Topic(m_pCentral, L"B", 200.0, 70.0, 60.0, 20.0);
    m_kernel.Edit([&] {
        for (CKQBranchPos* pPos : {m_pCentral, pA, pA1})
            pPos->GetBranchIn()->Data()->m_nSubtopicOrder = 7;
    });
    CountingRichTextScope factory;
    Drag(pX2, 340.0, 5.0);
    EXPECT_EQ(At(pX1).y, -25.0);
    EXPECT_EQ(At(pA2).y, 35.0);
    EXPECT_EQ(At(pB).y, 75.0);
    EXPECT_EQ(CountsOfRichText().texts, 6);
}

}  // namespace
}  // namespace kernel_test
