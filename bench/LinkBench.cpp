// Adding links one by one to a kernel of 10,000 tasks, each validated
// (duplicate, common page, cycle), entered into the dependency graph and
// recorded as its own undo step: a chain of 9,999 links, and the chain with
// 5,001 links skipping a task entered along with it (15,000 in all); then
// asking whether a link from the last task back to the first would close a
// cycle.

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
constexpr int kSkipLinks = 5001;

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
            nRefused += Link(n - 1, n);
        return nRefused;
    }

    // The plan entered front to back, with a second link into each of the
    // first tasks from the task two before it.
    int AddChainWithSkips()
    {
        int nRefused = 0;
        for (int n = 1; n < kTasks; ++n) {
            nRefused += Link(n - 1, n);
            if (n >= 2 && n < kSkipLinks + 2)
                nRefused += Link(n - 2, n);
        }
        return nRefused;
    }

    int Link(int nFrom, int nTo)
    {
        return links->NewLink(tasks[nFrom], tasks[nTo], eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
    }
};

template <class Add>
void AddLinks(benchmark::State& state, Add add)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<ChainSetup>();
        std::size_t const nStepsBefore = setup->undo.GetUndoCount();
        state.ResumeTiming();
        int const nRefused = add(*setup);
        state.PauseTiming();
        state.counters["links"] = setup->links->GetLinkCount();
        state.counters["refused"] = nRefused;
        state.counters["undo steps"] = static_cast<double>(setup->undo.GetUndoCount() - nStepsBefore);
        setup.reset();
        state.ResumeTiming();
    }
}

void AddTenThousandLinksInAChain(benchmark::State& state)
{
    AddLinks(state, [](ChainSetup& setup) { return setup.AddChain(); });
}
BENCHMARK(AddTenThousandLinksInAChain)->Unit(benchmark::kMillisecond)->Iterations(1);

void AddFifteenThousandLinks(benchmark::State& state)
{
    AddLinks(state, [](ChainSetup& setup) { return setup.AddChainWithSkips(); });
}
BENCHMARK(AddFifteenThousandLinks)->Unit(benchmark::kMillisecond)->Iterations(1);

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
