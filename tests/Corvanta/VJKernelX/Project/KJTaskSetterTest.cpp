/*
 * Writes task values through their setters inside Edit batches and compares the recorded event
 * codes, the undo steps and the values read back. Many tests first switch recalculation off, since
 * it would replace computed values that were set directly. Later tests cover what is derived on
 * reading, such as completion dates, phase durations and costs by period, then a save and load
 * into a second kernel. The last ones attach workers and materials, whose assignments take over
 * progress and cost from the calendar.
 */
#include "ProjectTreeFixture.h"
#include "ResourceFixture.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace kernel_test {
namespace {

// Gives a test one task below the root of a new page. Giving that task a subtask turns it into a
// phase, which several tests use to compare the two behaviours on the same object.
class TaskSetters : public ProjectTree {
protected:
    TaskSetters() { m_pTask = NewTask(RootTask(NewPage()), L"A"); }

    // Counts one code among the events recorded since the last Clear, so a test clears the events
    // right before the batch it wants to measure.
    long CountOf(QKLong nCode)
    {
        auto const codes = m_kernel.Events().Codes();
        return std::count(codes.begin(), codes.end(), nCode);
    }

    CKJTask* m_pTask = nullptr;
};

// Numbers, flags and enum values all pass through double and come out with six decimals, so a
// change smaller than that would not show in the compared text.
std::wstring Show(double d) { return std::to_wstring(d); }

// One setter call with a fixed value, a text of the fields it should change, and the event code it
// should post. The text function may be null where a test compares events alone.
struct SetterCase {
    char const* name;
    std::function<void(CKJTask*)> set;
    std::function<std::wstring(CKJTask*)> show;
    QKLong code;
};

// The cases run in this order on one and the same task, and each has to change what its text
// shows. The target 5, for instance, follows the 3 left by the Hyperlink case, and Start writes
// 1.5 over the 50000 that BaseStart copied into the computed start. A new case needs a value that
// differs from what the earlier ones leave behind.
std::vector<SetterCase> SetterCases()
{
    return {
        {"Name", [](CKJTask* t) { t->SetName(L"Renamed"); }, [](CKJTask* t) { return t->GetName(); }, 0x10409},
        {"Note", [](CKJTask* t) { t->SetNote(L"n"); }, [](CKJTask* t) { return t->GetNote(); }, 0x10410},
        {"Hyperlink", [](CKJTask* t) { t->SetHyperlink(L"h", 3); },
         [](CKJTask* t) { return t->GetHyperlink() + Show(t->GetHyperlinkToTaskID()); }, 0x10423},
        {"HyperlinkTarget", [](CKJTask* t) { t->SetHyperlink(L"", 5); },
         [](CKJTask* t) { return Show(t->GetHyperlinkToTaskID()); }, 0x10423},
        {"BaseStart", [](CKJTask* t) { t->SetBaseStartDate(50000.0); },
         [](CKJTask* t) { return Show(t->GetBaseStartDate()) + Show(t->GetStartDate()); }, 0x10411},
        {"BaseFinish", [](CKJTask* t) { t->SetBaseFinishDate(50000.0); },
         [](CKJTask* t) { return Show(t->GetBaseFinishDate()) + Show(t->GetPrevBase1()); }, 0x10412},
        {"BaseDuration", [](CKJTask* t) { t->SetBaseDuration(2.0, eVJStdTimeHour); },
         [](CKJTask* t) { return Show(t->GetBaseDuration()) + Show(t->GetDurationStdTime()); }, 0x10413},
        {"BaseDurationByMod", [](CKJTask* t) { t->SetBaseDurationByMod(3.0, eVJStdTimeDay); },
         [](CKJTask* t) { return Show(t->GetBaseDuration()) + Show(t->GetDuration()); }, 0x10413},
        {"Complete", [](CKJTask* t) { t->SetComplete(0.5); }, [](CKJTask* t) { return Show(t->GetComplete()); },
         0x10417},
        {"BaseCost", [](CKJTask* t) { t->SetBaseCost(12.5); }, [](CKJTask* t) { return Show(t->GetBaseCost()); },
         0x10419},
        {"Cost", [](CKJTask* t) { t->SetCost(7.0); }, [](CKJTask* t) { return Show(t->GetCost()); }, 0x10418},
        {"EnableDeadline", [](CKJTask* t) { t->EnableDeadline(true); },
         [](CKJTask* t) { return Show(t->IsHaveDeadline()); }, 0x10422},
        {"DeadlineDate", [](CKJTask* t) { t->SetDeadlineDate(45000.0); },
         [](CKJTask* t) { return Show(t->GetDeadlineDate()); }, 0x10422},
        {"Milestone", [](CKJTask* t) { t->SetMilestone(true); }, [](CKJTask* t) { return Show(t->IsMilstone()); },
         0x10420},
        {"Start", [](CKJTask* t) { t->SetStartDate(1.5); }, [](CKJTask* t) { return Show(t->GetStartDate()); },
         0x10414},
        {"Finish", [](CKJTask* t) { t->SetFinishDate(2.5); }, [](CKJTask* t) { return Show(t->GetFinishDate()); },
         0x10415},
        {"Duration", [](CKJTask* t) { t->SetDuration(0.75); }, [](CKJTask* t) { return Show(t->GetDuration()); },
         0x10416},
        {"EarlyStart", [](CKJTask* t) { t->SetEarlyStart(3.0); },
         [](CKJTask* t) { return Show(t->GetEarlyStart()); }, 0x10424},
        {"EarlyFinish", [](CKJTask* t) { t->SetEarlyFinish(4.0); },
         [](CKJTask* t) { return Show(t->GetEarlyFinish()); }, 0x10425},
        {"LateStart", [](CKJTask* t) { t->SetLateStart(5.0); }, [](CKJTask* t) { return Show(t->GetLateStart()); },
         0x10426},
        {"LateFinish", [](CKJTask* t) { t->SetLateFinish(6.0); },
         [](CKJTask* t) { return Show(t->GetLateFinish()); }, 0x10427},
        {"ESEFSlack", [](CKJTask* t) { t->SetESEFSlack(0.25); },
         [](CKJTask* t) { return Show(t->GetESEFSlack()); }, 0x10428},
        {"LSLFSlack", [](CKJTask* t) { t->SetLSLFSlack(0.5); },
         [](CKJTask* t) { return Show(t->GetLSLFSlack()); }, 0x10429},
        {"CriticalPath", [](CKJTask* t) { t->SetIsCriticalPath(true); },
         [](CKJTask* t) { return Show(t->GetIsCriticalPath()); }, 0x10432},
    };
}

// The setters alone: neither the recalculation after the batch nor the
// critical path may rewrite the computed values they write.
TEST_F(TaskSetters, EachPostsOnceNothingTheSecondTimeAndUndoes)
{
    Tasks()->SetIsRecalcTasks(false);
    Tasks()->SetEnableRecalcPM(false);
    // The run at the end of the task's creation made it critical.
    m_kernel.Edit([&] { m_pTask->SetIsCriticalPath(false); });
    for (SetterCase const& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        std::wstring const sBefore = c.show(m_pTask);
        // Taken before the first call, so that the derived values below can be shown to add no
        // undo step.
        std::size_t const nUndo = m_kernel.Undo().GetUndoCount();
        m_kernel.Events().Clear();
        m_kernel.Edit([&] { c.set(m_pTask); });
        // Counts the setter's own code alone, because some setters change further fields as well;
        // a base start, for example, is also copied into the computed start.
        EXPECT_EQ(CountOf(c.code), 1);
        std::wstring const sAfter = c.show(m_pTask);
        EXPECT_NE(sAfter, sBefore);

        m_kernel.Events().Clear();
        m_kernel.Edit([&] { c.set(m_pTask); });
        // The repeated call has to stay silent for every code, not just for its own.
        EXPECT_TRUE(m_kernel.Events().Codes().empty());
        EXPECT_EQ(c.show(m_pTask), sAfter);

        // What the schedule derives makes no undo step: the run after an
        // undo or redo computes it again.
        std::string const sName = c.name;
        // Derived values are recognised by the name of the case. A new case for such a value has
        // to match one of these patterns, or the undo below would be expected to restore it.
        bool const bDerived = sName.starts_with("Early") || sName.starts_with("Late") ||
                              sName.ends_with("Slack") || sName == "CriticalPath";
        if (bDerived) {
            EXPECT_EQ(m_kernel.Undo().GetUndoCount(), nUndo);
            continue;
        }
        // One undo restores the whole text, including fields copied along. The redo then leaves
        // the new value in place, and the next case starts from there.
        ASSERT_TRUE(m_kernel.Undo().OnUndo());
        EXPECT_EQ(c.show(m_pTask), sBefore);
        ASSERT_TRUE(m_kernel.Undo().OnRedo());
        EXPECT_EQ(c.show(m_pTask), sAfter);
    }
}

TEST_F(TaskSetters, WithinToleranceIsTheSameValue)
{
    m_kernel.Events().Clear();
    // Steps of 5e-7 in completion and deadline and of 1e-6 in the start count as no change, so
    // rounding of that size in a recalculation raises no event.
    m_kernel.Edit([&] {
        m_pTask->SetComplete(m_pTask->GetComplete() + 5e-7);
        m_pTask->SetDeadlineDate(m_pTask->GetDeadlineDate() - 5e-7);
        m_pTask->SetStartDate(m_pTask->GetStartDate() + 1e-6);
    });
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
}

// A value that is not a number and stays so is unchanged: each
// recalculation would otherwise post its event again.
TEST_F(TaskSetters, NotANumberIsTheSameAsNotANumber)
{
    Tasks()->SetIsRecalcTasks(false);
    Tasks()->SetEnableRecalcPM(false);
    double const dNaN = std::numeric_limits<double>::quiet_NaN();
    // A plain comparison finds NaN different from itself, and a difference check against a
    // tolerance fails as well, so the setters have to treat two NaN values as equal explicitly.
    // The first call goes from a number to NaN and posts; the second must not. The text function
    // is null because this test does not call it.
    for (SetterCase const& c : std::vector<SetterCase>{
             {"Cost", [dNaN](CKJTask* t) { t->SetCost(dNaN); }, nullptr, 0x10418},
             {"Start", [dNaN](CKJTask* t) { t->SetStartDate(dNaN); }, nullptr, 0x10414},
             {"Complete", [dNaN](CKJTask* t) { t->SetComplete(dNaN); }, nullptr, 0x10417},
         }) {
        SCOPED_TRACE(c.name);
        m_kernel.Events().Clear();
        m_kernel.Edit([&] { c.set(m_pTask); });
        EXPECT_EQ(CountOf(c.code), 1);
        m_kernel.Events().Clear();
        m_kernel.Edit([&] { c.set(m_pTask); });
        EXPECT_TRUE(m_kernel.Events().Codes().empty());
    }
}

// As in a map document: recalculation off.
TEST_F(TaskSetters, BaseValuesRecordThePairAndCopyIntoTheComputedOnes)
{
    Tasks()->SetIsRecalcTasks(false);
    m_pTask = NewTask(RootTask(NewPage()), L"M");
    // The pair lists the latest entry first: start followed by duration is recorded as duration,
    // then start. The computed start is a plain copy, not moved to working time.
    m_kernel.Edit([&] {
        m_pTask->SetBaseStartDate(100.0);
        m_pTask->SetBaseDuration(1.0, eVJStdTimeDay);
    });
    EXPECT_EQ(m_pTask->GetPrevBase1(), trtDuration);
    EXPECT_EQ(m_pTask->GetPrevBase2(), trtStart);
    EXPECT_EQ(m_pTask->GetStartDate(), 100.0);
    EXPECT_EQ(m_pTask->GetDuration(), 1.0);

    // The finish pushes the start out of the pair, leaving finish and duration, so the start
    // becomes the value to derive.
    m_kernel.Edit([&] { m_pTask->SetBaseFinishDate(105.0); });
    EXPECT_EQ(m_pTask->GetFinishDate(), 105.0) << "the finish entered is the finish computed";
    EXPECT_EQ(GetTaskRecalcValue(m_pTask), trtStart);
    // This finish lies before the start plus the duration, yet it is copied unchanged because
    // nothing is reconciled while recalculation is off.
    m_kernel.Edit([&] { m_pTask->SetBaseFinishDate(100.5); });
    EXPECT_EQ(m_pTask->GetFinishDate(), 100.5);

    // A negative duration is stored as zero.
    m_kernel.Edit([&] { m_pTask->SetBaseDuration(-2.0, eVJStdTimeDay); });
    EXPECT_EQ(m_pTask->GetBaseDuration(), 0.0);

    // A finish before the start is raised to the start, so 10 and 8 become 10 and 10. The pair is
    // recorded as start, then finish.
    m_kernel.Edit([&] { m_pTask->SetBaseStartFinish(10.0, 8.0); });
    EXPECT_EQ(m_pTask->GetBaseStartDate(), 10.0);
    EXPECT_EQ(m_pTask->GetBaseFinishDate(), 10.0);
    EXPECT_EQ(m_pTask->GetPrevBase1(), trtStart);
    EXPECT_EQ(m_pTask->GetPrevBase2(), trtFinish);

    // The combined setters always write and post, even unchanged.
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { m_pTask->SetBaseStartFinish(10.0, 10.0); });
    EXPECT_EQ(CountOf(0x10411), 1);
    EXPECT_EQ(CountOf(0x10412), 1);
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { m_pTask->SetBaseStartDuration(20.0, 0.5, eVJStdTimeHour); });
    EXPECT_EQ(m_kernel.Events().Codes().empty(), false);
    EXPECT_EQ(m_pTask->GetPrevBase1(), trtDuration);
    EXPECT_EQ(m_pTask->GetPrevBase2(), trtStart);
    EXPECT_EQ(m_pTask->GetDurationStdTime(), eVJStdTimeHour);
    // The combined setters re-plan on the calendar whatever the switch.
    EXPECT_DOUBLE_EQ(m_pTask->GetStartDate(), m_kernel.Workspace()->GetNextForwardRestTime(20.0));
    EXPECT_EQ(m_pTask->GetDuration(), 0.5);
}

TEST_F(TaskSetters, OffsetMovesTheStartAndKeepsTheDuration)
{
    // Leaves start and finish as the recorded pair, so the change to duration and start checked at
    // the end can come from the offset alone.
    m_kernel.Edit([&] { m_pTask->SetBaseStartFinish(100.0, 102.0); });
    // A computed duration apart from the entered one, which recalculation
    // after the batch would otherwise put back.
    Tasks()->SetIsRecalcTasks(false);
    m_kernel.Edit([&] { m_pTask->SetDuration(0.5); });
    Tasks()->SetIsRecalcTasks(true);
    m_kernel.Events().Clear();
    // An offset of zero does nothing at all; it does not even record a new pair.
    m_kernel.Edit([&] { m_pTask->OffsetTask(0.0); });
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
    // The offset is added to the computed start, which the calendar may have moved away from the
    // 100 entered above, so the expected value has to begin from here.
    double const dStart = m_pTask->GetStartDate();
    m_kernel.Edit([&] { m_pTask->OffsetTask(7.0); });
    // The moved start is written as an entered value together with the computed duration of 0.5,
    // which replaces the entered one. Duration and start become the pair, so the finish is what
    // follows from them.
    EXPECT_EQ(m_pTask->GetBaseStartDate(), dStart + 7.0);
    EXPECT_EQ(m_pTask->GetBaseDuration(), 0.5);
    EXPECT_EQ(m_pTask->GetPrevBase1(), trtDuration);
    EXPECT_EQ(m_pTask->GetPrevBase2(), trtStart);
}

TEST_F(TaskSetters, MilestoneIsRefusedForAPhaseOnly)
{
    // The return value tells whether the task now has the requested state, so asking for the state
    // it already has succeeds.
    EXPECT_TRUE(m_pTask->SetMilestone(false)) << "already so";
    // The subtask makes this task a phase, and a phase turns the request down without posting an
    // event.
    NewTask(m_pTask, L"A1");
    m_kernel.Events().Clear();
    EXPECT_FALSE(m_pTask->SetMilestone(true));
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
    EXPECT_TRUE(m_pTask->IsPhase());
}

// Computed dates set directly: recalculation would derive them again.
TEST_F(TaskSetters, CompletionDateEnds)
{
    Tasks()->SetIsRecalcTasks(false);
    m_kernel.Edit([&] {
        m_pTask->SetStartDate(100.0);
        m_pTask->SetFinishDate(104.0);
        m_pTask->SetDuration(1.0);
    });
    // At completion 0 the date is the start and at 1 it is the finish, even though the duration of
    // 1.0 does not match the span of four days.
    EXPECT_EQ(m_pTask->GetCompleteDate(), 100.0);
    m_kernel.Edit([&] { m_pTask->SetComplete(1.0); });
    EXPECT_EQ(m_pTask->GetCompleteDate(), 104.0);
    // Dates outside the task are clamped: before the start gives 0, and long after the finish
    // gives 1.
    m_kernel.Edit([&] { m_pTask->SetCompleteDate(99.0); });
    EXPECT_EQ(m_pTask->GetComplete(), 0.0);
    m_kernel.Edit([&] { m_pTask->SetCompleteDate(1000.0); });
    EXPECT_EQ(m_pTask->GetComplete(), 1.0);

    // Without worker periods the completion follows the workspace calendar.
    double const dMonday = 45292.0;
    // Three working days are 24 hours, a duration of 1.0. From Monday midnight to Tuesday midnight
    // eight of them pass, hence 1/3. The stored finish is still 104, far before the new start, so
    // the result rests on working time against the duration and not on the finish.
    m_kernel.Edit([&] {
        m_pTask->SetStartDate(dMonday);
        m_pTask->SetDuration(m_kernel.Calendars()->TimePeriodByMod2TimePeriod(3.0, eVJStdTimeDay));
        m_pTask->SetCompleteDate(dMonday + 1.0);
    });
    EXPECT_NEAR(m_pTask->GetComplete(), 1.0 / 3.0, 1e-9);
    double const dDone = m_pTask->GetCompleteDate();
    EXPECT_GT(dDone, dMonday);
    EXPECT_LE(dDone, dMonday + 1.0) << "one working day from the start ends on Monday";

    // Once the task is a phase, its completion date is read off the plain span without the
    // calendar: 100 + 0.5 * (104 - 100) = 102.
    NewTask(m_pTask, L"A1");
    m_kernel.Edit([&] {
        m_pTask->SetStartDate(100.0);
        m_pTask->SetFinishDate(104.0);
        m_pTask->SetComplete(0.5);
    });
    EXPECT_EQ(m_pTask->GetCompleteDate(), 102.0) << "a phase: the middle of its span";
}

TEST_F(TaskSetters, APhaseMeasuresItsSpanOnlyWhileTasksAreRecalculated)
{
    NewTask(m_pTask, L"A1");
    double const dMonday = 45292.0;
    // A span and a duration that the phase's subtasks would not give it.
    Tasks()->SetIsRecalcTasks(false);
    m_kernel.Edit([&] {
        m_pTask->SetStartDate(dMonday);
        m_pTask->SetFinishDate(dMonday + 1.0);
        m_pTask->SetDuration(0.1);
    });
    // No batch follows, so the stored values stay as set. The getter looks at the switch on every
    // call and answers differently from the same data: with it on, the span from midnight to
    // midnight holds one working day; with it off, the stored 0.1 is converted, 2.4 hours or 0.3
    // of a working day.
    Tasks()->SetIsRecalcTasks(true);
    ASSERT_TRUE(m_pTask->IsPhase());
    EXPECT_NEAR(m_pTask->GetDurationByMod(eVJStdTimeDay), 1.0, 1e-9) << "one working day";
    Tasks()->SetIsRecalcTasks(false);
    EXPECT_NEAR(m_pTask->GetDurationByMod(eVJStdTimeDay),
                m_kernel.Calendars()->TimePeriod2TimePeriodByMod(0.1, eVJStdTimeDay), 1e-9);
    Tasks()->SetIsRecalcTasks(true);
}

TEST_F(TaskSetters, APhaseOnAWorkspaceWithoutWorkingTimeLastsNothing)
{
    NewTask(m_pTask, L"A1");
    // With all seven weekdays off, the span of the phase holds no working time, and its length in
    // days has to come out as a plain 0.
    m_kernel.Edit([&] {
        for (int nDay = 0; nDay < 7; ++nDay)
            m_kernel.Workspace()->SetWeekDayWorking(nDay, false);
    });
    ASSERT_TRUE(m_pTask->IsPhase());
    EXPECT_EQ(m_pTask->GetDurationByMod(eVJStdTimeDay), 0.0);
}

TEST_F(TaskSetters, BaseCostSpreadsOverWorkingTimeAndAPhaseSumsItsTasks)
{
    double const dMonday = 45292.0;
    CKJTask* pA1 = NewTask(m_pTask, L"A1");
    CKJTask* pA2 = NewTask(m_pTask, L"A2");
    // Computed dates set directly: recalculation would derive them again.
    Tasks()->SetIsRecalcTasks(false);
    // Both subtasks get the same plan, 30 spread evenly over the three working days from Monday to
    // Wednesday, so one day costs 10.
    for (CKJTask* pTask : {pA1, pA2})
        m_kernel.Edit([&] {
            pTask->SetStartDate(dMonday);
            pTask->SetFinishDate(dMonday + 3.0);
            pTask->SetDuration(m_kernel.Calendars()->TimePeriodByMod2TimePeriod(3.0, eVJStdTimeDay));
            pTask->SetBaseCost(30.0);
        });
    // A cost of its own on the phase, large enough to show at once if it entered the sum; the
    // phase must report 10 + 10 for Monday.
    m_kernel.Edit([&] { m_pTask->SetBaseCost(1000.0); });
    // The period is first cut to the span of the task: one day gives a third, a period around the
    // whole task gives the full 30, and one that begins after the finish gives 0.
    EXPECT_NEAR(pA1->GetBaseCostByPeriod(dMonday, dMonday + 1.0), 10.0, 1e-9);
    EXPECT_NEAR(pA1->GetBaseCostByPeriod(dMonday - 5.0, dMonday + 10.0), 30.0, 1e-9) << "cut to the task";
    EXPECT_EQ(pA1->GetBaseCostByPeriod(dMonday + 4.0, dMonday + 5.0), 0.0);
    EXPECT_NEAR(m_pTask->GetBaseCostByPeriod(dMonday, dMonday + 1.0), 20.0, 1e-9)
        << "the phase's own cost does not count";
    EXPECT_EQ(pA1->GetCostByPeriod(dMonday, dMonday + 1.0), 0.0) << "no assignments";
}

TEST_F(TaskSetters, ArchiveRoundTripKeepsEveryField)
{
    m_kernel.Edit([&] {
        m_pTask->SetNote(L"note \u00e9");
        m_pTask->SetHyperlink(L"http://example.org", 9);
        // Start and finish form the pair first; the duration entered after them pushes the finish
        // out, which gives the duration and start expected of the copy below.
        m_pTask->SetBaseStartFinish(100.0, 103.0);
        m_pTask->SetBaseDuration(0.5, eVJStdTimeWeek);
        m_pTask->SetStartDate(101.0);
        m_pTask->SetFinishDate(102.0);
        m_pTask->SetDuration(0.25);
        m_pTask->SetComplete(0.3);
        m_pTask->SetBaseCost(11.0);
        m_pTask->SetCost(13.0);
        m_pTask->SetMilestone(true);
        m_pTask->EnableDeadline(true);
        m_pTask->SetDeadlineDate(110.0);
        m_pTask->SetEarlyStart(1.0);
        m_pTask->SetEarlyFinish(2.0);
        m_pTask->SetLateStart(3.0);
        m_pTask->SetLateFinish(4.0);
        m_pTask->SetESEFSlack(5.0);
        m_pTask->SetLSLFSlack(6.0);
        m_pTask->SetIsCriticalPath(true);
    });
    // A second kernel loads the saved bytes, so whatever the copy holds has come through the
    // archive.
    ProjectKernel copy;
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pTasks = copy.Objects()->GetManager<CKJTaskManager>();
    ASSERT_EQ(pTasks->GetTaskCount(), Tasks()->GetTaskCount());
    // The task was created last, so it holds the last position, and loading has to keep that
    // order.
    CKJTask* pCopy = pTasks->GetTaskAt(Tasks()->GetTaskCount() - 1);
    CKJTaskProp const& a = *m_pTask->Data();
    CKJTaskProp const& b = *pCopy->Data();
    // The fields are compared one by one as well, so the test does not depend on equal() looking
    // at each of them.
    EXPECT_TRUE(a.equal(&b));
    EXPECT_EQ(b.m_strName, L"A");
    EXPECT_EQ(b.m_strNote, L"note \u00e9");
    EXPECT_EQ(b.m_strHyperlink, L"http://example.org");
    EXPECT_EQ(b.m_nHyperlinkToTaskID, 9);
    EXPECT_EQ(b.m_ePrevBase1, trtDuration);
    EXPECT_EQ(b.m_ePrevBase2, trtStart);
    EXPECT_EQ(b.m_eDurationStdTime, eVJStdTimeWeek);
    // Original and copy are compared with each other rather than with the numbers set above,
    // because recalculation is on here and may have replaced some of them. Equality is exact: a
    // double has to survive saving without rounding.
    for (auto [x, y] : {std::pair{a.m_dBaseStartDate, b.m_dBaseStartDate}, {a.m_dBaseFinishDate, b.m_dBaseFinishDate},
                        {a.m_dBaseDuration, b.m_dBaseDuration}, {a.m_dStartDate, b.m_dStartDate},
                        {a.m_dFinishDate, b.m_dFinishDate}, {a.m_dDuration, b.m_dDuration},
                        {a.m_dComplete, b.m_dComplete}, {a.m_dBaseCost, b.m_dBaseCost}, {a.m_dCost, b.m_dCost},
                        {a.m_dDeadlineDate, b.m_dDeadlineDate}})
        EXPECT_EQ(x, y);
    // The schedule values live in a structure of their own, apart from the task data, so the
    // comparison above does not cover them.
    SKJTaskSchedule const& c = m_pTask->ScheduleValues();
    SKJTaskSchedule const& d = pCopy->ScheduleValues();
    for (auto [x, y] : {std::pair{c.m_dEarlyStart, d.m_dEarlyStart}, {c.m_dEarlyFinish, d.m_dEarlyFinish},
                        {c.m_dLateStart, d.m_dLateStart}, {c.m_dLateFinish, d.m_dLateFinish},
                        {c.m_dESEFSlack, d.m_dESEFSlack}, {c.m_dLSLFSlack, d.m_dLSLFSlack}})
        EXPECT_EQ(x, y);
    EXPECT_TRUE(b.m_bMilestone && b.m_bHaveDeadline && d.m_bIsCriticalPath);
    // Loading also has to restore the link between the tree item and its task in both directions.
    EXPECT_EQ(pCopy->GetTreeItemMasterIn()->AsTaskIn(), pCopy);
}

// The work of the workers' periods, not the calendar, measures progress.
TEST(TaskAssignments, CompletionFollowsTheWorkersPeriods)
{
    ResourceKernel kernel;
    // The periods are the premise; recalculation would plan them anew.
    kernel.Objects()->GetManager<CKJTaskManager>()->SetIsRecalcTasks(false);
    CKJTask* pTask = kernel.NewTask();
    // The worker's period runs from 100 to 104 and carries work of 1.0, spread evenly, so each day
    // adds a quarter.
    kernel.Assign(kernel.NewWorker(), 100.0, {{100.0, 104.0, 1.0}}, pTask);
    auto* pMaterial = static_cast<CKJResource*>(kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    // The material has a period too, with a larger amount on the first day. If it counted as work,
    // completion at 101 would be 5.25 / 6 and not 0.25.
    kernel.Assign(pMaterial, 2.0, {{100.0, 101.0, 5.0}}, pTask);
    kernel.Edit([&] { pTask->SetStartDate(100.0); });
    struct WorkCase {
        double date;
        double complete;
    };
    for (WorkCase const& c : {WorkCase{99.0, 0.0}, WorkCase{101.0, 0.25}, WorkCase{103.0, 0.75}, WorkCase{110.0, 1.0}}) {
        SCOPED_TRACE(c.date);
        kernel.Edit([&] { pTask->SetCompleteDate(c.date); });
        EXPECT_NEAR(pTask->GetComplete(), c.complete, 1e-9);
        // The dates 99 and 110 are clamped to 0 and 1, so the date entered cannot be read back
        // from them.
        if (c.complete > 0.0 && c.complete < 1.0) {
            EXPECT_NEAR(pTask->GetCompleteDate(), c.date, 1e-9);
        }
    }

    // A second worker doubles the rate in the first half: half the work is
    // done earlier.
    kernel.Assign(kernel.NewWorker(), 100.0, {{100.0, 102.0, 1.0}}, pTask);
    // The workers now hold 2.0 in total. Until 102 they do 0.25 + 0.5 = 0.75 a day together, so
    // half the work, 1.0, is reached after 4/3 days.
    kernel.Edit([&] { pTask->SetComplete(0.5); });
    EXPECT_NEAR(pTask->GetCompleteDate(), 101.0 + 1.0 / 3.0, 1e-9);
    // By 102 the first worker has done 0.5 and the second all of its 1.0, which makes 1.5 of 2.0.
    kernel.Edit([&] { pTask->SetCompleteDate(102.0); });
    EXPECT_NEAR(pTask->GetComplete(), 1.5 / 2.0, 1e-9);
}

TEST(TaskAssignments, WorkersWithoutPeriodsLeaveTheDatesAndMaterialsStillCost)
{
    ResourceKernel kernel;
    // The periods are the premise; recalculation would plan them anew.
    kernel.Objects()->GetManager<CKJTaskManager>()->SetIsRecalcTasks(false);
    CKJTask* pTask = kernel.NewTask();
    auto* pMaterial = static_cast<CKJResource*>(kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    // A material is charged by its amount and needs no period: 3 units at 4 each cost 12.
    CKJAssignment* pUse = kernel.Assign(pMaterial, 3.0, {}, pTask);
    kernel.Edit([&] {
        pMaterial->SetStdCost(4.0);
        pTask->SetStartDate(100.0);
        pTask->SetFinishDate(101.0);
    });
    // Entered dates would re-plan the worker; kept as they stand, its
    // empty plan gives the task no dates.
    kernel.Assign(kernel.NewWorker(), 100.0, {}, pTask);
    kernel.Edit([&] { pTask->Calculate(true); });
    // A worker without periods has no first or last moment to offer, so the dates set on the task
    // have to survive the calculation.
    EXPECT_EQ(pTask->GetStartDate(), 100.0);
    EXPECT_EQ(pTask->GetFinishDate(), 101.0);
    EXPECT_EQ(pUse->GetCost(), 12.0);
    // The task sums its assignments; the unplanned worker adds nothing to the 12 of the material.
    EXPECT_EQ(pTask->GetCost(), 12.0);
}

TEST(TaskAssignments, WorkersComeFirstInReverseThenTheOthers)
{
    ResourceKernel kernel;
    CKJResource* pW1 = kernel.NewWorker();
    auto* pM = static_cast<CKJResource*>(kernel.Resources()->NewResource(eVJResTypeMaterial, false));
    CKJResource* pW2 = kernel.NewWorker();
    CKJTask* pTask = kernel.NewTask();
    CKJTask* pOther = kernel.NewTask();
    // The calls alternate between tasks and kinds of resource on purpose of the order checked
    // below: the first worker's assignment to the other task must not turn up, and the material,
    // though assigned before the second worker, has to come after both workers.
    CKJAssignment* pA1 = kernel.Assign(pW1, 100.0, {}, pTask);
    kernel.Assign(pW1, 100.0, {}, pOther);
    CKJAssignment* pAM = kernel.Assign(pM, 2.0, {}, pTask);
    CKJAssignment* pA2 = kernel.Assign(pW2, 100.0, {}, pTask);

    std::vector<CKJAssignment*> aFound;
    EXPECT_TRUE(pTask->GetTaskAssignments(aFound));
    EXPECT_EQ(aFound, (std::vector<CKJAssignment*>{pA2, pA1, pAM}));

    // Starts with an entry already in the vector. Finding nothing returns false and leaves that
    // entry alone, so a caller that reuses a vector has to clear it first.
    std::vector<CKJAssignment*> aNone{pA1};
    CKJTask* pAlone = kernel.NewTask();
    EXPECT_FALSE(pAlone->GetTaskAssignments(aNone));
    EXPECT_EQ(aNone, (std::vector<CKJAssignment*>{pA1})) << "the vector is not cleared";
}

}  // namespace
}  // namespace kernel_test
