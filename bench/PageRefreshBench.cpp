// A map page brought in step with its kernel: one batch that adds 10,000
// topics (their drawings and outline rows, measured with fixed metrics),
// the same under one parent, the rename of one topic on such a page, and
// the page's thumbnail.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CKQVozuDevViewController.h"
#include "FixedMetricRichTextService.h"
#include "PageDocumentFixture.h"

namespace page_refresh_bench {

using page_views_test::PageDocument;

constexpr int kTopics = 10000;
constexpr int kBranches = 100;

// 100 sub-topics of the main topic with 99 sub-topics each: 10,000 topics
// with the main topic, added in one batch.
std::vector<CKJTask*> AddTopics(PageDocument& doc, CKJTask* central)
{
    return doc.AddTree(central, kBranches, kTopics / kBranches - 1);
}

// Times one batch on a fresh page holding only its central topic; making
// and dropping the page stay outside the timing.
template <typename Batch>
void TimeBatchOnFreshPage(benchmark::State& state, Batch batch)
{
    FixedMetricServiceFactory services(7.0, 14.0);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<PageDocument>();
        int const page = doc->NewPage();
        CKJTask* central = doc->NewTopic(page);
        state.ResumeTiming();
        batch(*doc, central);
        state.PauseTiming();
        auto* controller = doc->Views().GetController(page);
        if (controller->Data()->m_topicDrawings.size() != static_cast<std::size_t>(kTopics + 1))
            state.SkipWithError("a topic without its drawing");
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_PageRefreshAddTenThousandTopics(benchmark::State& state)
{
    TimeBatchOnFreshPage(state, [](PageDocument& doc, CKJTask* central) {
        benchmark::DoNotOptimize(AddTopics(doc, central).size());
    });
}
BENCHMARK(BM_PageRefreshAddTenThousandTopics)->Unit(benchmark::kMillisecond)->Iterations(3);

// The widest parent: 10,000 sub-topics of the main topic in one batch.
void BM_PageRefreshAddTenThousandSiblings(benchmark::State& state)
{
    TimeBatchOnFreshPage(state, [](PageDocument& doc, CKJTask* central) {
        doc.Edit([&] {
            for (int n = 0; n < kTopics; ++n)
                doc.Tasks()->NewTask(central, -1);
        });
    });
}
BENCHMARK(BM_PageRefreshAddTenThousandSiblings)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageRefreshRenameOneTopic(benchmark::State& state)
{
    FixedMetricServiceFactory services(7.0, 14.0);
    PageDocument doc;
    int const page = doc.NewPage();
    std::vector<CKJTask*> const topics = AddTopics(doc, doc.NewTopic(page));
    std::size_t next = 0;
    for (auto _ : state) {
        CKJTask* task = topics[(next * 7919) % topics.size()];
        std::wstring const name = L"Topic " + std::to_wstring(next++);
        doc.Edit([&] { task->SetName(name); });
    }
}
BENCHMARK(BM_PageRefreshRenameOneTopic)->Unit(benchmark::kMicrosecond);

void BM_PageThumbnailOfTenThousandTopics(benchmark::State& state)
{
    FixedMetricServiceFactory services(7.0, 14.0);
    PageDocument doc;
    int const page = doc.NewPage();
    AddTopics(doc, doc.NewTopic(page));
    auto* controller = doc.Views().GetController(page);
    for (auto _ : state) {
        controller->UpdateThumbnail();
        benchmark::DoNotOptimize(controller->GetThumbnail());
    }
}
BENCHMARK(BM_PageThumbnailOfTenThousandTopics)->Unit(benchmark::kMillisecond);

}  // namespace page_refresh_bench
