// Validating the menus on a page of 10,000 selected topics: the facts are
// gathered from the page once per change, and a pass over every row of
// the command table reads only them (goal: under 1 ms). Typing into an
// open editor asks for no pass.

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "KQCommandFacts.h"
#include "KQCommandTable.h"
#include "KQCommandUpdates.h"
#include "KQCommandValidator.h"
#include "KQPageCommandFacts.h"
#include "PageDocumentFixture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace menu_validation_bench {

using page_views_test::PageDocument;

constexpr int kMainTopics = 100;
constexpr int kSubTopics = 99;

struct SelectedPage {
    PageDocument doc;
    CKQVozuDevViewController* controller = nullptr;

    SelectedPage()
    {
        int const page = doc.NewPage();
        doc.AddTree(doc.NewTopic(page), kMainTopics, kSubTopics);
        controller = doc.Views().GetController(page);
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->SelectAllDrawings();
        doc.Undo().EndGroup();
        doc.Undo().ClearAll();
    }
    SKQCommandFacts Gather() const
    {
        SKQCommandFacts facts;
        facts.Set(EKQFact::Document);
        facts.Set(EKQFact::MapWindow);
        GatherKQPageFacts(*controller, facts);
        return facts;
    }
};

void BM_ValidationPass(benchmark::State& state)
{
    SelectedPage page;
    SKQCommandFacts const facts = page.Gather();
    std::vector<char> enabled;
    for (auto _ : state) {
        ValidateKQCommands(facts, enabled);
        benchmark::DoNotOptimize(enabled.data());
    }
    state.counters["rows"] = static_cast<double>(KQCommands().size());
}
BENCHMARK(BM_ValidationPass)->Unit(benchmark::kMicrosecond);

// Once per change of the selection, not per row or per pass.
void BM_GatherFactsOfTheSelection(benchmark::State& state)
{
    SelectedPage page;
    for (auto _ : state) {
        SKQCommandFacts facts = page.Gather();
        benchmark::DoNotOptimize(facts.bits);
    }
    state.counters["topics"] = static_cast<double>(page.controller->Data()->m_topicDrawings.size());
}
BENCHMARK(BM_GatherFactsOfTheSelection)->Unit(benchmark::kMillisecond)->Iterations(5);

// 200 characters typed between an editor opening and closing: two passes.
void BM_TypingRunsNoPass(benchmark::State& state)
{
    long passes = 0;
    for (auto _ : state) {
        KQCommandUpdates updates;
        updates.Changed(EKQCommandChange::Editor);
        updates.RunPass();
        for (int key = 0; key < 200; ++key)
            if (updates.Changed(EKQCommandChange::Typing))
                updates.RunPass();
        updates.Changed(EKQCommandChange::Editor);
        updates.RunPass();
        passes = updates.Passes();
        benchmark::DoNotOptimize(passes);
    }
    state.counters["passes"] = static_cast<double>(passes);
    if (passes != 2)
        state.SkipWithError("typing asked for passes");
}
BENCHMARK(BM_TypingRunsNoPass);

}  // namespace menu_validation_bench
