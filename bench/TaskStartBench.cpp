// A start date given through the Task Info palette to 5,000 selected topics
// of a 10,000-task page (a central topic, 100 main topics with 99
// sub-topics each; every other topic below the central one selected, every
// main topic among them, so each main topic hands its date down to the
// sub-topics not selected): one undo step, one kernel update and so one
// recalculation of the schedule per change.

#include "CKQTaskInfoFloatDlgController.h"
#include "CKQTaskInfoFloatDlgData.h"
#include "CKQVozuDevViewController.h"
#include "CQKDate.h"
#include "CQKEventListenerT.h"
#include "CQKRichTextService.h"
#include "IKQBranch.h"
#include "KJTaskManager.h"
#include "PageDocumentFixture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace task_start_bench {

using page_views_test::PageDocument;

class KernelBatches : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong BeforeEventProcess(EventArray& /*events*/) override
    {
        ++batches;
        return 0;
    }
    QKLong OnEventHandler(Event* /*event*/) override { return 0; }
    int batches = 0;
};

struct TaskPage {
    CKQVozuDevViewController* controller = nullptr;
    std::vector<IKQBranch*> selected;
};

TaskPage MakePage(PageDocument& doc)
{
    int const page = doc.NewPage();
    std::vector<CKJTask*> subs;
    doc.Edit([&] {
        CKJTask* central = doc.Tasks()->NewTask(dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn(), -1);
        for (int main = 0; main < 100; ++main) {
            CKJTask* topic = doc.Tasks()->NewTask(central, -1);
            subs.push_back(topic);
            for (int sub = 0; sub < 99; ++sub)
                subs.push_back(doc.Tasks()->NewTask(topic, -1));
        }
    });
    TaskPage made{doc.Views().GetController(page), {}};
    for (std::size_t i = 0; i < subs.size() && made.selected.size() < 5000; i += 2)
        made.selected.push_back(doc.Branches()->GetBranchPos(subs[i]->GetTreeItemMasterIn())->GetBranch());
    return made;
}

double Day(int day)
{
    CQKDate date;
    date.m_Year = 2026;
    date.m_Month = 1;
    date.m_Day = 1;
    return date.CreateDouble() + day;
}

void BM_StartDateOn5000Of10000Tasks(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    TaskPage page = MakePage(doc);
    CKQTaskInfoFloatDlgController palette;
    palette.Init();
    palette.SetPageController(page.controller);
    palette.SetBranchArray(page.selected);
    if (palette.GetBranchArray().size() != 5000)
        state.SkipWithError("not 5,000 selected topics");
    palette.GetTaskInfoData()->SetStartEnabled(true, eValueStateKeep);
    KernelBatches batches;
    doc.GetKernel()->GetExternalEventManager()->AddListener(&batches);
    std::size_t const runs = doc.Tasks()->GetCompleteRunCount();
    int day = 0;
    int changes = 0;
    for (auto _ : state) {
        std::size_t const before = doc.Undo().GetUndoCount();
        palette.GetTaskInfoData()->SetStartDate(Day(++day), eValueStateKeep);
        ++changes;
        if (doc.Undo().GetUndoCount() != before + 1)
            state.SkipWithError("not one undo step");
    }
    doc.GetKernel()->GetExternalEventManager()->RemoveListener(&batches);
    state.counters["kernel_updates_per_change"] = static_cast<double>(batches.batches) / changes;
    state.counters["complete_schedule_runs"] = static_cast<double>(doc.Tasks()->GetCompleteRunCount() - runs);
}
BENCHMARK(BM_StartDateOn5000Of10000Tasks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace task_start_bench
