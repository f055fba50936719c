// Applying a theme to a page of 10,000 topics (a central topic, 100 main
// topics with 99 sub-topics each), every topic with a drawing and a rich
// text: the page's styles take the preset's values, every own style goes,
// and every topic is re-mastered with its text's fonts. The second case
// gives every slot of the preset but the central topic's a picture shape
// without a picture of its own: each topic takes the picture of the first
// topic of its level.

#include "CKQStylePresetManager.h"
#include "CKQVozuDevViewController.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"
#include "CQKRichTextService.h"
#include "KQMapStyleAttribs.h"
#include "PageDocumentFixture.h"
#include "SKQStylePreset.h"

#include <benchmark/benchmark.h>

#include <string>

namespace preset_apply_bench {

using page_views_test::PageDocument;

// The page's batch refresh gives every topic its drawing.
CKQVozuDevViewController* MakePage(PageDocument& doc)
{
    int const page = doc.NewPage();
    std::wstring const text = L"{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Topic}";
    doc.Edit([&] {
        CKJTask* central = doc.Tasks()->NewTask(dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn(), -1);
        central->SetName(text);
        for (int main = 0; main < 100; ++main) {
            CKJTask* topic = doc.Tasks()->NewTask(central, -1);
            topic->SetName(text);
            for (int sub = 0; sub < 99; ++sub)
                doc.Tasks()->NewTask(topic, -1)->SetName(text);
        }
    });
    return doc.Views().GetController(page);
}

void BM_SetPresetOn10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    CKQVozuDevViewController* controller = MakePage(doc);
    if (controller->Data()->m_topicDrawings.size() != 10001)
        state.SkipWithError("a topic without its drawing");
    int const preset = controller->GetCurrentPresetID();
    for (auto _ : state)
        benchmark::DoNotOptimize(controller->SetPreset(preset));
}
BENCHMARK(BM_SetPresetOn10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every slot but the central topic's takes a picture shape.
void GivePictureShapes(PageDocument& doc, int preset)
{
    SKQStylePreset const* styles = doc.GetStylePresetManager()->GetPreset(preset);
    doc.Undo().BeginGroup(nullptr);
    for (auto const& [item, style] : styles->m_styles) {
        if (item == eKQPresetMainTopic || style == nullptr)
            continue;
        auto* shape = dynamic_cast<CQKDStyleAttribVariant*>(
            style->AddAttribIn(KQAttrib(kKQAttrTopicShape), &class_CQKDStyleAttribVariant));
        if (shape != nullptr)
            shape->SetValue(static_cast<int>(eShapeImage));
    }
    doc.Undo().EndGroup();
}

void BM_SetPictureShapePresetOn10000Topics(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    PageDocument doc;
    CKQVozuDevViewController* controller = MakePage(doc);
    int const preset = controller->GetCurrentPresetID();
    GivePictureShapes(doc, preset);
    for (auto _ : state)
        benchmark::DoNotOptimize(controller->SetPreset(preset));
}
BENCHMARK(BM_SetPictureShapePresetOn10000Topics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace preset_apply_bench
