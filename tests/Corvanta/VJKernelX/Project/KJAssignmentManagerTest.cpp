/*
 * Tests how the assignment manager keeps its list of assignments, and the look-ups by task and by
 * resource, in step through edits, undo, redo, cancelling, loading and pasting. Two fixtures build
 * a small project in which assignments of different tasks and resources are mixed in the list, so
 * that a wrong order or a stale index shows. The tests then change something and compare the walks
 * and look-ups with the assignments expected. Costs and hours by period, pasting of equal
 * resources and the interface's assertions have tests of their own.
 */
#include "ResourceFixture.h"
#include "KernelTestValues.h"

#include "CQKArch.h"
#include "IQKMemoryFile.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kernel_test;

namespace {

// Two workers, a material and two tasks, with the list order A1, B, AM, A2. The other task's B and
// the material's AM stand between the first task's workers, so list order and the order of a
// task's assignments differ.
class AssignmentList : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pW1 = m_kernel.NewWorker(true);
        m_pW2 = m_kernel.NewWorker(true);
        m_pM = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
        m_pTask = m_kernel.NewTask();
        m_pOther = m_kernel.NewTask();
        // The order of these four calls is the list order that the tests rely on.
        m_pA1 = Manager()->NewAssignment(m_pW1, m_pTask, 100.0);
        m_pB = Manager()->NewAssignment(m_pW1, m_pOther, 100.0);
        m_pAM = Manager()->NewAssignment(m_pM, m_pTask, 2.0);
        m_pA2 = Manager()->NewAssignment(m_pW2, m_pTask, 100.0);
    }

    CKJAssignmentManager* Manager() { return m_kernel.Assignments(); }
    // Uses the task's own call, which sorts workers before materials and does not follow the list
    // order.
    std::vector<CKJAssignment*> OfTask(CKJTask* pTask)
    {
        std::vector<CKJAssignment*> aAssignments;
        pTask->GetTaskAssignments(aAssignments);
        return aAssignments;
    }

    ResourceKernel m_kernel;
    CKJResource* m_pW1 = nullptr;
    CKJResource* m_pW2 = nullptr;
    CKJResource* m_pM = nullptr;
    CKJTask* m_pTask = nullptr;
    CKJTask* m_pOther = nullptr;
    CKJAssignment* m_pA1 = nullptr;
    CKJAssignment* m_pB = nullptr;
    CKJAssignment* m_pAM = nullptr;
    CKJAssignment* m_pA2 = nullptr;
};

TEST_F(AssignmentList, ATasksAssignmentsPutWorkersFirstInReverseOrder)
{
    // AM was made before A2 but comes last, as materials follow the workers. The workers come
    // newest first.
    EXPECT_EQ(OfTask(m_pTask), (std::vector<CKJAssignment*>{m_pA2, m_pA1, m_pAM}));
    EXPECT_EQ(OfTask(m_pOther), (std::vector<CKJAssignment*>{m_pB}));
    EXPECT_EQ(Manager()->FindAssignmentIn(m_pW2, m_pTask), m_pA2);
    EXPECT_EQ(Manager()->FindAssignmentIn(m_pW2, m_pOther), nullptr);
    EXPECT_EQ(Manager()->FindAssignment(m_pM, m_pTask), m_pAM);
}

TEST_F(AssignmentList, WalksByTaskResourceAndPageGoBothWays)
{
    // Called through the interface, so that the public iterators are tested and not the internal
    // ones.
    IKJAssignmentManager* pInterface = Manager();
    using List = std::vector<IKJAssignment*>;
    EXPECT_EQ(Walk(pInterface->CreateIterator()), (List{m_pA1, m_pB, m_pAM, m_pA2}));
    EXPECT_EQ(Walk(pInterface->CreateRIterator()), (List{m_pA2, m_pAM, m_pB, m_pA1}));
    EXPECT_EQ(Walk(pInterface->CreateIteratorByTask(m_pTask)), (List{m_pA1, m_pAM, m_pA2}));
    EXPECT_EQ(Walk(pInterface->CreateRIteratorByTask(m_pTask)), (List{m_pA2, m_pAM, m_pA1}));
    EXPECT_EQ(Walk(pInterface->CreateIteratorByResource(m_pW1)), (List{m_pA1, m_pB}));
    EXPECT_EQ(Walk(pInterface->CreateRIteratorByResource(m_pW1)), (List{m_pB, m_pA1}));
    // Both tasks lie on this page, so the walks by project must yield the whole list, with either
    // value of the flag.
    IKJProject* pPage = m_pTask->GetTreeItemMasterIn()->GetProjectIn();
    EXPECT_EQ(Walk(pInterface->CreateIteratorByProject(pPage, false)), (List{m_pA1, m_pB, m_pAM, m_pA2}));
    EXPECT_EQ(Walk(pInterface->CreateRIteratorByProject(pPage, true)), (List{m_pA2, m_pAM, m_pB, m_pA1}));
    // The internal walks yield the same assignments.
    EXPECT_EQ(Walk(Manager()->CreateRIteratorByTaskIn(m_pTask)),
              (std::vector<CKJAssignment*>{m_pA2, m_pAM, m_pA1}));
}

TEST_F(AssignmentList, TheTaskIndexFollowsChangesUndoRedoAndLoading)
{
    // A1 keeps its place in the list, ahead of B. Reversed, the other task therefore gives B, then
    // A1.
    m_pA1->SetTask(m_pOther);
    EXPECT_EQ(OfTask(m_pTask), (std::vector<CKJAssignment*>{m_pA2, m_pAM}));
    EXPECT_EQ(OfTask(m_pOther), (std::vector<CKJAssignment*>{m_pB, m_pA1}));
    m_kernel.Undo().Undo();
    EXPECT_EQ(OfTask(m_pTask), (std::vector<CKJAssignment*>{m_pA2, m_pA1, m_pAM}));
    EXPECT_EQ(OfTask(m_pOther), (std::vector<CKJAssignment*>{m_pB}));

    // Drops the events of the set-up, so that the count below covers just the deletion.
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { m_kernel.Objects()->GetManager<CKJTaskManager>()->DeleteTask(m_pTask); });
    std::vector<QKLong> const codes = m_kernel.Events().Codes();
    // One event for each assignment of the deleted task: A1, AM and A2. B belongs to the other
    // task and stays.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kAssignDel), 3);
    EXPECT_EQ(Manager()->GetAssignmentCount(), 1);
    EXPECT_TRUE(OfTask(m_pTask).empty());
    m_kernel.Undo().Undo();
    EXPECT_EQ(Manager()->GetAssignmentCount(), 4);
    EXPECT_EQ(OfTask(m_pTask), (std::vector<CKJAssignment*>{m_pA2, m_pA1, m_pAM}));
    m_kernel.Undo().Redo();
    EXPECT_TRUE(OfTask(m_pTask).empty());
    // Puts the task and its assignments back, because the document saved next must contain them.
    m_kernel.Undo().Undo();

    ResourceKernel target;
    ASSERT_TRUE(target.Load(m_kernel.Save()));
    // The loaded kernel has objects of its own, so they are matched by ID and not by pointer.
    auto* pLoaded = dynamic_cast<CKJTask*>(target.Objects()->GetObjectByID(static_cast<int>(m_pTask->GetID())));
    ASSERT_NE(pLoaded, nullptr);
    std::vector<CKJAssignment*> aLoaded;
    pLoaded->GetTaskAssignments(aLoaded);
    // Must hold before the elements are indexed.
    ASSERT_EQ(aLoaded.size(), 3u);
    // The order of workers first, newest first, must come out the same from an index built by
    // loading.
    EXPECT_EQ(aLoaded[0]->GetID(), m_pA2->GetID());
    EXPECT_EQ(aLoaded[2]->GetID(), m_pAM->GetID());
}

TEST_F(AssignmentList, AMaterialWithoutQuantityCostsNothing)
{
    // With a price set, a zero cost can come from the empty quantity alone.
    m_pM->SetStdCost(5.0);
    // A period is keyed by its start and holds its finish and its amount: from 10.0 to 11.0, with
    // nothing used.
    KJManHourPeriodMap const periods{{10.0, {11.0, 0.0}}};
    // An empty quantity is the premise; recalculation would spread the use.
    m_kernel.Objects()->GetManager<CKJTaskManager>()->SetIsRecalcTasks(false);
    Manager()->SetManHourPeriods(m_pAM, periods);
    ASSERT_EQ(m_pAM->GetAmount(), 0.0);
    // The range covers the whole period. A share of a zero quantity would be 0 / 0, so the result
    // is checked for NaN as well as for zero.
    double const dCost = Manager()->CalcAssignmentCostByPeriod(m_pAM, 9.0, 12.0);
    EXPECT_FALSE(std::isnan(dCost));
    EXPECT_EQ(dCost, 0.0);
}

// A file may hold an assignment of no resource (its reference -1): the
// task's cost is calculated without it, as it is made and once loaded.
TEST_F(AssignmentList, AnAssignmentOfNoResourceCostsNothing)
{
    m_pM->SetStdCost(5.0);
    m_kernel.Edit([&] { m_pAM->SetResource(static_cast<CKJResAssignObject*>(nullptr)); });
    ASSERT_EQ(m_pAM->GetResourceIn(), nullptr);
    EXPECT_EQ(m_pAM->GetCost(), 0.0);
    // Kept to compare with the cost calculated after loading.
    double const dCost = m_pTask->GetCost();
    EXPECT_FALSE(std::isnan(dCost));

    ResourceKernel target;
    ASSERT_TRUE(target.Load(m_kernel.Save()));
    // The assignment without a resource is loaded like the others, not dropped.
    EXPECT_EQ(target.Assignments()->GetAssignmentCount(), 4);
    auto* pLoaded = dynamic_cast<CKJTask*>(target.Objects()->GetObjectByID(static_cast<int>(m_pTask->GetID())));
    ASSERT_NE(pLoaded, nullptr);
    // Calculates the cost afresh in the loaded kernel, which must cope with the missing resource
    // too.
    target.Edit([&] { pLoaded->Calculate(false); });
    EXPECT_EQ(pLoaded->GetCost(), dCost);
}

TEST_F(AssignmentList, APeriodCountsInProportionToCalendarTime)
{
    // 0.4 lies between 10 and 11 and 0.2 between 12 and 13, with a gap between them.
    KJManHourPeriodMap const periods{{10.0, {11.0, 0.4}}, {12.0, {13.0, 0.2}}};
    Manager()->SetManHourPeriods(m_pA1, periods);
    // From 10.5 to 12.5 takes half of each period, 0.2 + 0.1 = 0.3. Periods that just touch the
    // range add nothing: 9 to 12 gives 0.4 without the period starting at 12, and 13 to 20 gives
    // 0.
    struct Case {
        double from, to, expected;
    } const cases[] = {
        {10.5, 11.0, 0.2}, {9.0, 12.0, 0.4}, {10.5, 12.5, 0.3}, {13.0, 20.0, 0.0}, {0.0, 10.0, 0.0},
    };
    for (Case const& c : cases)
        EXPECT_NEAR(Manager()->CalcAssignmentManHourByPeriod(m_pA1, c.from, c.to), c.expected, 1e-12)
            << c.from << ".." << c.to;
}

// A summary task S over C1 and C2 (C2 over G) between the page's tasks T0
// and T3; the subtree's assignments and the others alternate in the list.
class AssignmentSubtree : public ::testing::Test {
protected:
    using List = std::vector<CKJAssignment*>;

    void SetUp() override
    {
        m_pW1 = m_kernel.NewWorker(true);
        m_pW2 = m_kernel.NewWorker(true);
        m_pM = static_cast<CKJResource*>(m_kernel.Resources()->NewResource(eVJResTypeMaterial, false));
        m_pT0 = m_kernel.NewTask();
        m_pS = m_kernel.NewTask();
        m_pC1 = dynamic_cast<CKJTask*>(m_pS->NewSubTask(0));
        m_pC2 = dynamic_cast<CKJTask*>(m_pS->NewSubTask(1));
        m_pG = dynamic_cast<CKJTask*>(m_pC2->NewSubTask(0));
        m_pT3 = m_kernel.NewTask();
        // The position in this table is the index in m_a. Entries 1, 3, 4 and 5 belong to the
        // subtree of S, and 0, 2 and 6 to T0 and T3. W2 has 2, 3 and 5. The expected lists in the
        // tests follow from this.
        struct {
            CKJResource* resource;
            CKJTask* task;
        } const made[] = {{m_pW1, m_pT0}, {m_pW1, m_pC1}, {m_pW2, m_pT3}, {m_pW2, m_pG},
                          {m_pM, m_pC1},  {m_pW2, m_pC2}, {m_pM, m_pT0}};
        for (auto const& m : made)
            m_a.push_back(Manager()->NewAssignment(m.resource, m.task, 100.0));
        // The tests use indexes in m_a as list positions, so the list must be in the order of
        // creation.
        ASSERT_EQ(All(), m_a);
    }

    CKJAssignmentManager* Manager() { return m_kernel.Assignments(); }
    List All() { return Walk(Manager()->CreateIteratorIn()); }
    // Gives the assignments in list order, unlike GetTaskAssignments, which puts workers first.
    List OfTask(CKJTask* pTask) { return Manager()->GetTaskAssignmentsIn(pTask); }
    List OfResource(CKJResource* pResource) { return Walk(Manager()->CreateIteratorByResourceIn(pResource)); }
    // Counts since the events were last cleared, which both Delete helpers do first.
    long Deletions()
    {
        std::vector<QKLong> const codes = m_kernel.Events().Codes();
        return std::count(codes.begin(), codes.end(), kAssignDel);
    }
    // The deletion runs as one edit, so a single undo takes it back with the assignments it
    // removed.
    void Delete(CKJTask* pTask)
    {
        m_kernel.Events().Clear();
        m_kernel.Edit([&] { m_kernel.Objects()->GetManager<CKJTaskManager>()->DeleteTask(pTask); });
    }
    void Delete(CKJResource* pResource)
    {
        m_kernel.Events().Clear();
        m_kernel.Edit([&] { m_kernel.Resources()->DeleteResource(pResource); });
    }
    // Every look-up agrees with the whole list as it was made.
    void ExpectAsMade()
    {
        // Compares pointers, so an undo has to bring back the same objects and not copies of them.
        EXPECT_EQ(All(), m_a);
        EXPECT_EQ(OfTask(m_pT0), (List{m_a[0], m_a[6]}));
        EXPECT_EQ(OfTask(m_pC1), (List{m_a[1], m_a[4]}));
        EXPECT_EQ(OfTask(m_pG), (List{m_a[3]}));
        EXPECT_EQ(Manager()->FindAssignmentIn(m_pW2, m_pC2), m_a[5]);
        EXPECT_EQ(OfResource(m_pW2), (List{m_a[2], m_a[3], m_a[5]}));
    }

    ResourceKernel m_kernel;
    CKJResource* m_pW1 = nullptr;
    CKJResource* m_pW2 = nullptr;
    CKJResource* m_pM = nullptr;
    CKJTask* m_pT0 = nullptr;
    CKJTask* m_pS = nullptr;
    CKJTask* m_pC1 = nullptr;
    CKJTask* m_pC2 = nullptr;
    CKJTask* m_pG = nullptr;
    CKJTask* m_pT3 = nullptr;
    List m_a;
};

TEST_F(AssignmentSubtree, DeletingASubtreeTakesItsAssignmentsEachAnnouncedAndUndoBringsThemBack)
{
    Delete(m_pS);
    // Entries 1, 3, 4 and 5, including that of G two levels below S.
    EXPECT_EQ(Deletions(), 4);
    EXPECT_EQ(All(), (List{m_a[0], m_a[2], m_a[6]}));
    // The deleted tasks are asked through their old pointers and must answer with an empty list.
    for (CKJTask* pTask : {m_pS, m_pC1, m_pC2, m_pG})
        EXPECT_TRUE(OfTask(pTask).empty());
    EXPECT_EQ(OfResource(m_pW2), (List{m_a[2]}));
    // The material also lost entry 4 with C1; its assignment to T0 must still be found.
    EXPECT_EQ(Manager()->FindAssignmentIn(m_pM, m_pT0), m_a[6]);

    m_kernel.Undo().Undo();
    ExpectAsMade();
    m_kernel.Undo().Redo();
    EXPECT_EQ(All(), (List{m_a[0], m_a[2], m_a[6]}));
    // The redo must clear the look-up by pair as well as the list.
    EXPECT_EQ(Manager()->FindAssignmentIn(m_pW2, m_pG), nullptr);
    m_kernel.Undo().Undo();
    ExpectAsMade();

    // The indexes rebuilt by the undo serve the next deletions and additions.
    Delete(m_pW2);
    // W2 works on T3, G and C2, so its three assignments lie inside and outside the subtree.
    EXPECT_EQ(Deletions(), 3);
    EXPECT_EQ(All(), (List{m_a[0], m_a[1], m_a[4], m_a[6]}));
    m_kernel.Undo().Undo();
    // Made after an undo, it must go to the end of the list, behind the assignments that came
    // back.
    CKJAssignment* pNew = Manager()->NewAssignment(m_pW1, m_pG, 50.0);
    EXPECT_EQ(All().back(), pNew);
    EXPECT_EQ(OfTask(m_pG), (List{m_a[3], pNew}));
    Delete(m_pC2);
    // Entry 5 of C2 itself, and entry 3 and the new one of G below it. Of eight assignments five
    // remain.
    EXPECT_EQ(Deletions(), 3);
    EXPECT_EQ(Manager()->GetAssignmentCount(), 5);
}

TEST_F(AssignmentSubtree, ChangedTasksAndResourcesKeepTheIndexesInListOrder)
{
    // Entry 6 is moved before entry 0 on purpose: the task's index must follow the list, not the
    // order in which assignments joined the task.
    m_kernel.Edit([&] {
        m_a[6]->SetTask(m_pC1);
        m_a[0]->SetTask(m_pC1);
        m_a[4]->SetResource(m_pW2);
    });
    EXPECT_EQ(OfTask(m_pC1), (List{m_a[0], m_a[1], m_a[4], m_a[6]}));
    EXPECT_TRUE(OfTask(m_pT0).empty());
    EXPECT_EQ(Manager()->FindAssignmentIn(m_pW2, m_pC1), m_a[4]);
    // Entry 4 now belongs to W2 as well, so 2, 3, 4 and 5 go. An index that missed the change of
    // resource would leave 4 behind.
    Delete(m_pW2);
    EXPECT_EQ(All(), (List{m_a[0], m_a[1], m_a[6]}));
    // The first undo takes back the deletion, the second the three changes made as one edit.
    m_kernel.Undo().Undo();
    m_kernel.Undo().Undo();
    ExpectAsMade();
}

// A cancelled edit puts the list back without the manager.
TEST_F(AssignmentSubtree, ACancelledEditLeavesTheAssignmentsAsTheyWere)
{
    // Opens the update directly, because it has to end with CancelUpdate.
    m_kernel.Kernel()->BeginUpdate();
    Manager()->DeleteAssignment(m_a[1]);
    // Deletes by resource and task, which takes entry 5, while the line above deletes by pointer.
    Manager()->DeleteAssignment(m_pW2, m_pC2);
    Manager()->NewAssignment(m_pW2, m_pC1, 100.0);
    m_kernel.Kernel()->CancelUpdate();
    ExpectAsMade();
    // The assignment made during the update must also be gone from the look-up by pair.
    EXPECT_EQ(Manager()->FindAssignmentIn(m_pW2, m_pC1), nullptr);
}

TEST_F(AssignmentSubtree, ALoadedDocumentDeletesASubtreesAssignments)
{
    ResourceKernel target;
    ASSERT_TRUE(target.Load(m_kernel.Save()));
    // Finds the counterpart of an object of the first kernel by its ID, which saving and loading
    // keep.
    auto Loaded = [&](auto* pObject) { return target.Objects()->GetObjectByID(static_cast<int>(pObject->GetID())); };
    auto* pS = dynamic_cast<CKJTask*>(Loaded(m_pS));
    ASSERT_NE(pS, nullptr);
    target.Edit([&] { target.Objects()->GetManager<CKJTaskManager>()->DeleteTask(pS); });
    std::vector<QKLong> aLeft;
    for (auto it = target.Assignments()->CreateIteratorIn(); !it.IsEnd(); ++it)
        aLeft.push_back((*it)->GetID());
    // Compared by ID, since the two kernels do not share objects.
    EXPECT_EQ(aLeft, (std::vector<QKLong>{m_a[0]->GetID(), m_a[2]->GetID(), m_a[6]->GetID()}));
}

// Copies the objects of the kernel and pastes them back into it.
void CopyPaste(ResourceKernel& kernel, std::vector<int> const& ids)
{
    CQKArch copy(nullptr, 0, CQKArch::smStore);
    kernel.Objects()->Copy(&copy, ids);
    auto const* data = static_cast<unsigned char const*>(copy.GetMemoryFile()->GetBuffer());
    // The copied data gets a buffer of its own, as long as the archive says, for the second
    // archive to read.
    Bytes bytes(data, data + copy.GetLength());
    CQKArch paste(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    QKPastedIDs pairs;
    // Pasted in one edit, so that one undo removes it. A failed ASSERT leaves just the lambda, and
    // the function goes on.
    kernel.Edit([&] { ASSERT_TRUE(kernel.Objects()->Paste(&paste, {}, pairs)); });
}

TEST(AssignmentPaste, APastedTwinGivesItsAssignmentsToTheExistingResource)
{
    ResourceKernel kernel;
    CKJResource* pRes = kernel.NewWorker(true);
    pRes->SetName(L"Fay");
    CKJTask* pTask = kernel.NewTask();
    CKJTask* pSecond = kernel.NewTask();
    CKJAssignment* pAssignment = kernel.Assignments()->NewAssignment(pRes, pTask, 100.0);
    ASSERT_NE(pAssignment, nullptr);
    // The resource alone: two equal resources stay.
    CopyPaste(kernel, {static_cast<int>(pRes->GetID())});
    // Without an assignment in the copied set, the pasted resource is kept beside its equal.
    EXPECT_EQ(kernel.Resources()->GetResourceCount(), 2);
    kernel.Undo().Undo();
    ASSERT_EQ(kernel.Resources()->GetResourceCount(), 1);

    // With an assignment of the other task: the twin goes, the assignment stays with Fay.
    CKJAssignment* pCopied = kernel.Assignments()->NewAssignment(kernel.NewWorker(true), pSecond, 100.0);
    // The same name makes the second worker equal to the first, so the pasted copy has two
    // possible twins.
    pCopied->GetResourceIn()->SetName(L"Fay");
    // Pasted assignments are added at the end, so this count is also the index of the pasted one.
    int const nBefore = kernel.Assignments()->GetAssignmentCount();
    CopyPaste(kernel, {static_cast<int>(pCopied->GetResourceIn()->GetID()), static_cast<int>(pCopied->GetID())});
    // Still the two from before the paste, as the pasted resource was merged into an existing one.
    EXPECT_EQ(kernel.Resources()->GetResourceCount(), 2);
    EXPECT_EQ(kernel.Assignments()->GetAssignmentCount(), nBefore + 1);
    CKJAssignment* pPasted = kernel.Assignments()->GetAssignmentAt(nBefore);
    // The first equal resource in the list is the twin.
    EXPECT_EQ(pPasted->GetResourceIn(), pRes);
}

}  // namespace

namespace {

// A null resource makes NewAssignment return null, while the look-ups, the deletion and the
// iterators stop at an assertion. The patterns contain the asserted variable names, so renaming
// those in the manager breaks this test.
TEST(AssignmentManagerDeath, TheInterfaceNeedsTheKernelsOwnTasksAndResources)
{
    ResourceKernel kernel;
    CKJTask* pTask = kernel.NewTask();
    IKJAssignmentManager* pManager = kernel.Assignments();
    EXPECT_EQ(pManager->NewAssignment(nullptr, pTask, 100.0), nullptr);
    EXPECT_DEATH(pManager->FindAssignment(nullptr, pTask),
                 "Corvanta/VJKernelX/Project/KJAssignmentManager:[0-9]+: failed assertion `pResIn'");
    // The statement runs in a child process, so the worker made here does not appear in this
    // test's kernel.
    EXPECT_DEATH(pManager->DeleteAssignment(kernel.NewWorker(true), nullptr),
                 "Corvanta/VJKernelX/Project/KJAssignmentManager:[0-9]+: failed assertion `pTaskIn'");
    EXPECT_DEATH(pManager->CreateIteratorByTask(nullptr), "failed assertion `pCTask'");
    EXPECT_DEATH(pManager->CreateRIteratorByResource(nullptr), "failed assertion `pCRes'");
    EXPECT_DEATH(pManager->CreateIteratorByProject(nullptr, true), "failed assertion `pCPrj'");
}

}  // namespace
