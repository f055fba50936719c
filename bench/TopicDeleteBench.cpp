// Deleting 10,000 selected topics of a page shown by its views, in one
// bracket, and undoing it: a central topic with 100 main topics of 100
// sub-topics each, and every sub-topic deleted. Every topic has its
// drawing, so the page's drawing lists lose 10,000 entries at once and
// undo gives them back.

#include "CKQVozuDevViewController.h"
#include "PageDocumentFixture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace topic_delete_bench {

using page_views_test::PageDocument;

struct DeletePage {
    PageDocument doc;
    std::vector<CKJTask*> selected;
    CKQVozuDevViewController* controller = nullptr;

    explicit DeletePage(int nSelected)
    {
        int const page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        int const nLeaves = nSelected / 100;
        std::vector<CKJTask*> made = doc.AddTree(central, 100, nLeaves);
        // Each main topic comes before its sub-topics.
        for (std::size_t n = 0; n < made.size(); ++n)
            if (n % static_cast<std::size_t>(nLeaves + 1) != 0)
                selected.push_back(made[n]);
        controller = doc.Views().GetController(page);
        doc.Undo().ClearAll();
    }

    void DeleteSelected()
    {
        doc.Edit([&] {
            for (CKJTask* task : selected)
                doc.Tasks()->DeleteTask(task);
        });
    }
};

void BM_DeleteSelectedTopics(benchmark::State& state)
{
    DeletePage page(static_cast<int>(state.range(0)));
    std::size_t const nDrawings = page.controller->Data()->m_topicDrawings.size();
    for (auto _ : state) {
        page.DeleteSelected();
        state.PauseTiming();
        if (page.controller->Data()->m_topicDrawings.size() + page.selected.size() != nDrawings)
            state.SkipWithError("a deleted topic kept its drawing");
        page.doc.Undo().OnUndo();
        page.doc.Undo().ClearRedo();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteSelectedTopics)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoDeleteSelectedTopics(benchmark::State& state)
{
    DeletePage page(static_cast<int>(state.range(0)));
    std::size_t const nDrawings = page.controller->Data()->m_topicDrawings.size();
    for (auto _ : state) {
        state.PauseTiming();
        page.DeleteSelected();
        state.ResumeTiming();
        page.doc.Undo().OnUndo();
        state.PauseTiming();
        if (page.controller->Data()->m_topicDrawings.size() != nDrawings)
            state.SkipWithError("a topic came back without its drawing");
        page.doc.Undo().ClearRedo();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoDeleteSelectedTopics)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace topic_delete_bench
