// The font window and the text commands on big selections: a size chosen
// in the font window for 5,000 selected topics (one undo step), the
// alignment of 5,000 topics (one kernel update) and the walk for the font
// they share. Each run's change is undone outside the timing.

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "KQFontPanelPlan.h"
#include "KQSelectionFont.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"
#include "IKQTopicDrawing.h"

#include <benchmark/benchmark.h>

#include <string>

namespace text_format_bench {

using page_views_test::PageDocument;

// A central topic with 50 main topics of 99 sub-topics each: 5,000 topics
// besides the central one.
CKQVozuDevViewController* MakePage(PageDocument& doc)
{
    int const page = doc.NewPage();
    // RTF counts font sizes in half-points, so \fs22 is 11 points. Every topic gets this same
    // text, so all of them start from one font and size.
    std::wstring const text = L"{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs22 Topic}";
    doc.Edit([&] {
        CKJTask* central = doc.Tasks()->NewTask(dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn(), -1);
        central->SetName(text);
        for (int main = 0; main < 50; ++main) {
            CKJTask* topic = doc.Tasks()->NewTask(central, -1);
            topic->SetName(text);
            for (int sub = 0; sub < 99; ++sub)
                doc.Tasks()->NewTask(topic, -1)->SetName(text);
        }
    });
    return doc.Views().GetController(page);
}

// Takes the first 5,000 entries of the controller's list. The page holds 5,001 topics with the
// central one, so one stays unselected. If the count is wrong, SkipWithError marks the run as
// failed and the caller's timing loop is not entered.
void Select5000(PageDocument& doc, CKQVozuDevViewController* controller, benchmark::State& state)
{
    CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager();
    // Clearing and selecting share one undo group, which is closed before any benchmark makes the
    // change it measures.
    doc.Undo().BeginGroup(nullptr);
    map->ClearSelection();
    std::size_t selected = 0;
    for (auto const& placed : controller->PlacedTopicsByID()) {
        if (selected == 5000)
            break;
        map->SelectDrawing(dynamic_cast<CQKDDrawing*>(placed.drawing));
        ++selected;
    }
    doc.Undo().EndGroup();
    if (controller->SelectedTopics().size() != 5000)
        state.SkipWithError("not 5,000 topics selected");
}

// The controller comes from the document's views, so it is to be used only while doc lives. It
// stays null until Prepare has built the page.
struct Page {
    PageDocument doc;
    CKQVozuDevViewController* controller = nullptr;
};

// The order matters: the factory is registered and the pool cleared before the first topic text is
// set, and the page has to exist before its topics can be selected.
void Prepare(Page& page, benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    CKQTempRTS::ClearPool();
    page.controller = MakePage(page.doc);
    Select5000(page.doc, page.controller, state);
}

void BM_FontWindowSizeOn5000Topics(benchmark::State& state)
{
    Page page;
    Prepare(page, state);
    SKQFontPanelPlan plan;
    plan.height = 360;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KQFontPanelPlan::Apply(*page.controller, plan));
        // Without the undo, the second and third runs would set a size the topics already have and
        // measure different work.
        state.PauseTiming();
        // One undo step takes every topic back.
        page.doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FontWindowSizeOn5000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FontWindowBoldOn5000Topics(benchmark::State& state)
{
    Page page;
    Prepare(page, state);
    SKQFontPanelPlan plan;
    // Both members get the same flag and the height keeps its default, so this plan asks for bold
    // and leaves out the size used above.
    plan.styleMask = plan.styleBits = CKQVozuDevViewController::kFontBold;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KQFontPanelPlan::Apply(*page.controller, plan));
        state.PauseTiming();
        page.doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FontWindowBoldOn5000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goes through the controller directly, without a font plan. The undo after each run gives the
// topics their old alignment back, so each of the three runs has a real change to make.
void BM_CentreOn5000Topics(benchmark::State& state)
{
    Page page;
    Prepare(page, state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.controller->SetSelectedTopicsAlignment(2));
        state.PauseTiming();
        page.doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CentreOn5000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CommonFontOf5000Topics(benchmark::State& state)
{
    Page page;
    Prepare(page, state);
    // No undo is needed between runs, as the loop only asks for the shared font and keeps its
    // kind. The topics' texts all carry the same font markup, so no difference in them can cut the
    // walk short.
    for (auto _ : state)
        benchmark::DoNotOptimize(KQSelectionFont::OfSelection(*page.controller).kind);
}
BENCHMARK(BM_CommonFontOf5000Topics)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace text_format_bench
