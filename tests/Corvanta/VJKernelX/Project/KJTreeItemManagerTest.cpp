/*
 * Checks the item tree of a page and the mirrors that show one page below a task of another. The
 * fixtures build small pages, tests edit them through the tree or task manager, and the outcome is
 * compared as a shape string, as pre-order numbers and as logged events. Mirrors are slaves of the
 * page's own items, so an edit has to reach the master and then each appearance. Later tests cover
 * save and load, undo, pasting, and trees damaged before saving, where loading must repair them
 * and report each repair.
 */
#include "KJLinkManager.h"
#include "ProjectTreeFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kernel_test {
namespace {

// The codes this file looks for by name: an item added, an item removed, a parent changed and a
// pre-order number changed.
constexpr QKLong kAdd = 0x10701;
constexpr QKLong kDel = 0x10702;
constexpr QKLong kChangeParent = 0x10703;
constexpr QKLong kTreePos = 0x10708;

// The link lists of the events that announce the links of added or removed
// appearances, by event code.
class LinkListLog : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        // The two event types share no common test here, so each is tried by cast. Every event
        // appends its own list, which makes a link announced in two events visible as two lists
        // under the code.
        if (auto* pDel = dynamic_cast<CKJEventTreeItemLinksForDelTreeItems*>(pEvent))
            m_lists[pEvent->GetClassID()].push_back(pDel->m_aLinkIDs);
        if (auto* pAdd = dynamic_cast<CKJEventTreeItemLinksForAddTreeItems*>(pEvent))
            m_lists[pEvent->GetClassID()].push_back(pAdd->m_aLinkIDs);
        return 0;
    }
    std::map<QKLong, std::vector<std::vector<int>>> m_lists;
};

// Every item below the root numbered by its place in pre-order, from 1.
void ExpectPreOrderNumbers(CKJTreeItem* pRoot)
{
    // The counter is shared by all levels of the recursion and raised before each comparison. For
    // A(A1),B it expects 1 for A, 2 for A1 and 3 for B; the root is not compared.
    int nExpected = 0;
    std::function<void(CKJTreeItem*)> visit = [&](CKJTreeItem* pParent) {
        for (int n = 0; n < pParent->GetSubTreeItemCount(); ++n) {
            CKJTreeItem* pItem = pParent->GetSubTreeItemIn(n);
            EXPECT_EQ(pItem->GetTreePos(), ++nExpected) << "child " << n << " of the item numbered " << pParent->GetTreePos();
            // Children are visited before the next sibling, which is what makes the expected order
            // a pre-order. Items of an inserted page are counted like the others.
            visit(pItem);
        }
    };
    visit(pRoot);
}

// Page P with A(A1), B, shown under task T of page Q and under task U of page R.
class MirroredPage : public ProjectTree {
protected:
    void SetUp() override
    {
        m_pP = NewPage();
        m_pQ = NewPage();
        m_pR = NewPage();
        m_pA = NewTask(RootTask(m_pP), L"A");
        m_pA1 = NewTask(m_pA, L"A1");
        m_pB = NewTask(RootTask(m_pP), L"B");
        m_pT = NewTask(RootTask(m_pQ), L"T");
        m_pU = NewTask(RootTask(m_pR), L"U");
        m_kernel.Edit([&] {
            // Both appearances are made in one edit, at position 0 of T and U, where the helpers
            // below look for them.
            ASSERT_NE(Tasks()->InsertProject(m_pT, 0, m_pP), nullptr);
            ASSERT_NE(Tasks()->InsertProject(m_pU, 0, m_pP), nullptr);
        });
        // Building the pages has sent events of its own. They are cleared, and the link log is
        // attached only now, so a test sees just what its own edits send.
        m_kernel.Events().Clear();
        m_kernel.Kernel()->GetExternalEventManager()->AddListener(&m_linkLog);
    }
    // The link log is a member of this fixture and is destroyed before the kernel in the base
    // class, so it must be removed while both still exist.
    void TearDown() override { m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&m_linkLog); }

    CKJTreeItem* Item(CKJTask* pTask) { return pTask->GetTreeItemMasterIn(); }
    // The appearance of page P below T.
    CKJTreeItem* MirrorInQ() { return Item(m_pT)->GetSubTreeItemIn(0); }

    // Compares both appearances with the page itself, so it holds only while each is complete and
    // stands first below its task.
    void ExpectMirrorsShowP()
    {
        ExpectMirrorsInStep();
        EXPECT_EQ(Shape(MirrorInQ()), Shape(Root(m_pP)));
        EXPECT_EQ(Shape(Item(m_pU)->GetSubTreeItemIn(0)), Shape(Root(m_pP)));
    }

    CKJProject* m_pP = nullptr;
    CKJProject* m_pQ = nullptr;
    CKJProject* m_pR = nullptr;
    CKJTask* m_pA = nullptr;
    CKJTask* m_pA1 = nullptr;
    CKJTask* m_pB = nullptr;
    CKJTask* m_pT = nullptr;
    CKJTask* m_pU = nullptr;
    LinkListLog m_linkLog;
};

// A damaged file's root may name its own page rather than a task: asking
// the page for its task must end, and find none.
using DamagedPage = ProjectTree;

TEST_F(DamagedPage, ARootNamingItsOwnPageGivesThePageNoTask)
{
    CKJProject* pPage = NewPage();
    // The page has its task before the damage, so the null afterwards comes from the root's
    // changed object.
    ASSERT_NE(RootTask(pPage), nullptr);
    m_kernel.Edit([&] { Root(pPage)->SetTreeItemObject(pPage); });
    EXPECT_EQ(RootTask(pPage), nullptr);
    EXPECT_EQ(Root(pPage)->AsTaskIn(), nullptr);
}

TEST_F(MirroredPage, InsertedPageIsMirroredBelowEachTask)
{
    CKJTreeItem* pMirror = MirrorInQ();
    EXPECT_TRUE(pMirror->IsProject());
    EXPECT_FALSE(pMirror->IsMaster());
    // The appearance carries the same task object as the page's root rather than a copy, and its
    // master is that root, which therefore counts one slave for T and one for U.
    EXPECT_EQ(pMirror->GetTreeItemObject(), RootTask(m_pP));
    EXPECT_EQ(pMirror->AsProjectIn(), m_pP);
    EXPECT_EQ(Root(m_pP)->GetSlaveTreeItemCount(), 2);
    // "Project" is the name the page's root task has by default; as a mirror it appears as an
    // ordinary entry of the shape.
    EXPECT_EQ(Shape(Root(m_pQ)), L"T(Project(A(A1),B))");
    ExpectMirrorsShowP();
}

TEST_F(MirroredPage, NewChildUnderMirroredMasterAddsOneSlavePerMirror)
{
    CKJTreeItem* pNew = nullptr;
    m_kernel.Edit([&] {
        // Position 99 lies past the end and is brought back to the end: A has one child already,
        // so the new item gets place 1.
        pNew = Root(m_pP)->GetTreeItemManagerIn()->TreeItem_New_Wrap(Item(m_pA), 99);
        Tasks()->NewTask(pNew)->SetName(L"A2");
    });
    // Three pairs come from one request: the item on P and one mirror each in Q and R. Each item
    // is added and given its parent before the next one follows.
    EXPECT_EQ(TreeCodes({kAdd, kChangeParent}),
              (std::vector<QKLong>{kAdd, kChangeParent, kAdd, kChangeParent, kAdd, kChangeParent}));
    EXPECT_EQ(pNew->GetSlaveTreeItemCount(), 2);
    EXPECT_EQ(pNew->GetPos(), 1);
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1,A2),B");
    ExpectMirrorsShowP();
    for (CKJProject* pPage : {m_pP, m_pQ, m_pR})
        ExpectPreOrderNumbers(Root(pPage));
}

TEST_F(MirroredPage, NewChildAskedOfAMirrorIsMadeOnTheMaster)
{
    CKJTreeItem* pMirrorOfA = MirrorInQ()->GetSubTreeItemIn(0);
    CKJTreeItem* pNew = nullptr;
    m_kernel.Edit([&] {
        // The manager and the parent passed here both belong to the mirror side. The call answers
        // with the new mirror, while the master appears below A on page P.
        pNew = pMirrorOfA->GetTreeItemManagerIn()->TreeItem_New_Wrap(pMirrorOfA, 0);
        // The task is attached to the new master, found as the first child of A, so that all
        // mirrors of the item show it.
        Tasks()->NewTask(Item(m_pA)->GetSubTreeItemIn(0))->SetName(L"A0");
    });
    ASSERT_NE(pNew, nullptr);
    EXPECT_FALSE(pNew->IsMaster());
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A0,A1),B");
    ExpectMirrorsShowP();
}

TEST_F(MirroredPage, EditsOfTheMasterKeepEveryMirrorInStep)
{
    CKJTreeItemManager* pTree = m_pP->GetTreeItemManagerIn();
    CKJTask* pC = NewTask(RootTask(m_pP), L"C");
    ExpectMirrorsShowP();

    // An indented item becomes the last child of the sibling before it, so B ends up behind A1
    // below A.
    m_kernel.Edit([&] { pTree->TreeItem_ShiftRight(Item(m_pB)); });
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1,B),C");
    ExpectMirrorsShowP();

    // An outdented item goes directly behind its former parent, and the siblings that followed it
    // become its children. A1 leaves A and takes B with it.
    m_kernel.Edit([&] { pTree->TreeItem_ShiftLeft(Item(m_pA1)); });
    EXPECT_EQ(Shape(Root(m_pP)), L"A,A1(B),C");
    ExpectMirrorsShowP();

    m_kernel.Edit([&] { pTree->TreeItem_MoveUp_Wrap(Item(pC)); });
    EXPECT_EQ(Shape(Root(m_pP)), L"A,C,A1(B)");
    ExpectMirrorsShowP();

    // A successful move gives back the moved item; a refused one gives null, as the test of
    // refused moves shows.
    m_kernel.Edit([&] { EXPECT_EQ(pTree->TreeItem_SetParent_Wrap(Item(m_pA), Item(pC), 0), Item(m_pA)); });
    EXPECT_EQ(Shape(Root(m_pP)), L"C(A),A1(B)");
    ExpectMirrorsShowP();

    // Deleting A1 takes its child B along, so only C(A) remains on the page and in both mirrors.
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pA1); });
    EXPECT_EQ(Shape(Root(m_pP)), L"C(A)");
    ExpectMirrorsShowP();
}

TEST_F(MirroredPage, EditsAskedOfAMirrorAreMadeOnTheMaster)
{
    CKJTreeItem* pMirrorOfB = MirrorInQ()->GetSubTreeItemIn(1);
    CKJTreeItemManager* pQTree = m_pQ->GetTreeItemManagerIn();
    m_kernel.Edit([&] { pQTree->TreeItem_MoveUp_Wrap(pMirrorOfB); });
    EXPECT_EQ(Shape(Root(m_pP)), L"B,A(A1)");
    ExpectMirrorsShowP();

    // After the first edit the order is B,A, so the mirror of A is now the second child and has to
    // be fetched again.
    CKJTreeItem* pMirrorOfA = MirrorInQ()->GetSubTreeItemIn(1);
    m_kernel.Edit([&] { pQTree->TreeItem_ShiftRight(pMirrorOfA); });
    EXPECT_EQ(Shape(Root(m_pP)), L"B(A(A1))");
    ExpectMirrorsShowP();
}

// A mirror goes alone; the master's later edits still reach the mirrors left.
TEST_F(MirroredPage, DeletingAMirrorRemovesThatAppearanceAlone)
{
    CKJTreeItem* pMirrorOfA = MirrorInQ()->GetSubTreeItemIn(0);
    CKJTreeItem* pMirrorOfA1 = pMirrorOfA->GetSubTreeItemIn(0);
    // The delete is asked of the mirror's own manager and item. The master A1 stays, keeps its
    // task and now counts one slave instead of two.
    m_kernel.Edit([&] { pMirrorOfA1->GetTreeItemManagerIn()->TreeItem_Delete_Wrap(pMirrorOfA1); });
    EXPECT_TRUE(pMirrorOfA1->IsDelete());
    EXPECT_FALSE(m_pA1->IsDelete());
    EXPECT_EQ(Item(m_pA1)->GetSlaveTreeItemCount(), 1);
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),B");
    EXPECT_EQ(Shape(MirrorInQ()), L"A,B");
    EXPECT_EQ(Shape(Item(m_pU)->GetSubTreeItemIn(0)), L"A(A1),B");

    CKJTreeItem* pMirrorOfP = MirrorInQ();
    // With an index the call removes that child of the given item instead of the item itself: 1 is
    // the mirror of B.
    m_kernel.Edit([&] { pMirrorOfP->GetTreeItemManagerIn()->TreeItem_Delete_Wrap(pMirrorOfP, 1); });
    EXPECT_FALSE(m_pB->IsDelete());
    EXPECT_EQ(Shape(MirrorInQ()), L"A");
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),B");

    // The master's edits find each mirror by identity, not by position.
    CKJTask* pA2 = NewTask(m_pA, L"A2");
    // The master has A(A1,A2) here, but A in Q shows only A2. The place of A2 on the page, 1, is
    // therefore not its place in that mirror, so using it there would miss the item.
    m_kernel.Edit([&] { m_pP->GetTreeItemManagerIn()->TreeItem_MoveUp_Wrap(Item(pA2)); });
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pA1); });
    // Once A1 and B are gone from the page too, nothing is missing from the mirror in Q any more,
    // and all appearances agree again.
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pB); });
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A2)");
    ExpectMirrorsShowP();
}

// The links between the tasks of added or removed appearances are announced
// once per edit, after the items.
TEST_F(MirroredPage, AppearancesAddedOrRemovedAnnounceTheirLinks)
{
    auto* pLinks = m_kernel.Objects()->GetManager<CKJLinkManager>();
    // A result of 0 means the link was made. It joins two tasks of page P, so whoever shows P
    // shows both of its ends.
    m_kernel.Edit([&] { ASSERT_EQ(pLinks->NewLink(m_pA1, m_pB, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), 0); });
    int const nLinkID = static_cast<int>(pLinks->GetLinkAt(0)->GetID());
    CKJProject* pS = NewPage();
    CKJTask* pV = NewTask(RootTask(pS), L"V");

    struct Case {
        char const* what;
        std::function<void()> edit;
        QKLong code;
        std::vector<int> links;
    };
    // The cases run in this order on one kernel and build on each other. The second removes what
    // the first inserted, and the third deletes B, so the page inserted by the fourth has no link
    // left to announce.
    std::vector<Case> const aCases = {
        {"insert the page", [&] { Tasks()->InsertProject(pV, 0, m_pP); }, 0x10710, {nLinkID}},
        {"remove its appearance", [&] { Item(pV)->DeleteSubTreeItem(0); }, 0x10709, {nLinkID}},
        {"delete a linked task", [&] { Tasks()->DeleteTask(m_pB); }, 0x10709, {}},
        {"insert a page without links", [&] { Tasks()->InsertProject(pV, 0, m_pP); }, 0x10710, {}},
    };
    for (Case const& c : aCases) {
        SCOPED_TRACE(c.what);
        m_linkLog.m_lists.clear();
        m_kernel.Edit(c.edit);
        // An expected link means exactly one event with one list. No links means no event at all,
        // not an event with an empty list.
        std::vector<std::vector<int>> aExpected;
        if (!c.links.empty())
            aExpected.push_back(c.links);
        // Asking the map for a code that was not logged creates an empty entry, which equals the
        // empty expectation.
        EXPECT_EQ(m_linkLog.m_lists[c.code], aExpected);
    }
}
TEST_F(MirroredPage, DeletingAnAppearanceOfThePageLeavesThePage)
{
    // The item removed is the top of the appearance, so everything shown below it in Q goes as
    // well, while page P and the appearance below U stay.
    m_kernel.Edit([&] { MirrorInQ()->GetTreeItemManagerIn()->TreeItem_Delete_Wrap(MirrorInQ()); });
    EXPECT_EQ(Item(m_pT)->GetSubTreeItemCount(), 0);
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),B");
    EXPECT_EQ(Root(m_pP)->GetSlaveTreeItemCount(), 1);
    ExpectMirrorsInStep();

    // Names the parent task and the index of the child. The child of U is an appearance of P, so
    // the tasks of P are not deleted with it.
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pU, 0); });
    EXPECT_EQ(Root(m_pP)->GetSlaveTreeItemCount(), 0);
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),B");
    EXPECT_FALSE(m_pA->IsDelete());
    ExpectMirrorsInStep();
}

TEST_F(MirroredPage, DeletingAMasterDeletesItsMirrorsFirst)
{
    m_kernel.Edit([&] { Item(m_pA)->DeleteSelf(); });
    // A1 below A, then A, on the mirrors first, then on the page.
    std::vector<QKLong> const aCodes = TreeCodes({kDel});
    // Two items, A and A1, each stand in three places: on the page and in the two mirrors. That
    // gives six removals.
    EXPECT_EQ(aCodes.size(), 6U);
    EXPECT_EQ(Shape(Root(m_pP)), L"B");
    ExpectMirrorsShowP();
}

TEST_F(MirroredPage, PagesCannotBeShownInsideThemselves)
{
    // Starts as a valid task so that a null afterwards must be the answer of the refused call.
    CKJTask* pResult = m_pA;
    m_kernel.Edit([&] { pResult = Tasks()->InsertProject(m_pA1, 0, m_pP); });
    EXPECT_EQ(pResult, nullptr);
    // Q already shows P below T. Placing Q inside P would therefore show P inside itself by way of
    // Q, and the request is refused like the direct one.
    m_kernel.Edit([&] { pResult = Tasks()->InsertProject(m_pA1, 0, m_pQ); });
    EXPECT_EQ(pResult, nullptr);
    ExpectMirrorsShowP();
}

TEST_F(MirroredPage, MovesBetweenPagesAndBelowItselfAreRefused)
{
    CKJTreeItemManager* pTree = m_pP->GetTreeItemManagerIn();
    m_kernel.Edit([&] {
        EXPECT_EQ(pTree->TreeItem_SetParent_Wrap(Item(m_pA), Item(m_pT), 0), nullptr);
        // A1 is a child of A, so this move would cut both off from the root and leave a loop.
        EXPECT_EQ(pTree->TreeItem_SetParent_Wrap(Item(m_pA), Item(m_pA1), 0), nullptr);
    });
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),B");
    ExpectMirrorsShowP();
}

class PageTree : public ProjectTree {
protected:
    CKJTreeItemManager* Tree(CKJProject* pProject) { return pProject->GetTreeItemManagerIn(); }
};

// A batch that only adds one item numbers on from the item before it; the
// numbers are those of a walk over the whole tree wherever it lands.
TEST_F(PageTree, AnAddedItemIsNumberedWithEveryItemAfterIt)
{
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    CKJTask* pA1 = NewTask(pA, L"A1");
    NewTask(pA1, L"A1a");
    NewTask(pA, L"A2");
    CKJTask* pB = NewTask(RootTask(pPage), L"B");
    NewTask(pB, L"B1");
    NewTask(RootTask(pPage), L"C");
    struct Place {
        CKJTask* parent;
        int pos;
        wchar_t const* where;
    };
    // The new items stay in the tree, so each place is tried on a larger tree than the last. Below
    // A1, -1 puts the item behind A1a; below A, 1 puts it between the subtrees of A1 and A2.
    for (Place const& place : {Place{RootTask(pPage), 0, L"first of all"}, Place{pA1, -1, L"after a deep item"},
                               Place{pA, 1, L"between subtrees"}, Place{pB, 0, L"first child"},
                               Place{RootTask(pPage), -1, L"last of all"}}) {
        SCOPED_TRACE(place.where);
        NewTask(place.parent, L"N", place.pos);
        ExpectPreOrderNumbers(Root(pPage));
    }
}

TEST_F(PageTree, OutdentTakesTheFollowingSiblingsAlong)
{
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    CKJTask* pB = NewTask(pA, L"B");
    NewTask(pB, L"B1");
    NewTask(pA, L"C");
    NewTask(pA, L"D");
    NewTask(RootTask(pPage), L"E");
    // B leaves A and stands behind it. C and D, which followed B, are appended after its own child
    // B1, so the order from top to bottom stays the same.
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_ShiftLeft(pB->GetTreeItemMasterIn()); });
    EXPECT_EQ(Shape(Root(pPage)), L"A,B(B1,C,D),E");

    // A child of the root cannot go further out.
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_ShiftLeft(pB->GetTreeItemMasterIn()); });
    EXPECT_EQ(Shape(Root(pPage)), L"A,B(B1,C,D),E");
    // A refused outdent must leave no trace, so the log has to be empty and not merely the shape
    // unchanged.
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
}

TEST_F(PageTree, DeletionAnnouncesChildrenBeforeTheirParent)
{
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    CKJTask* pA1 = NewTask(pA, L"A1");
    NewTask(RootTask(pPage), L"B");
    CKJTreeItem* pItemA = pA->GetTreeItemMasterIn();
    CKJTreeItem* pItemA1 = pA1->GetTreeItemMasterIn();
    // The tree log keeps the item and a value with each code. It is cleared separately from the
    // kernel's own event log.
    m_treeEvents.m_entries.clear();
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_Delete_Wrap(pItemA); });
    using E = TreeEventLog::Entry;
    // Each removed item sends its removal and then its change of parent, and A1 is finished before
    // A begins. The renumbering comes last: B was number 3 after A and A1, and the event carries
    // that old number.
    EXPECT_EQ(m_treeEvents.m_entries, (std::vector<E>{{kDel, pItemA1, -1},
                                                      {kChangeParent, pItemA1, -1},
                                                      {kDel, pItemA, -1},
                                                      {kChangeParent, pItemA, -1},
                                                      {kTreePos, Root(pPage)->GetSubTreeItemIn(0), 3}}));
}

TEST_F(PageTree, MovesWithinAParentCountWithoutTheItem)
{
    CKJProject* pPage = NewPage();
    for (wchar_t const* sName : {L"A", L"B", L"C", L"D"})
        NewTask(RootTask(pPage), sName);
    CKJTreeItem* pB = Root(pPage)->GetSubTreeItemIn(1);
    // The target index is counted with B already taken out. A,C,D remain, so 3 means behind D;
    // counted with B still in the list it would name the place of D.
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_SetParent_Wrap(pB, Root(pPage), 3); });
    EXPECT_EQ(Shape(Root(pPage)), L"A,C,D,B");
}

TEST_F(PageTree, TreePositionsFollowPreOrderAndOnlyChangesAreAnnounced)
{
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    CKJTask* pB = NewTask(RootTask(pPage), L"B");
    CKJTask* pC = NewTask(RootTask(pPage), L"C");
    CKJTask* pC1 = NewTask(pC, L"C1");
    EXPECT_EQ(Root(pPage)->GetTreePos(), 0);
    EXPECT_EQ(pA->GetTreeItemMasterIn()->GetTreePos(), 1);
    EXPECT_EQ(pC1->GetTreeItemMasterIn()->GetTreePos(), 4);

    m_treeEvents.m_entries.clear();
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_MoveDown_Wrap(pA->GetTreeItemMasterIn()); });
    EXPECT_EQ(Shape(Root(pPage)), L"B,A,C(C1)");
    using E = TreeEventLog::Entry;
    // The item asked to move and the one it changes places with each send their own code. Number
    // changes follow in the new order with the old number: B had 2 and A had 1. C and C1 keep 3
    // and 4 and send nothing.
    EXPECT_EQ(m_treeEvents.m_entries,
              (std::vector<E>{{0x10705, pA->GetTreeItemMasterIn(), -1}, {0x10704, pB->GetTreeItemMasterIn(), -1},
                              {kTreePos, pB->GetTreeItemMasterIn(), 2}, {kTreePos, pA->GetTreeItemMasterIn(), 1}}));
    EXPECT_EQ(pB->GetTreeItemMasterIn()->GetTreePos(), 1);
    EXPECT_EQ(pA->GetTreeItemMasterIn()->GetTreePos(), 2);
    EXPECT_EQ(pC->GetTreeItemMasterIn()->GetTreePos(), 3);
    EXPECT_EQ(pC1->GetTreeItemMasterIn()->GetTreePos(), 4);

    // The first child moving up changes nothing and announces nothing.
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_MoveUp_Wrap(pB->GetTreeItemMasterIn()); });
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
}

TEST_F(PageTree, ReverseWalksVisitTheForwardItemsLastFirst)
{
    CKJProject* pInner = NewPage();
    CKJTask* pX = NewTask(RootTask(pInner), L"X");
    NewTask(pX, L"X1");
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    NewTask(pA, L"A1");
    CKJTask* pA2 = NewTask(pA, L"A2");
    NewTask(pA2, L"A21");
    CKJTask* pB = NewTask(RootTask(pPage), L"B");
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pB, 0, pInner), nullptr); });
    NewTask(RootTask(pPage), L"C");

    CKJTreeItemManager* pTree = Tree(pPage);
    using kernel_test::Walk;
    // Null starts the walk at the whole tree. The others are a branch, an item holding an inserted
    // page, and a leaf, A21, to cover starts with and without items below.
    for (CKJTreeItem* pStart : {static_cast<CKJTreeItem*>(nullptr), pA->GetTreeItemMasterIn(),
                                pB->GetTreeItemMasterIn(), pA2->GetTreeItemMasterIn()->GetSubTreeItemIn(0)}) {
        // The flag decides whether a walk goes into inserted pages. Both directions have to treat
        // it the same, for all items as well as for tasks only.
        for (bool bSub : {false, true}) {
            auto aForward = Walk(pTree->CreateIteratorIn(pStart, bSub));
            auto aReverse = Walk(pTree->CreateRIteratorIn(pStart, bSub));
            std::reverse(aReverse.begin(), aReverse.end());
            EXPECT_EQ(aForward, aReverse);
            auto aTaskForward = Walk(pTree->CreateIteratorTaskOnlyIn(pStart, bSub));
            auto aTaskReverse = Walk(pTree->CreateRIteratorTaskOnlyIn(pStart, bSub));
            std::reverse(aTaskReverse.begin(), aTaskReverse.end());
            EXPECT_EQ(aTaskForward, aTaskReverse);
        }
    }
    std::wstring sNames;
    for (auto it = pTree->CreateRIterator(nullptr, true); !it.IsEnd(); ++it)
        sNames += (*it)->AsTask()->GetName() + L" ";
    // Going forward the walk is A A1 A2 A21 B Project X X1 C, and this is the same list from the
    // back.
    EXPECT_EQ(sNames, L"C X1 X Project B A21 A2 A1 A ");
    sNames.clear();
    for (auto it = pTree->CreateRIteratorTaskOnly(nullptr, false); !it.IsEnd(); ++it)
        sNames += (*it)->AsTask()->GetName() + L" ";
    // Only items without children remain: A and A2 are phases. B is left out too because it holds
    // the inserted page, and with the flag off nothing of that page is visited.
    EXPECT_EQ(sNames, L"C A21 A1 ");

    // Prev walks back the way Next came.
    auto it = pTree->CreateIteratorIn(nullptr, false);
    ++it;
    ++it;
    --it;
    EXPECT_EQ(*it, pA->GetTreeItemMasterIn()->GetSubTreeItemIn(0));
}

TEST_F(PageTree, TreeSurvivesSaveAndLoad)
{
    CKJProject* pInner = NewPage();
    NewTask(NewTask(RootTask(pInner), L"X"), L"X1");
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    NewTask(pA, L"A1");
    NewTask(pA, L"A2");
    // Put at index 1, the inserted page stands between A1 and A2, which tests that its place among
    // ordinary tasks is kept.
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pA, 1, pInner), nullptr); });
    std::wstring const sShape = Shape(Root(pPage));

    ProjectKernel copy;
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pProjects = copy.Objects()->GetManager<CKJProjectManager>();
    ASSERT_EQ(pProjects->GetProjectsCount(), 2);
    CKJProject* pLoaded = pProjects->GetProjectByIndex(1);
    EXPECT_EQ(Shape(pLoaded->GetTreeItemManagerIn()->GetRootIn()), sShape);
    CKJTreeItem* pMirror = pLoaded->GetTreeItemManagerIn()->GetRootIn()->GetSubTreeItemIn(0)->GetSubTreeItemIn(1);
    // The link from mirror to master crosses pages, so it must lead to the root of the other
    // loaded page and not to a copy of it.
    EXPECT_EQ(pMirror->GetMasterTreeItemIn(), pProjects->GetProjectByIndex(0)->GetTreeItemManagerIn()->GetRootIn());
    // A is 1 and A1 is 2, so the appearance that follows them is 3.
    EXPECT_EQ(pMirror->GetTreePos(), 3);
    // The inserted page adds items but no tasks, so the totals agree only if loading does not make
    // tasks for the mirrors.
    EXPECT_EQ(copy.Objects()->GetManager<CKJTaskManager>()->GetTaskCount(), Tasks()->GetTaskCount());
}

// Every item's place read after each kind of edit, undo included, against
// its place in the parent's list.
TEST_F(PageTree, PlacesFollowInsertsMovesDeletesAndUndo)
{
    CKJProject* pPage = NewPage();
    for (wchar_t const* sName : {L"A", L"B", L"C", L"D"})
        NewTask(RootTask(pPage), sName);
    auto ExpectPlaces = [&] {
        CKJTreeItem* pRoot = Root(pPage);
        for (int n = 0; n < pRoot->GetSubTreeItemCount(); ++n)
            EXPECT_EQ(pRoot->GetSubTreeItemIn(n)->GetPos(), n) << n;
    };
    ExpectPlaces();
    // Inserting at the front moves every other item by one, the widest effect one insert can have
    // on the places.
    NewTask(RootTask(pPage), L"E", 0);
    EXPECT_EQ(Shape(Root(pPage)), L"E,A,B,C,D");
    ExpectPlaces();
    CKJTreeItem* pB = Root(pPage)->GetSubTreeItemIn(2);
    // B moves from place 2 to 0, giving B,E,A,C,D; the delete that follows takes index 1, which is
    // E.
    m_kernel.Edit([&] { Tree(pPage)->TreeItem_SetParent_Wrap(pB, Root(pPage), 0); });
    ExpectPlaces();
    m_kernel.Edit([&] { Tasks()->DeleteTask(RootTask(pPage), 1); });
    EXPECT_EQ(Shape(Root(pPage)), L"B,A,C,D");
    ExpectPlaces();
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Shape(Root(pPage)), L"B,E,A,C,D");
    ExpectPlaces();
    // The second undo takes back the move, so the list is again the one from before it, with B at
    // place 2.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Shape(Root(pPage)), L"E,A,B,C,D");
    ExpectPlaces();
}

TEST_F(PageTree, UndoRestoresADeletedSubtree)
{
    CKJProject* pPage = NewPage();
    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    NewTask(NewTask(pA, L"A1"), L"A11");
    int const nTasks = Tasks()->GetTaskCount();
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Tasks()->DeleteTask(RootTask(pPage), 0); });
    EXPECT_EQ(Shape(Root(pPage)), L"");
    // One removal event comes for each of the three tasks A, A1 and A11, although only the top one
    // was named in the call.
    EXPECT_EQ(TreeCodes({0x10402}).size(), 3U);
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks - 3);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Shape(Root(pPage)), L"A(A1(A11))");
    // The count has to return as well as the shape: the tasks must be listed again by their
    // manager and not just be reachable through the tree.
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks);
}

}  // namespace
}  // namespace kernel_test

namespace kernel_test {
namespace {

using PastedTopics = MirroredPage;

TEST_F(PastedTopics, PastedItemsAreMastersMirroredIntoEveryAppearance)
{
    int const nTasks = Tasks()->GetTaskCount();
    // A1 is copied both on its own account and as a child of A. It is pasted once, below the new
    // A, so the task count grows by two.
    ASSERT_TRUE(CopyAndPaste({Item(m_pA), Item(m_pA1)}, Root(m_pP), 1));
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),A(A1),B");
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks + 2);
    CKJTreeItem* pPasted = Root(m_pP)->GetSubTreeItemIn(1);
    EXPECT_TRUE(pPasted->IsMaster());
    // The pasted item has a task of its own. Were it tied to the old A, renaming one would rename
    // both.
    EXPECT_NE(pPasted->AsTaskIn(), m_pA);
    // Page P is shown in two places, so the paste into the page must produce a mirror in each.
    EXPECT_EQ(pPasted->GetSlaveTreeItemCount(), 2);
    ExpectMirrorsShowP();
}

// A topic copied without its children must not come back with holes.
TEST_F(PastedTopics, ChildrenLeftOutOfTheCopyLeaveNoEmptyPlaces)
{
    // A is copied without A1. Its copy below B must have no children at all, neither the old A1
    // nor an empty entry in its place.
    ASSERT_TRUE(CopyAndPaste({Item(m_pA)}, Item(m_pB), 0));
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1),B(A)");
    ExpectMirrorsShowP();
}

}  // namespace
}  // namespace kernel_test

namespace kernel_test {
namespace {

TEST_F(MirroredPage, InsertingAPageBelowAMirroredTaskCopiesItIntoEveryAppearance)
{
    CKJProject* pS = NewPage();
    NewTask(RootTask(pS), L"S1");
    NewTask(RootTask(pS), L"S2");
    m_treeEvents.m_entries.clear();
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(m_pA1, 0, pS), nullptr); });
    int nAdded = 0;
    for (auto const& entry : m_treeEvents.m_entries)
        nAdded += entry.code == kAdd ? 1 : 0;
    // The inserted page brings three items, its root, S1 and S2, and the task A1 is visible on P,
    // Q and R. Three times three gives nine additions.
    EXPECT_EQ(nAdded, 9);
    // All three appearances are slaves of the root of S itself; the ones in Q and R do not hang on
    // the one in P.
    EXPECT_EQ(Root(pS)->GetSlaveTreeItemCount(), 3);
    EXPECT_EQ(Shape(Root(m_pP)), L"A(A1(Project(S1,S2))),B");
    ExpectMirrorsShowP();

    // Removing the appearance on P removes it from every page showing P.
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pA1, 0); });
    EXPECT_EQ(Root(pS)->GetSlaveTreeItemCount(), 0);
    EXPECT_EQ(Shape(Root(pS)), L"S1,S2");
    ExpectMirrorsShowP();
}

TEST_F(MirroredPage, SubProjectAppearancesIndentAndOutdentAsAWhole)
{
    // W goes in front of the appearance, which is now the second child of T, so MirrorInQ no
    // longer finds it.
    CKJTask* pW = NewTask(m_pT, L"W", 0);
    CKJTreeItemManager* pQTree = m_pQ->GetTreeItemManagerIn();
    EXPECT_EQ(Shape(Item(m_pT)), L"W,Project(A(A1),B)");

    m_kernel.Edit([&] { pQTree->TreeItem_ShiftRight(Item(m_pT)->GetSubTreeItemIn(1)); });
    EXPECT_EQ(Shape(Item(m_pT)), L"W(Project(A(A1),B))");
    // The count is still 2, so indenting moved the appearance with all that is below it and did
    // not leave an extra one behind.
    EXPECT_EQ(Root(m_pP)->GetSlaveTreeItemCount(), 2);
    ExpectMirrorsInStep();

    m_kernel.Edit([&] { pQTree->TreeItem_ShiftLeft(Item(pW)->GetSubTreeItemIn(0)); });
    EXPECT_EQ(Shape(Item(m_pT)), L"W,Project(A(A1),B)");
    ExpectMirrorsInStep();

    // Nothing goes below a sub-project appearance.
    CKJTask* pV = NewTask(m_pT, L"V");
    // The sibling before V is the appearance of P. Indenting would make V its child and so add
    // something to the mirror that page P does not have.
    m_kernel.Edit([&] { pQTree->TreeItem_ShiftRight(Item(pV)); });
    EXPECT_EQ(Shape(Item(m_pT)), L"W,Project(A(A1),B),V");
    // Nor does an item leave the appearance of its page.
    CKJTreeItem* pMirrorOfA = Item(m_pT)->GetSubTreeItemIn(1)->GetSubTreeItemIn(0);
    // The parent of this item is the top of the appearance. On page P the master A stands directly
    // below the root and cannot go further out either.
    m_kernel.Edit([&] { pQTree->TreeItem_ShiftLeft(pMirrorOfA); });
    EXPECT_EQ(Shape(Item(m_pT)), L"W,Project(A(A1),B),V");
    ExpectMirrorsInStep();
}

}  // namespace
}  // namespace kernel_test

namespace kernel_test {
namespace {

TEST_F(MirroredPage, DeletingAPageRemovesItsAppearancesAndUndoBringsThemBack)
{
    int const nTasks = Tasks()->GetTaskCount();
    m_kernel.Edit([&] { Projects()->DeleteProject(m_pP); });
    EXPECT_EQ(Projects()->GetProjectsCount(), 2);
    EXPECT_EQ(Item(m_pT)->GetSubTreeItemCount(), 0);
    EXPECT_EQ(Item(m_pU)->GetSubTreeItemCount(), 0);
    // The four tasks are the page's root task, A, A1 and B. The mirrors in Q and R share these
    // tasks and take none away themselves.
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks - 4);
    EXPECT_TRUE(m_pP->GetTreeItemManagerIn()->IsDelete());
    ExpectMirrorsInStep();

    // One undo has to restore the page, its tasks and the appearances in two other pages, since
    // all of it was removed in a single edit.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Projects()->GetProjectsCount(), 3);
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks);
    EXPECT_EQ(Shape(Root(m_pQ)), L"T(Project(A(A1),B))");
    ExpectMirrorsShowP();
}

}  // namespace
}  // namespace kernel_test

namespace kernel_test {
namespace {

// Trees damaged before saving, as a file may come: loading repairs them and
// says so, and every walk and edit afterwards ends and asserts nothing.
class DamagedTree : public ProjectTree {
protected:
    void SetUp() override
    {
        m_pPage = NewPage();
        m_pA = NewTask(RootTask(m_pPage), L"A");
        m_pA1 = NewTask(m_pA, L"A1");
        m_pB = NewTask(RootTask(m_pPage), L"B");
    }
    // Gives the item on the task's own page; the damage below is made on its data directly.
    CKJTreeItem* Item(CKJTask* pTask) { return pTask->GetTreeItemMasterIn(); }

    CKJProject* m_pPage = nullptr;
    CKJTask* m_pA = nullptr;
    CKJTask* m_pA1 = nullptr;
    CKJTask* m_pB = nullptr;
};

TEST_F(DamagedTree, LoadingRepairsCyclesAndMissingReferencesAndReportsThem)
{
    struct Case {
        char const* what;
        std::function<void()> damage;
    };
    std::vector<Case> const cases = {
        {"a parent cycle",
         [&] {
             // A1 holds A, and A's parent is A1: a loop beside the page.
             Item(m_pA1)->Data()->m_aSubTreeItems.emplace_back(Item(m_pA));
             // Only one half of the relation is changed: the page's root still lists A as a child,
             // so loading finds a parent and a list that contradict each other.
             Item(m_pA)->Data()->m_pParent = Item(m_pA1);
         }},
        {"a master cycle",
         [&] {
             // Each item names the other as its master, so a search for the true master would go
             // round without an end.
             Item(m_pA)->Data()->m_pMasterTreeItem = Item(m_pB);
             Item(m_pB)->Data()->m_pMasterTreeItem = Item(m_pA);
         }},
        {"an item without its tree", [&] { Item(m_pB)->SetTreeItemManager(nullptr); }},
        {"a child listed twice and a slave that is not one",
         [&] {
             // A1 is already in the list and B does not name A as its master, so both entries have
             // to go.
             Item(m_pA)->Data()->m_aSubTreeItems.emplace_back(Item(m_pA1));
             Item(m_pA)->Data()->m_aSlaveTreeItems.emplace_back(Item(m_pB));
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage is made on this fixture's kernel and saved from there.
        m_kernel.Edit(c.damage);
        Bytes const damaged = m_kernel.Save();
        m_kernel.Undo().OnUndo();

        ProjectKernel loaded;
        ASSERT_TRUE(loaded.Load(damaged));
        auto* pProjects = loaded.Objects()->GetManager<CKJProjectManager>();
        auto* pTasks = loaded.Objects()->GetManager<CKJTaskManager>();
        // The repair must not be silent, but this test leaves the wording open; the tests of the
        // report compare it exactly.
        EXPECT_FALSE(pProjects->GetLoadReport().empty());
        ASSERT_EQ(pProjects->GetProjectsCount(), 1);
        CKJProject* pPage = pProjects->GetProjectByIndex(0);
        CKJTreeItemManager* pTree = pPage->GetTreeItemManagerIn();
        int nWalked = 0;
        // The page has only a few items, so the limit of 100 is not reached by a sound tree. It
        // turns a loop left in the tree into a failed check instead of a test that hangs.
        for (auto it = pTree->CreateIteratorIn(nullptr, true); !it.IsEnd() && nWalked < 100; ++it, ++nWalked)
            EXPECT_GE((*it)->GetLevel(), 0);
        EXPECT_LT(nWalked, 100);
        // Repair must not leave a task without a place: each one still listed needs an item, and
        // that item needs a tree, because the edits below go through both.
        for (int n = 0; n < pTasks->GetTaskCount(); ++n) {
            CKJTask* pTask = pTasks->GetTaskAt(n);
            ASSERT_NE(pTask, nullptr);
            ASSERT_NE(pTask->GetTreeItemMasterIn(), nullptr);
            EXPECT_NE(pTask->GetTreeItemMasterIn()->GetTreeItemManagerIn(), nullptr);
        }
        // Edits work on what is left.
        loaded.Edit([&] { pTasks->NewTask(pPage->AsTaskIn(), 0)->SetName(L"New"); });
        loaded.Edit([&] { pTasks->DeleteTask(pTasks->GetTaskAt(pTasks->GetTaskCount() - 1)); });
        loaded.Edit([&] { pTasks->RecalcTaskDataPM(); });
    }
}

// The report names each repaired item by its ID, once per repair and in the
// order the repairs run. Damage made on the data is no edit an undo takes
// back, so each case damages a fresh fixture.
class DamagedTreeReport : public DamagedTree, public ::testing::WithParamInterface<std::size_t> {
protected:
    struct Case {
        char const* what;
        std::function<void()> damage;
        // A function rather than a ready list, because the lines contain the IDs of items that
        // exist only once the fixture is set up.
        std::function<std::vector<std::string>()> expected;
    };
    static std::string Line(CKJTreeItem* pItem, char const* sWhat)
    {
        // Must match the report letter for letter, as the test compares whole strings: item 12
        // would give "tree item 12: " and then the repair.
        return "tree item " + std::to_string(pItem->GetID()) + ": " + sWhat;
    }
    std::vector<Case> Cases()
    {
        return {
            {"children and slaves listed twice or not theirs",
             [&] {
                 // The list becomes A1, A1, B, A1. The first A1 is kept, the two repeats and the
                 // foreign B are dropped, which makes the 3 in the report.
                 auto& aChildren = Item(m_pA)->Data()->m_aSubTreeItems;
                 aChildren.emplace_back(Item(m_pA1));
                 aChildren.emplace_back(Item(m_pB));
                 aChildren.emplace_back(Item(m_pA1));
                 Item(m_pA)->Data()->m_aSlaveTreeItems.emplace_back(Item(m_pB));
             },
             [&] {
                 return std::vector<std::string>{Line(Item(m_pA), "dropped 3 children"),
                                                 Line(Item(m_pA), "dropped 1 slaves")};
             }},
            {"a parent cycle beside the page",
             [&] {
                 // A also stays in the root's list although its parent is now A1, which is why the
                 // root has something to drop before the loop itself is cut.
                 Item(m_pA1)->Data()->m_aSubTreeItems.emplace_back(Item(m_pA));
                 Item(m_pA)->Data()->m_pParent = Item(m_pA1);
             },
             [&] {
                 // The page's root lets go of A first, then the walk from A
                 // cuts the step that closes the loop.
                 return std::vector<std::string>{Line(Root(m_pPage), "dropped 1 children"),
                                                 Line(Item(m_pA1), "parent closing a cycle: cut")};
             }},
            {"a parent that does not hold its child", [&] { Item(m_pB)->Data()->m_pParent = Item(m_pA1); },
             [&] {
                 return std::vector<std::string>{Line(Root(m_pPage), "dropped 1 children"),
                                                 Line(Item(m_pB), "parent missing or not holding it: cut")};
             }},
            {"items without their tree",
             [&] {
                 // Only the reference to the tree is taken away. Parents and children still agree,
                 // so the repair gives the reference back and cuts nothing.
                 Item(m_pB)->SetTreeItemManager(nullptr);
                 Item(m_pA1)->SetTreeItemManager(nullptr);
             },
             [&] {
                 return std::vector<std::string>{Line(Item(m_pB), "without its page's tree: given it"),
                                                 Line(Item(m_pA1), "without its page's tree: given it")};
             }},
            {"a child held by its parent and by another item",
             [&] { Item(m_pB)->Data()->m_aSubTreeItems.emplace_back(Item(m_pA1)); },
             [&] { return std::vector<std::string>{Line(Item(m_pB), "dropped 1 children")}; }},
            {"an undamaged tree", [] {}, [] { return std::vector<std::string>{}; }},
        };
    }
};

TEST_P(DamagedTreeReport, NamesEachRepairOnceInOrder)
{
    // The case is copied because the vector is a temporary. Its functions refer to the fixture,
    // not to the vector, and stay usable after it is gone.
    Case const c = Cases().at(GetParam());
    SCOPED_TRACE(c.what);
    m_kernel.Edit(c.damage);
    ProjectKernel loaded;
    // The damage passes through the saved bytes, so the repair is made from what a file would hold
    // and not from the live objects.
    ASSERT_TRUE(loaded.Load(m_kernel.Save()));
    // A load into an empty kernel keeps the IDs, so the fixture's items
    // name the loaded ones.
    EXPECT_EQ(loaded.Objects()->GetManager<CKJProjectManager>()->GetLoadReport(), c.expected());
}

// The range excludes its end, so it yields the indexes 0 to 5 for the six entries of Cases(). A
// further entry is not run until the end is raised, and an index past the list makes at() throw.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedTreeReport, ::testing::Range<std::size_t>(0, 6));

}  // namespace
}  // namespace kernel_test
