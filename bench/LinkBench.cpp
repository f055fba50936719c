// Adding 10,000 links in a chain, each validated (duplicate, common page,
// cycle) and entered into the dependency graph; then asking whether a link
// from the last task back to the first would close a cycle.

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTasks = 10000;

struct ChainSetup {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CKJLinkManager* links = kernel->GetObjectManager()->GetManager<CKJLinkManager>();
    std::vector<CKJTask*> tasks;

    ChainSetup()
    {
        auto* pObjects = kernel->GetObjectManager();
        kernel->BeginUpdate();
        CKJProject* pPage = pObjects->GetManager<CKJProjectManager>()->NewProjectIn();
        auto* pTasks = pObjects->GetManager<CKJTaskManager>();
        for (int n = 0; n < kTasks; ++n)
            tasks.push_back(pTasks->NewTask(pPage->AsTaskIn(), -1));
        kernel->EndUpdate();
    }

    int AddChain()
    {
        int nRefused = 0;
        for (int n = 1; n < kTasks; ++n)
            nRefused += links->NewLink(tasks[n - 1], tasks[n], eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
        return nRefused;
    }
};

void AddTenThousandLinksInAChain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<ChainSetup>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(setup->AddChain());
        state.PauseTiming();
        setup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(AddTenThousandLinksInAChain)->Unit(benchmark::kMillisecond)->Iterations(1);

void CheckCycleClosingTheChain(benchmark::State& state)
{
    ChainSetup setup;
    setup.AddChain();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            setup.links->CheckNewLink(setup.tasks.back(), setup.tasks.front(), eVJLinkFinishToStart, nullptr));
}
BENCHMARK(CheckCycleClosingTheChain)->Unit(benchmark::kMicrosecond);

}  // namespace
