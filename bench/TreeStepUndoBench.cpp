// Undo and redo of steps that change the tree of a 10,000-task plan: 100
// phases of 99 tasks each, the tasks of a phase chained by links and each
// phase linked to the next, the schedule on. Each step makes a task in a
// phase, or moves a task into another phase; the steps are then undone and
// redone one by one. Reported per step (CPU time, the machine being
// shared): undo_ms and redo_ms, the complete schedule runs they took, and
// complete_run_ms, what one complete run over the plan costs (what each
// undo and redo of such a step took before it followed the changed tasks).

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kPhases = 100;
constexpr int kTasksPerPhase = 99;
constexpr int kSteps = 20;

double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Plan {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CKJTaskManager* tasks = kernel->GetObjectManager()->GetManager<CKJTaskManager>();
    std::vector<CKJTask*> phases;
    std::vector<std::vector<CKJTask*>> members;

    Plan()
    {
        auto* links = kernel->GetObjectManager()->GetManager<CKJLinkManager>();
        kernel->BeginUpdate();
        CKJProject* page = kernel->GetObjectManager()->GetManager<CKJProjectManager>()->NewProjectIn();
        for (int p = 0; p < kPhases; ++p) {
            phases.push_back(tasks->NewTask(page->AsTaskIn(), -1));
            members.emplace_back();
            for (int t = 0; t < kTasksPerPhase; ++t)
                members.back().push_back(tasks->NewTask(phases.back(), -1));
        }
        kernel->EndUpdate();
        kernel->BeginUpdate();
        for (int p = 0; p < kPhases; ++p) {
            for (int t = 0; t + 1 < kTasksPerPhase; ++t)
                links->NewLink(members[p][t], members[p][t + 1], eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
            if (p + 1 < kPhases)
                links->NewLink(phases[p], phases[p + 1], eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
        }
        kernel->EndUpdate();
    }

    // Odd steps move the first task of a phase into the next phase.
    void Step(int n)
    {
        kernel->BeginUpdate();
        std::size_t const phase = static_cast<std::size_t>(n * 7 % (kPhases - 1));
        if (n % 2 == 0) {
            tasks->NewTask(phases[phase], -1);
        } else {
            CKJTreeItem* item = members[phase][static_cast<std::size_t>(n)]->GetTreeItemMasterIn();
            CKJTreeItem* target = phases[phase + 1]->GetTreeItemMasterIn();
            item->GetTreeItemManagerIn()->TreeItem_SetParent_Wrap(item, target, 0);
        }
        kernel->EndUpdate();
    }
};

void BM_UndoAndRedoOfTreeSteps(benchmark::State& state)
{
    for (auto _ : state) {
        Plan plan;
        double const completeStart = ProcessSeconds();
        plan.kernel->BeginUpdate();
        plan.tasks->RecalcTaskDataPM();
        plan.kernel->EndUpdate();
        state.counters["complete_run_ms"] = (ProcessSeconds() - completeStart) * 1000.0;
        for (int n = 0; n < kSteps; ++n)
            plan.Step(n);
        std::size_t const runsBefore = plan.tasks->GetCompleteRunCount();
        double const undoStart = ProcessSeconds();
        for (int n = 0; n < kSteps; ++n)
            plan.undo.OnUndo();
        double const redoStart = ProcessSeconds();
        for (int n = 0; n < kSteps; ++n)
            plan.undo.OnRedo();
        double const end = ProcessSeconds();
        state.counters["undo_ms"] = (redoStart - undoStart) * 1000.0 / kSteps;
        state.counters["redo_ms"] = (end - redoStart) * 1000.0 / kSteps;
        state.counters["complete_runs"] = static_cast<double>(plan.tasks->GetCompleteRunCount() - runsBefore);
    }
}
BENCHMARK(BM_UndoAndRedoOfTreeSteps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
