// A shape's sections prepared and drawn: closed paths, the text box,
// arrows only on open visible sections, arcs that cannot bend, copies of
// sections, and the drawn points of the writer's turned and mirrored shapes.

#include <cmath>

#include <gtest/gtest.h>

#include "CArcSegment.h"
#include "CGroup.h"
#include "CPageData.h"
#include "CShape.h"
#include "OpenedDocument.h"
#include "SegmentPath.h"

namespace {

using legacy_test::SegmentPath;
using legacy_writer::Cell;
using legacy_writer::LineTo;
using legacy_writer::Object;
using legacy_writer::Section;
using legacy_writer::Segment;
using legacy_writer::StartAt;

// Checks how a shape's sections are judged, prepared, copied and drawn. The smaller tests build a
// single section in memory with SegmentPath and ask the shape directly, often through a table of
// rows. The larger ones describe shapes with the writer's types, open them as a document, select
// the page and run PrepareAll on its root before reading anything; the placement test then calls
// SetDrawPoint to fill the points it compares. Triangle and EveryKind supply the sections for
// those documents.
TEST(ShapePaintTest, ClosedOnlyWithTheExactFormulaTexts)
{
    struct {
        char const* x;
        char const* y;
        bool closed;
    } const rows[] = {
        {"Geometry1.X1", "Geometry1.Y1", true},   {"geometry1.x1", "geometry1.y1", false},
        {"Geometry1.X1", "Geometry1.Y2", false},  {"Geometry2.X1", "Geometry2.Y1", false},
        {"Geometry1.X1", "", false},              {" Geometry1.X1", "Geometry1.Y1", false},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.Start({0, 0});
        // The last point lies on the start in every row, so position can't decide the outcome; the
        // formula texts do.
        CParSegment& last = path.Line({0, 0});
        // Both coordinates must name this section's first point, with exact case and no extra
        // blank. The section is the shape's first, hence Geometry1 and not Geometry2.
        last.m_x.SetFormula(row.x);
        last.m_y.SetFormula(row.y);
        EXPECT_EQ(path.shape.IsGeometryClosed(path.section), row.closed) << row.x << " " << row.y;
    }
    SegmentPath empty;
    // A section without segments has no last point to look at and counts as open, as does a null
    // section.
    EXPECT_FALSE(empty.shape.IsGeometryClosed(empty.section));
    EXPECT_FALSE(empty.shape.IsGeometryClosed(nullptr));
}

TEST(ShapePaintTest, SectionAccessOutOfRangeIsNeutral)
{
    SegmentPath path;
    path.Start({0, 0});
    path.Add(CParSegment::kArc, {2, 0}, {1, 1});
    CShape& shape = path.shape;
    EXPECT_EQ(shape.GetCeometryCount(), 1);
    EXPECT_EQ(shape.GetGeometry(0), path.section);
    EXPECT_EQ(shape.GetGeometry(1), nullptr);
    EXPECT_EQ(shape.GetGeometry(-1), nullptr);
    // The start point counts as a segment, so one arc makes a size of 2.
    EXPECT_EQ(shape.GetGeometrySize(0), 2);
    // A missing section gives -1, which keeps it apart from a section that exists but is empty.
    EXPECT_EQ(shape.GetGeometrySize(1), -1);
    EXPECT_EQ(shape.GetSegmentType(0, 1), CParSegment::kArc);
    // Out of range gives 0, which is also the kind of a start point; callers that need to tell the
    // two apart must check the size first.
    EXPECT_EQ(shape.GetSegmentType(0, 2), 0);
    EXPECT_EQ(shape.GetSegmentType(3, 0), 0);
    EXPECT_TRUE(shape.IsGeometryVisible(0));
    EXPECT_FALSE(shape.IsGeometryVisible(1));
    // Hiding the one section leaves the shape with nothing visible.
    path.section->visible.SetData(0);
    EXPECT_FALSE(shape.IsVisibleAnyGeometry());
}

TEST(ShapePaintTest, ATextFormulaHasNoTextBox)
{
    CShape shape;
    shape.m_text.m_text.SetData("Hello");
    EXPECT_EQ(shape.GetTextBoxPtr(), &shape.m_text);
    // The leading equals sign makes the difference: with it the shape has no text box, while the
    // same quoted text without it, tried below, keeps one. GetTextPtr(true) still returns the
    // text.
    shape.m_text.m_text.SetFormula("=\"Hello\"");
    EXPECT_EQ(shape.GetTextBoxPtr(), nullptr);
    EXPECT_EQ(shape.GetTextPtr(true), &shape.m_text);
    shape.m_text.m_text.SetFormula("\"Hello\"");
    EXPECT_EQ(shape.GetTextBoxPtr(), &shape.m_text);
    shape.SetTextVisible(false);
    EXPECT_EQ(shape.GetTextBoxPtr(), nullptr);

    // Bounds count only what shows: no sections, a hidden text.
    CDPoint min;
    CDPoint max;
    // Gives the bounds a recognisable value. GetVisibleMinMax hands it out even while returning
    // false, so a filled max doesn't mean that something shows.
    shape.m_clipMax = {10, 10};
    EXPECT_FALSE(shape.GetVisibleMinMax(&min, &max));
    EXPECT_EQ(max, (CDPoint{10, 10}));
    shape.SetTextVisible(true);
    EXPECT_TRUE(shape.GetVisibleMinMax(&min, &max));
    bool first = true;
    EXPECT_TRUE(shape.GetClipMinMaxForExport(min, max, first));
    // The text is still visible but now empty, which is enough for the export bounds to leave it
    // out.
    shape.m_text.m_text.SetData("");
    // Set again because the successful call above may have changed it. When nothing is counted,
    // the flag must come back as true.
    first = true;
    EXPECT_FALSE(shape.GetClipMinMaxForExport(min, max, first));
    EXPECT_TRUE(first);
}

TEST(ShapePaintTest, FilledOrHiddenSectionsGetNoArrows)
{
    // Of the four combinations, the one with filled at 0 and visible at 1 gets arrows.
    struct {
        char const* name;
        int filled;
        int visible;
        bool arrows;
    } const rows[] = {{"open", 0, 1, true}, {"filled", 1, 1, false}, {"hidden", 0, 0, false}, {"both", 1, 0, false}};
    for (auto const& row : rows) {
        SegmentPath path;
        // Both ends ask for an arrow in every row, so a missing one is due to the section and not
        // to the line style.
        path.shape.m_line.beginArrow = 2;
        path.shape.m_line.endArrow = 2;
        path.section->filled.SetData(row.filled);
        path.section->visible.SetData(row.visible);
        path.Start({0, 0});
        path.Line({100, 0});
        path.Line({200, 0});
        path.Draw();
        GEOMETRY const& section = *path.section;
        // -1 means that no drawn point was chosen for an arrow.
        EXPECT_EQ(section.beginPoint != -1, row.arrows) << row.name;
        EXPECT_EQ(section.endPoint != -1, row.arrows) << row.name;
        EXPECT_EQ(section.beginArrow.type != 0, row.arrows) << row.name;
        if (!row.arrows) {
            // Without arrows the drawn range stays the whole path, from segment 0 to segment 2.
            EXPECT_EQ(section.beginSegment, 0) << row.name;
            EXPECT_EQ(section.endSegment, 2) << row.name;
        }
    }
}

TEST(ShapePaintTest, ArcsThatCannotBendBecomeLines)
{
    // All rows start at (0, 0). An arc turns straight when its end meets its start or when its
    // control point lies on the chord, as (1, 0) does between (0, 0) and (2, 0); an ellipse does
    // so when its aspect is 0.
    struct {
        char const* name;
        int kind;
        CDPoint end;
        CDPoint control;
        CDPoint cd;
        bool straight;
    } const rows[] = {
        {"an arc", CParSegment::kArc, {2, 0}, {1, 1}, {}, false},
        {"an arc back to its start", CParSegment::kArc, {0, 0}, {1, 1}, {}, true},
        {"an arc through its chord", CParSegment::kArc, {2, 0}, {1, 0}, {}, true},
        {"an ellipse", CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {2, 0}, false},
        {"an ellipse without aspect", CParSegment::kEllipticalArc, {2, 0}, {1, 1}, {0, 0}, true},
    };
    for (auto const& row : rows) {
        SegmentPath path;
        path.Start({0, 0});
        path.Add(row.kind, row.end, row.control, row.cd);
        path.Draw();
        // Comes after Draw, because the decision rests on values computed there, such as the
        // sweep.
        path.shape.PrepareTypeSegments();
        EXPECT_EQ(path.At(1).m_kind, row.straight ? CParSegment::kLine : row.kind) << row.name;
    }
    // A circle with a sweep of exactly 0 cannot bend either.
    SegmentPath path;
    path.Start({0, 0});
    auto& arc = static_cast<CArcSegment&>(path.Add(CParSegment::kArc, {2, 0}, {1, 1}));
    path.Draw();
    // A second radius of 0 marks a circle, so the case below is not decided as an ellipse.
    ASSERT_EQ(arc.m_radius2, 0.0);
    // The first row shows that this same arc normally stays an arc, so the overwritten sweep alone
    // turns it into a line.
    arc.m_sweep = 0.0;
    path.shape.PrepareTypeSegments();
    EXPECT_EQ(arc.m_kind, CParSegment::kLine);
}

// A closed section: a triangle whose last point names the first.
Section Triangle()
{
    Section section;
    section.filled = 0;
    Segment back = LineTo(0, 0);
    // Ending at (0, 0) isn't enough to close the section; the two formula texts do that.
    back.x = Cell(0, 0x01, "Geometry1.X1");
    back.y = Cell(0, 0x01, "Geometry1.Y1");
    section.segments = {StartAt(0, 0), LineTo(40, 0), LineTo(20, 30), back};
    return section;
}

TEST(ShapePaintTest, AClosedSectionCopiedAsThirdNamesItsOwnNumber)
{
    Object shape = legacy_writer::Shape(1, "Copies");
    shape.sections = {Triangle(), legacy_writer::Rectangle(10, 10)};
    // Hidden and filled, the opposite of the triangle, so that the second copy below shows what
    // happens to both cells.
    shape.sections[1].visible = 0;
    shape.sections[1].filled = 1;
    auto document = legacy_test::Open(legacy_test::OnePage(37, {shape}));
    ASSERT_NE(document, nullptr);
    CPageData* page = document->SelectPage(0);
    page->GetRoot()->PrepareAll(&document->GetTool());
    CShape* read = legacy_test::ShapeAt(*document, 0, 0);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->GetGeometry(0)->closed);
    EXPECT_FALSE(read->GetGeometry(1)->closed);

    int number = -1;
    // The copy is appended to the shape's sections, and the returned pointer is the one the shape
    // holds. With two sections present it gets index 2.
    GEOMETRY* copy = read->GetGeometry(0)->Dublicate(read, &number);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(read->GetGeometry(2), copy);
    EXPECT_TRUE(copy->closed);
    ASSERT_EQ(copy->segments.size(), 4u);
    CParSegment const& last = *copy->segments.back();
    // Formula names count from 1 and indexes from 0, so index 2 is Geometry3. Had the text kept
    // Geometry1, the copy would no longer count as closed.
    EXPECT_EQ(last.m_x.GetFormulaText(), CString("Geometry3.X1"));
    EXPECT_EQ(last.m_y.GetFormulaText(), CString("Geometry3.Y1"));
    // The renamed texts must be compiled too, not just stored.
    EXPECT_NE(last.m_x.GetCompiledFormula(), nullptr);
    EXPECT_NE(last.m_y.GetCompiledFormula(), nullptr);
    EXPECT_TRUE(read->IsGeometryClosed(copy));
    // A segment still referring to its source section would have later edits work on the wrong
    // one.
    for (auto const& segment : copy->segments) {
        EXPECT_EQ(segment->m_geometryId, 2);
        EXPECT_EQ(segment->m_section, copy);
        EXPECT_EQ(segment->m_shape, read);
    }
    // The third point of the triangle, (20, 30), came along with its value.
    EXPECT_EQ(copy->segments[2]->m_x.GetData(), 20.0);

    // A hidden filled section copies filled and visible.
    GEOMETRY* fourth = read->GetGeometry(1)->Dublicate(read, &number);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(number, 3);
    EXPECT_NE(fourth->filled.GetData(), 0);
    // The source's cell is 0, so the copy is made visible instead of taking over the hidden state.
    EXPECT_NE(fourth->visible.GetData(), 0);
}

// One section of every drawn kind: a line, a circular arc, a turned
// elliptical arc and a curve of two spline pieces.
Section EveryKind()
{
    Section section;
    section.filled = 0;
    // Arcs begin as LineTo and change just their kind, as lines and arcs share a class. The spline
    // segments below need another class code as well.
    Segment arc = LineTo(30, 5);
    arc.kind = 2;
    arc.cells[0] = Cell(20);
    arc.cells[1] = Cell(15);
    Segment ellipse = LineTo(50, 5);
    ellipse.kind = 3;
    ellipse.cells[0] = Cell(40);
    ellipse.cells[1] = Cell(15);
    // Aspect 2 and a rotation of 0.3 radians.
    ellipse.cells[2] = Cell(2);
    ellipse.cells[3] = Cell(0.3);
    Segment splineStart = LineTo(0, 0);
    splineStart.kind = 5;
    splineStart.classCode = 5;
    splineStart.cells[0] = Cell(55);
    splineStart.cells[1] = Cell(20);
    Segment piece = LineTo(70, 5);
    piece.kind = 4;
    piece.classCode = 4;
    // The incoming handle (65, -10) and the outgoing one (75, 20) lie opposite each other around
    // the knot at (70, 5), so the curve passes through without a corner.
    piece.cells[0] = Cell(65);
    piece.cells[1] = Cell(-10);
    piece.cells[2] = Cell(75);
    piece.cells[3] = Cell(20);
    Segment second = LineTo(90, 0);
    second.kind = 4;
    second.classCode = 4;
    // The last piece sets no outgoing handle, since no piece follows it.
    second.cells[0] = Cell(85);
    second.cells[1] = Cell(10);
    section.segments = {StartAt(0, 0), LineTo(10, 5), arc, ellipse, splineStart, piece, second};
    return section;
}

TEST(ShapePaintTest, TurnedAndMirroredShapesEndEachSegmentAtItsEndPoint)
{
    struct {
        double angle;
        int flipX;
        int flipY;
    } const placements[] = {{0, 0, 0}, {0.7, 1, 0}, {2.0, 0, 1}, {-1.2, 1, 1}, {M_PI / 2, 0, 0}};
    std::vector<Object> shapes;
    std::int32_t id = 1;
    for (auto const& placement : placements) {
        Object shape = legacy_writer::Shape(id, "");
        shape.sections = {EveryKind()};
        shape.paint.width = Cell(90);
        shape.paint.height = Cell(20);
        shape.paint.pinX = Cell(45);
        shape.paint.pinY = Cell(10);
        // Origins 100 apart, so a point drawn with another shape's placement would miss by far
        // more than the tolerance.
        shape.paint.originX = Cell(100.0 * id);
        shape.paint.originY = Cell(50);
        shape.paint.angle = Cell(placement.angle);
        shape.paint.flipX = Cell(placement.flipX);
        shape.paint.flipY = Cell(placement.flipY);
        shapes.push_back(shape);
        ++id;
    }
    Object group(1);
    group.paint.id = id;
    group.paint.originX = Cell(300);
    group.paint.angle = Cell(0.4);
    group.paint.flipX = Cell(1);
    // Copies of two mirrored shapes go into a group that is itself turned and mirrored, so both
    // transforms have to combine.
    group.children = {shapes[1], shapes[3]};
    // The copies still carry the ids of their originals; new ones keep the ids on the page
    // distinct.
    group.children[0].paint.id = id + 1;
    group.children[1].paint.id = id + 2;
    shapes.push_back(group);
    auto document = legacy_test::Open(legacy_test::OnePage(37, shapes));
    ASSERT_NE(document, nullptr);
    CPageData* page = document->SelectPage(0);
    CGroup* root = page->GetRoot();
    root->PrepareAll(&document->GetTool());
    // Fills m_points, which the loop below reads.
    root->SetDrawPoint();
    int checked = 0;
    root->ForEachPaint([&checked](CPaint& paint) {
        auto* shape = dynamic_cast<CShape*>(&paint);
        // The walk also reaches paints that are not shapes, such as the group, and these have no
        // sections to check.
        if (shape == nullptr)
            return;
        // Inside the lambda a failed ASSERT ends this one visit and not the test. The count at the
        // end catches shapes or segments that were skipped.
        ASSERT_EQ(shape->GetCeometryCount(), 1);
        for (auto const& segment : shape->GetGeometry(0)->segments) {
            ASSERT_FALSE(segment->m_points.empty()) << shape->m_id << " " << segment->m_index;
            // Global applies the shape's placement to the stored end point, giving the position
            // where the last drawn point has to land.
            CDPoint const end = shape->Global(CDPoint{segment->m_x.GetData(), segment->m_y.GetData()});
            EXPECT_NEAR(segment->m_points.back().x, end.x, 1e-6) << shape->m_id << " " << segment->m_index;
            EXPECT_NEAR(segment->m_points.back().y, end.y, 1e-6) << shape->m_id << " " << segment->m_index;
            ++checked;
        }
        auto const& segments = shape->GetGeometry(0)->segments;
        // A straight line would also end at the right place, so the number of points shows that
        // the arcs were really drawn bent.
        EXPECT_GT(segments[2]->m_points.size(), 10u) << shape->m_id;
        EXPECT_GT(segments[3]->m_points.size(), 10u) << shape->m_id;
        // Both spline pieces have the same fixed number of points, whatever the placement.
        EXPECT_EQ(segments[5]->m_points.size(), 34u) << shape->m_id;
        EXPECT_EQ(segments[6]->m_points.size(), 34u) << shape->m_id;
    });
    // Five placed shapes and two in the group, with seven segments each, make 49.
    EXPECT_EQ(checked, 7 * 7);
}

}  // namespace
