// The draw manager over 10,000 drawings on two layers: hit tests at a
// point (the worst place: the backmost drawing of the first layer), the
// drawings meeting a band over half the page, selecting everything as one
// change, and rendering the map into a 2000 x 2000 bitmap.
// Goals: MouseOn(point) and FindDrawingByPos < 50 us each, the band
// < 5 ms, SelectAllDrawings < 20 ms with one event, FillBMContext < 300 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "CGYBrush.h"
#include "CQKEventListenerT.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"
#include "QKDSelectionManager.h"
#include "QKDrawKernel.h"

namespace {

// Times hit tests, a band query, selecting everything and rendering on one large map. Map() builds
// the map on first use and the benchmarks share it, so each that changes the selection or the band
// rectangle clears it again at its end. Building happens before the timed loops, since each
// benchmark calls Map() ahead of them.
constexpr int kBenchDrawings = 10000;

class BenchBox : public CQKDDrawing {
public:
    using CQKDDrawing::CQKDDrawing;
    void DrawSelf(IGYGraphics* graphics) override
    {
        graphics->BeginPath();
        graphics->AddRectangle(0.0, 0.0, GetSize().Width(), GetSize().Height());
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, 0x2060C0u, 0x2060C0u));
    }
};

class CountingEvents : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    QKLong OnEventHandler(Event* /*event*/) override
    {
        ++events;
        return 0;
    }
    int events = 0;
};

struct BenchMap {
    BenchMap()
    {
        // The comma expression makes the registration run once per process, however many maps are
        // built.
        static bool const registered = (RegisterFrameworkClassRecords(), true);
        (void)registered;
        kernel = std::make_unique<CQKDrawKernel>(nullptr);
        kernel->InitDrawKernel();
        manager = kernel->GetDrawManager();
        manager->EnableSelection();
        manager->SetOffscreenRendering(true);
        kernel->GetContext()->BeginUpdate();
        CQKDLayer* second = manager->CreateLayer();
        for (int n = 0; n < kBenchDrawings; ++n) {
            // The first 5,000 drawings go to the layer that is current at the start, the rest to
            // the second.
            if (n == kBenchDrawings / 2)
                manager->SetCurrentLayer(second);
            auto* box = new BenchBox(kernel->GetContext());
            manager->drAdd(box);
            box->SetSize({40, 20});
            // A grid of 100 columns and 100 rows: drawing 5230 is in column 30 and row 52, at
            // (1500, 1560).
            box->SetOrigin({(n % 100) * 50.0, (n / 100) * 30.0});
        }
        kernel->GetContext()->EndUpdate();
        // Added only after the update has ended, so that building the map does not count as
        // events.
        manager->AddListener(&events);
    }

    std::unique_ptr<CQKDrawKernel> kernel;
    CQKDDrawManager* manager = nullptr;
    CountingEvents events;
};

BenchMap& Map()
{
    static BenchMap map;
    return map;
}

void BM_MouseOnPoint(benchmark::State& state)
{
    CQKDDrawManager* manager = Map().manager;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->MouseOn(TQKPoint<double>(5, 5)));
}
BENCHMARK(BM_MouseOnPoint)->Unit(benchmark::kMicrosecond);

void BM_FindDrawingByPos(benchmark::State& state)
{
    CQKDDrawManager* manager = Map().manager;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->FindDrawingByPos(TQKPoint<double>(5, 5), false, nullptr));
}
BENCHMARK(BM_FindDrawingByPos)->Unit(benchmark::kMicrosecond);

void BM_BandOverHalfThePage(benchmark::State& state)
{
    CQKDDrawManager* manager = Map().manager;
    // Columns 0 to 49 lie wholly inside, 5,000 drawings over all 100 rows. Column 50 starts at x
    // 2500 and just touches the edge.
    TQKRect<double> const band(0, 0, 2500, 3000);
    for (auto _ : state) {
        manager->SetSelectionRect(band);
        benchmark::DoNotOptimize(manager->MouseOn(band));
    }
    manager->SetSelectionRect({});
}
BENCHMARK(BM_BandOverHalfThePage)->Unit(benchmark::kMillisecond);

void BM_SelectAllDrawings(benchmark::State& state)
{
    BenchMap& map = Map();
    for (auto _ : state) {
        state.PauseTiming();
        map.manager->ClearSelection();
        // Reset after ClearSelection, whose events must not count. The counter reported below
        // therefore holds the events of the last SelectAllDrawings alone.
        map.events.events = 0;
        state.ResumeTiming();
        map.manager->SelectAllDrawings();
    }
    state.counters["events"] = map.events.events;
    map.manager->ClearSelection();
}
BENCHMARK(BM_SelectAllDrawings)->Unit(benchmark::kMillisecond);

void BM_FillBMContext(benchmark::State& state)
{
    CQKDDrawManager* manager = Map().manager;
    // Made once outside the loop, so allocating the bitmap is not timed and each iteration renders
    // over the previous one.
    GYBMContext bitmap;
    bitmap.Create(2000, 2000, GYPF_ARGB_PREMULTIPLIED);
    for (auto _ : state)
        manager->FillBMContext(&bitmap, TQKRect<double>(), false, nullptr, nullptr, nullptr);
}
BENCHMARK(BM_FillBMContext)->Unit(benchmark::kMillisecond);

}  // namespace
