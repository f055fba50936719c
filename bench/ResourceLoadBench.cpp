// The load of one worker in a large plan: 20,000 tasks with 40,000
// assignments over 1,000 workers, each task a working day long somewhere in
// the first 200 days. The load profile over the whole schedule and the
// overload check of one week must cost what the worker's own assignments
// and periods cost, not what the plan's do. And a worker on one task of
// 36,500 working days (about 140 years): the profile of the month a view
// shows must cost what that month holds (goal: under 1 % of the whole
// profile).

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJAssignmentManager.h"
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
constexpr int kTasks = 20000;
constexpr int kWorkers = 1000;

struct LoadSetup {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CQKObjectManager_RTTITyped* objects = kernel->GetObjectManager();
    CKJResourceManager* resources = objects->GetManager<CKJResourceManager>();
    std::vector<CKJResource*> workers;

    LoadSetup()
    {
        kernel->BeginUpdate();
        auto* pTasks = objects->GetManager<CKJTaskManager>();
        auto* pAssignments = objects->GetManager<CKJAssignmentManager>();
        CKJTask* pRoot = objects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        for (int n = 0; n < kWorkers; ++n)
            workers.push_back(resources->NewResourceIn(eVJResTypeWorker, true));
        for (int n = 0; n < kTasks; ++n) {
            CKJTask* pTask = pTasks->NewTask(pRoot, -1);
            pTask->SetBaseStartDate(kMonday + (n % 200) + 1.0 / 3);
            pAssignments->NewAssignment(workers[n % kWorkers], pTask, 100.0);
            pAssignments->NewAssignment(workers[(n * 7 + 1) % kWorkers], pTask, 50.0);
        }
        kernel->EndUpdate();
    }
};

void LoadProfileOfOneWorker(benchmark::State& state)
{
    LoadSetup setup;
    std::vector<SKJResourceLoadInfo> aInfo;
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.resources->GetResourceLoadInfo(setup.workers[17], aInfo));
    state.counters["instants"] = static_cast<double>(aInfo.size());
}
BENCHMARK(LoadProfileOfOneWorker)->Unit(benchmark::kMicrosecond);

void OverloadCheckOfOneWeek(benchmark::State& state)
{
    LoadSetup setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.resources->IsOverloadByPeriod(setup.workers[17], kMonday + 7, kMonday + 14));
}
BENCHMARK(OverloadCheckOfOneWeek)->Unit(benchmark::kMicrosecond);

// Argument 0: the whole schedule; 1: a month in the middle.
void LoadProfileOfALongTask(benchmark::State& state)
{
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CQKObjectManager_RTTITyped* objects = kernel->GetObjectManager();
    kernel->BeginUpdate();
    CKJTask* pRoot = objects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
    CKJResource* pWorker = objects->GetManager<CKJResourceManager>()->NewResourceIn(eVJResTypeWorker, true);
    CKJTask* pTask = objects->GetManager<CKJTaskManager>()->NewTask(pRoot, -1);
    pTask->SetBaseStartDate(kMonday + 1.0 / 3);
    pTask->SetBaseDuration(100 * 365, eVJStdTimeDay);
    objects->GetManager<CKJAssignmentManager>()->NewAssignment(pWorker, pTask, 100.0);
    kernel->EndUpdate();
    double const dFrom = kMonday + 50 * 365;
    std::vector<SKJResourceLoadInfo> aInfo;
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(pWorker->GetResourceLoadInfo(aInfo));
        else
            benchmark::DoNotOptimize(pWorker->GetResourceLoadInfo(dFrom, dFrom + 31, aInfo));
    }
    state.counters["intervals"] = static_cast<double>(aInfo.size());
}
BENCHMARK(LoadProfileOfALongTask)->Arg(0)->Arg(1)->ArgNames({"month"})->Unit(benchmark::kMicrosecond);

}  // namespace
