#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "LayoutMoveFixture.h"
#include "SmallStack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kernel_test {
namespace {

constexpr QKLong kArrangedMove = 0x20204;

// The central topic (100 x 40 at the origin, spacings 50 and 20, so its
// centre line is y = 20) with main topics of 60 x 20 scattered about.
class ArrangingTheMap : public LayoutMoves {
protected:
    std::vector<CKQBranchPos*> MainTopics(int nCount)
    {
        std::vector<CKQBranchPos*> aMains;
        for (int n = 0; n < nCount; ++n)
            aMains.push_back(Topic(m_pCentral, L"T" + std::to_wstring(n), 37.0 * n - 60.0, 300.0 - 41.0 * n, 60.0,
                                   20.0, eKQGrowthBothSides));
        return aMains;
    }

    void Scatter(std::vector<CKQBranchPos*> const& aMains)
    {
        for (std::size_t n = 0; n < aMains.size(); ++n)
            Shape(aMains[n], 37.0 * static_cast<double>(n) - 60.0, 300.0 - 41.0 * static_cast<double>(n), 60.0, 20.0,
                  eKQGrowthBothSides, 20.0, 10.0);
    }

    // "R30" for a topic on the right (x 150) at y 30, "L-10" for one on
    // the left (x -110); anything else spelt out.
    static std::string Where(CKQBranchPos* pPos)
    {
        TQKPoint<double> const pt = pPos->GetModPos();
        std::ostringstream out;
        if (pt.x == 150.0)
            out << 'R';
        else if (pt.x == -110.0)
            out << 'L';
        else
            out << '(' << pt.x << ')';
        out << pt.y;
        return out.str();
    }
    static std::string Layout(std::vector<CKQBranchPos*> const& aMains)
    {
        std::string s;
        for (CKQBranchPos* pPos : aMains)
            s += (s.empty() ? "" : " ") + Where(pPos);
        return s;
    }
};

// Four main topics T0 to T3: halves {T0, T1} and {T2, T3}; quarters {T0},
// {T1, T2}, {T3}. A centred column of two spans -10 to 50, of four -50 to
// 90; starting at the centre line plus half a spacing is y 30, ending at
// it minus half a spacing puts the last bottom at 10.
TEST_F(ArrangingTheMap, EachGrowthAndOrderHasItsColumns)
{
    std::vector<CKQBranchPos*> const aMains = MainTopics(4);
    struct ArrangeCase {
        int growth;
        int order;
        char const* layout;
    };
    ArrangeCase const aCases[] = {
        {1, 0, "R-50 R-10 R30 R70"}, {1, 1, "R30 R70 R-50 R-10"}, {1, 2, "R70 R30 R-10 R-50"},
        {1, 3, "R70 R30 R-10 R-50"}, {1, 4, "R-50 R-10 R30 R70"}, {1, 5, "R-50 R-10 R30 R70"},
        {2, 0, "L70 L30 L-10 L-50"}, {2, 1, "L70 L30 L-10 L-50"}, {2, 2, "L-50 L-10 L30 L70"},
        {2, 3, "L30 L70 L-50 L-10"}, {2, 4, "L-50 L-10 L30 L70"}, {2, 5, "L-50 L-10 L30 L70"},
        {3, 0, "R20 R60 L60 L20"},   {3, 1, "R20 R60 L60 L20"},   {3, 2, "L20 L60 R60 R20"},
        {3, 3, "L20 L60 R60 R20"},   {3, 4, "R20 R60 L20 L60"},   {3, 5, "L20 L60 R20 R60"},
        {4, 0, "R-40 R0 L0 L-40"},   {4, 1, "R-40 R0 L0 L-40"},   {4, 2, "L-40 L0 R0 R-40"},
        {4, 3, "R0 R-40 L-40 L0"},   {4, 4, "R-40 R0 L-40 L0"},   {4, 5, "L-40 L0 R-40 R0"},
        {0, 0, "R-10 R30 L30 L-10"}, {0, 1, "R30 L30 L-10 R-10"}, {0, 2, "L-10 L30 R30 R-10"},
        {0, 3, "L30 R30 R-10 L-10"}, {0, 4, "R-10 R30 L-10 L30"}, {0, 5, "L-10 L30 R-10 R30"},
    };
    for (ArrangeCase const& c : aCases) {
        SCOPED_TRACE("growth " + std::to_string(c.growth) + ", order " + std::to_string(c.order));
        Scatter(aMains);
        Branches()->ArrangeBranches(m_pCentral, c.growth, c.order);
        EXPECT_EQ(Layout(aMains), c.layout);
        EXPECT_EQ(Growth(m_pCentral), c.growth);
        for (CKQBranchPos* pMain : aMains)
            EXPECT_EQ(Growth(pMain), At(pMain).x < 0.0 ? eKQGrowthLeft : eKQGrowthRight) << "grows away from the centre";
    }
}

TEST_F(ArrangingTheMap, RadialArrangementsShareTheMainTopicsOut)
{
    std::vector<CKQBranchPos*> const aFive = MainTopics(5);
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthBothSides, 0);
    EXPECT_EQ(Layout(aFive), "R-10 R30 L50 L10 L-30") << "two right in order, three left in reverse, both centred";
}

TEST_F(ArrangingTheMap, ATextOrderSetsTheGrowthAndMovesNothing)
{
    MainTopics(3);
    m_mapEvents.Clear();
    auto const before = Positions();
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthLeft, 6);
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(Growth(m_pCentral), eKQGrowthLeft);
    EXPECT_EQ(m_mapEvents.Count(kArrangedMove), 0);
    Branches()->ArrangeBranches(m_pCentral, 5, 0);
    EXPECT_EQ(Positions(), before) << "an unknown growth arranges nothing either";
}

// Subtrees stack beside their topics, each topic centred on its band.
TEST_F(ArrangingTheMap, SubtreesAreStackedInBandsBesideTheirTopics)
{
    std::vector<CKQBranchPos*> const aMains = MainTopics(2);
    CKQBranchPos* pA = Topic(aMains[0], L"a", 0.0, 0.0, 40.0, 30.0);
    CKQBranchPos* pB = Topic(aMains[0], L"b", 0.0, 0.0, 40.0, 10.0);
    CKQBranchPos* pB1 = Topic(pB, L"b1", 0.0, 0.0, 30.0, 50.0);
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthRight, 0);
    // T0's band: a (30), 10, b's band (b1's 50): 90 tall; T1 20; a column
    // of 90 + 20 + 20 = 130 centred on y 20 starts at -45.
    EXPECT_EQ(At(aMains[0]), TQKPoint<double>(150.0, -45.0 + (90.0 - 20.0) / 2.0));
    EXPECT_EQ(At(pA), TQKPoint<double>(150.0 + 60.0 + 20.0, -45.0));
    EXPECT_EQ(At(pB1), TQKPoint<double>(230.0 + 40.0 + 20.0, -5.0));
    EXPECT_EQ(At(pB), TQKPoint<double>(230.0, -5.0 + 20.0)) << "centred on its child's taller band";
    EXPECT_EQ(At(aMains[1]).y, 45.0 + 20.0);

    // On the left the columns run right to left.
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthLeft, 2);
    EXPECT_EQ(At(aMains[0]).x, -110.0);
    EXPECT_EQ(At(pA).x, -110.0 - 20.0 - 40.0);
    EXPECT_EQ(At(pB1).x, -170.0 - 20.0 - 30.0);
    EXPECT_EQ(Growth(pB1), eKQGrowthLeft);
}

TEST_F(ArrangingTheMap, ACollapsedMainTopicTakesItsHiddenSubtreeAlongAndMirrorsIt)
{
    std::vector<CKQBranchPos*> const aMains = MainTopics(2);
    Shape(aMains[1], 150.0, 0.0, 60.0, 20.0, eKQGrowthRight, 20.0, 10.0);
    CKQBranchPos* pHidden = Topic(aMains[1], L"h", 230.0, -10.0, 40.0, 20.0);
    CKQBranchPos* pDeep = Topic(pHidden, L"d", 290.0, -10.0, 30.0, 20.0);
    m_kernel.Edit([&] { Branches()->ShowSubItems(aMains[1], false); });
    // Radial, clockwise: T1 goes to the left at -110, 0 (a column of one).
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthBothSides, 0);
    ASSERT_EQ(Where(aMains[1]), "L10");
    EXPECT_EQ(At(pHidden), TQKPoint<double>(-110.0 - 20.0 - 40.0, 0.0)) << "reflected about its topic";
    EXPECT_EQ(At(pDeep), TQKPoint<double>(-110.0 - 80.0 - 30.0, 0.0));
    EXPECT_FALSE(pHidden->IsVisible());
}

TEST_F(ArrangingTheMap, ArrangingTwiceGivesTheSamePositionsAndAnnouncesEveryTarget)
{
    std::vector<CKQBranchPos*> const aMains = MainTopics(3);
    Topic(aMains[0], L"a", 0.0, 0.0, 40.0, 20.0);
    CKQBranchPos* pCollapsed = aMains[2];
    Topic(pCollapsed, L"hidden", 0.0, 0.0, 40.0, 20.0);
    m_kernel.Edit([&] { Branches()->ShowSubItems(pCollapsed, false); });
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthBothSides, 1);
    auto const first = Positions();
    m_mapEvents.Clear();
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthBothSides, 1);
    EXPECT_EQ(Positions(), first);
    // Three main topics, one subtopic, and the hidden one through its
    // collapsed topic.
    EXPECT_EQ(m_mapEvents.Count(kArrangedMove), 5);

    // The whole command undoes at once.
    Scatter(aMains);
    auto const scattered = Positions();
    Branches()->ArrangeBranches(m_pCentral, eKQGrowthRight, 0);
    m_kernel.Undo().OnUndo();
    EXPECT_EQ(Positions(), scattered);
}

TEST_F(ArrangingTheMap, AVeryDeepChainIsArrangedWithoutRecursion)
{
    CKQBranchPos* pMain = MainTopics(1)[0];
    m_kernel.Edit([&] {
        CKJTask* pTask = pMain->GetBranchIn()->GetTaskIn();
        for (int n = 0; n < 20000; ++n)
            pTask = Tasks()->NewTask(pTask, -1);
    });
    CKQBranchPos* pLast = pMain;
    while (pLast->GetSubBranchPosCount() > 0)
        pLast = pLast->GetSubBranchPosIn(0);
    RunOnSmallStack([&] { Branches()->ArrangeBranches(m_pCentral, eKQGrowthRight, 0); });
    // The chain's topics are unmeasured (no width) with the record's
    // default spacing of 2.
    EXPECT_EQ(At(pLast).x, At(pMain).x + 60.0 + 20.0 + 19999 * 2.0);
    EXPECT_EQ(Growth(pLast), eKQGrowthRight);
}

}  // namespace
}  // namespace kernel_test
