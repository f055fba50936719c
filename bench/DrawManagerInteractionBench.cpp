// Pointer input on a page of 5,000 drawings, through the draw manager's
// interaction states as the host view delivers it: moves over free space
// (Nothing), moves from drawing to drawing (MouseOn, each move a new
// active zone and the question of notification 3), and a rubber band that
// grows across the page by one drawing's pitch per move, selecting as it
// goes; a live drag of 200 selected drawings (each move offsets their
// clones and queues one MovingDrawing; the release moves the drawings).
// Goals: a move in Nothing or MouseOn < 1 ms; a move of the band < 5 ms;
// a move of the live drag < 2 ms, its release < 20 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "CGYBrush.h"
#include "IGYGraphics.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"
#include "QKDrawKernel.h"
#include "ViewTestSupport.h"

namespace {

constexpr int kPageDrawings = 5000;
constexpr int kColumns = 100;
constexpr double kPitchX = 50.0;
constexpr double kPitchY = 30.0;

class PageBox : public CQKDDrawing {
public:
    using CQKDDrawing::CQKDDrawing;
    void DrawSelf(IGYGraphics* graphics) override
    {
        graphics->BeginPath();
        graphics->AddRectangle(0.0, 0.0, GetSize().Width(), GetSize().Height());
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, 0x2060C0u, 0x2060C0u));
    }
};

// 100 columns of 40 x 20 boxes, 50 units apart across and 30 down.
struct Page {
    Page() : root(&host)
    {
        static bool const registered = (RegisterFrameworkClassRecords(), true);
        (void)registered;
        host.frame = TQKRect<double>(0, 0, kColumns * kPitchX, kPageDrawings / kColumns * kPitchY);
        kernel = std::make_unique<CQKDrawKernel>(nullptr);
        kernel->InitDrawKernel();
        manager = kernel->GetDrawManager();
        manager->EnableSelection();
        root.AddListener(manager);
        kernel->GetContext()->BeginUpdate();
        for (int n = 0; n < kPageDrawings; ++n) {
            auto* box = new PageBox(kernel->GetContext());
            manager->drAdd(box);
            // Made by hand, not by the store: the pointer finds it once enabled.
            box->Enable();
            box->SetSize({40, 20});
            box->SetOrigin({(n % kColumns) * kPitchX, (n / kColumns) * kPitchY});
        }
        kernel->GetContext()->EndUpdate();
    }
    ~Page() { root.RemoveListener(manager); }

    viewtest::StandInHost host;
    CQKView root;
    std::unique_ptr<CQKDrawKernel> kernel;
    CQKDDrawManager* manager = nullptr;
};

Page& ThePage()
{
    static Page page;
    return page;
}

void BM_MoveOverFreeSpace(benchmark::State& state)
{
    CQKDDrawManager* manager = ThePage().manager;
    int n = 0;
    for (auto _ : state) {
        // Between the columns, down the page.
        double const x = 45.0 + (n % kColumns) * kPitchX;
        double const y = 5.0 + (n / kColumns % 50) * kPitchY;
        manager->OnMouseMove(TQKPoint<double>(x, y), 0, 0);
        ++n;
    }
    state.counters["state"] = manager->GetStateManager()->GetStateNumber();
}
BENCHMARK(BM_MoveOverFreeSpace)->Unit(benchmark::kMicrosecond);

void BM_MoveFromDrawingToDrawing(benchmark::State& state)
{
    CQKDDrawManager* manager = ThePage().manager;
    int n = 0;
    manager->OnMouseMove(TQKPoint<double>(5.0, 5.0), 0, 0);
    for (auto _ : state) {
        double const x = 5.0 + (n % kColumns) * kPitchX;
        double const y = 5.0 + (n / kColumns % 50) * kPitchY;
        manager->OnMouseMove(TQKPoint<double>(x, y), 0, 0);
        ++n;
    }
    state.counters["state"] = manager->GetStateManager()->GetStateNumber();
    manager->OnMouseMove(TQKPoint<double>(45.0, 5.0), 0, 0);
}
BENCHMARK(BM_MoveFromDrawingToDrawing)->Unit(benchmark::kMicrosecond);

void BM_RubberBandAcrossThePage(benchmark::State& state)
{
    CQKDDrawManager* manager = ThePage().manager;
    TQKPoint<double> const press(45.0, 25.0);
    manager->OnMouseMove(press, 0, 0);
    manager->OnMouseLBDown(press, 0, 1);
    int step = 1;
    std::size_t selected = 0;
    for (auto _ : state) {
        // Down the diagonal and back: the band grows by a box each way.
        int const k = step % 100 < 50 ? step % 100 : 100 - step % 100;
        manager->OnMouseMove(TQKPoint<double>(press.x + k * kPitchX, press.y + k * kPitchY), 0, 0);
        selected = std::max<std::size_t>(selected, manager->GetSelectionManager()->drSize());
        ++step;
    }
    manager->OnMouseLBUp(TQKPoint<double>(press.x + kPitchX, press.y + kPitchY), 0, 1);
    state.counters["most selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_RubberBandAcrossThePage)->Unit(benchmark::kMillisecond);

constexpr int kDragged = 200;

// The first kDragged boxes selected, the live preview on, and the pointer
// pressed on the first box (at its origin plus (5, 5)) and moved far
// enough to start the live drag.
void StartLiveDrag(CQKDDrawManager* manager)
{
    manager->EnableWYSIWYG();
    manager->ClearSelection();
    int n = 0;
    for (auto it = manager->drBegin(); it != manager->drEnd() && n < kDragged; ++it, ++n)
        manager->SelectDrawing(*it);
    TQKPoint<double> const press = (*manager->drBegin())->GetOrigin() + TQKPoint<double>(5.0, 5.0);
    manager->OnMouseMove(press, 0, 0);
    manager->OnMouseLBDown(press, 0, 1);
    manager->OnMouseMove(press + TQKPoint<double>(8.0, 8.0), 0, 0);
}

void EndLiveDrag(CQKDDrawManager* manager, TQKPoint<double> const& point)
{
    manager->OnMouseLBUp(point, 0, 1);
    manager->ClearSelection();
    manager->DisableWYSIWYG();
}

void BM_LiveDragMove(benchmark::State& state)
{
    CQKDDrawManager* manager = ThePage().manager;
    StartLiveDrag(manager);
    TQKPoint<double> const start = (*manager->drBegin())->GetOrigin();
    int n = 0;
    for (auto _ : state) {
        // Back and forth across a few boxes.
        double const k = n % 20 < 10 ? n % 20 : 20 - n % 20;
        manager->OnMouseMove(start + TQKPoint<double>(13.0 + k * 3.0, 13.0 + k * 2.0), 0, 0);
        ++n;
    }
    state.counters["state"] = manager->GetStateManager()->GetStateNumber();
    // Released where it was pressed: nothing moves.
    EndLiveDrag(manager, start + TQKPoint<double>(5.0, 5.0));
}
BENCHMARK(BM_LiveDragMove)->Unit(benchmark::kMicrosecond);

void BM_LiveDragRelease(benchmark::State& state)
{
    CQKDDrawManager* manager = ThePage().manager;
    double direction = 1.0;
    for (auto _ : state) {
        state.PauseTiming();
        StartLiveDrag(manager);
        TQKPoint<double> const release =
            (*manager->drBegin())->GetOrigin() + TQKPoint<double>(5.0 + 15.0 * direction, 5.0 + 15.0 * direction);
        manager->OnMouseMove(release, 0, 0);
        state.ResumeTiming();
        manager->OnMouseLBUp(release, 0, 1);
        state.PauseTiming();
        EndLiveDrag(manager, release);
        // Every other drag takes the drawings back.
        direction = -direction;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LiveDragRelease)->Unit(benchmark::kMillisecond);

}  // namespace
