#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJLink.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "LinkFixture.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kernel_test {
namespace {

// Page P: A -> B linked, a worker assigned to A, C unlinked.
class CopiedTopics : public LinkTree {
protected:
    void SetUp() override
    {
        LinkTree::SetUp();
        m_kernel.Edit([&] {
            ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
            m_pWorker = static_cast<CKJResource*>(Resources()->NewResource(eVJResTypeWorker, false));
            m_pAssignment = Assignments()->NewAssignment(m_pWorker, m_pA, 100.0);
        });
        ASSERT_EQ(Links()->GetLinkCount(), 1);
        ASSERT_NE(m_pAssignment, nullptr);
    }

    CKJResourceManager* Resources() { return m_kernel.Objects()->GetManager<CKJResourceManager>(); }
    CKJAssignmentManager* Assignments() { return m_kernel.Objects()->GetManager<CKJAssignmentManager>(); }
    static int IdOf(CQKObjectT<vj_ClassID> const* pObject) { return static_cast<int>(pObject->GetID()); }
    static CKJTreeItem* Item(CKJTask* pTask) { return pTask->GetTreeItemMasterIn(); }

    // What the task manager adds to a copy of the tasks' topics.
    std::vector<int> CopyListOf(std::vector<CKJTask*> const& aTasks)
    {
        std::vector<int> aIDs;
        for (CKJTask* pTask : aTasks)
            aIDs.push_back(IdOf(Item(pTask)));
        CQKPreCopyObjectList<vj_ClassID> list(&aIDs, m_kernel.Objects());
        Tasks()->PreCopy(list);
        return aIDs;
    }

    CKJResource* m_pWorker = nullptr;
    CKJAssignment* m_pAssignment = nullptr;
};

TEST_F(CopiedTopics, ATopicTakesItsTaskAssignmentsAndResourcesAndOnlyLinksWithinTheCopy)
{
    EXPECT_EQ(CopyListOf({m_pA}),
              (std::vector<int>{IdOf(Item(m_pA)), IdOf(m_pA), IdOf(m_pAssignment), IdOf(m_pWorker)}));
    EXPECT_EQ(CopyListOf({m_pA, m_pB}),
              (std::vector<int>{IdOf(Item(m_pA)), IdOf(Item(m_pB)), IdOf(m_pA), IdOf(m_pAssignment),
                                IdOf(m_pWorker), IdOf(m_pB), IdOf(Links()->GetLinkAt(0))}));
}

// Written twice, a resource would come back as two resources.
TEST_F(CopiedTopics, AResourceSharedByCopiedTasksIsListedOnce)
{
    CKJAssignment* pOther = nullptr;
    m_kernel.Edit([&] { pOther = Assignments()->NewAssignment(m_pWorker, m_pC, 50.0); });
    ASSERT_NE(pOther, nullptr);
    std::vector<int> const aIDs = CopyListOf({m_pA, m_pC, m_pA});
    EXPECT_EQ(std::count(aIDs.begin(), aIDs.end(), IdOf(m_pWorker)), 1);
    EXPECT_EQ(std::count(aIDs.begin(), aIDs.end(), IdOf(m_pA)), 1);
    EXPECT_EQ(std::count(aIDs.begin(), aIDs.end(), IdOf(pOther)), 1);
}

TEST_F(CopiedTopics, PastedLinksJoinThePastedTasks)
{
    int const nTasks = Tasks()->GetTaskCount();
    ASSERT_TRUE(CopyAndPaste({Item(m_pA), Item(m_pB)}, Item(m_pC), 0));
    ASSERT_EQ(Tasks()->GetTaskCount(), nTasks + 2);
    CKJTask* pNewA = m_pC->GetSubTaskIn(0);
    CKJTask* pNewB = m_pC->GetSubTaskIn(1);
    ASSERT_EQ(Links()->GetLinkCount(), 2);
    CKJLink* pPasted = Links()->GetLinkAt(1);
    EXPECT_EQ(pPasted->GetTaskFromIn(), pNewA);
    EXPECT_EQ(pPasted->GetTaskToIn(), pNewB);
    std::vector<CKJAssignment*> aAssignments;
    pNewA->GetTaskAssignments(aAssignments);
    ASSERT_EQ(aAssignments.size(), 1U);
    EXPECT_NE(aAssignments[0], m_pAssignment);
    ExpectMirrorsInStep();
}

// The managers find what a paste brought by asking each class once whether
// it is of their kind: every kind the copy holds reaches its manager (tasks
// and links announced once each, tree items placed), and a pasted resource
// that twins one of the document's gives its assignment to that one.
TEST_F(CopiedTopics, EveryPastedKindReachesItsManager)
{
    int const nTasks = Tasks()->GetTaskCount();
    int const nResources = Resources()->GetResourceCount();
    m_kernel.Events().Clear();
    ASSERT_TRUE(CopyAndPaste({Item(m_pA), Item(m_pB)}, Item(m_pC), 0));
    struct Kind {
        char const* name;
        QKLong addCode;
        long added;
    };
    Kind const kinds[] = {
        {"task", 0x10401, 2},
        {"link", kLinkAdd, 1},
    };
    std::vector<QKLong> const codes = m_kernel.Events().Codes();
    for (Kind const& kind : kinds)
        EXPECT_EQ(std::count(codes.begin(), codes.end(), kind.addCode), kind.added) << kind.name;
    EXPECT_EQ(Tasks()->GetTaskCount(), nTasks + 2);
    ASSERT_EQ(m_pC->GetSubTaskCount(), 2);
    EXPECT_EQ(m_pC->GetSubTaskIn(0)->GetTreeItemMasterIn()->GetParentIn(), Item(m_pC));
    EXPECT_EQ(m_pC->GetSubTaskIn(1)->GetTreeItemMasterIn()->GetParentIn(), Item(m_pC));
    EXPECT_EQ(Links()->GetLinkCount(), 2);
    EXPECT_EQ(Resources()->GetResourceCount(), nResources);
    std::vector<CKJAssignment*> aAssignments;
    m_pC->GetSubTaskIn(0)->GetTaskAssignments(aAssignments);
    ASSERT_EQ(aAssignments.size(), 1U);
    EXPECT_EQ(aAssignments[0]->GetResourceIn(), static_cast<CKJResAssignObject*>(m_pWorker));
}

// A clipboard whose last record names no class: everything before it was
// read (tasks, their link and assignment) and must go without any manager
// walking what the failed paste discarded, although the paste runs inside
// the caller's open bracket.
TEST_F(CopiedTopics, AFailedPasteInsideABracketLeavesTheKernelAsItWas)
{
    std::vector<int> aIDs{IdOf(Item(m_pA)), IdOf(Item(m_pB))};
    CQKArch out(nullptr, 0, CQKArch::smStore);
    m_kernel.Objects()->Copy(&out, aIDs);
    auto const* pData = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
    Bytes bytes(pData, pData + out.GetLength());
    StreamWriter tail;
    tail.Int(0x7777).Int(999);
    bytes.insert(bytes.end(), tail.bytes.begin(), tail.bytes.end());
    ++bytes[4];  // one record more than the copy wrote

    int const nTasks = Tasks()->GetTaskCount();
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        CQKArch in(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        QKPastedIDs pairs;
        bool bPasted = true;
        m_kernel.Edit([&] {
            bPasted = m_kernel.Objects()->Paste(&in, {{0, IdOf(Item(m_pC))}, {1, 0}}, pairs);
        });
        EXPECT_FALSE(bPasted);
        EXPECT_EQ(m_kernel.Objects()->GetLastReadError(), EQKObjectReadError::UnknownClass);
        EXPECT_EQ(Tasks()->GetTaskCount(), nTasks);
        EXPECT_EQ(Links()->GetLinkCount(), 1);
        EXPECT_EQ(m_pC->GetSubTaskCount(), 0);
    }
    // The kernel still pastes, saves and loads.
    ASSERT_TRUE(CopyAndPaste({Item(m_pA), Item(m_pB)}, Item(m_pC), 0));
    EXPECT_EQ(Links()->GetLinkCount(), 2);
    ProjectKernel reloaded;
    EXPECT_TRUE(reloaded.Load(m_kernel.Save()));
    ExpectMirrorsInStep();
}

}  // namespace
}  // namespace kernel_test
