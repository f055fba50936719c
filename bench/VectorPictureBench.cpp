// A recorded vector picture of 10,000 objects (lines, splines and texts in
// turn, with their pens, fonts and colours) on a 2,000 x 2,000 page:
// recording it and building its paths and bounds (texts measured with the
// graphics library's layout), saving and loading it, drawing it into a
// 2,000 x 2,000 bitmap, and resizing a vector drawing that holds it (the
// records scaled and the paths built again, in one undo step). Goals:
// recording with paths and bounds, saving and loading, and a resize, each
// under 100 ms; drawing under 300 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CQKArch.h"
#include "FrameworkClassRecords.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IQKMemoryFile.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDVectorDrawing.h"
#include "QKDVectorFormat.h"
#include "QKDrawKernel.h"
#include "QKDVectorPainter.h"
#include "QKDVectorPaths.h"
#include "QKDVectorStyleDefaults.h"

namespace {

constexpr int kVectorObjects = 10000;
constexpr double kVectorPage = 2000;

GY_COLOR BenchColour(int i)
{
    GY_COLOR colour;
    colour = 0xFF000000u | static_cast<QKULong>((i * 2654435761u) & 0xFFFFFFu);
    return colour;
}

// Leaves the recording open for a drawing to end it.
void RecordVectorObjects(CQKDVectorFormat& picture)
{
    picture.StartRecording();
    for (int i = 0; i < kVectorObjects; ++i) {
        double const x = (i * 37) % 1900;
        double const y = (i * 53) % 1950;
        picture.StartObject();
        switch (i % 3) {
        case 0:
            picture.SetPenColor(BenchColour(i));
            picture.SetPenWidth(1 + i % 4);
            picture.MoveTo(x, y);
            picture.LineTo(x + 60, y + 30);
            picture.LineTo(x + 90, y);
            picture.EndGeometry(false, true);
            break;
        case 1: {
            picture.SetPenColor(BenchColour(i));
            VF_SPLINE spline;
            spline.m_points[0] = TQKPoint<double>(x, y);
            spline.m_points[1] = TQKPoint<double>(x + 20, y - 30);
            spline.m_points[2] = TQKPoint<double>(x + 60, y + 40);
            spline.m_points[3] = TQKPoint<double>(x + 80, y);
            picture.MoveTo(x, y);
            picture.AddSpline(spline);
            picture.EndGeometry(false, true);
            break;
        }
        default: {
            VF_FONT font;
            font.m_faceName = i % 2 ? L"Helvetica" : L"Lucida Grande";
            font.m_size = 9 + i % 5;
            picture.AddFont(font);
            picture.SetTextFgndColor(BenchColour(i));
            VF_TEXT text;
            text.m_leftTop = TQKPoint<double>(x, y);
            text.m_text = L"Topic " + std::to_wstring(i);
            picture.AddText(text);
            picture.EndObject();
            break;
        }
        }
    }
}

void RecordVectorScene(CQKDVectorFormat& picture)
{
    RecordVectorObjects(picture);
    picture.EndRecording();
}

void BM_VectorRecordWithPaths(benchmark::State& state)
{
    CQKDVectorStyleDefaults const defaults{};
    for (auto _ : state) {
        CQKDVectorFormat picture(1.0, true);
        RecordVectorScene(picture);
        CQKDVectorPaths paths;
        paths.Build(picture, defaults);
        benchmark::DoNotOptimize(paths.GetLogicBounds());
    }
}
BENCHMARK(BM_VectorRecordWithPaths)->Unit(benchmark::kMillisecond);

void BM_VectorSaveAndLoad(benchmark::State& state)
{
    CQKDVectorFormat picture(1.0, true);
    RecordVectorScene(picture);
    for (auto _ : state) {
        CQKArch store(nullptr, 0, CQKArch::smStore);
        picture.Serialize(store);
        CQKArch load(store.GetMemoryFile()->GetBuffer(), store.GetLength(), CQKArch::smLoad);
        CQKDVectorFormat read(1.0, true);
        benchmark::DoNotOptimize(read.Serialize(load));
    }
}
BENCHMARK(BM_VectorSaveAndLoad)->Unit(benchmark::kMillisecond);

void BM_VectorDraw(benchmark::State& state)
{
    CQKDVectorFormat picture(1.0, true);
    RecordVectorScene(picture);
    CQKDVectorStyleDefaults const defaults{};
    GYBMContext canvas;
    canvas.Create(kVectorPage, kVectorPage, GYPF_ARGB_PREMULTIPLIED);
    for (auto _ : state) {
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(&canvas);
        CQKDVectorPainter(picture, defaults).Draw(*graphics);
    }
}
BENCHMARK(BM_VectorDraw)->Unit(benchmark::kMillisecond);

void BM_VectorDrawingResize(benchmark::State& state)
{
    RegisterFrameworkClassRecords();
    CQKDrawKernel kernel(nullptr);
    kernel.InitDrawKernel();
    CQKDContext* context = kernel.GetContext();
    context->BeginUpdate();
    auto* drawing =
        dynamic_cast<CQKDVectorDrawing*>(kernel.GetDrawManager()->CreateDrawing(&class_CQKDVectorDrawing));
    drawing->StartRecording();
    RecordVectorObjects(*drawing);
    drawing->EndRecording();
    context->EndUpdate();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        context->BeginUpdate();
        drawing->SetSize(TQKSize<double>(wide ? 3000 : 2000, 2000));
        context->EndUpdate();
    }
}
BENCHMARK(BM_VectorDrawingResize)->Unit(benchmark::kMillisecond);

}  // namespace
