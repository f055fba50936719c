/*
 * Checks the forward and backward passes that give tasks their early and late dates, slack and
 * critical flag. Fixtures build small plans of eight-hour days starting on a Monday, and tests
 * read the results once an edit bracket has closed. The recurring check records the results, asks
 * for a complete run over the same data and demands equal values, so a run over changes is
 * measured against a complete one. Random plans, undo and redo go through the same check, and a
 * counter of complete runs shows whether the short way was taken. The last tests load saved or
 * hand-written streams.
 */
#include "KJLink.h"
#include "KernelTestValues.h"
#include "ScheduleFixture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kernel_test {
namespace {

class CriticalPath : public Schedule {
protected:
    // Every task's results are those of a fresh run over the same data.
    void ExpectStableUnderRerun()
    {
        // The comparison below is exact, without a tolerance: a rerun has to arrive at the same
        // doubles. Tasks are matched by position, which works because a run neither makes nor
        // deletes tasks.
        std::vector<std::vector<double>> aBefore;
        for (int n = 0; n < Tasks()->GetTaskCount(); ++n)
            aBefore.push_back(Results(Tasks()->GetTaskAt(n)));
        // Callers also use this check between an undo and the redo that follows, so this bracket
        // must leave nothing on the undo stack when the run changes no result.
        m_kernel.Edit([&] { Tasks()->RecalcTaskDataPM(); });
        for (int n = 0; n < Tasks()->GetTaskCount(); ++n)
            EXPECT_EQ(Results(Tasks()->GetTaskAt(n)), aBefore[static_cast<std::size_t>(n)]);
    }
    // The values share one vector so that a whole task compares in one step; the critical flag
    // takes the last place as 1.0 or 0.0.
    static std::vector<double> Results(CKJTask* pTask)
    {
        return {pTask->GetEarlyStart(), pTask->GetEarlyFinish(), pTask->GetLateStart(), pTask->GetLateFinish(),
                pTask->GetESEFSlack(),  pTask->GetLSLFSlack(),   pTask->GetIsCriticalPath() ? 1.0 : 0.0};
    }
};

// The first run over a new page: its root R holds A and B.
class FirstRun : public ProjectTree {
protected:
    // The listener is a member of this class, so the destructor has to take it off the kernel
    // before m_flags is destroyed. Otherwise the kernel would keep a pointer to a dead object
    // while the base fixture is torn down.
    FirstRun() { m_kernel.Kernel()->GetExternalEventManager()->AddListener(&m_flags); }
    ~FirstRun() override { m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&m_flags); }
    CriticalFlagLog m_flags;
};

// A takes 16 hours and ends Tuesday 17:00, B takes 8 and ends Monday 17:00. B can therefore wait
// one working day, until Tuesday 8:00, without moving the root's finish, while A cannot wait at
// all.
TEST_F(FirstRun, APhaseOfTwoTasksGivesTheShorterOneSlack)
{
    CKJTask* pA = nullptr;
    CKJTask* pB = nullptr;
    CKJTask* m_pRoot = nullptr;
    // The page and both tasks are made in one bracket. The flag counts below expect A and the root
    // to be announced once and B not at all, so B must not turn critical even in passing.
    m_kernel.Edit([&] {
        m_pRoot = Projects()->NewProjectIn()->AsTaskIn();
        pA = Tasks()->NewTask(m_pRoot, -1);
        pA->SetBaseStartDuration(WorkAt(0, 8), 2 * kWorkDay, eVJStdTimeDay);
        pB = Tasks()->NewTask(m_pRoot, -1);
        pB->SetBaseStartDuration(WorkAt(0, 8), kWorkDay, eVJStdTimeDay);
    });
    EXPECT_NEAR(pA->GetEarlyStart(), WorkAt(0, 8), kTolerance);
    EXPECT_NEAR(pB->GetEarlyStart(), WorkAt(0, 8), kTolerance);
    EXPECT_NEAR(m_pRoot->GetEarlyStart(), WorkAt(0, 8), kTolerance);
    EXPECT_NEAR(m_pRoot->GetEarlyFinish(), WorkAt(1, 17), kTolerance);
    EXPECT_NEAR(m_pRoot->GetLateFinish(), WorkAt(1, 17), kTolerance);
    EXPECT_NEAR(pA->GetESEFSlack(), 0.0, kTolerance);
    EXPECT_NEAR(pA->GetLSLFSlack(), 0.0, kTolerance);
    EXPECT_NEAR(pB->GetESEFSlack(), kWorkDay, kTolerance);
    EXPECT_NEAR(pB->GetLSLFSlack(), kWorkDay, kTolerance);
    EXPECT_NEAR(pB->GetLateStart(), WorkAt(1, 8), kTolerance);
    EXPECT_TRUE(pA->GetIsCriticalPath());
    EXPECT_TRUE(m_pRoot->GetIsCriticalPath());
    EXPECT_FALSE(pB->GetIsCriticalPath());
    EXPECT_EQ(m_flags.Count(pA), 1);
    EXPECT_EQ(m_flags.Count(m_pRoot), 1);
    EXPECT_EQ(m_flags.Count(pB), 0);

    // Both logs are emptied so that the counts below belong to the next steps alone.
    m_flags.m_mapCount.clear();
    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Tasks()->RecalcTaskDataPM(); });
    EXPECT_TRUE(m_kernel.Events().Codes().empty()) << "a run that changes nothing posts nothing";

    // B grows to 24 hours and now ends Wednesday 17:00, so the critical path moves from A to B.
    // The root is critical before and after, hence no event for it.
    m_kernel.Edit([&] { pB->SetBaseDuration(3 * kWorkDay, eVJStdTimeDay); });
    EXPECT_EQ(m_flags.Count(pA), 1) << "A has slack now";
    EXPECT_EQ(m_flags.Count(pB), 1);
    EXPECT_EQ(m_flags.Count(m_pRoot), 0);
    EXPECT_FALSE(pA->GetIsCriticalPath());
    EXPECT_TRUE(pB->GetIsCriticalPath());

    // The flags are read straight after the undo, with no edit in between, so the undo itself has
    // to bring the schedule back.
    m_kernel.Undo().Undo();
    EXPECT_TRUE(pA->GetIsCriticalPath()) << "the results are undone with the change";
    EXPECT_FALSE(pB->GetIsCriticalPath());
}

// One link between A and B is changed from case to case instead of being made anew, so a case also
// has to get rid of the dates the case before it left behind.
TEST_F(CriticalPath, LinkTypesAndLagsGiveTheirCandidates)
{
    struct Case {
        char const* what;
        EVJLinkType type;
        double lag;
        double earlyStart;  // of B; A runs Monday 8:00 to Tuesday 17:00, B is 8 hours
    };
    // A finishes Tuesday 17:00. Finish-to-start leaves B at that moment, not at Wednesday 8:00; a
    // day of lag adds eight working hours and ends Wednesday 17:00. Finish-to-finish counts B's 8
    // hours back from Tuesday 17:00 to 8:00. Start-to-finish takes Monday 8:00 plus eight hours as
    // B's finish, which puts its start at Monday 8:00 again. The case of type 9 has to stay last,
    // because the checks after the loop read the state it leaves.
    Case const cases[] = {
        {"finish-to-start keeps the moment after work", eVJLinkFinishToStart, 0.0, WorkAt(1, 17)},
        {"finish-to-start with a day of lag, not moved to working time", eVJLinkFinishToStart, kWorkDay,
         WorkAt(2, 17)},
        {"start-to-start with four hours of lag ends the morning", eVJLinkStartToStart, 4 * kWorkHour, WorkAt(0, 12)},
        {"finish-to-finish", eVJLinkFinishToFinish, 0.0, WorkAt(1, 8)},
        {"start-to-finish", eVJLinkStartToFinish, kWorkDay, WorkAt(0, 8)},
        {"a type outside 0 to 3 constrains nothing", static_cast<EVJLinkType>(9), kWorkDay, WorkAt(0, 8)},
    };
    CKJTask* pA = Work(m_pRoot, L"A", 16);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    CKJLink* pLink = Link(pA, pB);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Type and lag change within one bracket, so the checks see the new pair and no mix with
        // the case before.
        m_kernel.Edit([&] {
            Links()->SetLinkType(pLink, c.type);
            Links()->SetLag(pLink, c.lag, eVJStdTimeDay);
        });
        EXPECT_NEAR(pB->GetEarlyStart(), c.earlyStart, kTolerance);
        // The finish is derived from the computed start, since a start may stand at the end of a
        // day: from Tuesday 17:00, eight hours of work end Wednesday 17:00.
        EXPECT_NEAR(pB->GetEarlyFinish(), FinishOf(pB->GetEarlyStart(), kWorkDay), kTolerance);
        // Backward, the link asks no more of A than B's late dates allow.
        EXPECT_LE(pA->GetLateFinish(), m_pRoot->GetLateFinish() + kTolerance);
        ExpectStableUnderRerun();
    }
    // Type 9 both ways: B is an end task of its own and A is not held back.
    EXPECT_NEAR(pB->GetLateFinish(), m_pRoot->GetEarlyFinish(), kTolerance);
    // B's 8 hours lie within A's 16, so the root finishes with A and both late finishes stand at
    // Tuesday 17:00.
    EXPECT_NEAR(pA->GetLateFinish(), m_pRoot->GetEarlyFinish(), kTolerance);
}

TEST_F(CriticalPath, TheLaterOfTwoPredecessorsWinsWhicheverCameFirst)
{
    // Both orders are tried because a pass that simply kept the first or the last predecessor it
    // met would get one of them right by chance. The long one ends after 24 hours, Wednesday
    // 17:00, the short one Monday 17:00.
    for (bool bLongFirst : {false, true}) {
        SCOPED_TRACE(bLongFirst ? "long predecessor made first" : "short predecessor made first");
        CKJTask* pFirst = Work(m_pRoot, L"P1", bLongFirst ? 24 : 8);
        CKJTask* pSecond = Work(m_pRoot, L"P2", bLongFirst ? 8 : 24);
        // The 8 hours entered here do not decide the phase's dates; the checks below expect them
        // to follow Inside.
        CKJTask* pPhase = Work(m_pRoot, L"Phase", 8);
        CKJTask* pInside = Work(pPhase, L"Inside", 8);
        Link(pFirst, pInside);
        Link(pSecond, pInside);
        EXPECT_NEAR(pInside->GetEarlyStart(), WorkAt(2, 17), kTolerance);
        // The phase spans its subtasks as finally computed, not as first met.
        EXPECT_NEAR(pPhase->GetEarlyStart(), pInside->GetEarlyStart(), kTolerance);
        EXPECT_NEAR(pPhase->GetEarlyFinish(), pInside->GetEarlyFinish(), kTolerance);
        EXPECT_TRUE(pInside->GetIsCriticalPath());
        ExpectStableUnderRerun();
        // The plan is taken down before the next round, because both rounds build under the same
        // root.
        m_kernel.Edit([&] {
            for (CKJTask* pTask : {pFirst, pSecond, pPhase})
                Tasks()->DeleteTask(pTask);
        });
    }
}

// A negative lag lets a successor start before the project does; counted
// back, the lag puts its predecessor's late start before its early start.
TEST_F(CriticalPath, ALateStartBeforeTheEarlyStartIsNoSlackAndCritical)
{
    // B may start four working hours before M, which leads from Monday 8:00 back to Friday 13:00,
    // and ends Monday 12:00, the project's finish. Counted back, M may start four hours after B's
    // late start, at Friday 17:00. No working time lies between that and Monday 8:00, but as a
    // date it is earlier.
    CKJTask* pM = Work(m_pRoot, L"M", 0);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    Link(pM, pB, eVJLinkStartToStart, -4 * kWorkHour);
    EXPECT_NEAR(pM->GetEarlyStart(), WorkAt(0, 8), kTolerance);
    EXPECT_NEAR(pB->GetEarlyStart(), WorkAt(-3, 13), kTolerance) << "Friday afternoon";
    EXPECT_LT(pM->GetLateStart(), pM->GetEarlyStart() - kTolerance);
    // Slack stands at exactly zero here instead of going negative, and M still counts as critical.
    EXPECT_EQ(pM->GetESEFSlack(), 0.0);
    EXPECT_TRUE(pM->GetIsCriticalPath());
    ExpectStableUnderRerun();
}

// Runs after a change of single tasks go only as far as dates move; their
// results must be those of a complete run over the same data.
TEST_F(CriticalPath, RunsOverChangedTasksMatchACompleteRun)
{
    // A small generator with a fixed seed repeats the same sequence on each run, so a failure can
    // be reproduced. Unsigned arithmetic wraps around by definition, the shift drops the low bits,
    // which repeat soonest in generators of this kind, and nBelow must be above zero because it is
    // a divisor.
    std::uint32_t nSeed = 2024;
    auto Random = [&nSeed](int nBelow) {
        nSeed = nSeed * 1103515245u + 12345u;
        return static_cast<int>((nSeed >> 8) % static_cast<std::uint32_t>(nBelow));
    };
    std::vector<CKJTask*> aLeaves;
    for (int nPhase = 0; nPhase < 3; ++nPhase) {
        CKJTask* pPhase = Work(m_pRoot, L"P", 8);
        for (int n = 0; n < 6; ++n)
            aLeaves.push_back(Work(pPhase, L"T", 1 + Random(24)));
    }
    aLeaves.push_back(Work(m_pRoot, L"Loose", 4));
    m_kernel.Edit([&] {
        for (int n = 0; n < 30; ++n) {
            // Links run from an earlier leaf to a later one, so no cycle can arise. nFrom stops
            // one short of the last index to leave room for a target: with 19 leaves it is 0 to
            // 17, and from 17 Random(1) gives 0, so nTo is 18.
            int const nFrom = Random(static_cast<int>(aLeaves.size()) - 1);
            int const nTo = nFrom + 1 + Random(static_cast<int>(aLeaves.size()) - nFrom - 1);
            // Lags run from -8 to 16 hours, so links that pull their successor forward are part of
            // the mix.
            Links()->NewLink(aLeaves[nFrom], aLeaves[nTo], static_cast<EVJLinkType>(Random(4)),
                             (Random(25) - 8) * kWorkHour, eVJStdTimeHour, false);
        }
    });
    ExpectStableUnderRerun();
    for (int nChange = 0; nChange < 40; ++nChange) {
        SCOPED_TRACE(nChange);
        CKJTask* pTask = aLeaves[static_cast<std::size_t>(Random(static_cast<int>(aLeaves.size())))];
        m_kernel.Edit([&] {
            // Either a duration of 1 to 40 hours or a start on day 0 to 9 between 8 and 16
            // o'clock, so dates can move later as well as earlier.
            if (Random(2) == 0)
                pTask->SetBaseDuration((1 + Random(40)) * kWorkHour, eVJStdTimeHour);
            else
                pTask->SetBaseStartDate(WorkAt(Random(10), 8 + Random(9)));
        });
        // The return value tells whether a run from the changed task was possible at all; the
        // comparison after it tells whether the results are right.
        EXPECT_TRUE(Tasks()->RecalcTaskDataPMFrom({pTask})) << "the last run still describes the project";
        ExpectStableUnderRerun();
    }
}

// Links entered, changed and deleted one step at a time on random plans: a
// link that keeps the last run's order patches its network and runs over
// what it reaches; one against the order takes a complete run. Either way
// the results are those of a complete run over the same data.
TEST_F(CriticalPath, RunsOverChangedLinksMatchACompleteRun)
{
    std::uint32_t const seeds[] = {1, 7, 2024, 31337, 4000000007u};
    for (std::uint32_t const seed : seeds) {
        SCOPED_TRACE(seed);
        std::uint32_t nSeed = seed;
        auto Random = [&nSeed](int nBelow) {
            nSeed = nSeed * 1103515245u + 12345u;
            return static_cast<int>((nSeed >> 8) % static_cast<std::uint32_t>(nBelow));
        };
        // Each seed gets a plan under a task of its own, which is deleted at the end of the round,
        // so the next seed starts without these tasks.
        CKJTask* pRoot = Work(m_pRoot, L"Plan", 8);
        std::vector<CKJTask*> aTasks;
        for (int nPhase = 0; nPhase < 3; ++nPhase) {
            CKJTask* pPhase = Work(pRoot, L"P", 8);
            aTasks.push_back(pPhase);
            for (int n = 0; n < 5; ++n)
                aTasks.push_back(Work(pPhase, L"T", 1 + Random(24)));
        }
        aTasks.push_back(Work(pRoot, L"Loose", 4));
        ExpectStableUnderRerun();
        int nOverChanges = 0;
        for (int nStep = 0; nStep < 60; ++nStep) {
            SCOPED_TRACE(nStep);
            // Both ends are drawn from phases and leaves alike and without regard to order, so a
            // draw may name one task twice, go against the order of the last run or join a phase
            // to its own subtask. Whether such a link comes about is left to NewLink; the results
            // must match a complete run either way.
            int const nFrom = Random(static_cast<int>(aTasks.size()));
            int const nTo = Random(static_cast<int>(aTasks.size()));
            CKJTask* pFrom = aTasks[static_cast<std::size_t>(nFrom)];
            CKJTask* pTo = aTasks[static_cast<std::size_t>(nTo)];
            CKJLink* pLink = Links()->FindLink(pFrom, pTo);
            // A link found between the pair is deleted, retyped or given a new lag with one chance
            // in six each; in the other half of the draws a random task gets a new duration.
            // Without a link nWhat is not used, and the step tries to make one.
            int const nWhat = Random(6);
            // One draw in five takes type 9, outside the four known types, to mix in links that
            // constrain nothing.
            int const nType = Random(5) == 0 ? 9 : Random(4);
            // Read anew at each step, because the check that ends a step asks for a run of its
            // own, which must not count against the next edit.
            std::size_t const nRunsBefore = Tasks()->GetCompleteRunCount();
            m_kernel.Edit([&] {
                if (pLink == nullptr)
                    Links()->NewLink(pFrom, pTo, static_cast<EVJLinkType>(nType), (Random(25) - 8) * kWorkHour,
                                     eVJStdTimeHour, false);
                else if (nWhat == 0)
                    Links()->DeleteLink(pFrom, pTo, pLink->GetLinkType());
                else if (nWhat == 1)
                    Links()->SetLinkType(pLink, static_cast<EVJLinkType>(nType));
                else if (nWhat == 2)
                    Links()->SetLag(pLink, (Random(25) - 8) * kWorkHour, eVJStdTimeHour);
                else
                    aTasks[static_cast<std::size_t>(Random(static_cast<int>(aTasks.size())))]->SetBaseDuration(
                        (1 + Random(40)) * kWorkHour, eVJStdTimeHour);
            });
            nOverChanges += Tasks()->GetCompleteRunCount() == nRunsBefore ? 1 : 0;
            ExpectStableUnderRerun();
        }
        // More than 20 of the 60 steps have to get by without a complete run; the rest is room for
        // links that go against the order.
        EXPECT_GT(nOverChanges, 20) << "most steps run over their changes only";
        m_kernel.Edit([&] { Tasks()->DeleteTask(pRoot); });
    }
}

// A chain entered link by link, each its own step: every link after the
// first keeps the order and runs over its changes, and the critical
// path's results reach the views once per changed value.
TEST_F(CriticalPath, AChainEnteredLinkByLinkTakesNoCompleteRun)
{
    std::vector<CKJTask*> aTasks;
    for (int n = 0; n < 6; ++n)
        aTasks.push_back(Work(m_pRoot, L"T", 8));
    // The first link is made ahead of the loop, where it may take a complete run; counting starts
    // with the second.
    m_kernel.Edit([&] { Link(aTasks[0], aTasks[1]); });
    for (std::size_t n = 1; n + 1 < aTasks.size(); ++n) {
        SCOPED_TRACE(n);
        std::size_t const nRuns = Tasks()->GetCompleteRunCount();
        // Events from making the tasks, from the step before and from its rerun are thrown away,
        // so the map below holds what this one link set off.
        m_kernel.Events().Clear();
        m_kernel.Edit([&] { Link(aTasks[n], aTasks[n + 1]); });
        EXPECT_EQ(Tasks()->GetCompleteRunCount(), nRuns);
        // The task the link moved gets new early dates; the finish moved,
        // so a task off the chain gets new late dates. Each is announced
        // once per task.
        std::map<std::pair<QKLong, IKJTask*>, int> mapEvents;
        // Counted per code and task, so two announcements of one value for the same task show up
        // as a 2 even when other tasks were announced correctly.
        for (auto const& entry : m_kernel.Events().Entries())
            if (entry.code >= 0x10424 && entry.code <= 0x10432)
                ++mapEvents[{entry.code, entry.task}];
        // Looks up with find and not with the map's index operator, which would add an entry of 0
        // for a missing event and make the loop over mapEvents fail on it.
        auto const Count = [&](QKLong nCode, CKJTask* pTask) {
            auto const found = mapEvents.find({nCode, pTask});
            return found != mapEvents.end() ? found->second : 0;
        };
        EXPECT_EQ(Count(0x10424, aTasks[n + 1]), 1);
        EXPECT_EQ(Count(0x10425, aTasks[n + 1]), 1);
        // When n is 4 the new link reaches the last task itself, so no task is left off the chain
        // to check. Before that the last task is still loose: each link makes the chain a day
        // longer, and the later finish moves its late dates.
        if (n + 2 < aTasks.size()) {
            EXPECT_EQ(Count(0x10427, aTasks.back()), 1);
        }
        for (auto const& [key, nCount] : mapEvents)
            EXPECT_EQ(nCount, 1) << std::hex << key.first;
        ExpectStableUnderRerun();
    }
    // Five working days in, where the fifth ends.
    EXPECT_NEAR(aTasks.back()->GetEarlyStart(), WorkAt(4, 17), kTolerance);
}

// The graph keeps one edge per pair of tasks, whichever link came first;
// every valid link behind it constrains the passes, as it bounds the task.
TEST_F(CriticalPath, EveryLinkBehindAnEdgeConstrainsThePasses)
{
    struct Case {
        char const* what;
        EVJLinkType firstType;  // from A to P1, entered first
        bool deleteFirst;
    };
    Case const cases[] = {
        {"start-to-start to the subtask first", eVJLinkStartToStart, false},
        {"a link of an unknown type to the subtask first", static_cast<EVJLinkType>(9), false},
        {"the first link deleted again", eVJLinkStartToStart, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectKernel& kernel = m_kernel;
        CKJTask* pA = Work(m_pRoot, L"A", 16);
        CKJTask* pP = Work(m_pRoot, L"P", 8);
        CKJTask* pP1 = Work(pP, L"P1", 8);
        // The links go in by separate brackets, so the one to P1 comes first and founds the edge
        // between A and P1. The link into the phase then has to count for that same pair.
        kernel.Edit([&] { Link(pA, pP1, c.firstType); });
        kernel.Edit([&] { Link(pA, pP, eVJLinkFinishToStart); });
        if (c.deleteFirst)
            kernel.Edit([&] { Links()->DeleteLink(pA, pP1, c.firstType); });
        // The finish-to-start link into the phase holds P1 after A, both in
        // its dates and in the schedule: no slack hides in front of it.
        EXPECT_NEAR(pP1->GetStartDate(), WorkAt(2, 8), kTolerance);
        // The start date and the early start differ although both come from the same link: the
        // start date is moved to working time, Wednesday 8:00, while the early start stays at A's
        // finish, Tuesday 17:00.
        EXPECT_NEAR(pP1->GetEarlyStart(), pA->GetEarlyFinish(), kTolerance);
        EXPECT_TRUE(pA->GetIsCriticalPath());
        // This must hold in the third case too, where the link to P1 is gone and the one into the
        // phase is all that carries the dependency.
        EXPECT_TRUE(Dependencies()->CheckIndirectDependency(pA, pP1, false));
        ExpectStableUnderRerun();
        kernel.Edit([&] {
            Tasks()->DeleteTask(pA);
            Tasks()->DeleteTask(pP);
        });
    }
}

// Undo and redo keep what the user did and compute the schedule again: the
// results are those the schedule had before and after the step.
TEST_F(CriticalPath, UndoAndRedoRestoreTheScheduleWithoutRecordingIt)
{
    CKJTask* pA = Work(m_pRoot, L"A", 16);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    CKJTask* pP = Work(m_pRoot, L"P", 8);
    CKJTask* pP1 = Work(pP, L"P1", 24);
    CKJTask* pC = Work(m_pRoot, L"C", 4);
    // Tasks are recorded by position, so undoing the deletion of a subtask also has to give it
    // back its old place in the list.
    auto Snapshot = [&] {
        std::vector<std::vector<double>> aResults;
        for (int n = 0; n < Tasks()->GetTaskCount(); ++n)
            aResults.push_back(Results(Tasks()->GetTaskAt(n)));
        return aResults;
    };
    // Entered values come back from the records to within their tolerance.
    auto ExpectNear = [](std::vector<std::vector<double>> const& a, std::vector<std::vector<double>> const& b) {
        // An ASSERT inside a lambda leaves the lambda, not the test. That is enough here: it keeps
        // the loops below from indexing past the end of the shorter list.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t n = 0; n < a.size(); ++n)
            for (std::size_t k = 0; k < a[n].size(); ++k)
                EXPECT_NEAR(a[n][k], b[n][k], 1e-9) << "task " << n << ", value " << k;
    };
    struct Step {
        char const* what;
        std::function<void()> edit;
    };
    // The steps build on one another, since each one ends redone: the link deleted in the fifth is
    // the one made in the first, and the last step empties the phase that the second one linked
    // to.
    std::vector<Step> const steps = {
        {"a link", [&] { Link(pA, pB); }},
        {"a link into the phase", [&] { Link(pB, pP, eVJLinkStartToStart, kWorkDay); }},
        {"a longer task", [&] { pB->SetBaseDuration(3 * kWorkDay, eVJStdTimeDay); }},
        {"a later start", [&] { pC->SetBaseStartDate(WorkAt(6, 8)); }},
        {"a deleted link", [&] { Links()->DeleteLink(pA, pB, eVJLinkFinishToStart); }},
        {"a deleted subtask", [&] { Tasks()->DeleteTask(pP1); }},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.what);
        auto const before = Snapshot();
        m_kernel.Edit(step.edit);
        auto const after = Snapshot();
        // The rerun that follows the undo goes through an edit bracket of its own. If it recorded
        // a step, OnRedo would find nothing left to redo.
        ASSERT_TRUE(m_kernel.Undo().OnUndo());
        ExpectNear(Snapshot(), before);
        ExpectStableUnderRerun();
        ASSERT_TRUE(m_kernel.Undo().OnRedo());
        ExpectNear(Snapshot(), after);
        ExpectStableUnderRerun();
    }
}

// Steps of links and durations undone and redone one by one on random
// plans: each restores the schedule the plan had at that point, as a
// complete run computes it, and a step that changed only links and task
// values is followed over its changes, not by a complete run.
TEST_F(CriticalPath, UndoAndRedoOfLinkStepsRunOverTheirChanges)
{
    std::uint32_t const seeds[] = {3, 11, 4242, 77, 2026, 123457};
    for (std::uint32_t const seed : seeds) {
        SCOPED_TRACE(seed);
        std::uint32_t nSeed = seed;
        auto Random = [&nSeed](int nBelow) {
            nSeed = nSeed * 1103515245u + 12345u;
            return static_cast<int>((nSeed >> 8) % static_cast<std::uint32_t>(nBelow));
        };
        CKJTask* pRoot = Work(m_pRoot, L"Plan", 8);
        std::vector<CKJTask*> aTasks;
        for (int nPhase = 0; nPhase < 2; ++nPhase) {
            CKJTask* pPhase = Work(pRoot, L"P", 8);
            aTasks.push_back(pPhase);
            for (int n = 0; n < 5; ++n)
                aTasks.push_back(Work(pPhase, L"T", 1 + Random(24)));
        }
        auto Snapshot = [&] {
            std::vector<std::vector<double>> aResults;
            for (int n = 0; n < Tasks()->GetTaskCount(); ++n)
                aResults.push_back(Results(Tasks()->GetTaskAt(n)));
            return aResults;
        };
        auto ExpectNear = [](std::vector<std::vector<double>> const& a, std::vector<std::vector<double>> const& b) {
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t n = 0; n < a.size(); ++n)
                for (std::size_t k = 0; k < a[n].size(); ++k)
                    EXPECT_NEAR(a[n][k], b[n][k], 1e-9) << "task " << n << ", value " << k;
        };
        // aStates[n] is the schedule after n recorded steps, with the plan as first built at index
        // 0.
        std::vector<std::vector<std::vector<double>>> aStates{Snapshot()};
        // The stack may already hold steps from building the plan, so the steps of the loop are
        // counted from here.
        std::size_t const nStepsBefore = m_kernel.Undo().GetUndoCount();
        for (int nStep = 0; nStep < 25; ++nStep) {
            CKJTask* pFrom = aTasks[static_cast<std::size_t>(Random(static_cast<int>(aTasks.size())))];
            CKJTask* pTo = aTasks[static_cast<std::size_t>(Random(static_cast<int>(aTasks.size())))];
            CKJLink* pLink = Links()->FindLink(pFrom, pTo);
            int const nWhat = Random(5);
            int const nType = Random(5) == 0 ? 9 : Random(4);
            m_kernel.Edit([&] {
                if (pLink == nullptr)
                    Links()->NewLink(pFrom, pTo, static_cast<EVJLinkType>(nType), (Random(25) - 8) * kWorkHour,
                                     eVJStdTimeHour, false);
                else if (nWhat == 0)
                    Links()->DeleteLink(pFrom, pTo, pLink->GetLinkType());
                else if (nWhat == 1)
                    Links()->SetLinkType(pLink, static_cast<EVJLinkType>(nType));
                else if (nWhat == 2)
                    Links()->SetLag(pLink, (Random(25) - 8) * kWorkHour, eVJStdTimeHour);
                else
                    pFrom->SetBaseDuration((1 + Random(40)) * kWorkHour, eVJStdTimeHour);
            });
            // Before the new state is added, aStates.size() is the number of steps there should
            // now be: with the starting state alone in the list, the first accepted edit brings
            // the count to nStepsBefore + 1. A refused edit leaves it lower, and storing a state
            // for it would put the undo loop out of step with the stack.
            if (m_kernel.Undo().GetUndoCount() != nStepsBefore + aStates.size())
                continue;  // refused: no step
            aStates.push_back(Snapshot());
        }
        ASSERT_GT(aStates.size(), 10u);
        int nInPlace = 0;
        // Undoing step n leads back to state n - 1, so the loop ends at the plan as first built.
        for (std::size_t n = aStates.size() - 1; n > 0; --n) {
            SCOPED_TRACE(n);
            std::size_t const nRuns = Tasks()->GetCompleteRunCount();
            ASSERT_TRUE(m_kernel.Undo().OnUndo());
            nInPlace += Tasks()->GetCompleteRunCount() == nRuns ? 1 : 0;
            ExpectNear(Snapshot(), aStates[n - 1]);
        }
        // No complete run is asked for between the undo steps, so errors of the short runs could
        // add up as far as here, where they would show.
        ExpectStableUnderRerun();
        for (std::size_t n = 1; n < aStates.size(); ++n) {
            SCOPED_TRACE(n);
            std::size_t const nRuns = Tasks()->GetCompleteRunCount();
            ASSERT_TRUE(m_kernel.Undo().OnRedo());
            nInPlace += Tasks()->GetCompleteRunCount() == nRuns ? 1 : 0;
            ExpectNear(Snapshot(), aStates[n]);
        }
        ExpectStableUnderRerun();
        // S states give 2 * (S - 1) undo and redo steps together. With 11 states that is 20, of
        // which more than 11 must do without a complete run.
        EXPECT_GT(nInPlace, static_cast<int>(aStates.size())) << "most undo and redo steps run over their changes";
        m_kernel.Edit([&] { Tasks()->DeleteTask(pRoot); });
    }
}

// Steps that make, delete and move tasks and make pages, between steps of
// links, undone and redone one by one: the graph is built anew for each,
// but the schedule runs from the tasks whose place in the network changed,
// and its results are those of a complete run at every point.
TEST_F(CriticalPath, UndoAndRedoOfTreeStepsRunOverTheirChanges)
{
    std::uint32_t const seeds[] = {5, 19, 808, 2027, 99991};
    for (std::uint32_t const seed : seeds) {
        SCOPED_TRACE(seed);
        std::uint32_t nSeed = seed;
        auto Random = [&nSeed](int nBelow) {
            nSeed = nSeed * 1103515245u + 12345u;
            return static_cast<int>((nSeed >> 8) % static_cast<std::uint32_t>(nBelow));
        };
        CKJTask* pRoot = Work(m_pRoot, L"Plan", 8);
        std::vector<CKJTask*> aTasks;
        for (int nPhase = 0; nPhase < 3; ++nPhase) {
            CKJTask* pPhase = Work(pRoot, L"P", 8);
            aTasks.push_back(pPhase);
            for (int n = 0; n < 4; ++n)
                aTasks.push_back(Work(pPhase, L"T", 1 + Random(24)));
        }
        // These links belong to the starting plan. Their ends are drawn freely and the results are
        // not looked at, so fewer than ten may come about.
        m_kernel.Edit([&] {
            for (int n = 0; n < 10; ++n)
                Links()->NewLink(aTasks[static_cast<std::size_t>(Random(static_cast<int>(aTasks.size())))],
                                 aTasks[static_cast<std::size_t>(Random(static_cast<int>(aTasks.size())))],
                                 static_cast<EVJLinkType>(Random(4)), (Random(25) - 8) * kWorkHour, eVJStdTimeHour,
                                 false);
        });
        // Results by task ID: steps make and delete tasks.
        auto Snapshot = [&] {
            std::map<QKLong, std::vector<double>> mapResults;
            // Entries that are null or marked as deleted are passed over, so two snapshots have
            // the same size when the same tasks are alive.
            for (int n = 0; n < Tasks()->GetTaskCount(); ++n)
                if (CKJTask* pTask = Tasks()->GetTaskAt(n); pTask != nullptr && !pTask->IsDelete())
                    mapResults[pTask->GetID()] = Results(pTask);
            return mapResults;
        };
        auto ExpectNear = [](std::map<QKLong, std::vector<double>> const& a,
                             std::map<QKLong, std::vector<double>> const& b) {
            ASSERT_EQ(a.size(), b.size());
            for (auto const& [nID, aValues] : a) {
                auto const found = b.find(nID);
                ASSERT_NE(found, b.end()) << "task " << nID;
                for (std::size_t k = 0; k < aValues.size(); ++k)
                    EXPECT_NEAR(aValues[k], found->second[k], 1e-9) << "task " << nID << ", value " << k;
            }
        };
        // The list also holds tasks that earlier steps have deleted. Twenty draws are tried for
        // one that is alive; null after that makes the caller skip the step.
        auto AnyLive = [&]() -> CKJTask* {
            for (int nTry = 0; nTry < 20; ++nTry)
                if (CKJTask* pTask = aTasks[static_cast<std::size_t>(Random(static_cast<int>(aTasks.size())))];
                    !pTask->IsDelete())
                    return pTask;
            return nullptr;
        };
        std::vector<std::map<QKLong, std::vector<double>>> aStates{Snapshot()};
        std::size_t const nStepsBefore = m_kernel.Undo().GetUndoCount();
        for (int nStep = 0; nStep < 30; ++nStep) {
            SCOPED_TRACE(nStep);
            CKJTask* pOne = AnyLive();
            CKJTask* pOther = AnyLive();
            if (pOne == nullptr || pOther == nullptr)
                continue;
            // Draws 0 to 4 make a task, delete one, move one, make a page with a task, and make a
            // link. The plan's root is spared, because the end of the round deletes the plan
            // through it; a draw of 1 that hits it falls through to the last branch and changes
            // its duration, as a draw of 5 does.
            int const nWhat = Random(6);
            m_kernel.Edit([&] {
                if (nWhat == 0) {
                    CKJTask* pNew = Tasks()->NewTask(pOne, -1);
                    pNew->SetBaseStartDuration(WorkAt(0, 8), (1 + Random(30)) * kWorkHour, eVJStdTimeHour);
                    aTasks.push_back(pNew);
                } else if (nWhat == 1 && pOne != pRoot) {
                    Tasks()->DeleteTask(pOne);
                } else if (nWhat == 2) {
                    // A move goes through the task's tree item. Nothing here keeps pOther from
                    // being pOne itself or a task below it, so the edit may come to nothing; the
                    // undo count then shows that there was no step.
                    CKJTreeItem* pItem = pOne->GetTreeItemMasterIn();
                    CKJTreeItem* pTarget = pOther->GetTreeItemMasterIn();
                    if (pItem != nullptr && pTarget != nullptr)
                        pItem->GetTreeItemManagerIn()->TreeItem_SetParent_Wrap(pItem, pTarget, 0);
                } else if (nWhat == 3) {
                    // This task sits on a page of its own, outside pRoot. Deleting pRoot at the
                    // end of the round does not reach it, so it can still turn up in the snapshots
                    // of the next seed.
                    CKJTask* pPageRoot = Projects()->NewProjectIn()->AsTaskIn();
                    CKJTask* pNew = Tasks()->NewTask(pPageRoot, -1);
                    pNew->SetBaseStartDuration(WorkAt(0, 8), (1 + Random(30)) * kWorkHour, eVJStdTimeHour);
                    aTasks.push_back(pNew);
                } else if (nWhat == 4) {
                    Links()->NewLink(pOne, pOther, static_cast<EVJLinkType>(Random(4)), (Random(25) - 8) * kWorkHour,
                                     eVJStdTimeHour, false);
                } else {
                    pOne->SetBaseDuration((1 + Random(40)) * kWorkHour, eVJStdTimeHour);
                }
            });
            if (m_kernel.Undo().GetUndoCount() != nStepsBefore + aStates.size())
                continue;  // refused: no step
            aStates.push_back(Snapshot());
            // Here the rerun follows each recorded step, undo and redo, so a wrong result is
            // caught at the step that made it. It must not add an undo step, or the count above
            // would no longer match.
            ExpectStableUnderRerun();
        }
        ASSERT_GT(aStates.size(), 15u);
        int nOverChanges = 0;
        for (std::size_t n = aStates.size() - 1; n > 0; --n) {
            SCOPED_TRACE(n);
            // Read after the rerun of the previous round, so that run is not taken for one the
            // undo needed.
            std::size_t const nRuns = Tasks()->GetCompleteRunCount();
            ASSERT_TRUE(m_kernel.Undo().OnUndo());
            nOverChanges += Tasks()->GetCompleteRunCount() == nRuns ? 1 : 0;
            ExpectNear(Snapshot(), aStates[n - 1]);
            ExpectStableUnderRerun();
        }
        for (std::size_t n = 1; n < aStates.size(); ++n) {
            SCOPED_TRACE(n);
            std::size_t const nRuns = Tasks()->GetCompleteRunCount();
            ASSERT_TRUE(m_kernel.Undo().OnRedo());
            nOverChanges += Tasks()->GetCompleteRunCount() == nRuns ? 1 : 0;
            ExpectNear(Snapshot(), aStates[n]);
            ExpectStableUnderRerun();
        }
        // The bound is three quarters of the undo and redo steps. With 16 states there are 30 of
        // them, and 3 * 15 / 2 rounds down to 22, so at least 23 must do without a complete run.
        EXPECT_GT(nOverChanges, static_cast<int>(3 * (aStates.size() - 1) / 2))
            << "most undo and redo steps run over their changes";
        m_kernel.Edit([&] { Tasks()->DeleteTask(pRoot); });
    }
}

// --- Links from a file ----------------------------------------------------------------

class LoadedLinks : public CriticalPath {
protected:
    // Points an accepted link somewhere else behind the checks' back, as a
    // file may.
    void Redirect(CKJLink* pLink, CKJTask* pFrom, CKJTask* pTo)
    {
        // The ends are written straight into the link's data instead of going through the link
        // manager, so a link that was accepted with other ends can come to close a cycle.
        m_kernel.Edit([&] {
            pLink->Data()->m_pTaskFrom = pFrom;
            pLink->Data()->m_pTaskTo = pTo;
        });
    }

    // Reads what m_kernel saved. Being a second kernel, it has to work out its dependencies from
    // the stream and knows nothing of how the links were entered.
    ProjectKernel m_loaded;
};

TEST_F(LoadedLinks, ACycleIsSetAsideAndTheScheduleStaysFinite)
{
    CKJTask* pA = Work(m_pRoot, L"A", 8);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    CKJTask* pC = Work(m_pRoot, L"C", 8);
    CKJTask* pD = Work(m_pRoot, L"D", 8);
    CKJTask* pD1 = Work(pD, L"D1", 8);
    Link(pA, pB);
    Link(pB, pC);
    // A to C fits the plan when it is made; turned round, it closes the ring of A, B and C. In the
    // same way the link from A to D1 becomes one from the subtask D1 to its own phase D.
    Redirect(Link(pA, pC), pC, pA);
    Redirect(Link(pA, pD1), pD1, pD);
    ASSERT_TRUE(m_loaded.Load(m_kernel.Save()));

    auto* pLinks = m_loaded.Objects()->GetManager<CKJLinkManager>();
    auto* pDependencies = m_loaded.Objects()->GetManager<CKJDependencyManager>();
    auto* pTasks = m_loaded.Objects()->GetManager<CKJTaskManager>();
    EXPECT_EQ(pLinks->GetLinkCount(), 4) << "nothing is deleted from the document";
    std::vector<CKJLink*> const aAside = pDependencies->GetSetAsideLinks();
    ASSERT_EQ(aAside.size(), 2u);
    // The loaded tasks are other objects than pA to pD1, so links are recognised by the names of
    // their ends: CA is the link from C to A.
    auto Name = [](CKJTask* pTask) { return pTask->GetName(); };
    EXPECT_EQ(Name(aAside[0]->GetTaskFromIn()) + Name(aAside[0]->GetTaskToIn()), L"CA")
        << "the link that closes the cycle, taken in object-ID order";
    EXPECT_EQ(Name(aAside[1]->GetTaskFromIn()) + Name(aAside[1]->GetTaskToIn()), L"D1D")
        << "a link into a phase that holds its own source";

    // A link that is set aside keeps both its ends, so the loaded A and C can be reached through
    // it.
    CKJTask* pLoadedA = aAside[0]->GetTaskToIn();
    CKJTask* pLoadedC = aAside[0]->GetTaskFromIn();
    // The longer A takes Monday and Tuesday and B takes Wednesday, so C starts Thursday 8:00,
    // while its early start stays at Wednesday 17:00, where B ends. With the link from C back to A
    // in force, no dates could satisfy the ring.
    m_loaded.Edit([&] { pLoadedA->SetBaseDuration(2 * kWorkDay, eVJStdTimeDay); });
    EXPECT_NEAR(pLoadedA->GetStartDate(), WorkAt(0, 8), kTolerance) << "the set-aside link bounds nothing";
    EXPECT_NEAR(pLoadedC->GetStartDate(), WorkAt(3, 8), kTolerance);
    EXPECT_NEAR(pLoadedC->GetEarlyStart(), WorkAt(2, 17), kTolerance);
    for (int n = 0; n < pTasks->GetTaskCount(); ++n)
        EXPECT_TRUE(std::isfinite(pTasks->GetTaskAt(n)->GetLateStart()));

    // Deleting a link of the cycle, then undoing it, keeps the count honest.
    m_loaded.Edit([&] { pLinks->DeleteLink(aAside[0]->GetTaskFromIn(), pLoadedA, eVJLinkFinishToStart); });
    // aAside is a copy taken before the deletion, so the list is asked for again; the link from D1
    // to D should be what remains.
    EXPECT_EQ(pDependencies->GetSetAsideLinks().size(), 1u);
}

// Data of version 9 did not store the critical path: loading computes it;
// newer data keeps what it stored until the next change.
TEST_F(LoadedLinks, OldDataGetsItsCriticalPathWhenLoaded)
{
    CKJTask* pA = Work(m_pRoot, L"A", 16);
    CKJTask* pB = Work(m_pRoot, L"B", 8);
    // 4242.5 is no date or slack this plan can produce, so a field that still holds it was not
    // computed. The values go directly into the schedule data, and the first checks below rely on
    // this edit not setting off a run that would replace them.
    auto Spoil = [&] {
        m_kernel.Edit([&] {
            for (CKJTask* pTask : {m_pRoot, pA, pB}) {
                SKJTaskSchedule* pData = &pTask->ScheduleValues();
                pData->m_dEarlyStart = pData->m_dEarlyFinish = pData->m_dLateStart = pData->m_dLateFinish = 4242.5;
                pData->m_dESEFSlack = pData->m_dLSLFSlack = 4242.5;
                pData->m_bIsCriticalPath = false;
            }
        });
    };
    // An empty stream of the version adds nothing but runs the loading hooks.
    Spoil();
    // Version 11 stands for the newer data: what is stored has to survive the load, even values
    // that are plainly wrong.
    ASSERT_TRUE(m_kernel.Load(StreamWriter().Int(11).Int(0).bytes));
    EXPECT_EQ(pA->GetEarlyStart(), 4242.5);
    EXPECT_FALSE(pA->GetIsCriticalPath());

    // Spoiled once more, so that correct values after the next load can have come from that load
    // alone.
    Spoil();
    ASSERT_TRUE(m_kernel.Load(StreamWriter().Int(9).Int(0).bytes));
    EXPECT_NEAR(pA->GetEarlyStart(), WorkAt(0, 8), kTolerance);
    // A and B are not linked and both start on Monday, so B's slack is A's 16 hours less its own
    // 8.
    EXPECT_NEAR(pB->GetESEFSlack(), 2 * kWorkDay - kWorkDay, kTolerance);
    EXPECT_TRUE(pA->GetIsCriticalPath());
    EXPECT_TRUE(m_pRoot->GetIsCriticalPath());
    EXPECT_FALSE(pB->GetIsCriticalPath());
}

}  // namespace
}  // namespace kernel_test
