/*
 * Enters start, finish or duration on a task inside an Edit batch, then reads the computed values,
 * which recalculation places in the working time of the workspace calendar. Of the three values
 * the two entered last lead, and the third is derived from them. Durations are working time in
 * fractions of a day, so eight hours are 1/3 whichever unit goes with them. Phases take their
 * values from their subtasks, completion converts to a date and back, and with the recalculation
 * switch off an entered finish stays as it is.
 */
#include "KJCalendarMS.h"
#include "KernelTestValues.h"
#include "ProjectTreeFixture.h"

#include <string>
#include <vector>

namespace kernel_test {
namespace {

// OLE dates on the default workspace calendar (8:00-12:00, 13:00-17:00,
// Monday to Friday). 45292 is Monday 1 January 2024.

double At(int nDay, double dHour) { return kMonday + nDay + dHour * kHour; }

// Gives a test a new page and its root task, below which the test hangs its own tasks, directly or
// under a phase.
class TaskRecalc : public ProjectTree {
protected:
    TaskRecalc() : m_pRoot(RootTask(NewPage())) {}

    CKJTask* m_pRoot;
};

struct DatesCase {
    char const* name;
    bool fromFinish;  // the finish and duration entered, else the start and duration
    double entered;
    double hours;
    double start;
    double finish;
};

TEST_F(TaskRecalc, TwoEnteredValuesGiveTheThirdOnTheWorkspaceCalendar)
{
    // Twelve hours from midnight on Monday start at 8:00, use up eight on Monday and end at 12:00
    // on Tuesday. Four hours from Friday 15:00 leave two for Monday, 8:00 to 10:00. Backwards,
    // eight hours before Tuesday 12:00 take four on Tuesday and four on Monday afternoon, so the
    // start is Monday 13:00.
    std::vector<DatesCase> const cases = {
        {"a working day from its start", false, At(0, 8), 8, At(0, 8), At(0, 17)},
        {"a start at midnight moves to the morning", false, At(0, 0), 12, At(0, 8), At(1, 12)},
        {"work runs over the weekend", false, At(4, 15), 4, At(4, 15), At(7, 10)},
        {"a start on Saturday moves to Monday", false, At(5, 12), 2, At(7, 8), At(7, 10)},
        {"no duration stays at the first working moment", false, At(0, 12.5), 0, At(0, 13), At(0, 13)},
        {"a finish and duration give the start", true, At(1, 12), 8, At(0, 13), At(1, 12)},
        {"a finish on Saturday moves back to Friday", true, At(5, 12), 4, At(4, 13), At(4, 17)},
    };
    for (DatesCase const& c : cases) {
        SCOPED_TRACE(c.name);
        CKJTask* pTask = NewTask(m_pRoot, L"T");
        m_kernel.Edit([&] {
            if (c.fromFinish) {
                // The finish goes in last, so finish and duration are the latest pair and the
                // start is the value left to compute.
                pTask->SetBaseDuration(c.hours * kHour, eVJStdTimeHour);
                pTask->SetBaseFinishDate(c.entered);
            } else {
                pTask->SetBaseStartDuration(c.entered, c.hours * kHour, eVJStdTimeHour);
            }
        });
        EXPECT_NEAR(pTask->GetStartDate(), c.start, kTolerance);
        EXPECT_NEAR(pTask->GetFinishDate(), c.finish, kTolerance);
        EXPECT_NEAR(pTask->GetDuration(), c.hours * kHour, kTolerance);
    }
}

TEST_F(TaskRecalc, StartAndFinishEnteredGiveTheWorkingTimeBetween)
{
    CKJTask* pTask = NewTask(m_pRoot, L"T");
    // Both ends lie outside working time and are pulled inwards, the start to 8:00 on Monday and
    // the finish to 17:00 on Tuesday, which leaves two days of eight hours.
    m_kernel.Edit([&] { pTask->SetBaseStartFinish(At(0, 6), At(1, 20)); });
    EXPECT_NEAR(pTask->GetStartDate(), At(0, 8), kTolerance);
    EXPECT_NEAR(pTask->GetFinishDate(), At(1, 17), kTolerance);
    EXPECT_NEAR(pTask->GetDuration(), 16 * kHour, kTolerance);

    m_kernel.Events().Clear();
    m_kernel.Undo().Undo();
    EXPECT_NE(pTask->GetFinishDate(), At(1, 17)) << "the computed values are undone with the entry";

    // A finish entered before the start leaves no working time.
    m_kernel.Edit([&] {
        // Start and finish are now the latest pair, so the duration is derived. The finish, a day
        // too early, is raised to the start instead of giving a negative duration.
        pTask->SetBaseStartDate(At(1, 10));
        pTask->SetBaseFinishDate(At(0, 10));
    });
    ASSERT_EQ(GetTaskRecalcValue(pTask), trtDuration);
    EXPECT_NEAR(pTask->GetStartDate(), At(1, 10), kTolerance);
    EXPECT_NEAR(pTask->GetFinishDate(), At(1, 10), kTolerance);
    EXPECT_NEAR(pTask->GetDuration(), 0.0, kTolerance);
}

TEST_F(TaskRecalc, AMilestoneAtTheEndOfAWorkingDayKeepsItsMoment)
{
    struct MilestoneCase {
        char const* name;
        double entered;
        double moment;
    };
    // 17:00 still counts as a working moment for a milestone, but one minute later the day is over
    // and the milestone moves to 8:00 the next morning. Lunch and Saturday likewise move forward
    // to the next working moment.
    std::vector<MilestoneCase> const cases = {
        {"at the end of the day", At(0, 17), At(0, 17)},
        {"a minute later", At(0, 17) + kHour / 60, At(1, 8)},
        {"inside working time", At(0, 10), At(0, 10)},
        {"during the lunch break", At(0, 12.5), At(0, 13)},
        {"on a Saturday", At(5, 12), At(7, 8)},
    };
    for (MilestoneCase const& c : cases) {
        SCOPED_TRACE(c.name);
        CKJTask* pTask = NewTask(m_pRoot, L"M");
        m_kernel.Edit([&] {
            pTask->SetMilestone(true);
            pTask->SetBaseStartDate(c.entered);
        });
        ASSERT_TRUE(pTask->IsMilstone());
        EXPECT_NEAR(pTask->GetStartDate(), c.moment, kTolerance);
        EXPECT_NEAR(pTask->GetFinishDate(), c.moment, kTolerance);
        EXPECT_EQ(pTask->GetDuration(), 0.0);
    }
}

TEST_F(TaskRecalc, APhaseSpansItsSubtasksAndSumsTheirWork)
{
    CKJTask* pPhase = NewTask(m_pRoot, L"P");
    CKJTask* pA = NewTask(pPhase, L"A");
    CKJTask* pB = NewTask(pPhase, L"B");
    CKJTask* pM = NewTask(pPhase, L"M");
    m_kernel.Edit([&] {
        // Task A runs from Monday 8:00 to Tuesday 17:00. Task B needs 24 hours from Monday 13:00,
        // namely 4 + 8 + 8 + 4, and ends on Thursday at 12:00, which becomes the finish of the
        // phase.
        pA->SetBaseStartDuration(At(0, 8), 2.0 / 3.0, eVJStdTimeDay);  // two working days
        pB->SetBaseStartDuration(At(0, 13), 1.0, eVJStdTimeDay);       // three, in parallel
        pM->SetMilestone(true);
        pM->SetBaseStartDate(At(0, 9));
        pA->SetComplete(1.0);
        pA->SetBaseCost(4.0);
    });
    // Costs without assignments to stand for theirs: recalculation would
    // derive them from the (missing) assignments again.
    Tasks()->SetIsRecalcTasks(false);
    m_kernel.Edit([&] {
        pA->SetCost(10.0);
        pB->SetCost(5.0);
    });
    Tasks()->SetIsRecalcTasks(true);
    ASSERT_TRUE(pPhase->IsPhase());
    // The costs were written with recalculation off, so the phase is calculated explicitly to take
    // them up.
    m_kernel.Edit([&] { pPhase->Calculate(false); });

    EXPECT_NEAR(pPhase->GetStartDate(), At(0, 8), kTolerance);
    EXPECT_NEAR(pPhase->GetFinishDate(), At(3, 12), kTolerance);
    EXPECT_NEAR(pPhase->GetDuration(), 5.0 / 3.0, kTolerance) << "the sum, not the span";
    EXPECT_NEAR(pPhase->GetCost(), 15.0, kTolerance);
    EXPECT_NEAR(pPhase->GetBaseCost(), 4.0, kTolerance);
    // Completion is weighted by duration: A is done with 2/3, B is untouched with 1, so the phase
    // stands at 2/5.
    EXPECT_NEAR(pPhase->GetComplete(), (2.0 / 3.0) / (5.0 / 3.0), kTolerance);
}

TEST_F(TaskRecalc, APhaseWithoutWorkIsNotStarted)
{
    CKJTask* pPhase = NewTask(m_pRoot, L"P");
    CKJTask* pM = NewTask(pPhase, L"M");
    m_kernel.Edit([&] {
        pM->SetMilestone(true);
        pM->SetComplete(1.0);
    });
    m_kernel.Edit([&] { pPhase->Calculate(false); });
    // The finished milestone has no duration and so no weight. With a total weight of zero the
    // phase reports 0, not the result of a division by zero.
    EXPECT_EQ(pPhase->GetDuration(), 0.0);
    EXPECT_EQ(pPhase->GetComplete(), 0.0);
}

TEST_F(TaskRecalc, CompletionAndCompletionDateAreInverses)
{
    CKJTask* pTask = NewTask(m_pRoot, L"T");
    m_kernel.Edit([&] { pTask->SetBaseStartDuration(At(0, 8), 24 * kHour, eVJStdTimeHour); });
    ASSERT_NEAR(pTask->GetFinishDate(), At(2, 17), kTolerance);
    struct CompletionCase {
        double complete;
        double date;
    };
    // Completion counts working hours out of 24. A quarter is six hours, four before lunch and two
    // after, so 15:00 on Monday; three quarters are 18 hours, two full days and two hours, so
    // 10:00 on Wednesday.
    std::vector<CompletionCase> const cases = {
        {0.0, At(0, 8)}, {0.25, At(0, 15)}, {0.5, At(1, 12)}, {0.75, At(2, 10)}, {1.0, At(2, 17)},
    };
    for (CompletionCase const& c : cases) {
        SCOPED_TRACE(c.complete);
        m_kernel.Edit([&] { pTask->SetComplete(c.complete); });
        double const dDate = pTask->GetCompleteDate();
        EXPECT_NEAR(dDate, c.date, kTolerance);
        // Moves completion to another value first, for example from 0.75 to 0.25, so that setting
        // the date has to bring it back. The two would coincide at 0.375, which is not among the
        // cases.
        m_kernel.Edit([&] { pTask->SetComplete(0.5 - c.complete / 3.0); });
        m_kernel.Edit([&] { pTask->SetCompleteDate(dDate); });
        EXPECT_NEAR(pTask->GetComplete(), c.complete, kTolerance);
    }
}

// As in a map document: without recalculation what is entered is kept.
TEST_F(TaskRecalc, WithoutRecalculationTheEnteredFinishIsKept)
{
    Tasks()->SetIsRecalcTasks(false);
    CKJTask* pTask = NewTask(m_pRoot, L"T");
    m_kernel.Edit([&] { pTask->SetBaseFinishDate(At(5, 12)); });
    // Saturday noon stays exactly as entered, where recalculation would move it back to Friday
    // 17:00.
    EXPECT_EQ(pTask->GetFinishDate(), At(5, 12));
}

TEST_F(TaskRecalc, DeletingALargeSubtreeRemovesExactlyItsTasks)
{
    CKJTask* pBefore = NewTask(m_pRoot, L"Before");
    CKJTask* pTop = NewTask(m_pRoot, L"Top");
    CKJTask* pAfter = NewTask(m_pRoot, L"After");
    std::vector<CKJTask*> aSubtree{pTop};
    m_kernel.Edit([&] {
        for (int n = 0; n < 40; ++n) {
            CKJTask* pChild = Tasks()->NewTask(pTop, -1);
            aSubtree.push_back(pChild);
            for (int m = 0; m < 50; ++m)
                aSubtree.push_back(Tasks()->NewTask(pChild, -1));
        }
    });
    int const nTotal = Tasks()->GetTaskCount();
    // Position 1 below the root is Top, between Before and After. Its subtree holds 1 + 40 + 40 *
    // 50 = 2041 tasks.
    m_kernel.Edit([&] { Tasks()->DeleteTask(m_pRoot, 1); });

    EXPECT_EQ(Tasks()->GetTaskCount(), nTotal - static_cast<int>(aSubtree.size()));
    // Deleted tasks stay allocated and are marked, so the pointers gathered above can still be
    // asked.
    for (CKJTask* pTask : aSubtree)
        ASSERT_TRUE(pTask->IsDelete());
    std::vector<CKJTask*> aLeft;
    for (auto it = Tasks()->CreateIteratorIn(false); !it.IsEnd(); ++it)
        aLeft.push_back(*it);
    // The iteration over the tasks and the tree below the root are checked separately, as both
    // have to lose the same tasks.
    EXPECT_EQ(aLeft, (std::vector<CKJTask*>{m_pRoot, pBefore, pAfter}));
    EXPECT_EQ(Shape(Root(m_pRoot->AsProjectIn())), L"Before,After");
    ExpectMirrorsInStep();
}

}  // namespace
}  // namespace kernel_test
