// Copying 5,000 drawings with what hangs below them and pasting them into
// another drawing space, as a copy of topics with their drawings does: each
// top-level drawing is a rectangle drawn by the tool, with an ellipse and a
// spline drawn below it and a zone of its own. The copy lists every
// drawing, figure, segment, zone and custom style once; the paste makes them
// again and links them. Goal: copy and paste together < 500 ms.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "CQKArch.h"
#include "IQKMemoryFile.h"
#include "NewDrawKernel.h"
#include "QKDActiveZone.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDrawKernel.h"
#include "ShapeMaking.h"

namespace {

using namespace shape_making;

constexpr int kColumns = 100;
constexpr double kCell = 40.0;

// The IDs of the top-level drawings, as a copy of topics names them.
std::vector<int> MakeDrawings(CQKDrawKernel& kernel, int count)
{
    CQKDDrawManager* manager = kernel.GetDrawManager();
    std::vector<int> ids;
    kernel.GetContext()->BeginUpdate();
    for (int n = 0; n < count; ++n) {
        double const x = (n % kColumns) * kCell;
        double const y = (n / kColumns) * kCell;
        CQKDShapeDrawing* top = StartShape(manager, TQKRect<double>(x + 4, y + 4, x + kCell - 4, y + kCell - 4));
        FillShape(top, 0, SplineLook::kSmooth);
        top->CreateActiveZone(1, &class_CQKDActiveZone);
        for (int kind : {1, 2}) {
            CQKDShapeDrawing* below = StartShape(manager, TQKRect<double>(x + 8, y + 8, x + 20, y + 20));
            FillShape(below, kind, SplineLook::kSmooth);
            top->drAdd(below);
        }
        ids.push_back(static_cast<int>(top->GetID()));
    }
    kernel.GetContext()->EndUpdate();
    return ids;
}

void BM_CopyAndPasteDrawings(benchmark::State& state)
{
    std::unique_ptr<CQKDrawKernel> source = NewDrawKernel();
    std::vector<int> const ids = MakeDrawings(*source, static_cast<int>(state.range(0)));
    std::size_t pasted = 0;
    std::size_t copiedBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CQKDrawKernel> target = NewDrawKernel();
        state.ResumeTiming();
        // The paste reads the bytes the copy wrote where they lie, as the
        // clipboard hands the page one buffer (no copies of the stream).
        auto copy = std::make_unique<CQKArch>(nullptr, 0, CQKArch::smStore);
        source->GetObjectManager()->Copy(copy.get(), ids);
        IQKMemoryFile* bytes = copy->GetMemoryFile();
        QKPastedIDs pairs;
        target->GetContext()->BeginUpdate();
        auto archive = std::make_unique<CQKArch>(bytes->GetBuffer(), bytes->GetLength(), CQKArch::smLoad);
        if (!target->GetObjectManager()->Paste(archive.get(), {}, pairs))
            state.SkipWithError("the paste failed");
        target->GetContext()->EndUpdate();
        state.PauseTiming();
        pasted = pairs.size();
        copiedBytes = bytes->GetLength();
        target.reset();
        archive.reset();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(pasted);
    state.counters["bytes"] = static_cast<double>(copiedBytes);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CopyAndPasteDrawings)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
