#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "LayoutMoveFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace kernel_test {
namespace {

// New topics inserted as the views insert them, measured with fixed
// metrics. R is a main topic on the right of the central topic.
class PlacingTopics : public LayoutMoves {
protected:
    PlacingTopics()
    {
        StartMeasuring();
        m_pR = Topic(m_pCentral, L"R", 200.0, 0.0, 60.0, 20.0);
    }
    ~PlacingTopics() override { StopMeasuring(); }

    CKQBranchPos* Insert(CKQBranchPos* pParent, CKQBranchPos* pAfter = nullptr)
    {
        return Branches()->CreateBranchPos(pParent, pAfter, 0.0, 0.0, true);
    }
    static TQKSize<double> SizeOf(CKQBranchPos* pPos) { return pPos->GetBranchIn()->GetSize(); }
    void DeleteBranchPosOf(CKQBranchPos* pPos) { Branches()->DeleteBranchPos(pPos); }

    // The main topics on each side of the central topic.
    void CountSides(CKQBranchPos* pCentral, int& rLeft, int& rRight)
    {
        rLeft = 0;
        rRight = 0;
        for (int n = 0; n < pCentral->GetSubBranchPosCount(); ++n)
            ++(At(pCentral->GetSubBranchPosIn(n)).x < At(pCentral).x ? rLeft : rRight);
    }

    // Two sibling subtrees whose boxes come closer than the spacing.
    bool AnySiblingsOverlap(CKQBranchPos* pParent, double dSpacing)
    {
        for (int a = 0; a < pParent->GetSubBranchPosCount(); ++a)
            for (int b = a + 1; b < pParent->GetSubBranchPosCount(); ++b) {
                CKQBranchPos* pA = pParent->GetSubBranchPosIn(a);
                CKQBranchPos* pB = pParent->GetSubBranchPosIn(b);
                bool const bSameSide = (At(pA).x < At(pParent).x) == (At(pB).x < At(pParent).x);
                double const dGap = std::max(At(pB).y - (At(pA).y + SizeOf(pA).Height()),
                                             At(pA).y - (At(pB).y + SizeOf(pB).Height()));
                if (bSameSide && dGap < dSpacing - 1e-9)
                    return true;
            }
        return false;
    }

    CKQBranchPos* m_pR;
};

TEST_F(PlacingTopics, SubtopicsGoBesideTheirParentAndBelowEachOther)
{
    CKQBranchPos* pFirst = Insert(m_pR);
    ASSERT_NE(pFirst, nullptr);
    std::wstring const sTitle = m_measurer.Title(pFirst);
    EXPECT_EQ(SizeOf(pFirst), TQKSize<double>(8.0 * static_cast<double>(sTitle.size()) + 20.0, 20.0));
    EXPECT_EQ(At(pFirst).x, 200.0 + 60.0 + 20.0);
    EXPECT_EQ(At(pFirst).y, 0.0) << "top-aligned with its parent";
    EXPECT_EQ(Growth(pFirst), eKQGrowthRight);
    EXPECT_EQ(pFirst->GetBranchIn()->GetSubtopicSpacingH(), 20.0);
    EXPECT_EQ(pFirst->GetBranchIn()->GetSubtopicSpacingV(), 10.0);
    EXPECT_TRUE(pFirst->IsDefaultPos());

    CKQBranchPos* pSecond = Insert(m_pR);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(At(pSecond).x, At(pFirst).x);
    EXPECT_EQ(At(pSecond).y, At(pFirst).y + SizeOf(pFirst).Height() + 10.0) << "exactly the parent's spacing";

    // Inserted after the first, between the two.
    CKQBranchPos* pBetween = Insert(m_pR, pFirst);
    ASSERT_EQ(pBetween->GetTreeItemIn()->GetPos(), 1);
    EXPECT_EQ(At(pBetween).y, At(pFirst).y + SizeOf(pFirst).Height() + 10.0);
    EXPECT_EQ(At(pSecond).y, At(pBetween).y + SizeOf(pBetween).Height() + 10.0);

    // On the left the new topic's right edge lines up with its sibling's.
    CKQBranchPos* pL = Topic(m_pCentral, L"L", -200.0, 0.0, 60.0, 20.0, eKQGrowthLeft);
    CKQBranchPos* pLeftFirst = Insert(pL);
    EXPECT_EQ(At(pLeftFirst).x + SizeOf(pLeftFirst).Width(), -200.0 - 20.0);
    EXPECT_EQ(Growth(pLeftFirst), eKQGrowthLeft);
}

TEST_F(PlacingTopics, WithoutAViewANewTopicIsFiftyByFifty)
{
    StopMeasuring();
    CKQBranchPos* pNew = Insert(m_pR);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(SizeOf(pNew), TQKSize<double>(50.0, 50.0));
    m_kernel.Edit([&] { pNew->GetBranchIn()->GetTaskIn()->SetName(L"Renamed"); });
    EXPECT_EQ(SizeOf(pNew), TQKSize<double>(50.0, 50.0));
    StartMeasuring();
}

TEST_F(PlacingTopics, TheCentralTopicOfANewPageKeepsTheGivenPoint)
{
    CKJProject* pPage = NewPage();
    CKQBranchPos* pRoot = Branches()->GetBranchPos(Root(pPage));
    CKQBranchPos* pCentral = Branches()->CreateBranchPos(pRoot, nullptr, 120.5, -80.0, true);
    ASSERT_NE(pCentral, nullptr);
    ASSERT_TRUE(pCentral->IsMainTopic());
    EXPECT_EQ(At(pCentral), TQKPoint<double>(120.5, -80.0));
    CKQBranch* pTopic = pCentral->GetBranchIn();
    EXPECT_EQ(pTopic->GetSubtopicSpacingH(), 50.0);
    EXPECT_EQ(pTopic->GetSubtopicSpacingV(), 20.0);
    EXPECT_EQ(pTopic->GetGrowthDirection(), eKQGrowthBothSides);
    EXPECT_EQ(pTopic->GetSubtopicOrder(), 0);
}

TEST_F(PlacingTopics, ManualRepositioningPutsANewTopicBelowTheLowestSiblingAndMovesNothingElse)
{
    CKQBranchPos* pA = Topic(m_pR, L"a", 280.0, 0.0, 40.0, 20.0);
    CKQBranchPos* pB = Topic(m_pR, L"b", 280.0, 50.0, 50.0, 20.0);
    Topic(m_pR, L"c", 280.0, 25.0, 40.0, 20.0);
    Branches()->SetHandleReposition();
    auto const before = Positions();
    CKQBranchPos* pNew = Insert(m_pR);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(At(pNew), TQKPoint<double>(280.0, 70.0 + 10.0));
    auto after = Positions();
    after.erase(pNew);
    EXPECT_EQ(after, before);
    EXPECT_EQ(At(pA).y, 0.0);
    EXPECT_EQ(At(pB).y, 50.0);
}

// A new page built only by insertions, as the user builds a map.
TEST_F(PlacingTopics, MainTopicsAddedToARadialMapKeepTheSidesBalanced)
{
    struct OrderCase {
        int order;
        char const* name;
    };
    for (OrderCase const c : {OrderCase{0, "clockwise"}, OrderCase{7, "a text order, balanced as clockwise"}}) {
        SCOPED_TRACE(c.name);
        CKJProject* pPage = NewPage();
        CKQBranchPos* pCentral =
            Branches()->CreateBranchPos(Branches()->GetBranchPos(Root(pPage)), nullptr, 0.0, 0.0, true);
        ASSERT_NE(pCentral, nullptr);
        m_kernel.Edit([&] { pCentral->GetBranchIn()->SetSubtopicOrder(c.order); });
        for (int n = 0; n < 6; ++n) {
            CKQBranchPos* pNew = Insert(pCentral);
            ASSERT_NE(pNew, nullptr);
            EXPECT_NE(At(pNew), TQKPoint<double>(0.0, 0.0)) << "main topic " << n << " was placed";
            int nLeft = 0;
            int nRight = 0;
            CountSides(pCentral, nLeft, nRight);
            EXPECT_LE(std::abs(nLeft - nRight), 1) << "after main topic " << n;
            EXPECT_FALSE(AnySiblingsOverlap(pCentral, 20.0)) << "after main topic " << n;
            for (int k = 0; k < pCentral->GetSubBranchPosCount(); ++k) {
                CKQBranchPos* pMain = pCentral->GetSubBranchPosIn(k);
                bool const bLeft = At(pMain).x < At(pCentral).x;
                EXPECT_EQ(Growth(pMain), bLeft ? eKQGrowthLeft : eKQGrowthRight) << "main topic " << k;
            }
        }
    }
}

// Inserting a main topic into a full map pushes, mirrors and re-centres
// whole subtrees in one step; undo and redo give back every position and
// growth exactly, also after further undo and redo.
TEST_F(PlacingTopics, AnInsertedMainTopicsMovesUndoAndRedoExactly)
{
    for (int n = 0; n < 6; ++n) {
        CKQBranchPos* pMain = Insert(m_pCentral);
        ASSERT_NE(pMain, nullptr);
        for (int k = 0; k < 3; ++k)
            ASSERT_NE(Insert(pMain), nullptr);
    }
    auto const growths = [&] {
        std::map<CKQBranchPos*, int> map;
        for (CKQBranchPos* pPos : Branches()->GetAllPageBranches(m_pPage))
            map[pPos] = Growth(pPos);
        return map;
    };
    auto const positionsBefore = Positions();
    auto const growthsBefore = growths();
    ASSERT_NE(Insert(m_pCentral), nullptr);
    auto const positionsAfter = Positions();
    auto const growthsAfter = growths();
    ASSERT_NE(positionsAfter.size(), positionsBefore.size());
    std::size_t nMoved = 0;
    for (auto const& [pPos, pt] : positionsBefore)
        nMoved += positionsAfter.at(pPos) != pt ? 1 : 0;
    EXPECT_GT(nMoved, 0u) << "the insertion made room";
    for (int nRound = 0; nRound < 2; ++nRound) {
        ASSERT_TRUE(m_kernel.Undo().OnUndo());
        EXPECT_EQ(Positions(), positionsBefore) << "round " << nRound;
        EXPECT_EQ(growths(), growthsBefore) << "round " << nRound;
        ASSERT_TRUE(m_kernel.Undo().OnRedo());
        EXPECT_EQ(Positions(), positionsAfter) << "round " << nRound;
        EXPECT_EQ(growths(), growthsAfter) << "round " << nRound;
    }
}

// Orders 1 and 3 compare the reference with the central topic's position:
// one exactly at its x counts as right, one exactly at its y as below.
TEST_F(PlacingTopics, AReferenceOnTheCentralTopicsAxesStillPlacesTheNewTopic)
{
    Topic(m_pCentral, L"L", -200.0, 100.0, 60.0, 20.0, eKQGrowthLeft);
    for (int nOrder : {1, 3}) {
        SCOPED_TRACE(nOrder);
        Shape(m_pR, 0.0, 0.0, 60.0, 20.0, eKQGrowthRight, 20.0, 10.0);
        m_kernel.Edit([&] { m_pCentral->GetBranchIn()->SetSubtopicOrder(nOrder); });
        CKQBranchPos* pNew = Insert(m_pCentral, m_pR);
        ASSERT_NE(pNew, nullptr);
        EXPECT_NE(At(pNew), TQKPoint<double>(0.0, 0.0));
        double const dGap = std::max(At(pNew).y - (At(m_pR).y + 20.0), At(m_pR).y - (At(pNew).y + SizeOf(pNew).Height()));
        EXPECT_GE(dGap, 20.0) << "the reference and the new topic do not overlap";
        DeleteBranchPosOf(pNew);
    }
}

TEST_F(PlacingTopics, ANewTaskTakesTheDatesOfTheNearestAncestorThatShowsThem)
{
    CKQBranchPos* pKid = Topic(m_pR, L"kid", 280.0, 0.0, 40.0, 20.0);
    CKJTask* pRTask = m_pR->GetBranchIn()->GetTaskIn();
    CKJTask* pKidTask = pKid->GetBranchIn()->GetTaskIn();
    m_kernel.Edit([&] {
        pRTask->SetBaseStartFinish(pRTask->GetBaseStartDate() + 14.0, pRTask->GetBaseStartDate() + 21.0);
        pKidTask->SetBaseStartFinish(pKidTask->GetBaseStartDate() + 2.0, pKidTask->GetBaseStartDate() + 3.0);
    });
    CKJTask* pCentralTask = m_pCentral->GetBranchIn()->GetTaskIn();
    ASSERT_NE(pRTask->GetBaseStartDate(), pCentralTask->GetBaseStartDate());
    // A floating topic lends as the central topic does, whatever it shows.
    CKJTask* pFloatingTask = NewTask(RootTask(m_pPage), L"floating");
    CKQBranchPos* pFloatingKid = Topic(Pos(pFloatingTask), L"floating kid", 600.0, 0.0, 40.0, 20.0);
    m_kernel.Edit([&] {
        pFloatingTask->SetBaseStartFinish(pFloatingTask->GetBaseStartDate() + 30.0,
                                          pFloatingTask->GetBaseStartDate() + 40.0);
    });
    struct LendCase {
        char const* name;
        bool flagged;
        CKQBranchPos* parent;
        CKJTask* lender;
    };
    for (LendCase const& c :
         {LendCase{"the parent shows no dates: the central topic lends", false, pKid, pCentralTask},
          LendCase{"the main topic shows dates", true, pKid, pRTask},
          LendCase{"below a floating topic's sub-topic", false, pFloatingKid, pFloatingTask}}) {
        SCOPED_TRACE(c.name);
        m_kernel.Edit([&] { m_pR->GetBranchIn()->SetTaskFlags(KQTaskFlags::Dates, c.flagged); });
        CKQBranchPos* pNew = Insert(c.parent);
        ASSERT_NE(pNew, nullptr);
        CKJTask* pTask = pNew->GetBranchIn()->GetTaskIn();
        EXPECT_EQ(pTask->GetBaseStartDate(), c.lender->GetBaseStartDate());
        EXPECT_EQ(pTask->GetBaseFinishDate(), c.lender->GetBaseFinishDate());
    }
}

TEST_F(PlacingTopics, CalloutsAreNamedAsCalloutsAndCreationWithoutATopicAnswersNull)
{
    CKQBranchPos* pCallout = Branches()->CreateBranchPosForCallout(m_pR, nullptr, 0.0, 0.0, true);
    ASSERT_NE(pCallout, nullptr);
    EXPECT_FALSE(Branches()->IsCreatingCallout());
    EXPECT_EQ(Branches()->CreateBranchPos(nullptr, nullptr, 0.0, 0.0, true), nullptr);
    IKQBranchManager* pInterface = Branches();
    EXPECT_EQ(pInterface->CreateBranchPos(nullptr, 0.0, 0.0, true, nullptr), nullptr);
    // A deleted parent has no task to create under.
    CKQBranchPos* pGone = Insert(m_pR);
    DeleteBranchPosOf(pGone);
    EXPECT_EQ(Branches()->CreateBranchPos(pGone, nullptr, 0.0, 0.0, true), nullptr);
}

TEST_F(PlacingTopics, WithoutAutomaticPlacingTheTopicGoesToThePointAndPushesItsSiblings)
{
    CKQBranchPos* pA = Topic(m_pR, L"a", 280.0, 0.0, 40.0, 20.0);
    CKQBranchPos* pNew = Branches()->CreateBranchPos(m_pR, nullptr, 280.0, 5.0, false);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(At(pNew), TQKPoint<double>(280.0, 5.0));
    EXPECT_EQ(At(pA).y, 5.0 - 10.0 - 20.0) << "the sibling above is pushed to the spacing";
}

// A floating topic goes below the one before it by that topic's
// horizontal spacing, or below everything in its column.
TEST_F(PlacingTopics, FloatingTopicsStackBelowTheirPredecessor)
{
    CKQBranchPos* pRoot = m_pCentral->GetParentIn();
    CKQBranchPos* pF1 = Topic(pRoot, L"F1", 400.0, 300.0, 60.0, 20.0);
    CKQBranchPos* pF2 = Insert(pRoot);
    ASSERT_NE(pF2, nullptr);
    EXPECT_EQ(At(pF2), TQKPoint<double>(400.0, 300.0 + 20.0 + 20.0));
    // A topic in the way: the next goes below it.
    Topic(m_pR, L"blocker", 400.0, 370.0, 40.0, 30.0);
    CKQBranchPos* pF3 = Insert(pRoot);
    EXPECT_EQ(At(pF3).x, 400.0);
    EXPECT_EQ(At(pF3).y, 400.0 + 20.0);
    EXPECT_EQ(At(pF1).y, 300.0) << "floating topics are never pushed";
}

// A topic dropped on a parent on the other side of the map goes beside it
// and turns round with its subtree.
// The siblings a new topic pushes aside move with their whole subtrees, yet
// each is measured as the layout sees it: a collapsed one by itself, one
// without the topics that are out of the layout.
TEST_F(PlacingTopics, PushedSiblingsAreMeasuredAsTheLayoutSeesThemAndMovedWhole)
{
    CKQBranchPos* pC1 = Topic(m_pR, L"C1", 280.0, 0.0, 40.0, 20.0);
    CKQBranchPos* pC1a = Topic(pC1, L"C1a", 340.0, 200.0, 30.0, 20.0);
    CKQBranchPos* pC2 = Topic(m_pR, L"C2", 280.0, 30.0, 40.0, 20.0);
    CKQBranchPos* pC2a = Topic(pC2, L"C2a", 340.0, -300.0, 30.0, 20.0);
    m_kernel.Edit([&] { pC1->Data()->m_bVisibleSubItems = false; });
    pC2a->SetInReposition(false);
    CKQBranchPos* pNew = Insert(m_pR, pC1);
    pC2a->SetInReposition(true);
    ASSERT_NE(pNew, nullptr);
    double const dTop = At(pNew).y;
    double const dBottom = dTop + SizeOf(pNew).Height();
    EXPECT_EQ(dTop, 15.0) << "half-way down its reference";
    EXPECT_EQ(At(pC1).y, dTop - 10.0 - 20.0) << "C1 alone is above the new topic";
    EXPECT_EQ(At(pC1a).y, 200.0 + At(pC1).y) << "hidden, it went along";
    EXPECT_EQ(At(pC2).y, dBottom + 10.0) << "C2 without C2a is below it";
    EXPECT_EQ(At(pC2a).y, -300.0 + (At(pC2).y - 30.0)) << "out of the layout, it went along";
}

TEST_F(PlacingTopics, ATopicMovedToANewParentIsPlacedAsANewOne)
{
    CKQBranchPos* pX = Topic(m_pR, L"X", 280.0, 0.0, 40.0, 20.0);
    CKQBranchPos* pX1 = Topic(pX, L"X1", 340.0, 0.0, 30.0, 20.0);
    CKQBranchPos* pL = Topic(m_pCentral, L"L", -200.0, 100.0, 60.0, 20.0, eKQGrowthLeft);
    m_kernel.Edit([&] {
        pX->ChangeParent(pL, -1);
        Branches()->RecalcPosForChangingParent(pX, pL, m_pR);
    });
    ASSERT_EQ(pX->GetParentIn(), pL);
    EXPECT_EQ(At(pX), TQKPoint<double>(-200.0 - 20.0 - 40.0, 100.0));
    EXPECT_EQ(Growth(pX), eKQGrowthLeft);
    EXPECT_EQ(At(pX1), TQKPoint<double>(-260.0 - 20.0 - 30.0, 100.0)) << "its subtopic reflected about it";
}

// Paste and import create many topics in one bracket and name them there.
// Each new topic flushes the batch so far, so the layout places it knowing
// the sizes of the topics named before it: with views that measure a topic
// as soon as it is named, the topics end where the same topics entered one
// by one end, apart, however tall their names make them.
TEST_F(PlacingTopics, TopicsCreatedInOneBracketLieWhereTopicsEnteredOneByOneLie)
{
    struct Entry {
        int parent;  // an earlier entry; -1 main topic R, -2 the central topic, -3 main topic L
        wchar_t const* name;
        int after = -1;
    };
    std::vector<Entry> const entries = {
        {-1, L"Sift compost"},       {-1, L"Spread compost"}, {-1, L"Water"},
        {0, L"Fine mesh"},           {0, L"Coarse mesh for the big lumps"},
        {1, L"Rake"},                {-1, L"Mulch the beds"}, {-1, L"Turn the heap", 0},
        {-2, L"Autumn"},             {-2, L"Winter"},         {-2, L"Spring"},
        {-3, L"Left one"},           {-3, L"Left two"},       {11, L"Left child"},
        {-3, L"Left between", 11},   {-2, L"Summer"},         {15, L"Sun"},
        {15, L"Rain"},
    };
    // A page like the fixture's, built by one edit per entry or by one
    // edit for them all; the entries' positions.
    auto build = [&](bool bOneBracket) {
        CKJProject* pPage = nullptr;
        CKQBranchPos* pCentral = Pos(NewMap(&pPage));
        Shape(pCentral, 0.0, 0.0, 100.0, 40.0, 0, 50.0, 20.0);
        CKQBranchPos* pMain = Topic(pCentral, L"R", 200.0, 0.0, 60.0, 20.0);
        CKQBranchPos* pLeft = Topic(pCentral, L"L", -200.0, 0.0, 60.0, 20.0, eKQGrowthLeft);
        std::vector<CKQBranchPos*> aMade;
        auto enter = [&](Entry const& entry) {
            CKQBranchPos* pParent = entry.parent == -1   ? pMain
                                    : entry.parent == -2 ? pCentral
                                    : entry.parent == -3 ? pLeft
                                                         : aMade[static_cast<std::size_t>(entry.parent)];
            CKQBranchPos* pAfter = entry.after >= 0 ? aMade[static_cast<std::size_t>(entry.after)] : nullptr;
            CKQBranchPos* pNew = Insert(pParent, pAfter);
            pNew->GetBranchIn()->GetTaskIn()->SetName(entry.name);
            aMade.push_back(pNew);
        };
        if (bOneBracket)
            m_kernel.Edit([&] {
                for (Entry const& entry : entries)
                    enter(entry);
            });
        else
            for (Entry const& entry : entries)
                m_kernel.Edit([&] { enter(entry); });
        std::vector<std::pair<TQKPoint<double>, TQKSize<double>>> aFrames;
        for (CKQBranchPos* pPos : aMade)
            aFrames.emplace_back(At(pPos), SizeOf(pPos));
        return aFrames;
    };
    // Long names wrap: a topic grows taller once it is named.
    class WrappingMeasurer : public FixedMeasurer {
    public:
        using FixedMeasurer::FixedMeasurer;
        QKLong QKOnKernelMessage(CQKKernelMessageBase* pMessage) override
        {
            QKLong const nAnswer = FixedMeasurer::QKOnKernelMessage(pMessage);
            if (nAnswer != 0) {
                auto* pSize = static_cast<CVJBranchSizeKernelMessage*>(pMessage);
                double const dLength = static_cast<double>(Title(m_measured.back()).size());
                pSize->m_szSize =
                    TQKSize<double>(8.0 * std::min(dLength, 12.0) + 20.0, 20.0 * std::ceil(dLength / 12.0));
            }
            return nAnswer;
        }
    } wrapping(Branches());
    StopMeasuring();
    m_kernel.Kernel()->GetMessager()->AddListener(&wrapping);
    auto const aOneByOne = build(false);
    auto const aTogether = build(true);
    m_kernel.Kernel()->GetMessager()->RemoveListener(&wrapping);
    ASSERT_EQ(aTogether.size(), entries.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        EXPECT_EQ(aTogether[n].first, aOneByOne[n].first) << entries[n].name;
        EXPECT_EQ(aTogether[n].second, aOneByOne[n].second) << entries[n].name;
    }
    // No two frames meet.
    for (std::size_t a = 0; a < aTogether.size(); ++a)
        for (std::size_t b = a + 1; b < aTogether.size(); ++b) {
            auto const& [ptA, szA] = aTogether[a];
            auto const& [ptB, szB] = aTogether[b];
            bool const bApart = ptA.x + szA.Width() <= ptB.x || ptB.x + szB.Width() <= ptA.x ||
                                ptA.y + szA.Height() <= ptB.y || ptB.y + szB.Height() <= ptA.y;
            EXPECT_TRUE(bApart) << entries[a].name << " and " << entries[b].name;
        }
}

}  // namespace
}  // namespace kernel_test
