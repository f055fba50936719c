// A page of 10,000 topics with outline numbering on, measured by views with
// fixed metrics: 1,000 subtasks added in one update of the project kernel
// (each topic of the page measured once, the page renumbered once), and
// numbering switched on (every appearance measured once). The kernel is
// assembled here as the map document assembles it.

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKKernelMessageBroadcaster.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "IQKKernelMessageListener.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJClassID.h"
#include "KJEventManager.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "QKKernelProperty.h"
#include "VJBranchSizeKernelMessage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The map document's managers, in its order.
struct SManagerEntry {
    vj_ClassID classID;
    CQKManagerT<vj_ClassID>::Factory create;
};
constexpr SManagerEntry kManagers[] = {
    {KJClassID::EventManager, &CKJEventManager::Create},
    {KJClassID::TaskManager, &CKJTaskManager::Create},
    {KJClassID::LinkManager, &CKJLinkManager::Create},
    {KJClassID::ProjectManager, &CKJProjectManager::Create},
    {KJClassID::ResourceManager, &CKJResourceManager::Create},
    {KJClassID::AssignmentManager, &CKJAssignmentManager::Create},
    {KJClassID::CalendarManagerMS, &CKJCalendarManagerMS::Create},
    {KQClassID::EventManager, &CKQEventManager::Create},
    {KQClassID::BranchManager, &CKQBranchManager::Create},
    {KJClassID::KernelProperty, &CQKKernelProperty::Create},
};

// 8 per character of the numbered title plus 20, by 20.
class FixedMeasurer : public IQKKernelMessageListener {
public:
    explicit FixedMeasurer(CKQBranchManager* pBranches) : m_pBranches(pBranches) {}
    QKLong QKOnKernelMessage(CQKKernelMessageBase* pMessage) override
    {
        auto* pSize = static_cast<CVJBranchSizeKernelMessage*>(pMessage);
        auto* pPos = static_cast<CKQBranchPos*>(pSize->m_pBranchPos);
        std::size_t const nTitle =
            m_pBranches->GetAutoNumber(pPos).size() + 1 + pPos->GetBranchIn()->GetTaskIn()->GetName().size();
        pSize->m_szSize = TQKSize<double>(8.0 * static_cast<double>(nTitle) + 20.0, 20.0);
        ++m_nMeasured;
        return 1;
    }
    long m_nMeasured = 0;

private:
    CKQBranchManager* m_pBranches;
};

struct MapSetup {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateQKKernel(&undo))};
    CQKObjectManager_RTTITyped* objects = new CQKObjectManager_RTTITyped;
    CKJTaskManager* tasks = nullptr;
    CKQBranchManager* branches = nullptr;
    std::unique_ptr<FixedMeasurer> measurer;
    std::vector<CKJTask*> parents;

    // Central topic, 20 main topics of 20 subtopics of 24 each: 10,021 topics.
    MapSetup()
    {
        kernel->SetContext(new CQKKernelContext(kernel.get()));
        kernel->BeginUpdate();
        kernel->InitKernel(objects);
        for (SManagerEntry const& entry : kManagers)
            objects->RegisterManagerT(entry.classID, entry.create);
        tasks = objects->GetManager<CKJTaskManager>();
        tasks->SetIsRecalcTasks(false);
        branches = objects->GetManager<CKQBranchManager>();
        CKJTask* pCentral = tasks->NewTask(objects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn(), -1);
        pCentral->SetName(L"Central topic");
        for (int nMain = 0; nMain < 20; ++nMain) {
            CKJTask* pMain = tasks->NewTask(pCentral, -1);
            for (int nSub = 0; nSub < 20; ++nSub) {
                CKJTask* pSub = tasks->NewTask(pMain, -1);
                parents.push_back(pSub);
                for (int nLeaf = 0; nLeaf < 24; ++nLeaf)
                    tasks->NewTask(pSub, -1);
            }
        }
        kernel->EndUpdate();
        measurer = std::make_unique<FixedMeasurer>(branches);
        kernel->GetMessager()->AddListener(measurer.get());
        SetNumbering(true);
        undo.ClearAll();
    }
    ~MapSetup() { kernel->GetMessager()->RemoveListener(measurer.get()); }

    void SetNumbering(bool bOn)
    {
        kernel->BeginUpdate();
        objects->GetManager<CQKKernelProperty>()->SetPropertyValue(KQKernelPropertyID::AutoNumbering, bOn);
        kernel->EndUpdate();
    }

    void AddSubtasks(int nCount)
    {
        kernel->BeginUpdate();
        for (int n = 0; n < nCount; ++n)
            tasks->NewTask(parents[static_cast<std::size_t>(n) % parents.size()], 0);
        kernel->EndUpdate();
    }
};

// One document, warmed up as a document in use is: each addition is undone
// outside the timing before the next, and the redo step that leaves is
// dropped there too (dropping 22,000 records is the undo's cost, not the
// addition's; a user's first addition finds no redo step).
void AddThousandSubtasks(benchmark::State& state)
{
    MapSetup setup;
    long nMeasured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.measurer->m_nMeasured = 0;
        state.ResumeTiming();
        setup.AddSubtasks(1000);
        state.PauseTiming();
        nMeasured = setup.measurer->m_nMeasured;
        setup.undo.OnUndo();
        setup.undo.ClearRedo();
        state.ResumeTiming();
    }
    state.counters["measured"] = static_cast<double>(nMeasured);
    state.counters["appearances"] = static_cast<double>(setup.branches->GetBranchPosCount() + 1000);
}

// The same additions with numbering off: what the project kernel and the
// creation of topics and appearances cost, with (1) and without (0) views.
void AddThousandSubtasksUnnumbered(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<MapSetup>();
        setup->SetNumbering(false);
        if (state.range(0) == 0)
            setup->kernel->GetMessager()->RemoveListener(setup->measurer.get());
        state.ResumeTiming();
        setup->AddSubtasks(1000);
        state.PauseTiming();
        setup.reset();
        state.ResumeTiming();
    }
}

void SwitchNumberingOn(benchmark::State& state)
{
    MapSetup setup;
    long nMeasured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.SetNumbering(false);
        setup.measurer->m_nMeasured = 0;
        state.ResumeTiming();
        setup.SetNumbering(true);
        state.PauseTiming();
        nMeasured = setup.measurer->m_nMeasured;
        state.ResumeTiming();
    }
    state.counters["measured"] = static_cast<double>(nMeasured);
    state.counters["appearances"] = static_cast<double>(setup.branches->GetBranchPosCount());
}

}  // namespace

BENCHMARK(AddThousandSubtasks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AddThousandSubtasksUnnumbered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SwitchNumberingOn)->Unit(benchmark::kMillisecond)->Iterations(10);
