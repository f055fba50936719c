// Adding links one by one to a kernel of 10,000 tasks, each validated
// (duplicate, common page, cycle), entered into the dependency graph and
// recorded as its own undo step: a chain of 9,999 links, and the chain with
// 5,001 links skipping a task entered along with it (15,000 in all); then
// asking whether a link from the last task back to the first would close a
// cycle. Schedule runs are switched off while the links go in, as for any
// entry of many links at once, and the schedule is run once after them
// (each link added to a chain moves the project finish, so a run per link
// would rewrite every task's late dates once per link: bench/
// CriticalPathBench measures one link added with the schedule on). Deleting half of a linked chain: a subtree of 5,000 tasks whose
// 5,000 links leave with it, each announced, in one undo step.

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
    CKJTaskManager* schedule = kernel->GetObjectManager()->GetManager<CKJTaskManager>();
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
        setup->schedule->SetEnableRecalcPM(false);
        int const nRefused = add(*setup);
        setup->schedule->SetEnableRecalcPM(true);
        setup->kernel->BeginUpdate();
        setup->kernel->GetInternalEventManager()->FlushEvents();
        setup->kernel->EndUpdate();
        state.PauseTiming();
        state.counters["schedule pending"] = setup->schedule->IsCriticalPathPending() ? 1 : 0;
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
    setup.schedule->SetEnableRecalcPM(false);
    setup.AddChain();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            setup.links->CheckNewLink(setup.tasks.back(), setup.tasks.front(), eVJLinkFinishToStart, nullptr));
}
BENCHMARK(CheckCycleClosingTheChain)->Unit(benchmark::kMicrosecond);

// Two groups of 5,000 tasks on one page, chained through both groups
// (9,999 links); deleting the first group cuts the 4,999 links inside it
// and the one into the second.
struct GroupedChainSetup {
    static constexpr int kGroupSize = kTasks / 2;

    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CKJLinkManager* links = kernel->GetObjectManager()->GetManager<CKJLinkManager>();
    CKJTaskManager* taskManager = kernel->GetObjectManager()->GetManager<CKJTaskManager>();
    CKJTask* root = nullptr;

    GroupedChainSetup()
    {
        auto* pObjects = kernel->GetObjectManager();
        std::vector<CKJTask*> aChain;
        kernel->BeginUpdate();
        root = pObjects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        for (int g = 0; g < 2; ++g) {
            CKJTask* pGroup = taskManager->NewTask(root, -1);
            for (int n = 0; n < kGroupSize; ++n)
                aChain.push_back(taskManager->NewTask(pGroup, -1));
        }
        kernel->EndUpdate();
        kernel->BeginUpdate();
        for (std::size_t n = 1; n < aChain.size(); ++n)
            links->NewLink(aChain[n - 1], aChain[n], eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
        kernel->EndUpdate();
    }

    void DeleteFirstGroup()
    {
        kernel->BeginUpdate();
        taskManager->DeleteTask(root, 0);
        kernel->EndUpdate();
    }
};

void DeleteHalfOfALinkedChain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<GroupedChainSetup>();
        int const nBefore = setup->links->GetLinkCount();
        state.ResumeTiming();
        setup->DeleteFirstGroup();
        state.PauseTiming();
        state.counters["links deleted"] = nBefore - setup->links->GetLinkCount();
        setup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteHalfOfALinkedChain)->Unit(benchmark::kMillisecond)->Iterations(3);

// Phases nested as deep as the argument, each holding a task and the next
// phase, and each with a link into it from a task beside them: every task
// is bounded by the links into all the phases above it. Timed: one
// complete schedule run, which reads those links for every task. The links
// read grow with the square of the depth; finding them must not grow with
// its cube.
void ScheduleNestedPhasesWithLinks(benchmark::State& state)
{
    int const nDepth = static_cast<int>(state.range(0));
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    auto* pObjects = kernel->GetObjectManager();
    auto* pTasks = pObjects->GetManager<CKJTaskManager>();
    auto* pLinks = pObjects->GetManager<CKJLinkManager>();
    pTasks->SetEnableRecalcPM(false);
    kernel->BeginUpdate();
    CKJProject* pPage = pObjects->GetManager<CKJProjectManager>()->NewProjectIn();
    CKJTask* pBeside = pTasks->NewTask(pPage->AsTaskIn(), -1);
    std::vector<CKJTask*> aNested{pTasks->NewTask(pPage->AsTaskIn(), -1)};
    for (int n = 1; n < nDepth; ++n) {
        pTasks->NewTask(aNested.back(), -1);
        aNested.push_back(pTasks->NewTask(aNested.back(), -1));
    }
    for (int n = 0; n + 1 < nDepth; ++n)
        pLinks->NewLink(pBeside, aNested[static_cast<std::size_t>(n)], eVJLinkFinishToStart, 0.0, eVJStdTimeDay,
                        false);
    kernel->EndUpdate();
    pTasks->SetEnableRecalcPM(true);
    for (auto _ : state) {
        kernel->BeginUpdate();
        pTasks->RecalcTaskDataPM();
        kernel->EndUpdate();
    }
    state.counters["links"] = pLinks->GetLinkCount();
}
BENCHMARK(ScheduleNestedPhasesWithLinks)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
