/*
 * Checks the questions a layout asks of the branch manager and its appearances: which side of its
 * parent a topic lies on, where two topics' ancestors meet, how large a subtree is, what to select
 * next and what collapsing hides. One fixture builds a small page and keeps a pointer to each
 * appearance, and most tests run a table of cases over it. Cases of one table share the same map,
 * so a change made by one case is still there for the next. The last test hangs a very long chain
 * under a topic and repeats several of the walks on a small stack.
 */
#include "KQBranchManager.h"
#include "MindMapFixture.h"
#include "SmallStack.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace kernel_test {
namespace {

using PosList = CKQBranchManager::BranchPosList;

// A page: central topic C with main topics M1 (children M11, M12) and M2,
// and a floating topic F with a child F1.
class LayoutModel : public MindMap {
protected:
    // The creation order gives the tree its meaning: C is made first under the page's root task,
    // and F is added to the same root after it. Being first or later under the root is what makes
    // them the central and a floating topic.
    LayoutModel()
    {
        CKJTask* pC = NewMap(&m_pPage);
        CKJTask* pM1 = NewTask(pC, L"M1");
        CKJTask* pM11 = NewTask(pM1, L"M11");
        CKJTask* pM12 = NewTask(pM1, L"M12");
        CKJTask* pM2 = NewTask(pC, L"M2");
        CKJTask* pF = NewTask(RootTask(m_pPage), L"F");
        CKJTask* pF1 = NewTask(pF, L"F1");
        m_pRoot = Pos(RootTask(m_pPage));
        m_pC = Pos(pC);
        m_pM1 = Pos(pM1);
        m_pM11 = Pos(pM11);
        m_pM12 = Pos(pM12);
        m_pM2 = Pos(pM2);
        m_pF = Pos(pF);
        m_pF1 = Pos(pF1);
    }

    // Places the appearance with its topic's size: the box (x, y, x + w, y + h).
    void Box(CKQBranchPos* pPos, double dX, double dY, double dW, double dH)
    {
        // Written without the size event: a resized topic would make room.
        Place(pPos, dX, dY);
        // The size belongs to the topic, not to the appearance, so boxing one appearance changes
        // the size for any other appearance of that topic too.
        m_kernel.Edit([&] { pPos->GetBranchIn()->Data()->m_szSize = TQKSize<double>(dW, dH); });
    }

    CKJProject* m_pPage = nullptr;
    // The appearances have no initial value; the constructor sets all of them once the tasks
    // exist.
    CKQBranchPos* m_pRoot;
    CKQBranchPos* m_pC;
    CKQBranchPos* m_pM1;
    CKQBranchPos* m_pM11;
    CKQBranchPos* m_pM12;
    CKQBranchPos* m_pM2;
    CKQBranchPos* m_pF;
    CKQBranchPos* m_pF1;
};

TEST_F(LayoutModel, OrientationTiesCountAsLeftAndAboveButAsRightAndBelowWhenSelecting)
{
    // C stays at (100, 100) through the table while M1 moves around it. Horizontally 0 means left
    // and 1 right; vertically 2 means above and 3 below.
    Place(m_pC, 100.0, 100.0);
    struct SideCase {
        char const* name;
        double x;
        double y;
        int horizontal;
        int vertical;
        std::vector<int> selectedBy;  // orientations whose selection holds the child
    };
    // The two queries disagree only on ties. At (100, 150) the x values are equal: the orientation
    // is 0, left, but the selection finds M1 on side 1, right. At (100, 100) both axes tie, giving
    // left and above against right and below.
    SideCase const aCases[] = {
        {"straight below", 100.0, 150.0, 0, 3, {1, 3}},
        {"right and above", 180.0, 40.0, 1, 2, {1, 2}},
        {"left and below", 20.0, 130.0, 0, 3, {0, 3}},
        {"on the parent's corner", 100.0, 100.0, 0, 2, {1, 3}},
    };
    for (SideCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        Place(m_pM1, c.x, c.y);
        int nHorizontal = -1;
        int nVertical = -1;
        Branches()->GetOrientation(m_pM1, nHorizontal, nVertical);
        EXPECT_EQ(nHorizontal, c.horizontal);
        EXPECT_EQ(nVertical, c.vertical);
        // Side 4 is asked for as well; no case lists it, so it must never yield M1 alone.
        for (int nSide = 0; nSide < 5; ++nSide) {
            PosList aSelected;
            Branches()->GetSubBranchesByOrientation(m_pC, m_pM2, nSide, aSelected, true);
            bool const bExpected = std::find(c.selectedBy.begin(), c.selectedBy.end(), nSide) != c.selectedBy.end();
            // Compares with a list of exactly M1. M2 is also a child of C, so its turning up in an
            // expected selection would fail the case.
            EXPECT_EQ(aSelected == PosList{m_pM1}, bExpected) << "side " << nSide;
        }
    }
    int nHorizontal = -1;
    int nVertical = -1;
    Branches()->GetOrientation(m_pRoot, nHorizontal, nVertical);
    EXPECT_EQ(std::make_pair(nHorizontal, nVertical), std::make_pair(1, 2)) << "no parent: right and above";
    Branches()->GetOrientation(m_pC, nHorizontal, nVertical);
    EXPECT_EQ(std::make_pair(nHorizontal, nVertical), std::make_pair(1, 3)) << "compared with the page root";

    PosList aCollapsed;
    // Collapsing comes last because the cases above need C's children shown. The query also passes
    // false as its last argument, where the loop passed true.
    m_kernel.Edit([&] { Branches()->ShowSubItems(m_pC, false); });
    Branches()->GetSubBranchesByOrientation(m_pC, nullptr, 1, aCollapsed, false);
    EXPECT_TRUE(aCollapsed.empty());
}

TEST_F(LayoutModel, CommonParentsMeetAtTheNearestSharedAncestor)
{
    CKJProject* pOther = nullptr;
    CKQBranchPos* pElsewhere = Pos(NewMap(&pOther));
    struct CommonCase {
        char const* name;
        CKQBranchPos* a;
        CKQBranchPos* b;
        CKQBranchPos* common;
        // The topic expected to be repositioned: the child of the common parent on the way down to
        // b. For M1 and F1, which meet at the page root, that is F. When b is itself the common
        // parent there is no such child, and the page root is expected.
        CKQBranchPos* actual;
    };
    CommonCase const aCases[] = {
        {"a topic and its descendant", m_pM1, m_pM12, m_pM1, m_pM12},
        {"a descendant and its topic", m_pM12, m_pM1, m_pM1, m_pRoot},
        {"two main topics", m_pM1, m_pM2, m_pC, m_pM2},
        {"cousins", m_pM11, m_pM2, m_pC, m_pM2},
        {"a main topic and a floating topic's child", m_pM1, m_pF1, m_pRoot, m_pF},
        {"itself", m_pM11, m_pM11, m_pM11, m_pRoot},
        {"two pages", m_pM1, pElsewhere, nullptr, nullptr},
    };
    for (CommonCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Branches()->FindCommonParent(c.a, c.b), c.common);
        // A null here means that the second query is not made, as for the pair from two pages,
        // which has no common parent.
        if (c.actual != nullptr) {
            EXPECT_EQ(Branches()->FindActualRepositionBranch(c.a, c.b), c.actual);
        }
    }
}

TEST_F(LayoutModel, ListsDivideIntoHalvesAndThirds)
{
    std::vector<CKQBranchPos*> aPool = {m_pC, m_pM1, m_pM11, m_pM12, m_pM2, m_pF, m_pF1};
    // Turns indexes into appearances, so that the tables can be written as plain numbers.
    auto Take = [&](std::vector<int> const& aIndexes) {
        PosList aList;
        for (int n : aIndexes)
            aList.push_back(aPool[static_cast<std::size_t>(n)]);
        return aList;
    };
    struct ThirdsCase {
        int length;
        std::vector<int> first;
        std::vector<int> middle;
        std::vector<int> last;
    };
    // The splits match cuts at a quarter and three quarters of the length, rounded down, rather
    // than equal thirds. For 7 the cuts are 1 and 5, giving 1, 4 and 2 elements; for 3 they are 0
    // and 2, giving 0, 2 and 1.
    ThirdsCase const aCases[] = {
        {0, {}, {}, {}},
        {1, {}, {}, {0}},
        {2, {}, {0}, {1}},
        {3, {}, {0, 1}, {2}},
        {4, {0}, {1, 2}, {3}},
        {7, {0}, {1, 2, 3, 4}, {5, 6}},
    };
    for (ThirdsCase const& c : aCases) {
        SCOPED_TRACE(c.length);
        std::vector<int> aAll;
        for (int n = 0; n < c.length; ++n)
            aAll.push_back(n);
        PosList aFirst;
        PosList aMiddle;
        // Starts with one element already in it. If the call cleared its outputs, the erase below
        // would remove a real element: for length 1, the list {0} would become empty and the case
        // would fail.
        PosList aLast{m_pRoot};
        CKQBranchManager::DivideBranchPosArrayTo3(Take(aAll), aFirst, aMiddle, aLast);
        aLast.erase(aLast.begin());  // the outputs are appended to
        EXPECT_EQ(aFirst, Take(c.first));
        EXPECT_EQ(aMiddle, Take(c.middle));
        EXPECT_EQ(aLast, Take(c.last));
    }
    PosList aHalf1;
    PosList aHalf2;
    CKQBranchManager::DivideBranchPosArray(Take({0, 1, 2}), aHalf1, aHalf2);
    EXPECT_EQ(aHalf1, Take({0}));
    EXPECT_EQ(aHalf2, Take({1, 2})) << "the odd element goes to the second half";
    PosList aSum;
    // The second half goes first, giving {1, 2, 0}, so that reversing it to {0, 2, 1} shows both
    // the order of joining and the inversion.
    CKQBranchManager::SumBranchPosArray(aSum, aHalf2, aHalf1);
    CKQBranchManager::InvertBranchPosArray(aSum);
    EXPECT_EQ(aSum, Take({0, 2, 1}));
    CKQBranchManager::PointList aPoints{{1.0, 2.0}, {-3.0, 0.5}};
    CKQBranchManager::OffsetPointsArray(aPoints, 10.0, -1.0);
    EXPECT_EQ(aPoints, (CKQBranchManager::PointList{{11.0, 1.0}, {7.0, -0.5}}));
}

TEST_F(LayoutModel, SubtreeBoxesCoverExpandedTopicsInTheLayout)
{
    // M1 spans 0 to 40 across and 0 to 20 down, M11 60 to 90 and -30 to -20, M12 60 to 160 and 50
    // to 60. Together they reach from -30 to 60 and from 0 to 160.
    Box(m_pM1, 0.0, 0.0, 40.0, 20.0);
    Box(m_pM11, 60.0, -30.0, 30.0, 10.0);
    Box(m_pM12, 60.0, 50.0, 100.0, 10.0);
    struct BoxCase {
        char const* name;
        std::function<void()> prepare;
        double top, bottom, left, right;
    };
    // Each preparation adds to the one before, so the order matters: without M12 the bottom drops
    // to 20 and the right edge to 90, and collapsing M1 then leaves its own box alone.
    BoxCase const aCases[] = {
        {"expanded", [] {}, -30.0, 60.0, 0.0, 160.0},
        {"a child out of the layout", [&] { m_pM12->SetInReposition(false); }, -30.0, 20.0, 0.0, 90.0},
        {"collapsed", [&] { m_kernel.Edit([&] { Branches()->ShowSubItems(m_pM1, false); }); }, 0.0, 20.0, 0.0,
         40.0},
    };
    for (BoxCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The bounds are passed in as inverted extremes, beyond any coordinate used here, so the
        // first box taken into them sets all four.
        double dTop = 1e15;
        double dBottom = -1e15;
        double dLeft = 1e15;
        double dRight = -1e15;
        Branches()->CalcTreeDims(m_pM1, dTop, dBottom, dLeft, dRight);
        EXPECT_EQ(dTop, c.top);
        EXPECT_EQ(dBottom, c.bottom);
        EXPECT_EQ(dLeft, c.left);
        EXPECT_EQ(dRight, c.right);
        double dVTop = 1e15;
        double dVBottom = -1e15;
        Branches()->CalcTreeVDim(m_pM1, dVTop, dVBottom);
        EXPECT_EQ(std::make_pair(dVTop, dVBottom), std::make_pair(c.top, c.bottom));
    }
    m_pM11->SetInReposition(false);
    double dTop = 1e15;
    double dBottom = -1e15;
    Branches()->CalcTreeVDim(m_pM11, dTop, dBottom);
    EXPECT_EQ(dTop, -30.0) << "the appearance asked about is measured whatever its flag";
    Box(m_pM2, 0.0, 100.0, 10.0, 7.0);
    // Each topic counts its own height plus 1, and the spacing is added once between the two: 20 +
    // 1, 7 + 1 and 5 make 34. M1's subtree plays no part in it.
    EXPECT_EQ(Branches()->CalcDefaultBranchesHeight({m_pM1, m_pM2}, 5.0), 5.0 + 21.0 + 8.0);
    // An empty list gives 0, not the spacing.
    EXPECT_EQ(Branches()->CalcDefaultBranchesHeight({}, 5.0), 0.0);
}

TEST_F(LayoutModel, TheNextSelectionSkipsWhatGoesAway)
{
    CKJTask* pM13 = NewTask(m_pM1->GetBranchIn()->GetTaskIn(), L"M13");
    CKQBranchPos* pM13Pos = Pos(pM13);
    struct NextCase {
        char const* name;
        CKQBranchPos* start;
        PosList excluded;
        bool bySubtree;
        CKQBranchPos* next;
        CKQBranchPos* previous;
    };
    // Both searches try the siblings first, and at the end of the row the next one falls back to
    // the sibling before it. With no sibling left they go to the parent, or past it to C when M1's
    // whole subtree is going. The central topic yields null although F lies beside it.
    NextCase const aCases[] = {
        {"a middle child", m_pM12, {}, false, pM13Pos, m_pM11},
        {"the last child", pM13Pos, {}, false, m_pM12, m_pM12},
        {"the last child, its siblings going too", pM13Pos, {m_pM11, m_pM12}, false, m_pM1, m_pM1},
        {"an only child", m_pF1, {}, false, m_pF, m_pF},
        {"a subtree going", m_pM11, {m_pM1}, true, m_pC, m_pC},
        {"the central topic", m_pC, {}, false, nullptr, nullptr},
    };
    for (NextCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Branches()->FindNextBranchPos(c.start, c.excluded, c.bySubtree), c.next);
        EXPECT_EQ(Branches()->FindPreviosBranchPos(c.start, c.excluded, c.bySubtree), c.previous);
    }
}

TEST_F(LayoutModel, CollapsedSubtreesStayHiddenWhenTheirParentIsShownAgain)
{
    // M1 is collapsed before C so that its children are already hidden when the events are
    // recorded. That is why M11 and M12 do not appear among the announced appearances below.
    m_kernel.Edit([&] { Branches()->ShowSubItems(m_pM1, false); });
    EXPECT_FALSE(m_pM11->IsVisible());
    EXPECT_TRUE(m_pM1->IsVisible());
    m_mapEvents.Clear();
    m_kernel.Edit([&] { Branches()->ShowSubItems(m_pC, false); });
    for (CKQBranchPos* pPos : {m_pM1, m_pM2, m_pM11, m_pM12})
        EXPECT_FALSE(pPos->IsVisible());
    // Each appearance once, after those below it, then the collapsed one.
    std::vector<void*> aAnnounced;
    for (auto const& entry : m_mapEvents.m_entries)
        aAnnounced.push_back(entry.object);
    EXPECT_EQ(aAnnounced, (std::vector<void*>{m_pM1, m_pM2, m_pC}));
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20205, 0x20205, 0x20206}));

    // Showing C's subtopics brings back M1 and M2 but does not undo M1's own collapse, so M11 and
    // M12 stay hidden.
    m_kernel.Edit([&] { Branches()->ShowSubItems(m_pC, true); });
    EXPECT_TRUE(m_pM1->IsVisible());
    EXPECT_TRUE(m_pM2->IsVisible());
    EXPECT_FALSE(m_pM11->IsVisible());
    EXPECT_FALSE(m_pM12->IsVisible());
    m_mapEvents.Clear();
    // Asking for the state C already has must announce nothing.
    m_kernel.Edit([&] { Branches()->ShowSubItems(m_pC, true); });
    EXPECT_TRUE(m_mapEvents.m_entries.empty());
}

TEST_F(LayoutModel, PlacesInThePageAreAnsweredFromTheTreeAsItIs)
{
    CKJTask* pCallout = NewTask(m_pM1->GetBranchIn()->GetTaskIn(), L"Callout");
    CKJTask* pBelowCallout = NewTask(pCallout, L"Below");
    m_kernel.Edit([&] { Topic(pCallout)->SetCallout(true); });
    struct PlaceCase {
        char const* name;
        CKQBranchPos* pos;
        bool main;
        bool floating;
        bool calloutChild;
    };
    // Being floating or in a callout is inherited: F1 and the topic below the callout answer as
    // the topics above them do. The page root is neither main nor floating.
    PlaceCase const aCases[] = {
        {"page root", m_pRoot, false, false, false},
        {"central topic", m_pC, true, false, false},
        {"main topic", m_pM1, false, false, false},
        {"floating topic", m_pF, false, true, false},
        {"floating topic's child", m_pF1, false, true, false},
        {"callout", Pos(pCallout), false, false, true},
        {"below a callout", Pos(pBelowCallout), false, false, true},
    };
    for (PlaceCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pos->IsMainTopic(), c.main);
        EXPECT_EQ(c.pos->IsFloat(), c.floating);
        EXPECT_EQ(c.pos->IsCalloutChild(), c.calloutChild);
    }
    // A floating topic's child moves to the first place under the root.
    m_kernel.Edit([&] { m_pF1->ChangeParent(m_pRoot, 0); });
    EXPECT_TRUE(m_pF1->IsMainTopic());
    EXPECT_FALSE(m_pC->IsMainTopic());
    EXPECT_EQ(Branches()->FindMainIdea(m_pPage), m_pF1);
    EXPECT_TRUE(m_pC->IsFloat());
}

// A chain read from a file can be as deep as it likes: every walk over a
// subtree keeps its own stack.
TEST_F(LayoutModel, AVeryDeepChainIsWalkedWithoutRecursion)
{
    // The project kernel's work on the chain's batch (each task moved in
    // queues its subtree for calculation) must stay linear too, or this
    // hangs; the small stack shows that no walk recurses over depth.
    constexpr int kDepth = 100000;
    CKJTask* pTop = m_pM2->GetBranchIn()->GetTaskIn();
    CKJTask* pDeepest = pTop;
    // The whole chain is made in a single edit, so its work is done as one batch.
    m_kernel.Edit([&] {
        for (int n = 0; n < kDepth; ++n)
            pDeepest = Tasks()->NewTask(pDeepest, -1);
    });
    CKQBranchPos* pDeepPos = Pos(pDeepest);
    ASSERT_NE(pDeepPos, nullptr);
    SetAutoNumbering(true);
    // Places the deepest topic far out, so that the subtree's bottom and right edges, 900 + 10 and
    // 500 + 10, can only be right if the walk reached the end of the chain.
    Box(pDeepPos, 500.0, 900.0, 10.0, 10.0);

    std::wstring sNumber;
    double dTop = 1e15;
    double dBottom = -1e15;
    double dLeft = 1e15;
    double dRight = -1e15;
    CKQBranchPos* pCommon = nullptr;
    // The results go into variables outside, and the checks are made after the call, so only the
    // walks themselves run on the small stack.
    RunOnSmallStack([&] {
        sNumber = Topic(pDeepest)->GetAutoNumber();
        Branches()->CalcTreeDims(m_pM2, dTop, dBottom, dLeft, dRight);
        pCommon = Branches()->FindCommonParent(pDeepPos, m_pM11);
        // A new topic renumbers the page down to the chain's bottom.
        m_kernel.Edit([&] { Tasks()->NewTask(m_pM1->GetBranchIn()->GetTaskIn(), 0); });
        m_kernel.Edit([&] { Branches()->ShowSubItems(m_pM2, false); });
    });
    // M2's number is one character, and each level below it adds two because every topic in the
    // chain is an only child: 1 + 2 * 100000 = 200001. The number was read before the new topic
    // was added under M1.
    EXPECT_EQ(sNumber.size(), 1U + 2U * kDepth);
    EXPECT_EQ(dBottom, 910.0);
    EXPECT_EQ(dRight, 510.0);
    EXPECT_EQ(pCommon, m_pC);
    // Box had written 10 by 10, which the bounds of 910 and 510 still reflect. The later edits
    // measured the topic anew, so the size differs by now.
    EXPECT_EQ(Topic(pDeepest)->GetSize(), TQKSize<double>(50.0, 50.0)) << "measured without a view";
    EXPECT_FALSE(pDeepPos->IsVisible());
}

}  // namespace
}  // namespace kernel_test
