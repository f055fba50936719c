// A page of an older document with 5,000 shapes of 20 segments each
// (lines, circular and elliptical arcs, spline curves) and arrows at both
// ends, prepared after reading and given their drawn points, as a page is
// before its pictures are made (goal: under 500 ms).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <memory>

#include "CGroup.h"
#include "CPlenvarDoc.h"
#include "CShape.h"
#include "LegacyDocWriter.h"

namespace {

constexpr int kShapes = 5000;
constexpr int kSegments = 20;

legacy_writer::Segment Kind(std::int32_t kind, std::int32_t classCode, double x, double y)
{
    legacy_writer::Segment segment = legacy_writer::LineTo(x, y);
    segment.kind = kind;
    segment.classCode = classCode;
    // End points that follow the shape's size, as the editor wrote them.
    segment.x.flags = 0x02;
    segment.y.flags = 0x02;
    return segment;
}

// A start point and 19 segments: three runs of a line, an arc, an
// elliptical arc and a curve of two pieces, then a last line.
legacy_writer::Section Path()
{
    using legacy_writer::Cell;
    legacy_writer::Section section;
    section.filled = 0;
    section.segments.push_back(Kind(0, 1, 0, 0));
    double x = 0;
    for (int run = 0; run < 3; ++run) {
        section.segments.push_back(Kind(1, 2, x += 5, 10));
        legacy_writer::Segment arc = Kind(2, 2, x += 5, 0);
        arc.cells[0] = Cell(x - 2.5);
        arc.cells[1] = Cell(6);
        section.segments.push_back(arc);
        legacy_writer::Segment ellipse = Kind(3, 2, x += 5, 0);
        ellipse.cells[0] = Cell(x - 2.5);
        ellipse.cells[1] = Cell(-3);
        ellipse.cells[2] = Cell(2);
        ellipse.cells[3] = Cell(0.3);
        section.segments.push_back(ellipse);
        legacy_writer::Segment start = Kind(5, 5, x, 0);
        start.cells[0] = Cell(x + 1);
        start.cells[1] = Cell(4);
        section.segments.push_back(start);
        for (int piece = 0; piece < 2; ++piece) {
            legacy_writer::Segment spline = Kind(4, 4, x += 5, piece == 0 ? 8 : 0);
            spline.cells[0] = Cell(x - 2);
            spline.cells[1] = Cell(6);
            spline.cells[2] = Cell(x + 2);
            spline.cells[3] = Cell(2);
            section.segments.push_back(spline);
        }
    }
    section.segments.push_back(Kind(1, 2, x + 5, 10));
    return section;
}

legacy_writer::Bytes LargePage()
{
    using namespace legacy_writer;
    Document document;
    Page& page = document.pages.front();
    Section const path = Path();
    for (int s = 0; s < kShapes; ++s) {
        Object shape = Shape(s + 1, "");
        shape.sections = {path};
        shape.paint.width = Cell(100);
        shape.paint.height = Cell(10);
        shape.paint.originX = Cell(120.0 * (s % 50));
        shape.paint.originY = Cell(30.0 * (s / 50));
        shape.paint.angle = Cell(0.1 * (s % 7));
        shape.paint.flipX = Cell(s % 3 == 0 ? 1 : 0);
        shape.paint.line[3] = 2;  // filled start arrow
        shape.paint.line[4] = 5;  // filled end arrow
        page.root.children.push_back(shape);
    }
    page.counter = kShapes + 1;
    return WriteDocument(document);
}

void BM_PrepareAndDrawFiveThousandShapes(benchmark::State& state)
{
    legacy_writer::Bytes const bytes = LargePage();
    std::size_t points = 0;
    bool drawn = true;
    double prepareMs = 0;
    double drawMs = 0;
    double heapMb = 0;
    double firstPassMs = 0;
    // Each pass prepares a page just read, as an open does: its cells are
    // compiled for the first time.
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CPlenvarDoc>();
        // The pass measures the first preparation of the page.
        document->m_prepareOnOpen = false;
        if (!document->OpenBytes(bytes.data(), bytes.size(), "shapes.wqd") || document->SelectPage(0) == nullptr) {
            state.SkipWithError("the document did not open");
            return;
        }
        CGroup* root = document->GetPage(0)->GetRoot();
        state.ResumeTiming();
        struct mallinfo2 const before = mallinfo2();
        auto const start = std::chrono::steady_clock::now();
        root->PrepareAll(&document->GetTool());
        auto const prepared = std::chrono::steady_clock::now();
        root->SetDrawPoint();
        auto const drawnAt = std::chrono::steady_clock::now();
        state.PauseTiming();
        heapMb = static_cast<double>(mallinfo2().uordblks - before.uordblks) / 1e6;
        prepareMs = std::chrono::duration<double, std::milli>(prepared - start).count();
        if (firstPassMs == 0)
            firstPassMs = std::chrono::duration<double, std::milli>(drawnAt - start).count();
        drawMs = std::chrono::duration<double, std::milli>(drawnAt - prepared).count();
        points = 0;
        for (int i = 0; i < root->GetChildCount(); ++i)
            for (auto const& segment : static_cast<CShape*>(root->GetChild(i))->GetGeometry(0)->segments)
                points += segment->m_points.size();
        auto const* last = static_cast<CShape*>(root->GetChild(root->GetChildCount() - 1));
        drawn = drawn && last->GetGeometrySize(0) == kSegments && last->GetGeometry(0)->endArrow.type == 5;
        document.reset();
        state.ResumeTiming();
    }
    if (!drawn || points == 0)
        state.SkipWithError("the shapes were not drawn with their arrows");
    state.counters["shapes"] = kShapes;
    state.counters["prepare_ms"] = prepareMs;
    state.counters["draw_ms"] = drawMs;
    state.counters["heap_mb"] = heapMb;
    // The first pass grows the heap by the compiled default formulas and
    // the drawn points (about 190 MB); later passes find some of it mapped.
    state.counters["first_pass_ms"] = firstPassMs;
    state.counters["drawn_points"] = static_cast<double>(points);
}
BENCHMARK(BM_PrepareAndDrawFiveThousandShapes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
