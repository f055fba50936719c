// An older document of 5,000 shapes (main ideas, branches glued to them
// by formula, plain shapes with four connection dots each) and 2,000
// connectors and relation lines glued to the shapes' dots, opened and
// prepared as a page is: cells compiled, ends glued, drawn points, clip
// boxes, owners and levels (goal: under 1 s).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "CGroup.h"
#include "CPlenvarDoc.h"
#include "LegacyDocWriter.h"

namespace {

using legacy_writer::Cell;
using legacy_writer::Object;

constexpr int kMainIdeas = 200;
constexpr int kBranches = 1800;  // groups, each holding one shape
constexpr int kPlain = 3000;
constexpr int kConnectors = 1000;
constexpr int kRelations = 1000;
constexpr double kSpacing = 150.0;
constexpr int kColumns = 60;

Object Placed(Object object, double x, double y)
{
    object.paint.pinX = Cell(0.0);
    object.paint.pinY = Cell(0.0);
    object.paint.originX = Cell(x);
    object.paint.originY = Cell(y);
    return object;
}

// The four side midpoints of a 100 x 50 shape.
std::vector<std::pair<Cell, Cell>> SideDots()
{
    return {{Cell(0.0), Cell(25.0)}, {Cell(50.0), Cell(50.0)}, {Cell(100.0), Cell(25.0)}, {Cell(50.0), Cell(0.0)}};
}

Cell Formula(std::string const& text)
{
    return Cell(0.0, 0x21, text);
}

// A routed connector's path of six segments from (0, 0) to (dx, dy).
legacy_writer::Section RoutedPath(double dx, double dy)
{
    legacy_writer::Section path;
    path.filled = 0;
    path.segments = {legacy_writer::StartAt(0, 0),         legacy_writer::LineTo(0, dy / 4),
                     legacy_writer::LineTo(dx / 2, dy / 4), legacy_writer::LineTo(dx / 2, dy * 3 / 4),
                     legacy_writer::LineTo(dx, dy * 3 / 4), legacy_writer::LineTo(dx, dy)};
    return path;
}

legacy_writer::Bytes MindMapDocument()
{
    legacy_writer::Document document;
    legacy_writer::Page& page = document.pages.front();
    page.root.paint.pinX = Cell(0.0);
    page.root.paint.pinY = Cell(0.0);
    auto& children = page.root.children;
    int id = 1;
    auto at = [](int index) { return std::pair<double, double>{kSpacing * (index % kColumns), kSpacing * (index / kColumns)}; };
    int slot = 0;
    for (int m = 0; m < kMainIdeas; ++m, ++slot) {
        Object main = Placed(legacy_writer::Shape(id++, "main idea"), at(slot).first, at(slot).second);
        main.paint.type = 1;
        main.paint.dots = SideDots();
        children.push_back(main);
    }
    // Branches: the first on the main ideas, each later one on an earlier
    // branch or main idea, so the trees are several levels deep.
    for (int b = 0; b < kBranches; ++b, ++slot) {
        // Branch k's group has ID kMainIdeas + 1 + 2k (its shape the next).
        int const owner = b < kMainIdeas ? b + 1 : kMainIdeas + 1 + 2 * ((b - kMainIdeas) / 2);
        std::string const name = "ObjID" + std::to_string(owner);
        Object branch = Placed(Object(1), at(slot).first, at(slot).second);
        branch.paint.id = id++;
        branch.paint.type = 3;
        branch.paint.dots = SideDots();
        branch.paint.controls = {{Formula(name + ".Connect.X1"), Formula(name + ".Connect.Y1")}, {Cell(100.0), Cell(25.0)}};
        branch.children = {Placed(legacy_writer::Shape(id++, "branch"), 0.0, 0.0)};
        children.push_back(branch);
    }
    int const firstPlain = slot;
    for (int p = 0; p < kPlain; ++p, ++slot) {
        Object shape = Placed(legacy_writer::Shape(id++, ""), at(slot).first, at(slot).second);
        shape.paint.dots = SideDots();
        children.push_back(shape);
    }
    // Lines from the right side of one plain shape to the left side of one
    // further on.
    auto line = [&](int n, int classCode) {
        int const from = firstPlain + (n * 7) % kPlain;
        int const to = firstPlain + (n * 7 + 61) % kPlain;
        double const bx = at(from).first + 100.0;
        double const by = at(from).second + 25.0;
        double const ex = at(to).first;
        double const ey = at(to).second + 25.0;
        Object object = Placed(legacy_writer::Shape(id++), bx, by);
        object.classCode = classCode;
        object.paint.twoDimensional = false;
        object.paint.ends[0] = Cell(bx);
        object.paint.ends[1] = Cell(by);
        object.paint.ends[2] = Cell(ex);
        object.paint.ends[3] = Cell(ey);
        return object;
    };
    for (int c = 0; c < kConnectors; ++c) {
        Object connector = line(c, 5);
        connector.behaviour = 1;
        connector.sections = {RoutedPath(connector.paint.ends[2].value - connector.paint.ends[0].value,
                                         connector.paint.ends[3].value - connector.paint.ends[1].value)};
        children.push_back(connector);
    }
    for (int r = 0; r < kRelations; ++r) {
        Object relation = line(kConnectors + r, 2);
        relation.paint.type = 21;
        children.push_back(relation);
    }
    page.counter = id;
    return legacy_writer::WriteDocument(document);
}

void BM_OpenAndPrepareAMindMapPage(benchmark::State& state)
{
    legacy_writer::Bytes const bytes = MindMapDocument();
    int glued = 0;
    int attached = 0;
    double firstPassMs = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        CPlenvarDoc document;
        if (!document.OpenBytes(bytes.data(), bytes.size(), "mindmap.wqd")) {
            state.SkipWithError("the document did not open");
            return;
        }
        if (firstPassMs == 0)
            firstPassMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        CGroup* root = document.GetPage(0)->GetRoot();
        glued = 0;
        attached = 0;
        for (int i = 0; i < root->GetChildCount(); ++i) {
            CPaint const* child = root->GetChild(i);
            glued += (child->m_beginTarget != nullptr ? 1 : 0) + (child->m_endTarget != nullptr ? 1 : 0);
            attached += child->GetOwnerOfBranchAttachment() != nullptr ? 1 : 0;
        }
        state.ResumeTiming();
    }
    if (glued != 2 * (kConnectors + kRelations) || attached != kBranches)
        state.SkipWithError("the ends were not all glued or the branches not all attached");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["glued_ends"] = glued;
    state.counters["attached"] = attached;
    state.counters["first_pass_ms"] = firstPassMs;
}

BENCHMARK(BM_OpenAndPrepareAMindMapPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
