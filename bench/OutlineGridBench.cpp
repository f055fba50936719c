// The outline pane of a big page: 10,000 topic rows four levels deep,
// measured by the fixed-metric rich-text service. Goals: built in one
// bracket and fitted under 100 ms; collapsing everything and expanding it
// again under 50 ms each; the grid kernel's store written and read under
// 200 ms each.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CQKArch.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "FixedMetricRichTextService.h"
#include "FrameworkClassRecords.h"
#include "IQKMemoryFile.h"
#include "ViewTestSupport.h"

namespace {

// Ten main topics, nine below each, ten below those and ten below again.
constexpr int kFanOut[] = {10, 9, 10, 10};

// An outline pane that gets its six columns at construction and has no rows until Build or
// BuildChain adds them. Each of these methods puts its changes into one BeginUpdate and EndUpdate
// bracket.
class OutlinePage {
public:
    OutlinePage()
    {
        RegisterFrameworkClassRecords();
        kernel = std::make_unique<CKQGridKernel>();
        kernel->InitGridKernel();
        host.frame = TQKRect<double>(0, 0, 600, 800);
        parent.AddListener(Pane());
        CKQGridControl* pane = Pane();
        pane->BeginUpdate();
        pane->InitDefValues();
        for (auto const& [width, caption] : std::vector<std::pair<double, std::wstring>>{
                 {420, L"Topics"}, {120, L"Symbols"}, {30, L"ico"}, {30, L"ico"}, {30, L"ico"}, {30, L"Num"}})
            pane->AppendColumn(width, caption);
        // Index 5 is the sixth column appended, Num, so this has to come after the loop.
        pane->SetHeaderIndex(5, -1);
        pane->GetColumnHeader(0)->SetTextType(1);
        pane->SetShowHeader(true);
        pane->m_nLevelIndent = 16;
        pane->SetNumbering(true);
        pane->EndUpdate();
    }
    // The pane comes from kernel, which is destroyed before parent; the listener is taken out here
    // while both still exist.
    ~OutlinePage() { parent.RemoveListener(Pane()); }

    CKQGridControl* Pane() const { return kernel->GetGrid(); }

    // Adds the rows level by level: level holds the nodes that receive children, next collects
    // those children. The levels have 10, 90, 900 and 9,000 rows, 10,000 together. Call it once
    // per page: after a second call the root would stay in parents, since just the first entry is
    // erased.
    void Build()
    {
        CKQGridControl* pane = Pane();
        pane->BeginUpdate();
        std::vector<CQKGridControlNode*> level{pane->GetRoot()};
        int count = 0;
        for (int fan : kFanOut) {
            std::vector<CQKGridControlNode*> next;
            for (CQKGridControlNode* parentNode : level) {
                for (int n = 0; n < fan; ++n) {
                    CQKGridControlNode* node = pane->AddSubItem(parentNode, -1);
                    // The count finishes one level before the next begins: the main topics are
                    // Topic 1 to 10, their children 11 to 100, and the last level runs from 1001
                    // to 10000.
                    node->GetRow()->GetCell(0)->SetText(L"Topic " + std::to_wstring(++count));
                    next.push_back(node);
                }
            }
            // Saved before level is replaced, so the 9,000 leaves made in the last pass are not
            // added. The list ends with 1,001 entries, the root first, and 1,000 once the root is
            // erased.
            parents.insert(parents.end(), level.begin(), level.end());
            level = std::move(next);
        }
        parents.erase(parents.begin());  // the root has no row
        pane->EndUpdate();
    }

    // Goes through the 1,000 rows that have children, upper levels first. After BuildChain it
    // changes nothing, because parents is filled by Build alone.
    void ShowAll(bool show)
    {
        CKQGridControl* pane = Pane();
        pane->BeginUpdate();
        for (CQKGridControlNode* node : parents)
            pane->ShowSubItems(node, show);
        pane->EndUpdate();
    }

    // A chain of rows, each the only sub-row of the one before.
    void BuildChain(int depth)
    {
        CKQGridControl* pane = Pane();
        pane->BeginUpdate();
        CQKGridControlNode* parentNode = pane->GetRoot();
        for (int n = 0; n < depth; ++n) {
            // The new node becomes the parent for the next pass, so the row named Step 5 lies five
            // levels below the root.
            parentNode = pane->AddSubItem(parentNode, -1);
            parentNode->GetRow()->GetCell(0)->SetText(L"Step " + std::to_wstring(n + 1));
        }
        pane->EndUpdate();
    }

    // First among the members, so it exists before the views and the kernel are made and is
    // destroyed after them.
    FixedMetricServiceFactory metrics{7.0, 14.0};
    viewtest::StandInHost host;
    CQKView parent{&host};
    std::unique_ptr<CKQGridKernel> kernel;
    std::vector<CQKGridControlNode*> parents;
};

std::vector<unsigned char> Store(CKQGridKernel& kernel)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    kernel.GetObjectManager()->Serialize(&archive);
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return std::vector<unsigned char>(data, data + archive.GetMemoryFile()->GetLength());
}

void BM_OutlineBuildAndFit(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<OutlinePage>();
        state.ResumeTiming();
        // Filling and fitting the pane are timed; creating and destroying the page are not.
        page->Build();
        page->Pane()->UpdateGridCellsWidth();
        benchmark::DoNotOptimize(page->Pane()->GetShownRowCount());
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OutlineBuildAndFit)->Unit(benchmark::kMillisecond);

// Refitting an outline that is one chain of rows, numbered: every row's
// number names each of its ancestors, so the work grows with the square of
// the depth at best, and no faster.
void BM_OutlineFitDeepChain(benchmark::State& state)
{
    OutlinePage page;
    page.BuildChain(static_cast<int>(state.range(0)));
    for (auto _ : state)
        page.Pane()->UpdateGridCellsWidth();
    // With quadratic growth each doubling of the depth takes four times as long, so 2,000 rows
    // would cost about 16 times as much as 500.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OutlineFitDeepChain)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);

void BM_OutlineCollapseAll(benchmark::State& state)
{
    OutlinePage page;
    page.Build();
    for (auto _ : state) {
        page.ShowAll(false);
        state.PauseTiming();
        // Expanded again with the clock stopped, so that the next pass has a full outline to
        // collapse.
        page.ShowAll(true);
        state.ResumeTiming();
    }
    state.counters["rows"] = page.Pane()->GetRowCount();
}
BENCHMARK(BM_OutlineCollapseAll)->Unit(benchmark::kMillisecond);

void BM_OutlineExpandAll(benchmark::State& state)
{
    OutlinePage page;
    page.Build();
    for (auto _ : state) {
        state.PauseTiming();
        // Collapsed with the clock stopped, so that the timed call has something to expand.
        page.ShowAll(false);
        state.ResumeTiming();
        page.ShowAll(true);
    }
}
BENCHMARK(BM_OutlineExpandAll)->Unit(benchmark::kMillisecond);

void BM_OutlineStoreWrite(benchmark::State& state)
{
    OutlinePage page;
    page.Build();
    // The time includes copying the archive's buffer into the vector that Store returns.
    for (auto _ : state)
        benchmark::DoNotOptimize(Store(*page.kernel).size());
}
BENCHMARK(BM_OutlineStoreWrite)->Unit(benchmark::kMillisecond);

void BM_OutlineStoreRead(benchmark::State& state)
{
    OutlinePage page;
    page.Build();
    std::vector<unsigned char> bytes = Store(*page.kernel);
    for (auto _ : state) {
        state.PauseTiming();
        // Build is not called on this page: it has its columns but no rows, so the rows counted
        // below come from the stream.
        auto target = std::make_unique<OutlinePage>();
        state.ResumeTiming();
        CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        bool const read = target->kernel->GetObjectManager()->Serialize(&archive);
        // Part of the timed read, and done before the shown rows are counted.
        target->kernel->GetObjectManager()->AfterSerialize(&archive);
        state.PauseTiming();
        // Comparing the shown rows with the source page catches a read that reports success but
        // brings back a different number of them.
        if (!read || target->Pane()->GetShownRowCount() != page.Pane()->GetShownRowCount())
            state.SkipWithError("the store did not read back");
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OutlineStoreRead)->Unit(benchmark::kMillisecond);

}  // namespace
