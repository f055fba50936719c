// Deleting a subtree of 10,000 tasks (100 groups of 99) in one update: the
// task list, the tree items and the events must grow linearly with it.

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJKernel.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a project holding one top task with groups of 98 leaves, then times the removal of that
// top task. Construction and deletion each run inside one kernel update. Deletion uses up the
// tree, so every iteration builds a new one with the clock stopped.
struct SubtreeSetup {
    // Declared before the kernel that is given its address, so it is destroyed after it.
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    CKJTaskManager* tasks = kernel->GetObjectManager()->GetManager<CKJTaskManager>();
    CKJTask* root = nullptr;

    explicit SubtreeSetup(int nGroups)
    {
        kernel->BeginUpdate();
        root = kernel->GetObjectManager()->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        CKJTask* pTop = tasks->NewTask(root, -1);
        for (int n = 0; n < nGroups; ++n) {
            CKJTask* pGroup = tasks->NewTask(pTop, -1);
            for (int m = 0; m < 98; ++m)
                tasks->NewTask(pGroup, -1);
        }
        kernel->EndUpdate();
    }

    void DeleteTop()
    {
        kernel->BeginUpdate();
        // Index 0 under the root is the top task, and its groups go with it.
        tasks->DeleteTask(root, 0);
        kernel->EndUpdate();
    }
};

void DeleteSubtree(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<SubtreeSetup>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        setup->DeleteTop();
        state.PauseTiming();
        // Teardown of the kernel stays out of the measured time.
        setup.reset();
        state.ResumeTiming();
    }
    // A group counts as 99 tasks, itself and 98 leaves: 100 groups give 9,900, the top task left
    // out.
    state.SetComplexityN(state.range(0) * 99);
}

}  // namespace

BENCHMARK(DeleteSubtree)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
