// 10,000 topic drawings laid out by the topic data manager with the Pango
// rich-text service, as after a batch that touched every topic: a warm
// re-layout (every text measured before) and a cold one (every text new).

#include "CKQTopicDataManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKRichTextService.h"
#include "IKQTopicDataDocument.h"
#include "QKDContext.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A document with no kernel: the drawings carry their own text.
class BenchTopicDocument : public IKQTopicDataDocument {
public:
    CQKKernel* GetTopicKernel() override { return nullptr; }
    CKQStylePresetManager* GetTopicStylePresets() override { return nullptr; }
    CVJImageList* GetBackgroundPictures() override { return nullptr; }
    CVJImageList* GetTopicPictures() override { return nullptr; }
    bool IsOldPictureSaveFmt() const override { return false; }
};

class BenchTopicPage {
public:
    BenchTopicPage() : kernel(nullptr), manager(&document, nullptr)
    {
        CQKRichTextService::RegisterFactory();
        kernel.InitDrawKernel();
        kernel.GetContext()->BeginUpdate();
        for (int n = 0; n < 10000; ++n) {
            CKQTopicDrawing* topic = kernel.GetVozuDevDrawManager()->CreateTopicDrawing();
            topic->InitTopicDrawing(&manager);
            topics.push_back(topic);
        }
        kernel.GetContext()->EndUpdate();
    }

    void LayOut(int round)
    {
        kernel.GetContext()->BeginUpdate();
        for (std::size_t n = 0; n < topics.size(); ++n) {
            std::wstring const text = L"{\\rtf1 Topic " + std::to_wstring(n) + L" of round " + std::to_wstring(round) +
                                      L" with a few more words to wrap}";
            benchmark::DoNotOptimize(manager.CalcTopicBounds(text, nullptr, topics[n], nullptr));
        }
        kernel.GetContext()->EndUpdate();
    }

    BenchTopicDocument document;
    CKQVozuDevDrawKernel kernel;
    CKQTopicDataManager manager;
    std::vector<CKQTopicDrawing*> topics;
};

void BM_TopicRelayoutWarm(benchmark::State& state)
{
    BenchTopicPage page;
    page.LayOut(0);
    for (auto _ : state)
        page.LayOut(0);
}
BENCHMARK(BM_TopicRelayoutWarm)->Unit(benchmark::kMillisecond);

void BM_TopicRelayoutCold(benchmark::State& state)
{
    BenchTopicPage page;
    int round = 1000;
    for (auto _ : state)
        page.LayOut(++round);
}
BENCHMARK(BM_TopicRelayoutCold)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
