// The interaction states on an outline pane of 10,000 topic rows, measured
// by the fixed-metric rich-text service. Goals: a hovering move (hit test,
// state choice and the owner's cell message) under 20 us; a Shift-click
// that selects every row, followed by GetSelectedRows, under 2 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "FixedMetricRichTextService.h"
#include "FrameworkClassRecords.h"
#include "ViewTestSupport.h"

namespace {

constexpr int kInteractionRows = 10000;

class InteractionPage {
public:
    InteractionPage()
    {
        RegisterFrameworkClassRecords();
        kernel = std::make_unique<CKQGridKernel>();
        kernel->InitGridKernel();
        host.frame = TQKRect<double>(0, 0, 600, 800);
        // Needs the grid, so it comes after InitGridKernel; the destructor takes the pane off
        // again.
        parent.AddListener(Pane());
        CKQGridControl* pane = Pane();
        pane->BeginUpdate();
        pane->InitDefValues();
        for (double width : {420.0, 120.0, 30.0, 30.0, 30.0})
            pane->AppendColumn(width, L"");
        pane->SetShowHeader(true);
        pane->m_nLevelIndent = 16;
        CQKGridControlNode* central = pane->AddSubItem(pane->GetRoot(), -1);
        // Starts at 1 because the central node is already the first of the 10,000 rows.
        for (int n = 1; n < kInteractionRows; ++n) {
            CQKGridControlNode* node = pane->AddSubItem(central, -1);
            node->GetRow()->GetCell(0)->SetText(L"Topic " + std::to_wstring(n));
        }
        pane->EndUpdate();
    }
    // Runs before the members are destroyed. The kernel, declared last, goes first and the parent
    // view after it, so without this the parent would still list a pane that is gone.
    ~InteractionPage() { parent.RemoveListener(Pane()); }

    CKQGridControl* Pane() const { return kernel->GetGrid(); }
    // The middle of a body cell of the row.
    TQKPoint<double> CellMiddle(int viewRow, int column) const
    {
        TQKRect<double> rect;
        Pane()->GetCellRect(viewRow, column, rect, true);
        return TQKPoint<double>((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    }

    // Declared first so that the fixed metrics are in place before the kernel is created and
    // remain until it is destroyed.
    FixedMetricServiceFactory metrics{7.0, 14.0};
    viewtest::StandInHost host;
    CQKView parent{&host};
    std::unique_ptr<CKQGridKernel> kernel;
};

void BM_GridHoverMove(benchmark::State& state)
{
    InteractionPage page;
    CKQGridControl* pane = page.Pane();
    TQKPoint<double> const points[] = {page.CellMiddle(5, 1), page.CellMiddle(6, 1)};
    int turn = 0;
    for (auto _ : state) {
        pane->OnMouseMove(points[turn], 0, 0);
        // Flips between 0 and 1, so each move lands on the other of two neighbouring rows and the
        // hovered row changes every time.
        turn ^= 1;
    }
    state.counters["rows"] = pane->GetShownRowCount();
}
BENCHMARK(BM_GridHoverMove)->Unit(benchmark::kMicrosecond);

void BM_GridShiftClickSelectAll(benchmark::State& state)
{
    InteractionPage page;
    CKQGridControl* pane = page.Pane();
    // Serves as the index of the last row and as the expected count: a range from row 1 to row
    // last holds last rows, with row 0 left out.
    int const last = pane->GetShownRowCount() - 1;
    TQKPoint<double> const target = page.CellMiddle(last, 1);
    std::vector<int> rows;
    for (auto _ : state) {
        state.PauseTiming();
        // The target point was computed before the loop, so any scrolling done by the previous
        // click has to be taken back for the point to hit the same row.
        page.host.scroll = TQKPoint<double>();
        // Puts the focus back on row 1, where the range selected by the Shift-click begins.
        pane->SetFocus(1, 1, true);
        state.ResumeTiming();
        pane->OnMouseLBDown(target, 1, 1);
        pane->OnMouseLBUp(target, 1, 1);
        pane->GetSelectedRows(rows);
        benchmark::DoNotOptimize(rows.size());
    }
    if (rows.size() != static_cast<std::size_t>(last))
        state.SkipWithError("the Shift-click did not select every row");
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_GridShiftClickSelectAll)->Unit(benchmark::kMillisecond);

}  // namespace
