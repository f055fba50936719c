// Undo memory of a plan entered link by link: 10,000 tasks, 10,000 links
// (a chain and one link skipping a task), each link its own undo step,
// the schedule on, undo unlimited. Every step keeps what the user did; the
// schedule's derived dates are not recorded, so the steps stay small
// however far a link moves the project finish. Reported: the time of the
// whole entry, the number of complete schedule runs it took (a link that
// keeps the schedule's order takes none) and the process's peak resident
// memory after it, then the time to undo the last hundred steps and the
// complete runs those took (none: each is followed over its changes).

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kUndoSteps = 100;

// The machine is shared: CPU time says what the work cost where wall time
// also counts the other programs.
double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LinksEachAnUndoStep(benchmark::State& state)
{
    int const kTasks = static_cast<int>(state.range(0));
    int const kLinks = kTasks;
    for (auto _ : state) {
        CQKStateUndoManager undo;
        std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
        auto* pObjects = kernel->GetObjectManager();
        auto* pLinks = pObjects->GetManager<CKJLinkManager>();
        auto* pTasks = pObjects->GetManager<CKJTaskManager>();
        std::vector<CKJTask*> aTasks;
        kernel->BeginUpdate();
        CKJProject* pPage = pObjects->GetManager<CKJProjectManager>()->NewProjectIn();
        for (int n = 0; n < kTasks; ++n)
            aTasks.push_back(pTasks->NewTask(pPage->AsTaskIn(), -1));
        kernel->EndUpdate();

        auto const start = std::chrono::steady_clock::now();
        double const dStartCPU = ProcessSeconds();
        int nRefused = 0;
        for (int n = 0; n < kLinks; ++n) {
            int const nFrom = n < kTasks - 1 ? n : 0;
            int const nTo = n < kTasks - 1 ? n + 1 : 2;
            kernel->BeginUpdate();
            nRefused += pLinks->NewLink(aTasks[nFrom], aTasks[nTo], eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false) != 0;
            kernel->EndUpdate();
        }
        double const dEntry = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["complete_runs"] = static_cast<double>(pTasks->GetCompleteRunCount());
        state.counters["entry_s"] = dEntry;
        state.counters["entry_cpu_s"] = ProcessSeconds() - dStartCPU;
        state.counters["peak_rss_MB"] = PeakResidentMegabytes();
        state.counters["refused"] = nRefused;
        state.counters["undo_steps"] = static_cast<double>(undo.GetUndoCount());

        // Each undo step takes its link's edges out of the graph and runs
        // the schedule over what that changed; a hundred of them tell the
        // cost of one as well as all of them.
        auto const undoStart = std::chrono::steady_clock::now();
        double const dUndoCPU = ProcessSeconds();
        std::size_t const nRunsBeforeUndo = pTasks->GetCompleteRunCount();
        for (int n = 0; n < kUndoSteps && undo.OnUndo(); ++n) {
        }
        state.counters["undo_100_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - undoStart).count();
        state.counters["undo_100_cpu_s"] = ProcessSeconds() - dUndoCPU;
        state.counters["undo_complete_runs"] = static_cast<double>(pTasks->GetCompleteRunCount() - nRunsBeforeUndo);
    }
}
BENCHMARK(BM_LinksEachAnUndoStep)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
