// A map document's kernel (CreateKQKernel) of two pages holding 10,000
// topics (100 main topics of 49 subtopics each per page), 1,000 relations
// and 1,000 attached objects: saved into a memory archive, and loaded from
// one into a new kernel (reading, rebinding, repair after loading). The
// relation iterator walks the 2,000 entries of the relation index.

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "IQKMemoryFile.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQAttachedObjectManager.h"
#include "KQBranchManager.h"
#include "KQKernel.h"
#include "KQRelationManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using StoreBytes = std::vector<unsigned char>;

// One map is built on first use and shared by the save, load and iterator benchmarks, so none of
// them may change it: saving only reads it, and loading fills a separate kernel. Building goes in
// order, topics page by page and then relations and attached objects, because the later objects
// refer to the topics' branches. The undo history is emptied at the end, once all updates are
// closed.
struct MapStoreSetup {
    MapStoreSetup() : kernel(static_cast<CQKKernel*>(CreateKQKernel(&undo)))
    {
        CQKObjectManager_RTTITyped* pObjects = kernel->GetObjectManager();
        auto* pTasks = pObjects->GetManager<CKJTaskManager>();
        auto* pBranches = pObjects->GetManager<CKQBranchManager>();
        std::vector<CKJTask*> aTopics;
        for (int nPage = 0; nPage < 2; ++nPage) {
            kernel->BeginUpdate();
            CKJProject* pPage = pObjects->GetManager<CKJProjectManager>()->NewProjectIn();
            CKJTask* pCentral = pTasks->NewTask(pPage->AsTaskIn(), -1);
            for (int nMain = 0; nMain < 100; ++nMain) {
                CKJTask* pMain = pTasks->NewTask(pCentral, -1);
                // The list holds blocks of 50, a main topic followed by its 49 subtopics, so page
                // one fills indexes 0 to 4999 and page two 5000 to 9999. The central topics are
                // not in it.
                aTopics.push_back(pMain);
                for (int nSub = 0; nSub < 49; ++nSub)
                    aTopics.push_back(pTasks->NewTask(pMain, -1));
            }
            kernel->EndUpdate();
        }
        auto* pRelations = pObjects->GetManager<CKQRelationManager>();
        auto* pAttached = pObjects->GetManager<CKQAttachedObjectManager>();
        kernel->BeginUpdate();
        // Relations within each page, between topics 7 apart.
        for (std::size_t n = 0; n < 1000; ++n) {
            // Even n stay on the first page and odd n go to the second. The remainder is at most
            // 4989, so adding 7 never crosses a page end: n = 555 gives 4995 % 4990 + 5000 = 5005,
            // related to 5012.
            std::size_t const nFrom = (n * 9) % 4990 + (n % 2) * 5000;
            pRelations->NewRelation(pBranches->GetBranch(aTopics[nFrom]), pBranches->GetBranch(aTopics[nFrom + 7]));
        }
        // Every tenth topic gets one object, 500 on each page; every fifth of these topics is a
        // main topic.
        for (std::size_t n = 0; n < 1000; ++n)
            pAttached->NewAttachedObject(pBranches->GetBranch(aTopics[n * 10]));
        kernel->EndUpdate();
        undo.ClearAll();
    }

    StoreBytes Save() const
    {
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        kernel->GetObjectManager()->Serialize(&archive);
        // The pointer leads into the archive's own memory, so the bytes are copied out before the
        // archive goes out of scope.
        auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
        return StoreBytes(data, data + archive.GetLength());
    }

    // Declared before the kernel, which is constructed with its address; the kernel is therefore
    // also destroyed first.
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel;
};

MapStoreSetup& Setup()
{
    static MapStoreSetup setup;
    return setup;
}

void BM_SaveMapKernel(benchmark::State& state)
{
    MapStoreSetup& setup = Setup();
    for (auto _ : state) {
        StoreBytes bytes = setup.Save();
        benchmark::DoNotOptimize(bytes.data());
    }
    // One more save after the loop supplies the size without adding to the time.
    state.counters["bytes"] = static_cast<double>(setup.Save().size());
}
BENCHMARK(BM_SaveMapKernel)->Unit(benchmark::kMillisecond);

void BM_LoadMapKernel(benchmark::State& state)
{
    StoreBytes bytes = Setup().Save();
    for (auto _ : state) {
        CQKStateUndoManager undo;
        // Creating the empty kernel is inside the timing, as part of what opening a map costs.
        std::unique_ptr<CQKKernel> kernel(static_cast<CQKKernel*>(CreateKQKernel(&undo)));
        CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        // The result is kept and tested only after the follow-up step, which runs in either case.
        bool const bRead = kernel->GetObjectManager()->Serialize(&archive);
        kernel->GetObjectManager()->AfterSerialize(&archive);
        if (!bRead)
            state.SkipWithError("the map did not load");
        state.PauseTiming();
        // Freeing the loaded map is left out of the time; the archive and the undo manager go at
        // the end of the iteration, back on the clock.
        kernel.reset();
        state.ResumeTiming();
    }
}
// The first load of a process also pays for fresh memory (about three times
// as long); the measure is of a running application.
BENCHMARK(BM_LoadMapKernel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WalkRelations(benchmark::State& state)
{
    auto* pRelations = Setup().kernel->GetObjectManager()->GetManager<CKQRelationManager>();
    for (auto _ : state) {
        // Counting the entries makes the loop read each one, and handing the count to the library
        // keeps the walk from being optimized away.
        long nMet = 0;
        for (auto it = pRelations->CreateIterator(); !it.IsEnd(); ++it)
            nMet += *it != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(nMet);
    }
}
BENCHMARK(BM_WalkRelations)->Unit(benchmark::kMicrosecond);

}  // namespace
