// A change of the workspace calendar re-plans every worker assignment that
// runs by a calendar based on it: 10,000 tasks with 20,000 assignments over
// 50 workers, each worker with a calendar of its own. Deleting a subtree of
// 5,000 tasks with 10,000 assignments must cost what those assignments cost.

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJKernel.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kMonday = 45292.0;  // 1 January 2024

struct PlanSetup {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CQKObjectManager_RTTITyped* objects = kernel->GetObjectManager();
    CKJCalendarMS* workspace = objects->GetManager<CKJCalendarManagerMS>()->GetWorkspaceCalendarIn();
    CKJAssignmentManager* assignments = objects->GetManager<CKJAssignmentManager>();
    bool dayOff = false;

    PlanSetup(int nTasks, int nWorkers)
    {
        kernel->BeginUpdate();
        auto* pTasks = objects->GetManager<CKJTaskManager>();
        auto* pResources = objects->GetManager<CKJResourceManager>();
        CKJTask* pRoot = objects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        std::vector<CKJResource*> aWorkers;
        for (int n = 0; n < nWorkers; ++n)
            aWorkers.push_back(pResources->NewResourceIn(eVJResTypeWorker, true));
        for (int n = 0; n < nTasks; ++n) {
            CKJTask* pTask = pTasks->NewTask(pRoot, -1);
            pTask->SetBaseStartDate(kMonday + (n % 20) + 1.0 / 3);
            assignments->NewAssignment(aWorkers[n % nWorkers], pTask, 100.0);
            assignments->NewAssignment(aWorkers[(n * 7 + 1) % nWorkers], pTask, 50.0);
        }
        kernel->EndUpdate();
    }

    // Every other run the first Tuesday becomes a day off, then a work day
    // again, so that each run moves the work.
    void ToggleTuesday()
    {
        dayOff = !dayOff;
        kernel->BeginUpdate();
        workspace->SetExceptedDay(kMonday + 1, dayOff);
        if (dayOff)
            workspace->SetExceptedDayWorking(kMonday + 1, false);
        kernel->EndUpdate();
    }
};

void RecalcAfterCalendarChange(benchmark::State& state)
{
    PlanSetup setup(static_cast<int>(state.range(0)), 50);
    for (auto _ : state)
        setup.ToggleTuesday();
    state.counters["assignments"] = setup.assignments->GetAssignmentCount();
}

// A summary task over nTasks tasks, each with two of the workers; the
// document's other assignments sit before and after the subtree in the list.
struct SubtreeSetup {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CQKObjectManager_RTTITyped* objects = kernel->GetObjectManager();
    CKJTaskManager* tasks = objects->GetManager<CKJTaskManager>();
    CKJAssignmentManager* assignments = objects->GetManager<CKJAssignmentManager>();
    CKJTask* top = nullptr;

    SubtreeSetup(int nTasks, int nWorkers)
    {
        kernel->BeginUpdate();
        auto* pResources = objects->GetManager<CKJResourceManager>();
        CKJTask* pRoot = objects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        std::vector<CKJResource*> aWorkers;
        for (int n = 0; n < nWorkers; ++n)
            aWorkers.push_back(pResources->NewResourceIn(eVJResTypeWorker, true));
        auto Assign = [&](CKJTask* pTask, int n) {
            assignments->NewAssignment(aWorkers[n % nWorkers], pTask, 100.0);
            assignments->NewAssignment(aWorkers[(n * 7 + 1) % nWorkers], pTask, 50.0);
        };
        Assign(tasks->NewTask(pRoot, -1), 0);
        top = tasks->NewTask(pRoot, -1);
        for (int n = 0; n < nTasks; ++n)
            Assign(tasks->NewTask(top, -1), n);
        Assign(tasks->NewTask(pRoot, -1), 1);
        kernel->EndUpdate();
    }

    void DeleteTop()
    {
        kernel->BeginUpdate();
        tasks->DeleteTask(top);
        kernel->EndUpdate();
    }
};

void DeleteSubtreeWithAssignments(benchmark::State& state)
{
    int nLeft = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<SubtreeSetup>(static_cast<int>(state.range(0)), 50);
        state.ResumeTiming();
        setup->DeleteTop();
        state.PauseTiming();
        nLeft = setup->assignments->GetAssignmentCount();
        setup.reset();
        state.ResumeTiming();
    }
    state.counters["assignments left"] = nLeft;
}

}  // namespace

BENCHMARK(DeleteSubtreeWithAssignments)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecalcAfterCalendarChange)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(6);
