// The map's layout commands on a page of 10,021 topics (central topic, 20
// main topics of 20 subtopics of 24 each), measured by views with fixed
// metrics: the radial arrangement of the whole page through the end of its
// update (every topic's target written and announced), and the insertion
// of one main topic at its automatic place (the sides balanced, the
// collisions resolved). Each change is undone outside the timing.

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKKernelMessageBroadcaster.h"
#include "CQKEventListenerT.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "IQKKernelMessageListener.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "KQBranchManager.h"
#include "KQKernel.h"
#include "VJBranchSizeKernelMessage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 8 per character of the name plus 20, by 20.
class LayoutBenchMeasurer : public IQKKernelMessageListener {
public:
    QKLong QKOnKernelMessage(CQKKernelMessageBase* pMessage) override
    {
        auto* pSize = dynamic_cast<CVJBranchSizeKernelMessage*>(pMessage);
        auto* pPos = pSize != nullptr ? dynamic_cast<CKQBranchPos*>(pSize->m_pBranchPos) : nullptr;
        if (pPos == nullptr || pPos->GetBranchIn() == nullptr)
            return 0;
        std::size_t const nTitle = pPos->GetBranchIn()->GetTaskIn()->GetName().size();
        pSize->m_szSize = TQKSize<double>(8.0 * static_cast<double>(nTitle) + 20.0, 20.0);
        return 1;
    }
};

class LayoutBenchMoves : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        m_nMoves += pEvent->GetClassID() == 0x20204 ? 1 : 0;
        return 0;
    }
    long m_nMoves = 0;
};

struct LayoutBenchPage {
    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel{static_cast<CQKKernel*>(CreateKQKernel(&undo))};
    CKQBranchManager* branches = nullptr;
    LayoutBenchMeasurer measurer;
    LayoutBenchMoves moves;
    CKQBranchPos* central = nullptr;

    LayoutBenchPage()
    {
        CQKObjectManager_RTTITyped* pObjects = kernel->GetObjectManager();
        auto* pTasks = pObjects->GetManager<CKJTaskManager>();
        pTasks->SetIsRecalcTasks(false);
        branches = pObjects->GetManager<CKQBranchManager>();
        kernel->GetMessager()->AddListener(&measurer);
        kernel->BeginUpdate();
        CKJProject* pPage = pObjects->GetManager<CKJProjectManager>()->NewProjectIn();
        kernel->EndUpdate();
        central = branches->CreateBranchPos(branches->GetBranchPos(pPage->GetTreeItemManagerIn()->GetRootIn()),
                                            nullptr, 0.0, 0.0, true);
        kernel->BeginUpdate();
        CKJTask* pCentral = central->GetBranchIn()->GetTaskIn();
        pCentral->SetName(L"Central topic");
        for (int nMain = 0; nMain < 20; ++nMain) {
            CKJTask* pMain = pTasks->NewTask(pCentral, -1);
            pMain->SetName(L"Main topic");
            for (int nSub = 0; nSub < 20; ++nSub) {
                CKJTask* pSub = pTasks->NewTask(pMain, -1);
                pSub->SetName(L"Subtopic");
                for (int nLeaf = 0; nLeaf < 24; ++nLeaf)
                    pTasks->NewTask(pSub, -1)->SetName(L"Leaf");
            }
        }
        kernel->EndUpdate();
        branches->ArrangeBranches(central, eKQGrowthBothSides, 0);
        undo.ClearAll();
        kernel->GetExternalEventManager()->AddListener(&moves);
    }
    ~LayoutBenchPage()
    {
        kernel->GetExternalEventManager()->RemoveListener(&moves);
        kernel->GetMessager()->RemoveListener(&measurer);
    }
};

// Alternates the clockwise and anticlockwise radial layouts, so that every
// main topic changes side each time.
void ArrangeTenThousandTopics(benchmark::State& state)
{
    LayoutBenchPage page;
    int nOrder = 2;
    for (auto _ : state) {
        page.moves.m_nMoves = 0;
        page.branches->ArrangeBranches(page.central, eKQGrowthBothSides, nOrder);
        state.PauseTiming();
        nOrder = 2 - nOrder;
        page.undo.ClearAll();
        state.ResumeTiming();
    }
    state.counters["moved"] = static_cast<double>(page.moves.m_nMoves);
    state.counters["appearances"] = static_cast<double>(page.branches->GetBranchPosCount());
}

void InsertMainTopic(benchmark::State& state)
{
    LayoutBenchPage page;
    for (auto _ : state) {
        page.moves.m_nMoves = 0;
        CKQBranchPos* pNew = page.branches->CreateBranchPos(page.central, nullptr, 0.0, 0.0, true);
        state.PauseTiming();
        if (pNew == nullptr)
            state.SkipWithError("no topic created");
        page.undo.OnUndo();
        page.undo.ClearRedo();
        state.ResumeTiming();
    }
    state.counters["moved"] = static_cast<double>(page.moves.m_nMoves);
}

}  // namespace

BENCHMARK(ArrangeTenThousandTopics)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(InsertMainTopic)->Unit(benchmark::kMillisecond)->Iterations(50);
