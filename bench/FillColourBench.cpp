// A fill colour given through the Line & Fill palette to 5,000 selected
// topics of a 10,000-topic page (a central topic, 100 main topics with 99
// sub-topics each; every other topic below the central one, every main
// topic among them), as one undo step, and the undo of it. Each topic is
// re-mastered once: here every main topic's whole sub-tree.

#include "CKQLineDlgController.h"
#include "CKQLineDlgData.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "PageDocumentFixture.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace fill_colour_bench {

using page_views_test::PageDocument;

// Builds a large page through the page document fixture, then applies a fill colour to half of its
// topics through the palette controller. MakePage creates the topics in one Edit and afterwards
// looks up the drawings to select by way of their branch positions. Both benchmarks hand that
// selection and its view controller to an initialised palette; one times the colour change, the
// other just the undo of it. FilledPage holds plain pointers into the document, so the
// PageDocument must outlive it.
struct FilledPage {
    CKQVozuDevViewController* controller = nullptr;
    std::vector<CQKDDrawing*> selected;
};

FilledPage MakePage(PageDocument& doc)
{
    int const page = doc.NewPage();
    std::wstring const text = L"{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Topic}";
    std::vector<CKJTask*> subs;
    doc.Edit([&] {
        CKJTask* central = doc.Tasks()->NewTask(dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn(), -1);
        central->SetName(text);
        for (int main = 0; main < 100; ++main) {
            CKJTask* topic = doc.Tasks()->NewTask(central, -1);
            topic->SetName(text);
            subs.push_back(topic);
            for (int sub = 0; sub < 99; ++sub) {
                CKJTask* leaf = doc.Tasks()->NewTask(topic, -1);
                leaf->SetName(text);
                subs.push_back(leaf);
            }
        }
    });
    FilledPage filled{doc.Views().GetController(page), {}};
    // subs holds each main followed by its 99 sub-topics, so main k sits at index 100k, an even
    // number. Stepping by two therefore takes every main and 49 of its sub-topics: 50 per main,
    // 5,000 in all.
    for (std::size_t i = 0; i < subs.size() && filled.selected.size() < 5000; i += 2)
        filled.selected.push_back(dynamic_cast<CQKDDrawing*>(filled.controller->FindDrawingByBranchPos(
            doc.Branches()->GetBranchPos(subs[i]->GetTreeItemMasterIn()))));
    return filled;
}

void BM_FillColourOn5000Of10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    FilledPage page = MakePage(doc);
    CKQLineDlgController palette;
    palette.Init();
    palette.OnChangeTopicSelection(page.selected, page.controller);
    // Checks the palette's own count before the clock starts, so a selection it didn't take in
    // full is reported rather than timed.
    if (palette.GetDrawings().size() != 5000)
        state.SkipWithError("not 5,000 selected drawings");
    // Counted up on every iteration, so no run sets the colour the topics already have: 0xFF102030
    // first, then 0xFF102031.
    QKULong colour = 0xFF102030u;
    for (auto _ : state) {
        std::size_t const before = doc.Undo().GetUndoCount();
        palette.GetLineData()->SetFGColor(colour++, eValueStateKeep);
        // Exactly one more entry on the undo stack shows that the 5,000 changes were grouped into
        // a single step.
        if (doc.Undo().GetUndoCount() != before + 1)
            state.SkipWithError("not one undo step");
    }
}
BENCHMARK(BM_FillColourOn5000Of10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoFillColourOn5000Of10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    FilledPage page = MakePage(doc);
    CKQLineDlgController palette;
    palette.Init();
    palette.OnChangeTopicSelection(page.selected, page.controller);
    QKULong colour = 0xFF102030u;
    for (auto _ : state) {
        // Each undo needs a fresh step to take back, so the colour is applied with the clock
        // stopped.
        state.PauseTiming();
        palette.GetLineData()->SetFGColor(colour++, eValueStateKeep);
        state.ResumeTiming();
        doc.Undo().Undo();
    }
}
BENCHMARK(BM_UndoFillColourOn5000Of10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace fill_colour_bench
