// 100,000 cells of an older document compiled and evaluated with the
// drawing objects' own formulas: lengths of lines, angles, points in
// another object's coordinates, pins at half the width and references to
// geometry cells, over a page of 20,000 shapes in 200 groups (goal: under
// 500 ms for all of them).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CPlenvarDoc.h"
#include "CSheetItem_D.h"
#include "LegacyDocWriter.h"

namespace {

constexpr int kGroups = 200;
constexpr int kShapesPerGroup = 100;
constexpr int kShapes = kGroups * kShapesPerGroup;
constexpr int kFormulasPerShape = 5;
constexpr int kCells = kShapes * kFormulasPerShape;

legacy_writer::Bytes LargePage()
{
    using namespace legacy_writer;
    Document document;
    Page& page = document.pages.front();
    std::int32_t id = 1;
    for (int g = 0; g < kGroups; ++g) {
        Object group(1);
        group.paint.id = id++;
        for (int s = 0; s < kShapesPerGroup; ++s) {
            Object shape = Shape(id++, "");
            shape.paint.controlDots = 2;
            shape.paint.originX = Cell(10.0 * s);
            group.children.push_back(shape);
        }
        page.root.children.push_back(group);
    }
    page.counter = id;
    return WriteDocument(document);
}

struct FormulaCells {
    std::vector<CPaint*> owners;
    std::vector<CString> texts;
};

// Five formulas per shape, the world point naming the shape before it.
FormulaCells Formulas(CPlenvarDoc& document)
{
    FormulaCells cells;
    CGroup* root = document.GetPage(0)->GetRoot();
    CPaint* previous = nullptr;
    for (int g = 0; g < root->GetChildCount(); ++g) {
        auto* group = static_cast<CGroup*>(root->GetChild(g));
        for (int s = 0; s < group->GetChildCount(); ++s) {
            CPaint* shape = group->GetChild(s);
            int const other = previous != nullptr ? previous->m_id : shape->m_id;
            std::string const id = std::to_string(other);
            for (std::string const& text :
                 {std::string("_HYP(EndX-BeginX;EndY-BeginY)"),
                  std::string("FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)"),
                  "ObjID" + id + "._WorldX(ObjID" + id + ".Controls.X2;ObjID" + id + ".Controls.Y2)",
                  std::string("Width*0.5"), std::string("Geometry1.X1")}) {
                cells.owners.push_back(shape);
                cells.texts.emplace_back(text.c_str());
            }
            previous = shape;
        }
    }
    return cells;
}

void BM_CompileAndEvaluateHundredThousandCells(benchmark::State& state)
{
    legacy_writer::Bytes const bytes = LargePage();
    CPlenvarDoc document;
    // The pass measures the first preparation of the page.
    document.m_prepareOnOpen = false;
    if (!document.OpenBytes(bytes.data(), bytes.size(), "formulas.wqd") || document.SelectPage(0) == nullptr) {
        state.SkipWithError("the document did not open");
        return;
    }
    FormulaCells const formulas = Formulas(document);
    CCompiler& compiler = document.GetCompiler();
    auto cells = std::make_unique<CSheetItem_D[]>(kCells);
    auto pass = [&] {
        int valid = 0;
        for (int i = 0; i < kCells; ++i) {
            CSheetItem_D& cell = cells[static_cast<std::size_t>(i)];
            cell.SetFormula(formulas.texts[static_cast<std::size_t>(i)]);
            if (!cell.CompileFormula(compiler, formulas.owners[static_cast<std::size_t>(i)]))
                continue;
            cell.RecalcData(compiler);
            valid += (cell.GetStateFlags() & CSheetItem::kValidData) != 0 ? 1 : 0;
        }
        return valid;
    };
    // The first pass also grows the heap by the compiled formulas (about
    // 100 MB); it is reported apart, and the timed passes replace each
    // cell's formula as a recompilation would.
    auto const start = std::chrono::steady_clock::now();
    int valid = pass();
    std::chrono::duration<double, std::milli> const first = std::chrono::steady_clock::now() - start;
    for (auto _ : state) {
        valid = pass();
        benchmark::DoNotOptimize(valid);
    }
    if (valid != kCells)
        state.SkipWithError("a formula did not compile or evaluate");
    state.counters["cells"] = kCells;
    state.counters["first_pass_ms"] = first.count();
}
BENCHMARK(BM_CompileAndEvaluateHundredThousandCells)->Unit(benchmark::kMillisecond);

}  // namespace
