// A page of 10,000 topics with outline numbering on, measured by views with
// fixed metrics: 1,000 subtasks added in one update of the project kernel
// (each topic of the page measured once, the page renumbered once), and
// numbering switched on (every appearance measured once). The kernel is
// assembled here as the map document assembles it.
//
// A laid-out page of 5,000 topics (30 main topics, four levels, one main
// topic's subtree of 505): the conflict test of that subtree against the
// page, and a main topic dragged onto its neighbour through the end of the
// update (the siblings below pushed down, the page sorted).

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKKernelMessageBroadcaster.h"
#include "CQKEventListenerT.h"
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

#include <algorithm>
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

// The page of the layout benchmarks, laid out as the arrange command lays a
// radial map out: main topics alternate right and left, each subtree a
// column of bands beside its topic.
struct LayoutSetup {
    static constexpr double kSpacingH = 20.0;
    static constexpr double kSpacingV = 10.0;

    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateQKKernel(&undo))};
    CQKObjectManager_RTTITyped* objects = new CQKObjectManager_RTTITyped;
    CKQBranchManager* branches = nullptr;
    std::unique_ptr<FixedMeasurer> measurer;
    CKQBranchPos* central = nullptr;
    std::vector<CKQBranchPos*> mains;

    LayoutSetup()
    {
        kernel->SetContext(new CQKKernelContext(kernel.get()));
        kernel->BeginUpdate();
        kernel->InitKernel(objects);
        for (SManagerEntry const& entry : kManagers)
            objects->RegisterManagerT(entry.classID, entry.create);
        auto* pTasks = objects->GetManager<CKJTaskManager>();
        pTasks->SetIsRecalcTasks(false);
        branches = objects->GetManager<CKQBranchManager>();
        CKJTask* pCentral = pTasks->NewTask(objects->GetManager<CKJProjectManager>()->NewProjectIn()->AsTaskIn(), -1);
        pCentral->SetName(L"Central topic");
        std::vector<CKJTask*> aMainTasks;
        for (int nMain = 0; nMain < 30; ++nMain) {
            CKJTask* pMain = pTasks->NewTask(pCentral, -1);
            pMain->SetName(L"Main");
            aMainTasks.push_back(pMain);
            int nLeafTurn = 0;
            for (int nL2 = 0; nL2 < 4; ++nL2) {
                CKJTask* pL2 = pTasks->NewTask(pMain, -1);
                pL2->SetName(L"L2");
                for (int nL3 = 0; nL3 < 5; ++nL3) {
                    CKJTask* pL3 = pTasks->NewTask(pL2, -1);
                    pL3->SetName(L"L3");
                    int const nLeaves = nMain == 0 ? 24 : 6 + (nLeafTurn++ % 2);
                    for (int nLeaf = 0; nLeaf < nLeaves; ++nLeaf)
                        pTasks->NewTask(pL3, -1)->SetName(L"L4");
                }
            }
        }
        kernel->EndUpdate();
        measurer = std::make_unique<FixedMeasurer>(branches);
        kernel->GetMessager()->AddListener(measurer.get());
        // Every topic measured once: numbering on and off again.
        SetNumbering(true);
        SetNumbering(false);
        central = branches->GetBranchPos(pCentral->GetTreeItemMasterIn());
        for (CKJTask* pMain : aMainTasks)
            mains.push_back(branches->GetBranchPos(pMain->GetTreeItemMasterIn()));
        kernel->BeginUpdate();
        LayOut();
        kernel->EndUpdate();
        undo.ClearAll();
    }
    ~LayoutSetup() { kernel->GetMessager()->RemoveListener(measurer.get()); }

    void SetNumbering(bool bOn)
    {
        kernel->BeginUpdate();
        objects->GetManager<CQKKernelProperty>()->SetPropertyValue(KQKernelPropertyID::AutoNumbering, bOn);
        kernel->EndUpdate();
    }

    static TQKSize<double> SizeOf(CKQBranchPos* pPos) { return pPos->GetBranchIn()->GetModSize(); }

    double BandHeight(CKQBranchPos* pPos)
    {
        double dChildren = -kSpacingV;
        for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n)
            dChildren += BandHeight(pPos->GetSubBranchPosIn(n)) + kSpacingV;
        return std::max(dChildren, SizeOf(pPos).Height());
    }

    // Places the subtree in the band from dTop, the topic centred in it.
    void Place(CKQBranchPos* pPos, double dX, double dTop, bool bLeft)
    {
        CKQBranchProp* pData = pPos->GetBranchIn()->Data();
        pData->m_dSubtopicSpacingH = kSpacingH;
        pData->m_dSubtopicSpacingV = kSpacingV;
        pData->m_nGrowthDirection = bLeft ? 2 : 1;
        double const dBand = BandHeight(pPos);
        pPos->Data()->m_ptPos = TQKPoint<double>(dX, dTop + (dBand - SizeOf(pPos).Height()) / 2.0);
        double dChildTop = dTop;
        for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n) {
            CKQBranchPos* pChild = pPos->GetSubBranchPosIn(n);
            double const dChildX = bLeft ? dX - kSpacingH - SizeOf(pChild).Width() : dX + SizeOf(pPos).Width() + kSpacingH;
            Place(pChild, dChildX, dChildTop, bLeft);
            dChildTop += BandHeight(pChild) + kSpacingV;
        }
    }

    // As the radial arrangement with the clockwise order leaves a page: the
    // first half of the main topics down the right side, the second half up
    // the left side, so that the index order is the sorted order.
    void LayOut()
    {
        CKQBranchProp* pCentralData = central->GetBranchIn()->Data();
        pCentralData->m_dSubtopicSpacingH = 50.0;
        pCentralData->m_dSubtopicSpacingV = 20.0;
        central->Data()->m_ptPos = TQKPoint<double>(0.0, 0.0);
        std::size_t const nHalf = mains.size() / 2;
        double dRightTop = 0.0;
        for (std::size_t n = 0; n < nHalf; ++n) {
            Place(mains[n], SizeOf(central).Width() + 50.0, dRightTop, false);
            dRightTop += BandHeight(mains[n]) + 20.0;
        }
        double dLeftTop = 0.0;
        for (std::size_t n = mains.size(); n-- > nHalf;) {
            Place(mains[n], -50.0 - SizeOf(mains[n]).Width(), dLeftTop, true);
            dLeftTop += BandHeight(mains[n]) + 20.0;
        }
    }
};

// Counts the position events a change delivers to the views.
class MoveCounter : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        m_nMoves += pEvent->GetClassID() == 0x20204 ? 1 : 0;
        return 0;
    }
    long m_nMoves = 0;
};

// Argument 0: the 505-topic subtree; 1: a single topic, which leaves what
// reading and indexing the page costs.
void ConflictTestOfASubtree(benchmark::State& state)
{
    LayoutSetup setup;
    setup.branches->SetAdvancedRepositionMode(true);
    bool bConflict = true;
    CKQBranchPos* pTested = setup.mains[0];
    if (state.range(0) == 1)
        pTested = setup.mains[1]->GetSubBranchPosIn(0)->GetSubBranchPosIn(0)->GetSubBranchPosIn(0);
    for (auto _ : state)
        bConflict = setup.branches->IsBranchAndChildrenConflictsWithTree(pTested);
    state.counters["conflict"] = bConflict ? 1.0 : 0.0;
    state.counters["appearances"] = static_cast<double>(setup.branches->GetBranchPosCount());
}

// A right main topic dropped onto the top of the next one down: the
// siblings below are pushed down and the two change places in the outline.
// Undone outside the timing before the next drag.
void DragMainTopic(benchmark::State& state)
{
    LayoutSetup setup;
    setup.branches->SetAdvancedRepositionMode(true);
    MoveCounter counter;
    setup.kernel->GetExternalEventManager()->AddListener(&counter);
    CKQBranchPos* pDragged = setup.mains[6];
    CKQBranchPos* pNext = setup.mains[7];
    TQKPoint<double> const ptTo(pDragged->GetModPos().x, pNext->GetModPos().y - 5.0);
    long nMoves = 0;
    for (auto _ : state) {
        counter.m_nMoves = 0;
        pDragged->SetPos(ptTo, true, false, false);
        state.PauseTiming();
        nMoves = counter.m_nMoves;
        setup.undo.OnUndo();
        setup.undo.ClearRedo();
        state.ResumeTiming();
    }
    setup.kernel->GetExternalEventManager()->RemoveListener(&counter);
    state.counters["moved"] = static_cast<double>(nMoves);
    state.counters["appearances"] = static_cast<double>(setup.branches->GetBranchPosCount());
}

}  // namespace

BENCHMARK(ConflictTestOfASubtree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DragMainTopic)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(AddThousandSubtasks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AddThousandSubtasksUnnumbered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SwitchNumberingOn)->Unit(benchmark::kMillisecond)->Iterations(10);
