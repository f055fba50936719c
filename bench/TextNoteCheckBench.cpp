// The check for text notes before the notes print: a page of 10,000
// topics without a note (a central topic with 100 main topics of 99
// sub-topics each) is walked whole, every topic's note read. Goal: under
// 2 ms.

#include "KQTextNoteCheck.h"
#include "PageDocumentFixture.h"

#include <benchmark/benchmark.h>

namespace text_note_check_bench {

void BM_PageWithoutNotes(benchmark::State& state)
{
    page_views_test::PageDocument document;
    int const id = document.NewPage();
    CKJTask* central = document.NewTopic(id);
    document.AddTree(central, 100, static_cast<int>(state.range(0)) / 100 - 1);
    IKJProject* page = document.Page(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(KQTextNoteCheck::PageHasNotes(page, document.Branches()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PageWithoutNotes)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace text_note_check_bench
