/*
 * Drives the link manager through creating, finding, changing and deleting links, and checks that
 * its list, its lookups by task and the dependency graph agree after each step, including cancel,
 * undo and redo. Where events matter, the log is cleared just before the step under test, so the
 * codes compared belong to that step. Later tests cover pages shown inside other pages, where a
 * link needs a page that shows both its tasks. The last two leave the shared fixture: one builds a
 * kernel without a dependency manager, the other delivers events against a fake recalculation
 * switch.
 */
#include "LinkFixture.h"

#include "CQKKernel.h"
#include "KJKernel.h"
#include "KJEventManager.h"
#include "KJLinkCycleCheckerEx.h"
#include "KJLinkRecalcSwitch.h"

namespace kernel_test {
namespace {

// Starts from A->B->C and tries links that must be refused. A refusal has to leave the link count
// unchanged and announce nothing, so a caller can rely on the result code alone.
TEST_F(LinkTree, NewLinkAnswersAResultCodePerCase)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    struct Case {
        char const* what;
        CKJTask* from;
        CKJTask* to;
        int expected;
    };
    // The loop passes start-to-start for each row, so the first row differs from the existing A->B
    // in type and is still a duplicate: a pair of tasks takes one link in a given direction,
    // whatever its type.
    Case const cases[] = {
        {"duplicate of another type", m_pA, m_pB, KJLinkResult::AlreadyExists},
        {"reverse of a link", m_pB, m_pA, KJLinkResult::Cycle},
        {"self link", m_pA, m_pA, KJLinkResult::Cycle},
        {"to its own phase", m_pD1, m_pD, KJLinkResult::Cycle},
        {"from a phase to its sub-task", m_pD, m_pD1, KJLinkResult::Cycle},
        {"closing A->B->C", m_pC, m_pA, KJLinkResult::Cycle},
        {"no common page", m_pA, m_pX1, KJLinkResult::NoCommonProject},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        m_kernel.Events().Clear();
        int const nBefore = Links()->GetLinkCount();
        EXPECT_EQ(Links()->NewLink(c.from, c.to, eVJLinkStartToStart, 0.0, eVJStdTimeDay, false), c.expected);
        EXPECT_EQ(Links()->GetLinkCount(), nBefore);
        EXPECT_TRUE(LinkCodes().empty());
    }
    // A->C runs beside A->B->C in the same direction, so it closes no loop. The log was cleared in
    // the last pass above and holds the event of this link alone.
    EXPECT_EQ(Link(m_pA, m_pC), KJLinkResult::Accepted);
    EXPECT_EQ(LinkCodes(), std::vector<QKLong>{kLinkAdd});
    EXPECT_EQ(Links()->GetLinkCount(), 3);
}

TEST_F(LinkTree, LinkIntoAPhaseCountsForTheTasksInside)
{
    ASSERT_EQ(Link(m_pA, m_pD), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pD2, m_pC), KJLinkResult::Accepted);
    // C depends on D2, which lies inside D, which depends on A.
    EXPECT_EQ(Link(m_pC, m_pA), KJLinkResult::Cycle);
    // A link into D would make D2 wait for C, while C already waits for D2.
    EXPECT_EQ(Link(m_pC, m_pD), KJLinkResult::Cycle);
    // D1 and D2 are siblings, and D1 does not depend on C, so a second link out of the phase is
    // fine.
    EXPECT_EQ(Link(m_pD1, m_pC), KJLinkResult::Accepted);
}

TEST_F(LinkTree, FindLinkIgnoresTheTypeButDeleteLinkNeedsIt)
{
    ASSERT_EQ(Link(m_pA, m_pB, eVJLinkStartToStart), KJLinkResult::Accepted);
    CKJLink* pLink = Links()->FindLink(m_pA, m_pB);
    ASSERT_NE(pLink, nullptr);
    // The link is start-to-start, but asking for finish-to-finish returns it all the same: the
    // type passed does not narrow the lookup.
    EXPECT_EQ(Links()->FindLink(static_cast<IKJTask*>(m_pA), m_pB, eVJLinkFinishToFinish), pLink);
    EXPECT_EQ(Links()->FindLink(m_pB, m_pA), nullptr);
    // No link of this type joins A and B, so the call leaves the existing one in place.
    Links()->DeleteLink(m_pA, m_pB, eVJLinkFinishToStart);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), pLink);
    m_kernel.Events().Clear();
    Links()->DeleteLink(m_pA, m_pB, eVJLinkStartToStart);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), nullptr);
    // The link object outlives its removal from the lookups and is marked deleted, which is what
    // lets a caller still holding the pointer find out.
    EXPECT_TRUE(pLink->IsDelete());
    EXPECT_EQ(LinkCodes(), std::vector<QKLong>{kLinkDel});
    // The dependency went with it.
    EXPECT_EQ(Link(m_pB, m_pA), KJLinkResult::Accepted);
}

// A cancelled edit puts the list back without the manager; its indexes and
// the dependency graph must follow, or links would be found that are gone.
TEST_F(LinkTree, ACancelledEditLeavesTheLinksAsTheyWere)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    CKJLink* pKept = Links()->FindLink(m_pA, m_pB);
    // The new link and the deletion both fall inside the cancelled edit, so the cancel has to take
    // one away and bring the other back. The restored link must be the same object, since pKept is
    // compared by address.
    m_kernel.Kernel()->BeginUpdate();
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    Links()->DeleteLink(m_pA, m_pB, eVJLinkFinishToStart);
    m_kernel.Kernel()->CancelUpdate();

    EXPECT_EQ(Links()->FindLink(m_pB, m_pC), nullptr);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), pKept);
    EXPECT_EQ(Links()->GetLinkCount(), 1);
    // C -> A closes no cycle now that B -> C is gone; B -> A still would.
    EXPECT_EQ(Link(m_pC, m_pA), KJLinkResult::Accepted);
    EXPECT_EQ(Link(m_pB, m_pA), KJLinkResult::Cycle);
}

// The link itself joins its tasks: a change of type that may stay answers
// "already exists", an unchanged type success.
TEST_F(LinkTree, SetLinkTypeAnswersAlreadyExistsWhenItChangedTheLink)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    CKJLink* pLink = Links()->FindLink(m_pA, m_pB);
    m_kernel.Events().Clear();
    EXPECT_EQ(pLink->SetLinkType(eVJLinkFinishToStart), KJLinkResult::Accepted);
    EXPECT_TRUE(LinkCodes().empty());
    // AlreadyExists is not a refusal here: the type has changed and the event was sent, as the
    // next two checks show. Code that treats any answer but Accepted as a failure would misread
    // it.
    EXPECT_EQ(pLink->SetLinkType(eVJLinkStartToStart), KJLinkResult::AlreadyExists);
    EXPECT_EQ(pLink->GetLinkType(), eVJLinkStartToStart);
    EXPECT_EQ(LinkCodes(), std::vector<QKLong>{kLinkUpdateType});
}

TEST_F(LinkTree, LagIsStoredInTimePeriodsAndShownInItsUnit)
{
    // With true as last argument the lag counts in the given unit: 2 days of 8 working hours are
    // stored as 2 * 8 / 24, about 0.667. GetLagByMod turns that back into 2.0.
    ASSERT_EQ(Links()->NewLink(m_pA, m_pB, eVJLinkFinishToStart, 2.0, eVJStdTimeDay, true), KJLinkResult::Accepted);
    CKJLink* pLink = Links()->FindLink(m_pA, m_pB);
    EXPECT_NEAR(pLink->GetLag(), 2.0 * 8.0 / 24.0, 1e-9);
    EXPECT_NEAR(pLink->GetLagByMod(), 2.0, 1e-9);
    m_kernel.Events().Clear();
    pLink->SetLag(pLink->GetLag(), eVJStdTimeDay);
    EXPECT_TRUE(LinkCodes().empty());
    // The stored number stays the same and just the unit differs, which is enough to count as a
    // change of lag and be announced.
    pLink->SetLag(pLink->GetLag(), eVJStdTimeHour);
    EXPECT_EQ(LinkCodes(), std::vector<QKLong>{kLinkUpdateLag});
    EXPECT_EQ(pLink->GetLagUnit(), eVJStdTimeHour);
}

TEST_F(LinkTree, ChangingAnEndIsValidatedAndFollowedByTheIndexes)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    CKJLink* pLink = Links()->FindLink(m_pA, m_pB);
    // Moving the start of A->B to C would give C->B next to the existing B->C. The refused calls
    // must leave the link as it was, which the check of its end task after them confirms.
    EXPECT_EQ(pLink->SetTaskFrom(m_pC), KJLinkResult::Cycle);
    EXPECT_EQ(pLink->SetTaskTo(m_pX1), KJLinkResult::NoCommonProject);
    EXPECT_EQ(pLink->GetTaskToIn(), m_pB);
    EXPECT_EQ(pLink->SetTaskTo(m_pD1), KJLinkResult::Accepted);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), nullptr);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pD1), pLink);
    // B no longer depends on A, so the reverse link is allowed now.
    EXPECT_EQ(Link(m_pB, m_pA), KJLinkResult::Accepted);
}

// A link moved onto a task that already has links takes its own place in
// the list among them, not the end: the link bounds and the walks by task
// read them in list order. Undo brings back the index it had.
TEST_F(LinkTree, AMovedLinkKeepsItsPlaceInTheListAmongTheLinksOfItsNewTask)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC, eVJLinkStartToStart), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pA, m_pC, eVJLinkFinishToFinish), KJLinkResult::Accepted);
    CKJLink* pFirst = Links()->FindLink(m_pA, m_pB);
    CKJLink* pSecond = Links()->FindLink(m_pB, m_pC);
    CKJLink* pThird = Links()->FindLink(m_pA, m_pC);
    // The moves are two separate edits, so the single undo below takes back the second and leaves
    // the first. The link that is later in the list moves first; simply appending on arrival would
    // therefore give the wrong order on D2.
    m_kernel.Edit([&] { ASSERT_EQ(pSecond->SetTaskTo(m_pD2), KJLinkResult::Accepted); });
    m_kernel.Edit([&] { ASSERT_EQ(pFirst->SetTaskTo(m_pD2), KJLinkResult::Accepted); });
    EXPECT_EQ(Links()->LinksTo(m_pD2), (std::vector<CKJLink*>{pFirst, pSecond}));
    EXPECT_EQ(Links()->LinksTo(m_pC), std::vector<CKJLink*>{pThird});
    EXPECT_TRUE(Links()->LinksTo(m_pB).empty());
    // The masters of D2 come in the same list order: A through the first link, then B through the
    // start-to-start one.
    std::vector<CKJTaskDependency> const aMasters = Dependencies()->MastersByTask(m_pD2);
    ASSERT_EQ(aMasters.size(), 2U);
    EXPECT_EQ(aMasters[0].m_pMaster, m_pA);
    EXPECT_EQ(aMasters[1].m_eLinkType, eVJLinkStartToStart);

    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    // The first link is back on B, while the second stays on D2 because its move was an earlier
    // step.
    EXPECT_EQ(Links()->LinksTo(m_pB), std::vector<CKJLink*>{pFirst});
    EXPECT_EQ(Links()->LinksTo(m_pD2), std::vector<CKJLink*>{pSecond});
    EXPECT_EQ(Links()->LinksFrom(m_pA), (std::vector<CKJLink*>{pFirst, pThird}));
}

TEST_F(LinkTree, DeletingATaskDeletesItsLinksAndUndoBringsThemBack)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pA, m_pC), KJLinkResult::Accepted);
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pB); });
    // B is an end of A->B and B->C, which gives two deletions. A->C does not touch B and is the
    // one link left.
    EXPECT_EQ((LinkCodes()), (std::vector<QKLong>{kLinkDel, kLinkDel}));
    EXPECT_EQ(Links()->GetLinkCount(), 1);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), nullptr);

    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Links()->GetLinkCount(), 3);
    EXPECT_NE(Links()->FindLink(m_pA, m_pB), nullptr);
    EXPECT_EQ(Link(m_pC, m_pA), KJLinkResult::Cycle);
}

// The ends of every link deletion delivered to the views, in order.
class LinkDelLog : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        // Events of other kinds fail the cast and are passed over with the same answer of 0.
        if (auto* pDel = dynamic_cast<CKJEventLinkDel*>(pEvent))
            m_aEnds.emplace_back(static_cast<CKJTask*>(pDel->m_pTaskFrom), static_cast<CKJTask*>(pDel->m_pTaskTo));
        return 0;
    }
    // Each pair holds the task the link comes from, then the one it goes to. Entries are appended
    // on delivery, so comparing the vector checks the order of the events as well as their
    // content.
    std::vector<std::pair<CKJTask*, CKJTask*>> m_aEnds;
};

std::vector<CKJLink*> ListOf(CKJLinkManager* pLinks)
{
    // A snapshot of the link pointers by index. Comparing two of them checks both the order and
    // that undo brought back the same objects, not equal copies.
    std::vector<CKJLink*> aLinks;
    for (int n = 0; n < pLinks->GetLinkCount(); ++n)
        aLinks.push_back(pLinks->GetLinkAt(n));
    return aLinks;
}

TEST_F(LinkTree, DeletingASubtreeTakesTheLinksOfAllItsTasksAsOneUndoStep)
{
    // Into, inside and out of the phase D, and two links beside it.
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pA, m_pD1), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pD1, m_pD2), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pD2, m_pC), KJLinkResult::Accepted);
    // The positions used below are 0 for A->B, 1 for A->D1, 2 for D1->D2, 3 for B->C and 4 for
    // D2->C.
    std::vector<CKJLink*> const aBefore = ListOf(Links());
    LinkDelLog log;
    m_kernel.Kernel()->GetExternalEventManager()->AddListener(&log);
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pD); });
    // The log lives on the stack, so it has to be taken off the event manager before the test
    // ends. Removing it here also keeps the undo and redo below out of the record.
    m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&log);

    // Task by task in the order of their deletion (D2, D1, then D), each
    // task's links in list order.
    using Ends = std::vector<std::pair<CKJTask*, CKJTask*>>;
    // D2 goes first and takes D1->D2 and D2->C with it. When D1 follows, D1->D2 is already gone,
    // so it is announced once and just A->D1 remains. D itself has no link of its own.
    EXPECT_EQ(log.m_aEnds, (Ends{{m_pD1, m_pD2}, {m_pD2, m_pC}, {m_pA, m_pD1}}));
    std::vector<CKJLink*> const aAfter{aBefore[0], aBefore[3]};
    EXPECT_EQ(ListOf(Links()), aAfter);
    for (CKJLink* pLink : {aBefore[1], aBefore[2], aBefore[4]})
        EXPECT_TRUE(pLink->IsDelete());
    EXPECT_EQ(Links()->LinksTo(m_pC), std::vector<CKJLink*>{aBefore[3]});
    EXPECT_TRUE(Links()->LinksFrom(m_pD1).empty());

    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(ListOf(Links()), aBefore);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pD1), aBefore[1]);
    EXPECT_EQ(Links()->LinksFrom(m_pA), (std::vector<CKJLink*>{aBefore[0], aBefore[1]}));
    EXPECT_EQ(Links()->LinksTo(m_pC), (std::vector<CKJLink*>{aBefore[3], aBefore[4]}));
    // C already follows D1 by way of D2, so this answer shows that the restored links are back in
    // the dependency graph, not just in the list.
    EXPECT_EQ(Link(m_pC, m_pD1), KJLinkResult::Cycle);

    // The step recorded the list without the deleted links.
    ASSERT_TRUE(m_kernel.Undo().OnRedo());
    EXPECT_EQ(ListOf(Links()), aAfter);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pD1), nullptr);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pB); });
    // B is an end of links 0 and 3, so exactly the links that the deletion of D had taken are the
    // ones that stay now.
    EXPECT_EQ(ListOf(Links()), (std::vector<CKJLink*>{aBefore[1], aBefore[2], aBefore[4]}));
}

TEST_F(LinkTree, LinkBoundsReadTheLinksIntoTheTaskAndItsPhases)
{
    CKJTask* pD11 = NewTask(m_pD1, L"D11");
    CKJProject* pQ = NewPage();
    CKJTask* pQ1 = NewTask(RootTask(pQ), L"Q1");
    ASSERT_EQ(Link(m_pB, m_pD1, eVJLinkStartToStart, 0.5), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pA, m_pD), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pC, m_pD2), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pC, m_pB), KJLinkResult::Accepted);
    // Q shown under D2: its task Q1 lies inside D2 and D on page P.
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(m_pD2, 0, pQ), nullptr); });
    struct Case {
        char const* what;
        CKJTask* task;
        std::vector<CKJTask*> masters;
    };
    // Masters come in the order of the link list, not by how near the phase is. Q1 lies in D2 and
    // in D around it, yet A, linked to D, comes before C, linked to D2, because A->D was made
    // earlier.
    Case const cases[] = {
        {"a sub-task of a sub-phase", pD11, {m_pB, m_pA}},
        {"a phase inside a phase", m_pD1, {m_pB, m_pA}},
        {"a task shown inside a phase on another page", pQ1, {m_pA, m_pC}},
        {"a task outside every phase", m_pB, {m_pC}},
        {"a task without links in", m_pA, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector starts with one entry to show that GetMastersByTask appends and does not
        // clear, and that it returns the size of the whole vector. With two masters the answer is
        // 3, and the reading below starts at index 1.
        std::vector<CKJTaskDependency> aOut(1);
        EXPECT_EQ(Dependencies()->GetMastersByTask(c.task, aOut), static_cast<int>(c.masters.size()) + 1);
        std::vector<CKJTask*> aMasters;
        for (std::size_t n = 1; n < aOut.size(); ++n)
            aMasters.push_back(aOut[n].m_pMaster);
        EXPECT_EQ(aMasters, c.masters);
    }
    // For a task inside the phase, the entry still carries the type and lag of the link into the
    // phase.
    std::vector<CKJTaskDependency> aOut;
    Dependencies()->GetMastersByTask(pD11, aOut);
    ASSERT_EQ(aOut.size(), 2U);
    EXPECT_EQ(aOut[0].m_eLinkType, eVJLinkStartToStart);
    EXPECT_DOUBLE_EQ(aOut[0].m_dLag, 0.5);
}

TEST_F(LinkTree, UndoneLinkLeavesNoDependencyBehind)
{
    m_kernel.Edit([&] { ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted); });
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Links()->GetLinkCount(), 0);
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), nullptr);
    // The reverse link would be a cycle if the undo had left the edge from A to B in the graph.
    EXPECT_EQ(Link(m_pB, m_pA), KJLinkResult::Accepted);
}

TEST_F(LinkTree, MovingATaskCutsTheLinksThatCrossTheMovedGroup)
{
    CKJTask* pD11 = NewTask(m_pD1, L"D11");
    ASSERT_EQ(Link(m_pA, m_pD2), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    ASSERT_EQ(Link(pD11, m_pD2), KJLinkResult::Accepted);
    // D moves under C: links between D's group and the rest are cut, links
    // inside the group survive.
    m_kernel.Edit([&] { m_pD->GetTreeItemMasterIn()->ChangeParent(m_pC->GetTreeItemMasterIn(), 0); });
    EXPECT_EQ(Links()->FindLink(m_pA, m_pD2), nullptr);
    EXPECT_NE(Links()->FindLink(m_pB, m_pC), nullptr);
    EXPECT_NE(Links()->FindLink(pD11, m_pD2), nullptr);

    // C shifts right under B: the link from B to C joins a task with its new parent.
    m_kernel.Edit([&] { m_pC->GetTreeItemMasterIn()->ShiftRight(); });
    EXPECT_EQ(Links()->FindLink(m_pB, m_pC), nullptr);
    // D and its tasks hang under C and shift along with it, so both ends of this link are again
    // inside the moved group.
    EXPECT_NE(Links()->FindLink(pD11, m_pD2), nullptr);
}

TEST_F(LinkTree, WalksByTaskFollowTheListInBothDirections)
{
    // On an empty list the walk is at its end from the start, and reading it gives null.
    auto itEmpty = Links()->CreateRIteratorIn();
    EXPECT_TRUE(itEmpty.IsEnd());
    EXPECT_EQ(*itEmpty, nullptr);
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    // This link does not touch B and sits between the two that do, so a walk by task has to step
    // over it in either direction.
    ASSERT_EQ(Link(m_pC, m_pD1), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    std::vector<CKJLink*> aForward;
    for (auto it = Links()->CreateIteratorByBothTasksIn(m_pB); !it.IsEnd(); ++it)
        aForward.push_back(*it);
    std::vector<CKJLink*> aBackward;
    for (auto it = Links()->CreateRIteratorByBothTasksIn(m_pB); !it.IsEnd(); ++it)
        aBackward.push_back(*it);
    ASSERT_EQ(aForward.size(), 2U);
    EXPECT_EQ(aForward[0], Links()->FindLink(m_pA, m_pB));
    EXPECT_EQ(aForward[1], Links()->FindLink(m_pB, m_pC));
    EXPECT_EQ(aBackward, (std::vector<CKJLink*>{aForward[1], aForward[0]}));
    // A task without links and a null task both give a walk that has already ended; null does not
    // mean a walk over the whole list.
    EXPECT_TRUE(Links()->CreateIteratorByMasterTaskIn(m_pX1).IsEnd());
    EXPECT_TRUE(Links()->CreateIteratorByMasterTaskIn(nullptr).IsEnd());
    EXPECT_TRUE(Links()->CreateIteratorByBothTasks(nullptr).IsEnd());
    EXPECT_FALSE(Links()->CreateRIterator().IsEnd());
}

TEST_F(LinkTree, SubProjectInsertionsThatLoopOrRepeatAreRefused)
{
    CKJProject* pQ = NewPage();
    CKJProject* pR = NewPage();
    CKJTask* pQ1 = NewTask(RootTask(pQ), L"Q1");
    CKJTask* pR1 = NewTask(RootTask(pR), L"R1");
    CKJTask* pR2 = NewTask(RootTask(pR), L"R2");
    // A belongs to page P, so showing P under it would put the page inside itself.
    EXPECT_EQ(Links()->CheckCycle(m_pP, m_pA, 0), KJLinkResult::Cycle);
    EXPECT_EQ(Links()->CheckCycle(m_pP, pQ1, 0), KJLinkResult::Accepted);
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pQ1, 0, m_pP), nullptr); });
    EXPECT_EQ(Links()->CheckCycle(m_pP, pQ1, 0), KJLinkResult::Cycle);  // twice on Q
    EXPECT_EQ(Links()->CheckCycle(pQ, m_pA, 0), KJLinkResult::Cycle);   // Q would contain itself
    // Pages now nest: R shows Q under R1, and Q shows P under Q1. The checks that follow have to
    // look through both levels.
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pR1, 0, pQ), nullptr); });
    // P is on R through Q: inserting it directly would show it twice.
    EXPECT_EQ(Links()->CheckCycle(m_pP, pR2, 0), KJLinkResult::Cycle);
    EXPECT_EQ(Links()->CheckCycle(m_pX, pR2, 0), KJLinkResult::Accepted);
    // The task manager asks the same before it shows a page under a task.
    m_kernel.Edit([&] {
        // A refused insertion returns null. P is already on R through Q, and R under A would make
        // P contain itself by way of R and Q. The two counts afterwards confirm that nothing was
        // attached.
        EXPECT_EQ(Tasks()->InsertProject(pR2, 0, m_pP), nullptr);
        EXPECT_EQ(Tasks()->InsertProject(m_pA, 0, pR), nullptr);
    });
    EXPECT_EQ(pR2->GetSubTaskCount(), 0);
    EXPECT_EQ(m_pA->GetSubTaskCount(), 0);

    // The link between a task of P and a task of Q is shown on Q.
    ASSERT_EQ(Link(pQ1, m_pA), KJLinkResult::Cycle);  // Q1 contains the page P
    CKJTask* pQ2 = NewTask(RootTask(pQ), L"Q2");
    ASSERT_EQ(Link(pQ2, m_pA), KJLinkResult::Accepted);
    // R shows both tasks too, since it contains Q, but the answer is Q, the page on which Q2
    // itself lies.
    EXPECT_EQ(Links()->GetCycleChecker()->GetProjectForLink(Links()->FindLink(pQ2, m_pA)), pQ);
}

TEST_F(LinkTree, RemovingASubProjectDeletesTheLinksItCarried)
{
    CKJProject* pQ = NewPage();
    CKJTask* pQ1 = NewTask(RootTask(pQ), L"Q1");
    CKJTask* pQ2 = NewTask(RootTask(pQ), L"Q2");
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pQ1, 0, m_pP), nullptr); });
    // Q2 and A lie on different pages, and the link is possible just because P is shown on Q.
    ASSERT_EQ(Link(pQ2, m_pA), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    m_kernel.Events().Clear();
    // Without P on Q, the tasks Q2 and A share no page any more and their link has to go. A->B has
    // both ends on P and stays.
    m_kernel.Edit([&] { pQ1->GetTreeItemMasterIn()->RemoveSubProject(0); });
    EXPECT_EQ(Links()->FindLink(pQ2, m_pA), nullptr);
    EXPECT_NE(Links()->FindLink(m_pA, m_pB), nullptr);
    EXPECT_EQ(LinkCodes(), std::vector<QKLong>{kLinkDel});
}

// A kernel assembled like the project kernel but without a dependency
// manager, as a map document's kernel is.
class KernelWithoutDependencies {
public:
    // The context is set before InitKernel takes the object manager, and the managers are
    // registered after it, all within one update. The kernel is given the address of m_undo, which
    // is already constructed because it is declared first.
    KernelWithoutDependencies() : m_kernel(static_cast<CQKKernel*>(CreateQKKernel(&m_undo)))
    {
        auto* pObjects = new CQKObjectManager_RTTITyped;
        pObjects->SetWriteVersion(kKJKernelWriteVersion);
        m_kernel->SetContext(new CQKKernelContext(m_kernel.get()));
        m_kernel->BeginUpdate();
        m_kernel->InitKernel(pObjects);
        // Entries without a create function have nothing to register and are skipped, and so is
        // the dependency manager. The rest of the shared table is taken as it stands, so this
        // kernel follows changes to the table.
        for (SKJKernelManagerEntry const& entry : KJKernelManagers())
            if (entry.m_pfnCreate != nullptr && entry.m_nClassID != KJClassID::DependencyManager)
                pObjects->RegisterManagerT(entry.m_nClassID, entry.m_pfnCreate);
        m_kernel->EndUpdate();
    }
    CQKObjectManager_RTTITyped* Objects() const { return m_kernel->GetObjectManager(); }
    CQKKernel* Kernel() const { return m_kernel.get(); }

private:
    // Must stay declared before m_kernel: members are destroyed in reverse order, so the kernel
    // goes before the undo manager it was given.
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
};

TEST(LinkManagerWithoutDependencies, RefusesWhatItCannotCheckAndBoundsNothing)
{
    KernelWithoutDependencies kernel;
    auto* pProjects = kernel.Objects()->GetManager<CKJProjectManager>();
    auto* pTasks = kernel.Objects()->GetManager<CKJTaskManager>();
    auto* pLinks = kernel.Objects()->GetManager<CKJLinkManager>();
    ASSERT_NE(pLinks, nullptr);
    CKJTask* pA = nullptr;
    CKJTask* pB = nullptr;
    CKJTask* pA1 = nullptr;
    kernel.Kernel()->BeginUpdate();
    CKJProject* pPage = pProjects->NewProjectIn();
    pA = pTasks->NewTask(pPage->AsTaskIn(), -1);
    pB = pTasks->NewTask(pPage->AsTaskIn(), -1);
    pA1 = pTasks->NewTask(pA, -1);
    kernel.Kernel()->EndUpdate();
    // A and B are siblings on one page, so nothing but the missing graph stands in the way, and
    // that has its own code. A link from A to its own sub-task is still recognised as a cycle,
    // which needs no graph.
    EXPECT_EQ(pLinks->NewLink(pA, pB, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::NotCheckable);
    EXPECT_EQ(pLinks->NewLink(pA, pA1, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::Cycle);
    EXPECT_EQ(pLinks->GetLinkCount(), 0);
    // The arguments start with values and flags that a computed answer would hardly leave alone.
    // The call must reset both flags to false but keep 7.0 and 9.0.
    double dStart = 7.0;
    double dFinish = 9.0;
    bool bStart = true;
    bool bFinish = true;
    EXPECT_FALSE(pLinks->GetBorderValueForTask(dStart, bStart, dFinish, bFinish, pB));
    EXPECT_FALSE(bStart || bFinish);
    EXPECT_EQ(dStart, 7.0);
    EXPECT_EQ(dFinish, 9.0);
}

// What the task manager's switch and request look like to the checker.
class FakeSwitch : public IKJRecalcSwitch {
public:
    bool GetEnableRecalcPM() const override { return m_bEnabled; }
    void SetEnableRecalcPM(bool bEnable) override { m_bEnabled = bEnable; }
    bool IsCriticalPathPending() const override { return m_bPending; }
    void SetCriticalPathPending(bool bPending) override { m_bPending = bPending; }
    // The state is public so that the test can set it up and the probe can change it in the middle
    // of a delivery without going through the interface.
    bool m_bEnabled = false;
    bool m_bPending = false;
};

// During the forced delivery: records the switch, drops the request that
// was waiting and raises one of its own, as a delivery does.
class DeliveryProbe : public CQKEventListenerT<CQKEventEnum> {
public:
    explicit DeliveryProbe(FakeSwitch* pSwitch) : m_pSwitch(pSwitch) {}
    QKLong OnEventHandler(Event* /*pEvent*/) override
    {
        m_bSeenEnabled = m_pSwitch->m_bEnabled;
        m_pSwitch->m_bPending = true;
        ++m_nDelivered;
        return 0;
    }
    FakeSwitch* m_pSwitch;
    // Starts as true so that a probe that was not called cannot pass for one that saw the switch
    // off.
    bool m_bSeenEnabled = true;
    int m_nDelivered = 0;
};

TEST(LinkCycleCheckerDelivery, RestoresTheSwitchAndKeepsEveryRequest)
{
    struct Case {
        bool enabled;
        bool pending;
    };
    // The four combinations of switch and waiting request are covered, since the switch must come
    // back to whichever state it had, including off.
    for (Case const c : {Case{false, true}, Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " pending " << c.pending);
        ProjectKernel kernel;
        FakeSwitch fake;
        fake.m_bEnabled = c.enabled;
        fake.m_bPending = c.pending;
        DeliveryProbe probe(&fake);
        kernel.Kernel()->GetInternalEventManager()->AddListener(&probe);
        kernel.Kernel()->BeginUpdate();
        // An event queued inside the open update gives the flush something to deliver. The flush
        // must deliver it at once, before EndUpdate, with the switch off for the listener and back
        // to its former state on return.
        kernel.Objects()->GetManager<CKJEventManager>()->AddEventLinkUpdate(nullptr);
        KJFlushEventsWithoutRecalc(kernel.Kernel(), &fake);
        EXPECT_EQ(probe.m_nDelivered, 1);
        EXPECT_FALSE(probe.m_bSeenEnabled);
        EXPECT_EQ(fake.m_bEnabled, c.enabled);
        EXPECT_TRUE(fake.m_bPending) << "a waiting request stays, and the delivery's own is kept too";
        kernel.Kernel()->EndUpdate();
        // The probe and the fake are destroyed before the kernel at the end of each pass, so the
        // listener has to come off first.
        kernel.Kernel()->GetInternalEventManager()->RemoveListener(&probe);
    }
}

}  // namespace
}  // namespace kernel_test
