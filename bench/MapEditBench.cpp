// Editing a big map through its page: Select All and Delete on a page of
// 10,000 topics and 500 relations (a central topic with 100 main topics of
// 99 sub-topics each), its undo, Level 1 followed by Show All Levels, and
// the Edit menu's Select All followed by Deselect All (goal: one selection
// event each, under 30 ms together).

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "QKDDrawKernelEvent.h"
#include "QKDSelectionManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace map_edit_bench {

using page_views_test::PageDocument;

// The page is built once per benchmark, and each destructive step is followed by an undo, so every
// iteration meets the full map again. The counts give 100 + 100 * 99 = 10,000 topics below the
// central one. The number of topic drawings noted after building is the yardstick for later
// checks, which report an error when an operation did less than it should, so that a fast but
// incomplete run is not taken for a good result.
constexpr int kMainTopics = 100;
constexpr int kSubTopics = 99;
constexpr int kRelations = 500;

struct BigPage {
    PageDocument doc;
    CKQVozuDevViewController* controller = nullptr;
    std::size_t topics = 0;

    BigPage()
    {
        int const page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        std::vector<CKJTask*> const made = doc.AddTree(central, kMainTopics, kSubTopics);
        auto* relations = static_cast<IKQRelationManager*>(
            doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
        // Pairs spread over the map, each a different one.
        doc.Edit([&] {
            for (int n = 0; n < kRelations; ++n) {
                // With 10,000 topics in the list, n = 1 joins topic 37 to topic 7932. The two
                // indexes differ by 7882n + 13, an odd number and so no multiple of 10,000, which
                // means no topic is related to itself. An empty list would divide by zero.
                CKJTask* from = made[(static_cast<std::size_t>(n) * 37) % made.size()];
                CKJTask* to = made[(static_cast<std::size_t>(n) * 7919 + 13) % made.size()];
                relations->NewRelation(Branch(from), Branch(to));
            }
        });
        controller = doc.Views().GetController(page);
        // Counted after the relations are made and before any deletion.
        topics = controller->Data()->m_topicDrawings.size();
        // Must come last: with the building steps gone from the history, an undo in a benchmark
        // can reach only what the benchmark did.
        doc.Undo().ClearAll();
    }
    // Goes from the task's master tree item to its place on the page and on to the branch. Nothing
    // is checked for null, so the task must already have a place there.
    IKQBranch* Branch(CKJTask* task) const
    {
        return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn())->GetBranch();
    }
    void SelectAllAndDelete()
    {
        // The selection gets a group of its own, closed before the deletion starts. Callers then
        // restore the page with a single undo.
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->SelectAllDrawings();
        doc.Undo().EndGroup();
        controller->OnDeleteObject(false);
    }
};

void BM_SelectAllAndDelete(benchmark::State& state)
{
    BigPage page;
    for (auto _ : state) {
        page.SelectAllAndDelete();
        state.PauseTiming();
        if (page.controller->Data()->m_topicDrawings.size() != 1 || !page.controller->Data()->m_relationDrawings.empty())
            state.SkipWithError("the central topic alone should stay");
        page.doc.Undo().OnUndo();
        // Drops the redo step left by the undo here, off the clock, so the next deletion does not
        // pay for it.
        page.doc.Undo().ClearRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectAllAndDelete)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoSelectAllAndDelete(benchmark::State& state)
{
    BigPage page;
    for (auto _ : state) {
        state.PauseTiming();
        page.SelectAllAndDelete();
        state.ResumeTiming();
        page.doc.Undo().OnUndo();
        state.PauseTiming();
        // Compares with the count taken at building time, so an undo that restores only part of
        // the topics fails the run.
        if (page.controller->Data()->m_topicDrawings.size() != page.topics)
            state.SkipWithError("a topic came back without its drawing");
        page.doc.Undo().ClearRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoSelectAllAndDelete)->Unit(benchmark::kMillisecond)->Iterations(3);

// Nothing selected: both act on the central topic.
void BM_LevelOneThenShowAllLevels(benchmark::State& state)
{
    BigPage page;
    for (auto _ : state) {
        page.controller->DoCollapseLevel1();
        page.controller->DoShowAllTopics();
    }
}
BENCHMARK(BM_LevelOneThenShowAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

class SelectionEvents : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    QKLong OnEventHandler(Event* event) override
    {
        changes += event->GetClassID() == kDKChangeSelection ? 1 : 0;
        return 0;
    }
    int changes = 0;
};

void BM_SelectAllThenDeselectAll(benchmark::State& state)
{
    BigPage page;
    CKQVozuDevDrawManager* map = page.controller->GetVozuDevDrawManager();
    // Lives on the stack, so it has to be removed from the map before the function returns.
    SelectionEvents events;
    map->AddListener(&events);
    for (auto _ : state) {
        events.changes = 0;
        page.controller->SelectAllOnMap();
        state.PauseTiming();
        // Read between the two halves because deselecting empties the selection. At least the
        // topic count is required, not exactly it, since relations may be selected too.
        bool const selectedAll = map->GetSelectionManager()->drSize() >= page.topics;
        state.ResumeTiming();
        page.controller->DeselectAllOnMap();
        // Exactly two events are accepted; a selection announced drawing by drawing would count
        // thousands.
        if (!selectedAll || events.changes != 2 || map->GetSelectionManager()->drSize() != 0)
            state.SkipWithError("one selection event each, every topic selected, then none");
    }
    map->RemoveListener(&events);
}
BENCHMARK(BM_SelectAllThenDeselectAll)->Unit(benchmark::kMillisecond);

}  // namespace map_edit_bench
