// Undoing and redoing the renaming of 10,000 topics of a page shown by its
// views (a central topic with 100 main topics of 99 sub-topics each, every
// name changed in one step): the map's drawings and the outline's rows take
// the names back, and the outline is refitted to them. The outline is shown
// in the view tests' stand-in host and measured with fixed metrics.

#include "CKQGridControl.h"
#include "CKQVozuDevViewController.h"
#include "FixedMetricRichTextService.h"
#include "PageDocumentFixture.h"
#include "ViewTestSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace rename_undo_bench {

using page_views_test::PageDocument;

struct RenamedPage {
    FixedMetricServiceFactory metrics{7.0, 14.0};
    viewtest::StandInHost host;
    CQKView parent{&host};
    PageDocument doc;
    std::vector<CKJTask*> topics;
    CKQVozuDevViewController* controller = nullptr;

    explicit RenamedPage(int nTopics)
    {
        int const page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        topics = doc.AddTree(central, 100, nTopics / 100 - 1);
        doc.Edit([&] {
            for (CKJTask* task : topics)
                task->SetName(L"Topic");
        });
        controller = doc.Views().GetController(page);
        host.frame = TQKRect<double>(0, 0, 600, 800);
        if (CKQGridControl* grid = controller->GetGridControl()) {
            parent.AddListener(grid);
            grid->UpdateGridCellsWidth();
        }
        doc.Edit([&] {
            for (CKJTask* task : topics)
                task->SetName(L"A longer name for the topic");
        });
    }
    ~RenamedPage()
    {
        if (CKQGridControl* grid = controller->GetGridControl())
            parent.RemoveListener(grid);
    }
};

void BM_UndoRenameTopics(benchmark::State& state)
{
    RenamedPage page(static_cast<int>(state.range(0)));
    if (page.controller->GetGridControl() == nullptr)
        state.SkipWithError("the page has no outline");
    for (auto _ : state) {
        if (!page.doc.Undo().OnUndo())
            state.SkipWithError("nothing to undo");
        state.PauseTiming();
        page.doc.Undo().OnRedo();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoRenameTopics)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RedoRenameTopics(benchmark::State& state)
{
    RenamedPage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        page.doc.Undo().OnUndo();
        state.ResumeTiming();
        if (!page.doc.Undo().OnRedo())
            state.SkipWithError("nothing to redo");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RedoRenameTopics)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace rename_undo_bench
