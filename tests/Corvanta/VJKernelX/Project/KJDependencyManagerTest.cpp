/*
 * Edits a small project tree through the link and task managers, then reads the outcome back from
 * the dependency manager and its graph. Links go in first, and reachability, edge counts or stored
 * link fields are checked afterwards, so the tests pin down how the graph follows the project. A
 * negative index from FindDependency means that no direct edge joins the two tasks.
 */
#include "LinkFixture.h"

#include <algorithm>
#include <string>

namespace kernel_test {
namespace {

TEST_F(LinkTree, ChainsOfDiamondsAreAnsweredExactlyAndForgetADeletedTask)
{
    // J0 -> (X0, Y0) -> J1 -> ... -> J40: 2^40 paths from J0 to J40.
    constexpr int kLevels = 40;
    // Junction Jn sits at index n, which lets the deletion further down pick its level by index.
    std::vector<CKJTask*> aJunctions{NewTask(RootTask(m_pP), L"J0")};
    for (int n = 0; n < kLevels; ++n) {
        CKJTask* pX = NewTask(RootTask(m_pP), L"X" + std::to_wstring(n));
        CKJTask* pY = NewTask(RootTask(m_pP), L"Y" + std::to_wstring(n));
        CKJTask* pNext = NewTask(RootTask(m_pP), L"J" + std::to_wstring(n + 1));
        ASSERT_EQ(Link(aJunctions.back(), pX), KJLinkResult::Accepted);
        ASSERT_EQ(Link(aJunctions.back(), pY), KJLinkResult::Accepted);
        ASSERT_EQ(Link(pX, pNext), KJLinkResult::Accepted);
        ASSERT_EQ(Link(pY, pNext), KJLinkResult::Accepted);
        aJunctions.push_back(pNext);
    }
    CKJTask* pFirst = aJunctions.front();
    CKJTask* pLast = aJunctions.back();
    // The 41 junctions and 80 side tasks are joined by 160 links, yet a walk that took every path
    // separately would face about 10^12 of them. Visited tasks have to be remembered for this to
    // finish.
    EXPECT_TRUE(Dependencies()->CheckIndirectDependency(pFirst, pLast, false));
    EXPECT_FALSE(Dependencies()->CheckIndirectDependency(pLast, pFirst, false));
    EXPECT_EQ(Link(pLast, pFirst), KJLinkResult::Cycle);

    // J20 is the one task that levels 19 and 20 share, so removing it cuts all paths from J0 to
    // J40. J19 stays reachable, and the link refused as a cycle above is now accepted.
    m_kernel.Edit([&] { Tasks()->DeleteTask(aJunctions[kLevels / 2]); });
    EXPECT_FALSE(Dependencies()->CheckIndirectDependency(pFirst, pLast, false));
    EXPECT_TRUE(Dependencies()->CheckIndirectDependency(pFirst, aJunctions[kLevels / 2 - 1], false));
    EXPECT_EQ(Link(pLast, pFirst), KJLinkResult::Accepted);
}

TEST_F(LinkTree, ParallelEdgesAreEnteredOnce)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pA, m_pC), KJLinkResult::Accepted);
    CKJDependencyGraph* pGraph = Dependencies()->GetGraph();
    std::size_t const nEdges = pGraph->GetEdgeCount();
    pGraph->AddDependency(m_pA, m_pC, nullptr);
    EXPECT_EQ(pGraph->GetEdgeCount(), nEdges);
    // Removing the direct link takes away its edge, but A still reaches C through B.
    Links()->DeleteLink(m_pA, m_pC, eVJLinkFinishToStart);
    EXPECT_TRUE(Dependencies()->CheckIndirectDependency(m_pA, m_pC, false));
    EXPECT_LT(pGraph->FindDependency(m_pA, m_pC), 0);
}

TEST_F(LinkTree, QueriesListLinkAndParentEdges)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    IKJDependencyManager::TaskLinks aSlaves;
    ASSERT_TRUE(Dependencies()->GetSlavesByMaster(m_pA, aSlaves));
    ASSERT_EQ(aSlaves.size(), 2U);
    // The parent edge comes first and has no link object behind it; the edge made by the link
    // follows and carries that link.
    EXPECT_EQ(aSlaves[0].first, static_cast<IKJTask*>(RootTask(m_pP)));
    EXPECT_EQ(aSlaves[0].second, nullptr);
    EXPECT_EQ(aSlaves[1].first, static_cast<IKJTask*>(m_pB));
    EXPECT_EQ(aSlaves[1].second, static_cast<IKJLink*>(Links()->FindLink(m_pA, m_pB)));

    std::vector<IKJTask*> aOutputs;
    ASSERT_TRUE(Dependencies()->GetOutputTasks(aOutputs));
    EXPECT_EQ(aOutputs, (std::vector<IKJTask*>{RootTask(m_pP), RootTask(m_pX)}));
    std::vector<IKJTask*> aInputs;
    ASSERT_TRUE(Dependencies()->GetInputTasks(aInputs));
    // B now has a predecessor and drops out of the inputs, while A is still listed, exactly once.
    EXPECT_EQ(std::count(aInputs.begin(), aInputs.end(), static_cast<IKJTask*>(m_pB)), 0);
    EXPECT_EQ(std::count(aInputs.begin(), aInputs.end(), static_cast<IKJTask*>(m_pA)), 1);
}

TEST_F(LinkTree, LinksIntoAPhaseFollowItsSubTasks)
{
    ASSERT_EQ(Link(m_pA, m_pD), KJLinkResult::Accepted);
    CKJDependencyGraph* pGraph = Dependencies()->GetGraph();
    // A link to phase D is entered as edges to its sub-tasks D1 and D2, never as an edge to D
    // itself.
    EXPECT_GE(pGraph->FindDependency(m_pA, m_pD1), 0);
    EXPECT_GE(pGraph->FindDependency(m_pA, m_pD2), 0);
    EXPECT_LT(pGraph->FindDependency(m_pA, m_pD), 0);

    CKJTask* pD3 = NewTask(m_pD, L"D3");
    EXPECT_GE(pGraph->FindDependency(m_pA, pD3), 0);

    // A child turns D1 into a phase, so the edge moves down to D11. Deleting that child makes D1 a
    // leaf again and brings its edge back.
    CKJTask* pD11 = NewTask(m_pD1, L"D11");
    EXPECT_GE(pGraph->FindDependency(m_pA, pD11), 0);
    EXPECT_LT(pGraph->FindDependency(m_pA, m_pD1), 0);
    m_kernel.Edit([&] { Tasks()->DeleteTask(pD11); });
    EXPECT_GE(pGraph->FindDependency(m_pA, m_pD1), 0);

    m_kernel.Edit([&] { m_pD1->GetTreeItemMasterIn()->ChangeParent(Root(m_pP), 0); });
    EXPECT_LT(pGraph->FindDependency(m_pA, m_pD1), 0);
    EXPECT_GE(pGraph->FindDependency(m_pA, m_pD2), 0);
}

TEST_F(LinkTree, LinksSurviveSavingAndLoading)
{
    // Type, lag and unit all differ from those used in the cycle check below, so a field lost in
    // loading would show.
    ASSERT_EQ(Links()->NewLink(m_pA, m_pB, eVJLinkStartToFinish, 0.25, eVJStdTimeHour, false), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    Bytes const bytes = m_kernel.Save();

    ProjectKernel loaded;
    ASSERT_TRUE(loaded.Load(bytes));
    auto* pLinks = loaded.Objects()->GetManager<CKJLinkManager>();
    ASSERT_EQ(pLinks->GetLinkCount(), 2);
    CKJLink* pFirst = pLinks->GetLinkAt(0);
    ASSERT_NE(pFirst->GetTaskFromIn(), nullptr);
    EXPECT_EQ(pFirst->GetTaskFromIn()->GetName(), L"A");
    EXPECT_EQ(pFirst->GetTaskToIn()->GetName(), L"B");
    EXPECT_EQ(pFirst->GetLinkType(), eVJLinkStartToFinish);
    EXPECT_EQ(pFirst->GetLag(), 0.25);
    EXPECT_EQ(pFirst->GetLagUnit(), eVJStdTimeHour);
    CKJTask* pA = pFirst->GetTaskFromIn();
    CKJTask* pC = pLinks->GetLinkAt(1)->GetTaskToIn();
    EXPECT_EQ(pLinks->FindLink(pA, pFirst->GetTaskToIn()), pFirst);
    // C to A closes A -> B -> C, so the refusal shows that loading rebuilt the dependency graph as
    // well as the list of links.
    EXPECT_EQ(pLinks->NewLink(pC, pA, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::Cycle);
}

}  // namespace
}  // namespace kernel_test
