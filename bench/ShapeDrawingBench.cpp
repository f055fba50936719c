// A page of 10,000 shape drawings made as the drawing tools make them
// (rectangles, ellipses and 20-segment splines, a third each): painting
// all of them into a 4000 x 4000 bitmap, and the pointer question a mouse
// movement over the page asks of the draw manager.
// Goals: painting < 500 ms; the pointer question over all of them < 100 µs.
// Measures without a goal show the costs around them: the first question
// after an edit (the index is rebuilt), the exact question asked of every
// drawing with no index in front of it, and splines that zigzag across
// their whole cell at every piece (about twice the stroking of smooth ones).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"
#include "NewDrawKernel.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDShapeDrawing.h"
#include "QKDrawKernel.h"
#include "ShapeMaking.h"

namespace {

using namespace shape_making;

constexpr int kShapes = 10000;
constexpr int kColumns = 100;
constexpr double kCell = 40.0;

struct ShapePage {
    std::unique_ptr<CQKDrawKernel> kernel;
    std::vector<CQKDShapeDrawing*> drawings;
};

ShapePage MakePage(SplineLook look = SplineLook::kSmooth)
{
    ShapePage page;
    page.kernel = NewDrawKernel();
    CQKDDrawManager* manager = page.kernel->GetDrawManager();
    page.kernel->GetContext()->BeginUpdate();
    for (int n = 0; n < kShapes; ++n) {
        double const x = (n % kColumns) * kCell;
        double const y = (n / kColumns) * kCell;
        CQKDShapeDrawing* drawing = StartShape(manager, TQKRect<double>(x + 4, y + 4, x + kCell - 4, y + kCell - 4));
        FillShape(drawing, n % 3, look);
        page.drawings.push_back(drawing);
    }
    page.kernel->GetContext()->EndUpdate();
    return page;
}

void PaintPage(benchmark::State& state, SplineLook look)
{
    ShapePage page = MakePage(look);
    auto bitmap = std::make_unique<GYBMContext>();
    bitmap->Create(4000, 4000, GYPF_ARGB_PREMULTIPLIED);
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
    for (auto _ : state) {
        for (CQKDShapeDrawing* drawing : page.drawings) {
            TQKPoint<double> const origin = drawing->GetOrigin();
            graphics->PushTransform();
            graphics->Translate(origin.x, origin.y);
            drawing->DrawSelf(graphics.get());
            graphics->PopTransform();
        }
        bitmap->MarkPixelsChanged();
    }
}

void BM_PaintShapes(benchmark::State& state)
{
    PaintPage(state, SplineLook::kSmooth);
}
BENCHMARK(BM_PaintShapes)->Unit(benchmark::kMillisecond);

void BM_PaintShapesWithZigzagSplines(benchmark::State& state)
{
    PaintPage(state, SplineLook::kZigzag);
}
BENCHMARK(BM_PaintShapesWithZigzagSplines)->Unit(benchmark::kMillisecond);

// Inside the ellipse of the middle cell.
TQKPoint<double> const kPointer(50 * kCell + 20, 50 * kCell + 20);

void BM_PointerOverShapes(benchmark::State& state)
{
    ShapePage page = MakePage();
    CQKDDrawManager* manager = page.kernel->GetDrawManager();
    CQKDActiveZone* hit = nullptr;
    for (auto _ : state) {
        hit = manager->MouseOn(kPointer);
        benchmark::DoNotOptimize(hit);
    }
    if (hit == nullptr)
        state.SkipWithError("the pointer missed the ellipse under it");
}
BENCHMARK(BM_PointerOverShapes)->Unit(benchmark::kMicrosecond);

void BM_PointerAfterAnEdit(benchmark::State& state)
{
    ShapePage page = MakePage();
    CQKDDrawManager* manager = page.kernel->GetDrawManager();
    CQKDShapeDrawing* moved = page.drawings.front();
    double step = 1.0;
    for (auto _ : state) {
        state.PauseTiming();
        page.kernel->GetContext()->BeginUpdate();
        moved->SetOrigin(moved->GetOrigin() + TQKPoint<double>(step, 0));
        page.kernel->GetContext()->EndUpdate();
        step = -step;
        state.ResumeTiming();
        benchmark::DoNotOptimize(manager->MouseOn(kPointer));
    }
}
BENCHMARK(BM_PointerAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_PointerAskingEveryShape(benchmark::State& state)
{
    ShapePage page = MakePage();
    int hits = 0;
    for (auto _ : state) {
        for (CQKDShapeDrawing* drawing : page.drawings) {
            if (drawing->MouseOn(kPointer) != nullptr)
                ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PointerAskingEveryShape)->Unit(benchmark::kMicrosecond);

}  // namespace
