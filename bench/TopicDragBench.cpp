// Dragging a main topic with 2,000 descendants (40 sub-topics of 49
// sub-topics each) across the central topic of its page: each moving event
// with a repaint of a 1,280 x 800 view of the map, the drop (positions,
// mirroring of the sub-tree, the page's refresh) and the drop's undo.

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "PageDocumentFixture.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawing.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace topic_drag_bench {

using page_views_test::PageDocument;

// Each of the 40 sub-topics brings itself and 49 leaves, 40 * 50 = 2,000 descendants in all.
constexpr int kBranches = 40;
constexpr int kLeaves = 49;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;

// Builds the page once and keeps the two places the benchmarks use: right, where the topic starts,
// and left, where it is dropped.
struct DragPage {
    PageDocument doc;
    CKQVozuDevViewController* controller = nullptr;
    IKQBranchPos* dragged = nullptr;
    TQKPoint<double> right{0.0, 0.0};
    TQKPoint<double> left{0.0, 0.0};

    DragPage()
    {
        int const page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        CKJTask* main = doc.AddTree(central, 1, 0).front();
        doc.AddTree(main, kBranches, kLeaves);
        controller = doc.Views().GetController(page);
        dragged = doc.Branches()->GetBranchPos(main->GetTreeItemMasterIn());
        // Read once the whole sub-tree is there, so this is the place the topic holds when a drag
        // begins.
        right = dragged->GetPos();
        // Mirrors x about zero and goes 400 further out: a start at x = 150 gives a drop at x =
        // -550, at the same height.
        left = TQKPoint<double>(-right.x - 400.0, right.y);
        doc.Undo().ClearAll();
    }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    // Looked up on each call instead of being stored, so callers get the drawing the controller
    // holds now, also after a drop or an undo.
    IQKDDrawing* Drawing() const { return controller->FindDrawingByBranchPos(dragged); }
    void Select()
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        Map()->SelectDrawing(dynamic_cast<CQKDDrawing*>(Drawing()));
        doc.Undo().EndGroup();
    }
    // Sets the drawing's origin in an undo group of its own, then posts a move event with the same
    // point. The drawing therefore already stands at its new place when the event is added.
    void Drop(TQKPoint<double> at)
    {
        doc.Undo().BeginGroup(nullptr);
        Drawing()->iSetOrigin(at.x, at.y);
        doc.Undo().EndGroup();
        auto* move = new CQKDDrawKernelEventMoveDrawing;
        move->push_back({Drawing(), at});
        Map()->AddEvent(move, true);
    }
};

void BM_MovingEventWithRepaint(benchmark::State& state)
{
    DragPage page;
    page.Select();
    GYBMContext bitmap;
    if (!bitmap.Create(kViewWidth, kViewHeight, GYPF_ARGB_PREMULTIPLIED)) {
        state.SkipWithError("no view bitmap");
        // SkipWithError does not leave the function, so the return is needed to avoid drawing into
        // a missing bitmap.
        return;
    }
    std::unique_ptr<IGYGraphics> device = IGYGraphics::FromBMContext(&bitmap);
    TQKPoint<double> const centre = page.right;
    // The view stays centred on the starting place, 640 to either side and 400 up and down, while
    // the drag point moves.
    TQKRect<double> const view(centre.x - kViewWidth / 2.0, centre.y - kViewHeight / 2.0, centre.x + kViewWidth / 2.0,
                               centre.y + kViewHeight / 2.0);
    double step = 0.0;
    for (auto _ : state) {
        auto* moving = new CQKDDrawKernelEventMovingDrawing;
        moving->push_back({page.Drawing(), page.right});
        // The step grows before it is used and is not reset between runs: the first event lies 3
        // left of the start, the second 6, so no two events carry the same point.
        moving->m_point = TQKPoint<double>(centre.x - (step += 3.0), centre.y);
        page.Map()->AddEvent(moving, true);
        device->PushTransform();
        // Moves the view's top left corner to the bitmap's origin, so the starting place lands at
        // (640, 400). The push and pop around it keep the shift from adding up over the runs.
        device->Translate(-view.left, -view.top);
        page.Map()->DrawMap(device.get(), &view);
        device->PopTransform();
    }
}
BENCHMARK(BM_MovingEventWithRepaint)->Unit(benchmark::kMillisecond);

void BM_DropAcrossTheCentralTopic(benchmark::State& state)
{
    DragPage page;
    page.Select();
    for (auto _ : state) {
        page.Drop(page.left);
        state.PauseTiming();
        if (page.dragged->GetPos().x >= 0.0)
            state.SkipWithError("the topic should be left of the central topic");
        // Puts the topic back on the right, so the next drop crosses the central topic again;
        // clearing redo then discards the undone step.
        page.doc.Undo().OnUndo();
        page.doc.Undo().ClearRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropAcrossTheCentralTopic)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoTheDrop(benchmark::State& state)
{
    DragPage page;
    page.Select();
    for (auto _ : state) {
        state.PauseTiming();
        page.Drop(page.left);
        state.ResumeTiming();
        page.doc.Undo().OnUndo();
        state.PauseTiming();
        // Compared exactly, since undo has to restore the very same x and not one that is nearly
        // equal.
        if (page.dragged->GetPos().x != page.right.x)
            state.SkipWithError("undo should bring the topic back");
        page.doc.Undo().ClearRedo();
        // The timer has to run again before the next round, which begins by pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoTheDrop)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace topic_drag_bench
