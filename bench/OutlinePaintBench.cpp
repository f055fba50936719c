// Painting the visible rows of an outline pane of 10,000 topic rows
// scrolled to its middle, 1000 x 800, with the real rich-text service and
// fonts. Goal: one paint under 16 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "CQKRichTextService.h"
#include "FrameworkClassRecords.h"
#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"
#include "ViewTestSupport.h"

namespace {

constexpr int kPaintRows = 10000;

class PaintedPage {
public:
    PaintedPage()
    {
        RegisterFrameworkClassRecords();
        CQKRichTextService::RegisterFactory();
        kernel = std::make_unique<CKQGridKernel>();
        kernel->InitGridKernel();
        // The same 1000 x 800 as the bitmap and the visible rectangle in Paint, so the three
        // change together. The column widths, 600 + 220 + 3 x 60, also add up to 1000.
        host.frame = TQKRect<double>(0, 0, 1000, 800);
        parent.AddListener(Pane());
        CKQGridControl* pane = Pane();
        pane->BeginUpdate();
        pane->InitDefValues();
        // Captioned as a page's outline is: the header is painted too.
        for (auto const& [width, caption] : {std::pair{600.0, L"Topics"}, std::pair{220.0, L"Symbols"},
                                             std::pair{60.0, L"ico"}, std::pair{60.0, L"ico"}, std::pair{60.0, L"ico"}})
            pane->AppendColumn(width, caption);
        pane->GetColumnHeader(0)->SetTextType(1);
        pane->SetControlCol(0);
        pane->SetShowHeader(true);
        pane->m_nLevelIndent = 16;
        // This is the first of the 10,000 rows, which is why the loop starts at 1 and adds 9,999
        // below it.
        CQKGridControlNode* central = pane->AddSubItem(pane->GetRoot(), -1);
        for (int n = 1; n < kPaintRows; ++n) {
            CQKGridControlNode* node = pane->AddSubItem(central, -1);
            node->GetRow()->GetCell(0)->SetText(L"Topic number " + std::to_wstring(n));
            // Gives seven different texts in turn: topic 6 gets Marker 6 and topic 7 gets Marker
            // 0.
            node->GetRow()->GetCell(1)->SetText(L"Marker " + std::to_wstring(n % 7));
        }
        pane->EndUpdate();
        bitmap.Create(1000, 800, GYPF_ARGB_PREMULTIPLIED);
        device = IGYGraphics::FromBMContext(&bitmap);
        // Read after EndUpdate, when the rows are in. It puts the upper edge of the view at half
        // the height: for a height of 200,000, the part from 100,000 to 100,800 is painted.
        host.scroll = TQKPoint<double>(0.0, pane->GetVirtualHeight() / 2.0);
    }
    ~PaintedPage() { parent.RemoveListener(Pane()); }

    CKQGridControl* Pane() const { return kernel->GetGrid(); }
    void Paint()
    {
        TQKRect<double> const visible(host.scroll.x, host.scroll.y, host.scroll.x + 1000.0, host.scroll.y + 800.0);
        device->PushTransform();
        // Moves the scrolled-to part of the outline to the bitmap's origin, since visible is given
        // in the outline's own coordinates. The push and pop around it keep the shift from adding
        // up over repeated paints.
        device->Translate(-host.scroll.x, -host.scroll.y);
        Pane()->OnDraw(device.get(), visible);
        device->PopTransform();
    }

    viewtest::StandInHost host;
    CQKView parent{&host};
    std::unique_ptr<CKQGridKernel> kernel;
    GYBMContext bitmap;
    // Made from the address of bitmap, so it is declared after it and destroyed first.
    std::unique_ptr<IGYGraphics> device;
};

void BM_OutlinePaintMiddle(benchmark::State& state)
{
    PaintedPage page;
    page.Paint();  // the first paint measures every shown title
    for (auto _ : state)
        page.Paint();
    state.counters["rows"] = page.Pane()->GetShownRowCount();
}
BENCHMARK(BM_OutlinePaintMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
