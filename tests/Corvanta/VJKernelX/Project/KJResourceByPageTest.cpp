/*
 * Checks what one project page counts: which assignments its iterators visit, and which working
 * time and cost a resource gets from it, with and without the tasks the page only mirrors. SetUp
 * builds two nested pages and four assignments, and each test compares the results with sums
 * worked out by hand from those figures. The tests read the same fixture, so a changed hour or
 * rate there shifts expected values in several of them. The last test also deletes an assignment
 * to see the totals follow.
 */
#include "KJTaskManager.h"
#include "KernelTestValues.h"
#include "KJTreeItem.h"
#include "ResourceFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kernel_test;

namespace {

// Two pages: P with tasks P1 and P2, Q with Q1 and Q2, and P inserted under
// Q1, so that Q also shows P's tasks through slave items. Worker W costs
// 10 an hour and works 2 hours on P1, 3 on P2 and 1 on Q2; worker V works
// 4 hours on P1 and must never count for W.
class ResourceByPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_kernel.Edit([&] {
            m_pP = Projects()->NewProjectIn();
            m_pQ = Projects()->NewProjectIn();
            m_pP1 = Tasks()->NewTask(m_pP->AsTaskIn(), 0);
            m_pP2 = Tasks()->NewTask(m_pP->AsTaskIn(), 1);
            m_pQ1 = Tasks()->NewTask(m_pQ->AsTaskIn(), 0);
            m_pQ2 = Tasks()->NewTask(m_pQ->AsTaskIn(), 1);
            ASSERT_NE(Tasks()->InsertProject(m_pQ1, 0, m_pP), nullptr);
        });
        m_pW = m_kernel.NewWorker();
        m_pW->SetStdCost(10.0);
        m_pW->SetStdCostTimeUnit(eVJStdTimeHour);
        m_pV = m_kernel.NewWorker();
        // V's rate is ten times W's, so V's hours leaking into W's sums would show clearly in the
        // cost.
        m_pV->SetStdCost(100.0);
        m_pV->SetStdCostTimeUnit(eVJStdTimeHour);
        // A period is start, end and amount of work. The span of 0.25 day is six hours long, but
        // the work in it is two, so the expected hours follow the amount and not the length.
        m_pWonP1 = m_kernel.Assign(m_pW, 100.0, {{10.0, 10.25, 2 * kHour}}, m_pP1);
        m_pVonP1 = m_kernel.Assign(m_pV, 100.0, {{10.0, 10.25, 4 * kHour}}, m_pP1);
        // Q2 is assigned before P2 so that the two pages alternate in creation order, which the
        // iterator test relies on.
        m_pWonQ2 = m_kernel.Assign(m_pW, 100.0, {{11.0, 11.25, 1 * kHour}}, m_pQ2);
        m_pWonP2 = m_kernel.Assign(m_pW, 100.0, {{12.0, 12.25, 3 * kHour}}, m_pP2);
    }

    CKJProjectManager* Projects() { return m_kernel.Objects()->GetManager<CKJProjectManager>(); }
    CKJTaskManager* Tasks() { return m_kernel.Objects()->GetManager<CKJTaskManager>(); }

    ResourceKernel m_kernel;
    CKJProject* m_pP = nullptr;
    CKJProject* m_pQ = nullptr;
    CKJTask* m_pP1 = nullptr;
    CKJTask* m_pP2 = nullptr;
    CKJTask* m_pQ1 = nullptr;
    CKJTask* m_pQ2 = nullptr;
    CKJResource* m_pW = nullptr;
    CKJResource* m_pV = nullptr;
    CKJAssignment* m_pWonP1 = nullptr;
    CKJAssignment* m_pVonP1 = nullptr;
    CKJAssignment* m_pWonQ2 = nullptr;
    CKJAssignment* m_pWonP2 = nullptr;
};

TEST_F(ResourceByPage, PageIteratorsTakeMasterItemsAndWithSlavesAlsoMirroredTasks)
{
    // The lists with slaves below mean something only if the insertion really gave P1 an item in
    // Q.
    ASSERT_FALSE(m_pP1->FindTreeItemForTaskByProjectIn(m_pQ) == nullptr) << "P1 is mirrored into Q";
    CKJAssignmentManager* pAssignments = m_kernel.Assignments();
    using List = std::vector<CKJAssignment*>;

    EXPECT_EQ(Walk(pAssignments->CreateIteratorByProjectIn(m_pP, false)), (List{m_pWonP1, m_pVonP1, m_pWonP2}));
    EXPECT_EQ(Walk(pAssignments->CreateIteratorByProjectIn(m_pP, true)), (List{m_pWonP1, m_pVonP1, m_pWonP2}))
        << "P shows no task of Q";
    EXPECT_EQ(Walk(pAssignments->CreateIteratorByProjectIn(m_pQ, false)), (List{m_pWonQ2}));
    // All four come in the order SetUp assigned them, with P2's after Q2's, so the walk is not
    // grouped by page.
    EXPECT_EQ(Walk(pAssignments->CreateIteratorByProjectIn(m_pQ, true)),
              (List{m_pWonP1, m_pVonP1, m_pWonQ2, m_pWonP2}));
    EXPECT_EQ(Walk(pAssignments->CreateRIteratorByProjectIn(m_pQ, true)),
              (List{m_pWonP2, m_pWonQ2, m_pVonP1, m_pWonP1}));
    EXPECT_EQ(Walk(pAssignments->CreateRIteratorByProjectIn(m_pQ, false)), (List{m_pWonQ2}));
    // A null page yields an iterator that is already at its end.
    EXPECT_TRUE(pAssignments->CreateIteratorByProjectIn(nullptr, true).IsEnd());
}

TEST_F(ResourceByPage, CostAndWorkingTimeCountOnlyThisResourceOnThePage)
{
    struct Case {
        CKJProject* page;
        bool withSlaves;
        double hours;
    };
    // P has 2 + 3 = 5 hours either way, as it mirrors nothing. Q has its own 1, and 1 + 2 + 3 = 6
    // with slaves. Counting V's 4 hours too would give 9 and 10.
    for (Case const& c : {Case{m_pP, false, 5.0}, Case{m_pP, true, 5.0}, Case{m_pQ, false, 1.0},
                          Case{m_pQ, true, 6.0}}) {
        SCOPED_TRACE(::testing::Message() << (c.page == m_pP ? "P" : "Q") << " with slaves " << c.withSlaves);
        EXPECT_NEAR(m_pW->GetWorkingTimeByPeriod(0.0, 20.0, c.page, c.withSlaves), c.hours * kHour, 1e-12);
        EXPECT_NEAR(m_pW->GetCostByPeriod(0.0, 20.0, c.page, c.withSlaves), c.hours * 10.0, 1e-9);
    }
    // Only the periods' share inside the window counts: half of P1's two hours.
    EXPECT_NEAR(m_pW->GetWorkingTimeByPeriod(10.125, 11.0, m_pP, false), 1.0 * kHour, 1e-12);
    // One hour at 10. P2's period starts at 12.0, after the window, and adds nothing.
    EXPECT_NEAR(m_pW->GetCostByPeriod(10.125, 11.0, m_pP, false), 10.0, 1e-9);
    // V works only on P1, which Q shows but does not own.
    EXPECT_NEAR(m_pV->GetCostByPeriod(0.0, 20.0, m_pQ, true), 400.0, 1e-9);
    EXPECT_EQ(m_pV->GetCostByPeriod(0.0, 20.0, m_pQ, false), 0.0);
}

TEST_F(ResourceByPage, AResourceOnNoPageOrANullPageGivesZero)
{
    CKJResource* pIdle = m_kernel.NewWorker();
    // A rate other than zero makes sure the zero cost comes from the missing work.
    pIdle->SetStdCost(50.0);
    for (CKJProject* pPage : {m_pP, m_pQ}) {
        for (bool bWithSlaves : {false, true}) {
            EXPECT_EQ(pIdle->GetCostByPeriod(0.0, 20.0, pPage, bWithSlaves), 0.0);
            EXPECT_EQ(pIdle->GetWorkingTimeByPeriod(0.0, 20.0, pPage, bWithSlaves), 0.0);
        }
    }
    IKJResource* pW = m_pW;
    // The cast gives the null a type, so the call goes to the parameter that takes a page.
    EXPECT_EQ(pW->GetCostByPeriod(0.0, 20.0, static_cast<IKJProject*>(nullptr), true), 0.0);
    EXPECT_EQ(pW->GetWorkingTimeByPeriod(0.0, 20.0, static_cast<IKJProject*>(nullptr), false), 0.0);
}

TEST_F(ResourceByPage, ADeletedAssignmentLeavesThePage)
{
    m_kernel.Edit([&] { m_kernel.Assignments()->DeleteAssignment(m_pWonP2); });
    // Without P2's 3 hours, P keeps 2 for W. Q with slaves keeps 2 + 1 = 3 hours, which cost 30,
    // so the deletion also reaches the page that only mirrors P2.
    EXPECT_NEAR(m_pW->GetWorkingTimeByPeriod(0.0, 20.0, m_pP, false), 2.0 * kHour, 1e-12);
    EXPECT_NEAR(m_pW->GetCostByPeriod(0.0, 20.0, m_pQ, true), 30.0, 1e-9);
}

}  // namespace
