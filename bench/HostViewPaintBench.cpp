// The map's host view painting a page of 10,000 topics in a 1600 x 1000
// view: the 40-pixel strip a scroll step uncovers, and the whole view.
// Texts are measured with fixed metrics and drawn with the real device.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <vector>

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "FixedMetricRichTextService.h"
#include "KQViewCanvas.h"
#include "PageDocumentFixture.h"

namespace host_view_paint_bench {

using page_views_test::PageDocument;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kStrip = 40;
constexpr int kBranches = 100;
constexpr int kLeavesPerBranch = 99;

// A page of 100 main topics with 99 sub-topics each, shown in a canvas of
// the view's size, scrolled to the middle of the map.
class PaintedPage {
public:
    PaintedPage()
    {
        int const page = m_doc.NewPage();
        m_doc.AddTree(m_doc.NewTopic(page), kBranches, kLeavesPerBranch);
        m_drawManager = m_doc.Views().GetController(page)->GetVozuDevDrawManager();
        m_canvas.AddContent(m_drawManager);
        m_canvas.SetSize(kWidth, kHeight);
        TQKRect<double> const all = m_drawManager->GetAllDrawingsBoundRect(false);
        m_drawManager->ScrollToRect(all, true, false);
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    }
    ~PaintedPage()
    {
        cairo_surface_destroy(m_surface);
        m_canvas.RemoveContent(m_drawManager);
    }

    // Scrolls down by a strip and paints the strip uncovered at the bottom.
    void ScrollAndPaintStrip(int step)
    {
        TQKPoint<double> position = m_canvas.GetScrollPos();
        position.y += (step % 2 == 0 ? kStrip : -kStrip);
        m_canvas.ScrollTo(position, false, false);
        Paint(0, step % 2 == 0 ? kHeight - kStrip : 0, kWidth, kStrip);
    }
    void Paint(int x, int y, int width, int height)
    {
        cairo_t* context = cairo_create(m_surface);
        cairo_rectangle(context, x, y, width, height);
        cairo_clip(context);
        m_canvas.Paint(context);
        cairo_destroy(context);
    }

private:
    FixedMetricServiceFactory m_services{7.0, 14.0};
    PageDocument m_doc;
    KQViewCanvas m_canvas;
    CKQVozuDevDrawManager* m_drawManager = nullptr;
    cairo_surface_t* m_surface = nullptr;
};

void BM_HostViewPaintScrollStrip(benchmark::State& state)
{
    PaintedPage page;
    int step = 0;
    for (auto _ : state)
        page.ScrollAndPaintStrip(step++);
}
BENCHMARK(BM_HostViewPaintScrollStrip)->Unit(benchmark::kMillisecond);

void BM_HostViewPaintWholeView(benchmark::State& state)
{
    PaintedPage page;
    for (auto _ : state)
        page.Paint(0, 0, kWidth, kHeight);
}
BENCHMARK(BM_HostViewPaintWholeView)->Unit(benchmark::kMillisecond);

}  // namespace host_view_paint_bench
