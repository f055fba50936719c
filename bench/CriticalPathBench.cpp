// Recalculation with the critical path over a project of 10,000 (and
// 100,000) tasks in a four-level tree, joined by one and a half links per
// task, finish-to-start with lags, on a workspace calendar with excepted
// days: after a change of hours per day (every task) and after a change of
// one task's duration.

#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KJCalendarManagerMS.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "QKKernelProperty.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr double kMonday = 45292.0;  // 1 January 2024
constexpr double kHour = 1.0 / 24.0;

// How many events the views receive: how far a change reached.
class EventCount : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* /*pEvent*/) override
    {
        ++m_nCount;
        return 0;
    }
    long m_nCount = 0;
};

struct Project {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKJKernel(&undo))};
    std::vector<CKJTask*> leaves;
    // A leaf in the middle that links to others.
    CKJTask* linked = nullptr;

    CQKObjectManager_RTTITyped* Objects() const { return kernel->GetObjectManager(); }

    // 10 x 10 x 10 phases, the rest leaves below them; links from each leaf
    // to leaves a little later in the list, made last source first so that
    // no cycle check has anything to walk.
    explicit Project(int nTasks)
    {
        auto* pTasks = Objects()->GetManager<CKJTaskManager>();
        auto* pLinks = Objects()->GetManager<CKJLinkManager>();
        int const nPerPhase = nTasks / 1000 - 1;
        kernel->BeginUpdate();
        CKJCalendarMS* pWorkspace = Objects()->GetManager<CKJCalendarManagerMS>()->GetWorkspaceCalendarIn();
        for (int n = 0; n < 60; ++n)
            pWorkspace->SetExceptedDay(kMonday + 3 + n * 11, true);
        CKJTask* pRoot = Objects()->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn();
        std::uint32_t nSeed = 12345;
        auto Random = [&nSeed] {
            nSeed = nSeed * 1103515245u + 12345u;
            return (nSeed >> 8) & 0xffffu;
        };
        for (int a = 0; a < 10; ++a) {
            CKJTask* pA = pTasks->NewTask(pRoot, -1);
            for (int b = 0; b < 10; ++b) {
                CKJTask* pB = pTasks->NewTask(pA, -1);
                for (int c = 0; c < 10; ++c) {
                    CKJTask* pC = pTasks->NewTask(pB, -1);
                    for (int d = 0; d < nPerPhase; ++d) {
                        CKJTask* pLeaf = pTasks->NewTask(pC, -1);
                        pLeaf->SetBaseStartDuration(kMonday + 8 * kHour, (1 + Random() % 16) * kHour,
                                                    eVJStdTimeHour);
                        leaves.push_back(pLeaf);
                    }
                }
            }
        }
        int const nLeaves = static_cast<int>(leaves.size());
        int const nLinks = nTasks * 3 / 2;
        std::vector<std::pair<int, int>> aPairs;
        for (int n = 0; n < nLinks; ++n) {
            int const nFrom = static_cast<int>(Random() % static_cast<unsigned>(nLeaves - 1));
            int const nTo = std::min(nLeaves - 1, nFrom + 1 + static_cast<int>(Random() % 40));
            aPairs.emplace_back(nFrom, nTo);
        }
        std::sort(aPairs.begin(), aPairs.end(), [](auto const& x, auto const& y) { return x > y; });
        linked = leaves[aPairs[aPairs.size() / 2].first];
        for (auto const& [nFrom, nTo] : aPairs)
            pLinks->NewLink(leaves[nFrom], leaves[nTo], eVJLinkFinishToStart, (Random() % 4) * kHour,
                            eVJStdTimeHour, false);
        kernel->EndUpdate();
        undo.ClearAll();
    }
};

void FullRecalculation(benchmark::State& state, int nTasks)
{
    Project project(nTasks);
    auto* pStore = project.Objects()->GetManager<CQKKernelProperty>();
    double dHours = 8.0;
    for (auto _ : state) {
        dHours = dHours == 8.0 ? 7.5 : 8.0;
        project.kernel->BeginUpdate();
        pStore->SetPropertyValue(KernelPropertyID::HoursPerDay, dHours);
        project.kernel->EndUpdate();
    }
}

void OneDurationChanged(benchmark::State& state, int nTasks)
{
    Project project(nTasks);
    CKJTask* pTask = project.linked;
    EventCount events;
    project.kernel->GetExternalEventManager()->AddListener(&events);
    double dHours = 4.0;
    for (auto _ : state) {
        dHours = dHours == 4.0 ? 12.0 : 4.0;
        project.kernel->BeginUpdate();
        pTask->SetBaseDuration(dHours * kHour, eVJStdTimeHour);
        project.kernel->EndUpdate();
    }
    project.kernel->GetExternalEventManager()->RemoveListener(&events);
    state.counters["events"] = benchmark::Counter(static_cast<double>(events.m_nCount), benchmark::Counter::kAvgIterations);
}

// One link added between two leaves far apart, then deleted: each its own
// undo step with the schedule on, as a user draws and removes a link.
void AddOrDeleteOneLink(benchmark::State& state, int nTasks)
{
    Project project(nTasks);
    auto* pLinks = project.Objects()->GetManager<CKJLinkManager>();
    CKJTask* pFrom = project.leaves[project.leaves.size() / 4];
    CKJTask* pTo = project.leaves[project.leaves.size() * 3 / 4];
    bool bAdd = pLinks->FindLink(pFrom, pTo) == nullptr;
    for (auto _ : state) {
        project.kernel->BeginUpdate();
        if (bAdd)
            pLinks->NewLink(pFrom, pTo, eVJLinkFinishToStart, 0.0, eVJStdTimeHour, false);
        else
            pLinks->DeleteLink(pFrom, pTo, eVJLinkFinishToStart);
        project.kernel->EndUpdate();
        bAdd = !bAdd;
    }
}

void FullRecalculation10k(benchmark::State& state) { FullRecalculation(state, 10000); }
void OneDurationChanged10k(benchmark::State& state) { OneDurationChanged(state, 10000); }
void AddOrDeleteOneLink10k(benchmark::State& state) { AddOrDeleteOneLink(state, 10000); }
void FullRecalculation100k(benchmark::State& state) { FullRecalculation(state, 100000); }
void OneDurationChanged100k(benchmark::State& state) { OneDurationChanged(state, 100000); }

BENCHMARK(FullRecalculation10k)->Unit(benchmark::kMillisecond);
BENCHMARK(OneDurationChanged10k)->Unit(benchmark::kMillisecond);
BENCHMARK(AddOrDeleteOneLink10k)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRecalculation100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OneDurationChanged100k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
