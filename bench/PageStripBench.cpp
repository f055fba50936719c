// The page bar's strip over a document of 500 pages: painting the cells in
// view (every cell is walked, only those in view are drawn), and moving
// the last page to the front (the strip's cells and the kernel's order,
// one undo step).

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>

#include "CKQDocument.h"
#include "IKJProject.h"
#include "IKQPageBarHost.h"
#include "KQPageBar.h"
#include "KQViewCanvas.h"

namespace page_strip_bench {

constexpr int kPages = 500;
constexpr int kWidth = 900;
constexpr int kHeight = 120;

// A window that shows whatever it is asked to.
class QuietWindow : public IKQPageBarHost {
public:
    bool ShowPage(int pageID) override
    {
        shown = pageID;
        return true;
    }
    int ShownPage() const override { return shown; }
    void ShowPageTitle(std::wstring const&) override {}
    void FocusMapOrGrid() override {}
    void FocusStrip() override {}
    void ShowContextMenu() override {}
    void ShowRenameEditor(TQKRect<double> const&, std::wstring const&) override {}
    void HideRenameEditor() override {}
    void CommitRenameEditor() override {}
    void PageAdded(int) override {}
    int shown = -1;
};

// Made once: 500 pages take a while, and no benchmark changes them for
// good.
struct Strip {
    Strip()
    {
        document.Initialize();
        for (int page = 0; page < kPages; ++page)
            document.AddPage({0.0, 0.0});
        canvas.SetSize(kWidth, kHeight);
        bar = std::make_unique<KQPageBar>(document, window, &canvas);
        canvas.AddContent(&bar->Strip());
        canvas.SetSize(kWidth, kHeight);
        bar->Fill();
    }
    ~Strip() { canvas.RemoveContent(&bar->Strip()); }

    CKQDocument document;
    QuietWindow window;
    KQViewCanvas canvas;
    std::unique_ptr<KQPageBar> bar;
};

Strip& TheStrip()
{
    static Strip strip;
    return strip;
}

void BM_PageStripPaintVisibleCells(benchmark::State& state)
{
    Strip& strip = TheStrip();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* context = cairo_create(surface);
    for (auto _ : state) {
        strip.canvas.Paint(context);
        cairo_surface_flush(surface);
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    if (strip.bar->GetCount() != kPages)
        state.SkipWithError("a page without its cell");
}
BENCHMARK(BM_PageStripPaintVisibleCells)->Unit(benchmark::kMillisecond);

void BM_PageStripMoveLastPageToFront(benchmark::State& state)
{
    Strip& strip = TheStrip();
    for (auto _ : state) {
        int const last = strip.bar->PageAt(kPages - 1);
        strip.bar->MovePage(kPages - 1, 0);
        state.PauseTiming();
        if (strip.bar->PageAt(0) != last || strip.document.GetPage(0)->GetID() != last)
            state.SkipWithError("the page did not move");
        strip.bar->MovePage(0, kPages - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageStripMoveLastPageToFront)->Unit(benchmark::kMillisecond);

}  // namespace page_strip_bench
