// Copy and paste of a big branch through the branch record: a page of
// 5,000 topics (a central topic with 50 main topics of 99 sub-topics each),
// every main topic styled and showing a picture of its own; copying the
// whole tree (the record of every section), pasting it below the central
// topic of another document's page, and undoing that paste.
// Goals: copy < 500 ms, paste < 1.5 s, undo < 1 s.

#include "BranchRecordSource.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace branch_clipboard_bench {

using branch_record_source::Bitmap;
using branch_record_source::PictureDocument;
using branch_record_source::RichPage;

constexpr int kMainTopics = 50;
constexpr int kSubTopics = 99;

// The page is built from the document, so doc must stay declared before page: members are
// initialised in declaration order and destroyed in reverse.
struct BigSource {
    PictureDocument doc;
    RichPage page{doc};

    BigSource()
    {
        auto* task = dynamic_cast<CKJTask*>(page.central->GetBranch()->GetTask());
        std::vector<CKJTask*> const made = doc.AddTree(task, kMainTopics, kSubTopics);
        doc.Edit([&] {
            for (int n = 0; n < kMainTopics; ++n) {
                // The indexing relies on AddTree listing each main topic directly before its own
                // sub-topics, a stride of kSubTopics + 1 = 100: n = 0, 1, 2 gives entries 0, 100,
                // 200.
                CKJTask* main = made[static_cast<std::size_t>(n) * (kSubTopics + 1)];
                // The loop index goes into each bitmap, so the 50 main topics get differing
                // pictures rather than sharing one.
                int const id = doc.GetTopicPictures()->AddNewImage(Bitmap(32, 24, static_cast<unsigned char>(n)).release());
                doc.Branches()->GetBranchPos(main->GetTreeItemMasterIn())->GetBranch()->SetImageID(id, false);
            }
        });
        doc.Undo().BeginGroup(nullptr);
        for (int n = 0; n < kMainTopics; ++n) {
            CKJTask* main = made[static_cast<std::size_t>(n) * (kSubTopics + 1)];
            // Called for its effect alone, the returned style being dropped; a main topic without
            // a drawing is passed over.
            if (CKQTopicDrawing* drawing = page.Drawing(doc.Branches()->GetBranchPos(main->GetTreeItemMasterIn())))
                drawing->GetCustomStyle();
        }
        auto* map = page.controller->GetVozuDevDrawManager();
        map->ClearSelection();
        map->SelectDrawing(page.Drawing(page.central));
        doc.Undo().EndGroup();
        // Cleared only after the group is closed, so the setup leaves no undo steps behind it.
        doc.Undo().ClearAll();
    }
};

void BM_CopyBranch(benchmark::State& state)
{
    BigSource source;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = source.page.Record().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CopyBranch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PasteBranch(benchmark::State& state)
{
    BigSource source;
    std::vector<unsigned char> record = source.page.Record();
    PictureDocument targetDoc;
    RichPage target(targetDoc);
    for (auto _ : state) {
        // A new archive for each pass starts reading at the front of the record again; the record
        // itself is made once, outside the timed loop.
        CQKArch in(record.data(), static_cast<QKULong>(record.size()), CQKArch::smLoad);
        std::vector<CQKDDrawing*> pasted;
        if (!target.controller->PasteBranchesInTreeItem(&in, nullptr, target.central->GetTreeItem(), pasted, false))
            state.SkipWithError("the paste failed");
        state.PauseTiming();
        // The count is taken before the undo, which takes the pasted drawings off the page again.
        state.counters["drawings"] = static_cast<double>(pasted.size());
        // Undoing outside the timing gives each pass the same target page, instead of one that
        // grows by a branch every time.
        targetDoc.Undo().OnUndo();
        targetDoc.Undo().ClearRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteBranch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoPasteBranch(benchmark::State& state)
{
    BigSource source;
    std::vector<unsigned char> record = source.page.Record();
    PictureDocument targetDoc;
    RichPage target(targetDoc);
    for (auto _ : state) {
        // The reverse of the paste benchmark: here the paste is untimed preparation and OnUndo
        // alone is measured.
        state.PauseTiming();
        CQKArch in(record.data(), static_cast<QKULong>(record.size()), CQKArch::smLoad);
        std::vector<CQKDDrawing*> pasted;
        if (!target.controller->PasteBranchesInTreeItem(&in, nullptr, target.central->GetTreeItem(), pasted, false))
            state.SkipWithError("the paste failed");
        state.ResumeTiming();
        targetDoc.Undo().OnUndo();
        state.PauseTiming();
        targetDoc.Undo().ClearRedo();
        // The timer has to be running again when the pass ends, as the next one begins by pausing
        // it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoPasteBranch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace branch_clipboard_bench
