// The font and theme commands on big pages: bold set on 5,000 selected
// topics (one undo step, one batch of kernel events), and a new theme made
// from a selection of every main topic of a page of 10,000 topics. Each
// run's change is undone outside the timing, so every run starts alike.

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"
#include "IKQTopicDrawing.h"

#include <benchmark/benchmark.h>

#include <string>

namespace topic_font_bench {

using page_views_test::PageDocument;

// A central topic with `mains` main topics of `subs` sub-topics each.
CKQVozuDevViewController* MakePage(PageDocument& doc, int mains, int subs)
{
    int const page = doc.NewPage();
    std::wstring const text = L"{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs22 Topic}";
    doc.Edit([&] {
        CKJTask* central = doc.Tasks()->NewTask(dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn(), -1);
        central->SetName(text);
        for (int main = 0; main < mains; ++main) {
            CKJTask* topic = doc.Tasks()->NewTask(central, -1);
            topic->SetName(text);
            for (int sub = 0; sub < subs; ++sub)
                doc.Tasks()->NewTask(topic, -1)->SetName(text);
        }
    });
    return doc.Views().GetController(page);
}

// The first `count` topics of the page, or its main topics only.
void SelectTopics(PageDocument& doc, CKQVozuDevViewController* controller, std::size_t count, bool mainsOnly)
{
    CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager();
    doc.Undo().BeginGroup(nullptr);
    map->ClearSelection();
    std::size_t selected = 0;
    for (auto const& placed : controller->PlacedTopicsByID()) {
        if (selected == count)
            break;
        if (mainsOnly && controller->GetPresetItemType(placed.position) != eKQPresetLevel1)
            continue;
        map->SelectDrawing(dynamic_cast<CQKDDrawing*>(placed.drawing));
        ++selected;
    }
    doc.Undo().EndGroup();
}

void BM_BoldOn5000SelectedTopics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    CKQTempRTS::ClearPool();
    PageDocument doc;
    CKQVozuDevViewController* controller = MakePage(doc, 50, 99);
    SelectTopics(doc, controller, 5000, false);
    if (controller->SelectedTopics().size() != 5000)
        state.SkipWithError("not 5,000 topics selected");
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller->SetSelectedTopicFontStyle(CKQVozuDevViewController::kFontBold));
        state.PauseTiming();
        doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoldOn5000SelectedTopics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MakeNewThemeOn10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    CKQTempRTS::ClearPool();
    PageDocument doc;
    CKQVozuDevViewController* controller = MakePage(doc, 100, 99);
    SelectTopics(doc, controller, 100, true);
    for (auto _ : state) {
        controller->DoThemeMakeNew();
        state.PauseTiming();
        doc.Undo().OnUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeNewThemeOn10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace topic_font_bench
