// A page of 10,000 shape drawings made as the drawing tools make them
// (rectangles, ellipses and 20-segment splines, a third each): painting
// all of them into a 4000 x 4000 bitmap, and asking every one whether the
// pointer is on it, as a mouse movement over the page does.
// Goals: painting < 500 ms; the pointer question over all of them < 100 µs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDShapeDrawing.h"
#include "QKDrawKernel.h"

namespace {

constexpr int kShapes = 10000;
constexpr int kColumns = 100;
constexpr double kCell = 40.0;

struct ShapePage {
    std::unique_ptr<CQKDrawKernel> kernel;
    std::vector<CQKDShapeDrawing*> drawings;
};

CQKDShapeDrawing* StartShape(CQKDDrawManager* manager, TQKRect<double> const& area)
{
    auto* drawing = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
    drawing->CreateFigure();
    drawing->SetStyleFromData(manager->GetLastShapeFormat());
    drawing->SetSize(area.Size());
    drawing->SetOrigin(area.LeftTop());
    return drawing;
}

void FillShape(CQKDShapeDrawing* drawing, int kind)
{
    switch (kind) {
    case 0:
        drawing->AddLine(0, 0, 0, 1);
        drawing->AddLine(0, 1, 1, 1);
        drawing->AddLine(1, 1, 1, 0);
        drawing->AddLine(1, 0, 0, 0);
        drawing->GetFigure(drawing->GetFiguresNumber() - 1)->CloseFigure(false);
        break;
    case 1:
        drawing->AddEllipse(0, 0, 1, 1);
        drawing->GetFigure(drawing->GetFiguresNumber() - 1)->CloseFigure(false);
        break;
    default:
        for (int i = 0; i < 20; ++i) {
            double const x0 = i / 20.0;
            double const x1 = (i + 1) / 20.0;
            double const y0 = 0.5 + 0.4 * std::sin(i * 0.7);
            double const y1 = 0.5 + 0.4 * std::sin((i + 1) * 0.7);
            drawing->InsertBezier({x0, y0}, {x0 + 0.015, 0.1}, {x1 - 0.015, 0.9}, {x1, y1}, 99, 99);
        }
        drawing->RecalcNewRect();
        break;
    }
    drawing->RecalcInvalidateRect();
}

ShapePage MakePage()
{
    static bool const registered = (RegisterFrameworkClassRecords(), true);
    (void)registered;
    ShapePage page;
    page.kernel = std::make_unique<CQKDrawKernel>(nullptr);
    page.kernel->InitDrawKernel();
    CQKDDrawManager* manager = page.kernel->GetDrawManager();
    page.kernel->GetContext()->BeginUpdate();
    for (int n = 0; n < kShapes; ++n) {
        double const x = (n % kColumns) * kCell;
        double const y = (n / kColumns) * kCell;
        CQKDShapeDrawing* drawing = StartShape(manager, TQKRect<double>(x + 4, y + 4, x + kCell - 4, y + kCell - 4));
        FillShape(drawing, n % 3);
        page.drawings.push_back(drawing);
    }
    page.kernel->GetContext()->EndUpdate();
    return page;
}

void BM_PaintShapes(benchmark::State& state)
{
    ShapePage page = MakePage();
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
BENCHMARK(BM_PaintShapes)->Unit(benchmark::kMillisecond);

void BM_PointerOverShapes(benchmark::State& state)
{
    ShapePage page = MakePage();
    // Inside the middle spline's cell, near its curve.
    TQKPoint<double> const point(50 * kCell + 20, 50 * kCell + 20);
    int hits = 0;
    for (auto _ : state) {
        for (CQKDShapeDrawing* drawing : page.drawings) {
            if (drawing->MouseOn(point) != nullptr)
                ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PointerOverShapes)->Unit(benchmark::kMicrosecond);

}  // namespace
