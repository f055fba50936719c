#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <numbers>
#include <string>

#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"
#include "ShapeTestSupport.h"

using namespace shapetest;
using kerneltest::Bytes;
using kerneltest::Load;
using kerneltest::Save;
using kerneltest::TestKernel;

namespace {

class ShapeDrawingTest : public ShapeDrawingFixture {
protected:
    static CQKDShapeFigure* Last(CQKDShapeDrawing* drawing)
    {
        return drawing->GetFigure(drawing->GetFiguresNumber() - 1);
    }
    static size_t SegmentsIn(CQKDShapeDrawing* drawing)
    {
        size_t count = 0;
        for (size_t f = 0; f < drawing->GetFiguresNumber(); ++f)
            count += drawing->GetFigure(f)->GetShapesNumber();
        return count;
    }
};

TEST_F(ShapeDrawingTest, TheToolsBuildTheirFigures)
{
    CQKDShapeDrawing* rect = RectangleTool({10, 20}, {110, 80});
    EXPECT_EQ(rect->GetOrigin(), Pt(10, 20));
    // Init's figure, then the tool's: four lines, closed, no closing line.
    ASSERT_EQ(rect->GetFiguresNumber(), 2u);
    CQKDShapeFigure* outline = Last(rect);
    EXPECT_TRUE(outline->IsClosed());
    ASSERT_EQ(outline->GetShapesNumber(), 4u);
    EXPECT_EQ(outline->GetShape(1)->GetBeginPoint(), Pt(0, 1));
    EXPECT_EQ(outline->GetShape(2)->GetEndPoint(), Pt(1, 0));

    CQKDShapeDrawing* ellipse = EllipseTool({200, 200}, {100, 150});
    EXPECT_EQ(ellipse->GetOrigin(), Pt(100, 150));
    ASSERT_EQ(Last(ellipse)->GetShapesNumber(), 0u);  // a new empty figure follows
    CQKDShapeFigure* oval = ellipse->GetFigure(ellipse->GetFiguresNumber() - 2);
    EXPECT_TRUE(oval->IsClosed());
    EXPECT_TRUE(oval->GetShape(0)->IsKindOf(&class_CQKDShapeEllipse));

    // The spline's rectangle becomes the extent of its curves.
    CQKDShapeDrawing* spline = SplineTool({{0, 0}, {50, 40}, {100, 0}}, 30);
    Rc const bounds = spline->GetBoundRect();
    EXPECT_NEAR(bounds.left, 0, 1e-9);
    EXPECT_NEAR(bounds.right, 100, 1e-9);
    EXPECT_LT(bounds.top, 0.0);
    EXPECT_GT(bounds.bottom, 40.0);
    auto const* first = dynamic_cast<CQKDShapeBezier*>(Last(spline)->GetShape(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CQKDShape::UnNormalizePoint(first->GetBeginPoint(), bounds).x, 0.0);
    EXPECT_NEAR(CQKDShape::UnNormalizePoint(first->GetEndPoint(), bounds).y, 40.0, 1e-9);
    // The figure's ends moved with the curves.
    EXPECT_EQ(Last(spline)->GetFirstPoint(), first->GetBeginPoint());
}

TEST_F(ShapeDrawingTest, AddingJoinsLinesAndKeepsClosedShapesInFiguresOfTheirOwn)
{
    CQKDShapeDrawing* drawing = Started({0, 0}, {100, 100});
    Step([&] {
        drawing->AddLine({0, 0}, {1, 0});
        drawing->AddLine({1, 1}, {0, 1});
    });
    ASSERT_EQ(Last(drawing)->GetShapesNumber(), 3u);
    EXPECT_EQ(Last(drawing)->GetShape(1)->GetBeginPoint(), Pt(1, 0));
    EXPECT_EQ(Last(drawing)->GetShape(1)->GetEndPoint(), Pt(1, 1));
    size_t const before = drawing->GetFiguresNumber();
    Step([&] { drawing->AddRectangle(0.1, 0.1, 0.5, 0.5); });
    // The rectangle's own figure and a new empty one.
    EXPECT_EQ(drawing->GetFiguresNumber(), before + 2);
    EXPECT_TRUE(drawing->GetFigure(before)->IsClosed());

    // Insertion with an index past the figures goes into the last one.
    Step([&] {
        drawing->AddLine({0, 0}, {0.5, 0});
        drawing->InsertLine(Pt(0.9, 0.9), Pt(0, 0), 7, 0);
    });
    EXPECT_EQ(Last(drawing)->GetShapesNumber(), 2u);
    EXPECT_EQ(Last(drawing)->GetFirstPoint(), Pt(0.9, 0.9));

    // End with or without a closing line; both start a new figure.
    Step([&] { drawing->EndFigure(true); });
    EXPECT_EQ(drawing->GetFigure(drawing->GetFiguresNumber() - 2)->GetShapesNumber(), 3u);
    Step([&] {
        drawing->AddLine({0, 0}, {0.5, 0});
        drawing->EndFigure(false);
    });
    EXPECT_EQ(drawing->GetFigure(drawing->GetFiguresNumber() - 2)->GetShapesNumber(), 1u);

    // ClearPath leaves one empty figure; undo brings the old ones back.
    size_t const figures = drawing->GetFiguresNumber();
    size_t const segments = SegmentsIn(drawing);
    int const liveSegments = kernel.CountLive<CQKDShapeLine>();
    Step([&] { drawing->ClearPath(); });
    EXPECT_EQ(drawing->GetFiguresNumber(), 1u);
    EXPECT_EQ(Last(drawing)->GetShapesNumber(), 0u);
    EXPECT_EQ(kernel.CountLive<CQKDShapeLine>(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(drawing->GetFiguresNumber(), figures);
    EXPECT_EQ(SegmentsIn(drawing), segments);
    EXPECT_EQ(kernel.CountLive<CQKDShapeLine>(), liveSegments);
}

TEST_F(ShapeDrawingTest, RecalcNewRectFitsLinesAndLeavesOtherShapesAlone)
{
    CQKDShapeDrawing* line = LineTool({10, 50}, {110, 50});
    EXPECT_EQ(line->GetSize(), TQKSize<double>(100, 1));
    Step([&] {
        // A drag of the end point beyond the rectangle, then the refit.
        auto* segment = Last(line)->GetShape(0);
        segment->SetEndPoint({1.5, 0});
        line->RecalcNewRect();
    });
    EXPECT_EQ(line->GetBoundRect(), Rc(10, 50, 160, 51));
    EXPECT_EQ(Last(line)->GetShape(0)->GetEndPoint(), Pt(1, 0));
    // The figure's end keeps its page place (the drag state moves it).
    EXPECT_EQ(CQKDShape::UnNormalizePoint(Last(line)->GetLastPoint(), line->GetBoundRect()), Pt(110, 50));

    // Only an ellipse: nothing to measure, the rectangle stays.
    CQKDShapeDrawing* ellipse = EllipseTool({30, 40}, {90, 80});
    Step([&] { ellipse->RecalcNewRect(); });
    EXPECT_EQ(ellipse->GetBoundRect(), Rc(30, 40, 90, 80));

    // Mixed: the rectangle fits the line; the ellipse, the rectangle and
    // the arc keep their page places.
    CQKDShapeDrawing* mixed = Started({0, 0}, {100, 100});
    Step([&] {
        mixed->AddEllipse(0.5, 0.5, 0.5, 0.5);
        mixed->AddRectangle(0.6, 0.1, 0.2, 0.3);
        mixed->AddArc(0.1, 0.6, 0.3, 0.2, 0.5, 1.0);
        mixed->EndFigure(false);
        mixed->AddLine({0, 0}, {0.5, 0.5});
        mixed->RecalcNewRect();
    });
    Rc const fitted = mixed->GetBoundRect();
    EXPECT_EQ(fitted, Rc(0, 0, 50, 50));
    auto onPage = [&fitted](Pt p) { return CQKDShape::UnNormalizePoint(p, fitted); };
    auto* oval = dynamic_cast<CQKDShapeEllipse*>(mixed->GetFigure(1)->GetShape(0));
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(onPage(oval->GetLeftTopCorner()), Pt(50, 50));
    EXPECT_EQ(onPage(oval->GetEndPoint()), Pt(100, 100));
    auto* box = dynamic_cast<CQKDShapeRectangle*>(mixed->GetFigure(2)->GetShape(0));
    ASSERT_NE(box, nullptr);
    Rc const boxArea = box->GetRectangle();
    EXPECT_EQ(onPage(boxArea.LeftTop()), Pt(60, 10));
    EXPECT_EQ(onPage(Pt(boxArea.right, boxArea.bottom)), Pt(80, 40));
    auto* arc = dynamic_cast<CQKDShapeArc*>(mixed->GetFigure(3)->GetShape(0));
    ASSERT_NE(arc, nullptr);
    Rc const arcBox = arc->GetRect();
    EXPECT_EQ(onPage(arcBox.LeftTop()), Pt(10, 60));
    EXPECT_EQ(onPage(Pt(arcBox.right, arcBox.bottom)), Pt(40, 80));
    EXPECT_EQ(arc->GetStart(), 0.5);
    EXPECT_EQ(arc->GetSweep(), 1.0);
}

TEST_F(ShapeDrawingTest, TheInvalidateMarginCoversTheExtentAndTheShapeItHad)
{
    CQKDShapeDrawing* drawing = RectangleTool({0, 0}, {100, 100});
    EXPECT_EQ(drawing->GetInvalidateMargin(), 14.0);
    Step([&] {
        Last(drawing)->GetShape(0)->SetBeginPoint({-0.2, 0});
        drawing->RecalcInvalidateRect();
    });
    EXPECT_NEAR(drawing->GetInvalidateMargin(), 34.0, 1e-9);
    Step([&] {
        Last(drawing)->GetShape(0)->SetBeginPoint({0, 0});
        drawing->RecalcInvalidateRect();
    });
    // Once more the larger one, so the old extent is repainted.
    EXPECT_NEAR(drawing->GetInvalidateMargin(), 34.0, 1e-9);
    Step([&] { drawing->RecalcInvalidateRect(); });
    EXPECT_EQ(drawing->GetInvalidateMargin(), 14.0);
}

TEST_F(ShapeDrawingTest, ClonesHoldTheOriginalsFiguresOnly)
{
    CQKDShapeDrawing* drawing = Started({0, 0}, {100, 100});
    Step([&] {
        drawing->AddLine({0, 0}, {1, 0});
        drawing->AddEllipse(0, 0, 1, 1);
    });
    size_t const figures = drawing->GetFiguresNumber();
    CQKDShapeDrawing* copy = nullptr;
    Step([&] { copy = dynamic_cast<CQKDShapeDrawing*>(drawing->Clone()); });
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetFiguresNumber(), figures);
    for (size_t f = 0; f < figures; ++f) {
        CQKDShapeFigure* mine = drawing->GetFigure(f);
        CQKDShapeFigure* theirs = copy->GetFigure(f);
        EXPECT_NE(mine, theirs);
        ASSERT_EQ(theirs->GetShapesNumber(), mine->GetShapesNumber());
        for (size_t i = 0; i < mine->GetShapesNumber(); ++i) {
            EXPECT_NE(theirs->GetShape(i), mine->GetShape(i));
            EXPECT_TRUE(std::as_const(*theirs->GetShape(i)).data_x()->equal(std::as_const(*mine->GetShape(i)).data_x()));
        }
    }
    // Assigning again replaces rather than appends.
    Step([&] { copy->assign(*drawing); });
    EXPECT_EQ(copy->GetFiguresNumber(), figures);
}

TEST_F(ShapeDrawingTest, EachPaletteChangeReplacesTheCustomStyle)
{
    CQKDShapeDrawing* drawing = Started({0, 0}, {100, 100});
    int const styles = kernel.CountLive<CQKDStyle>();
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    for (int weight : {3, 4, 5}) {
        format.SetLineWeight(weight);
        Step([&] { drawing->SetStyleFromData(format); });
    }
    EXPECT_EQ(kernel.CountLive<CQKDStyle>(), styles);
    auto* width = dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(kQKDAttrLineWidth, false, false));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetValue().AsInteger(), 5);
    ASSERT_TRUE(Undo());
    width = dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(kQKDAttrLineWidth, false, false));
    EXPECT_EQ(width->GetValue().AsInteger(), 4);
}

// Shapes drawn with one format share the style that holds it; what one of
// them changes later stays its own, in the kernel they were drawn in, in
// one that read them back and in one they were pasted into.
int LineWidthOf(CQKDDrawing* drawing)
{
    auto* width = dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(kQKDAttrLineWidth, false, false));
    return width != nullptr ? width->GetValue().AsInteger() : -1;
}

void SetLineWidth(CQKDDrawing* drawing, int value)
{
    CQKDStyle* own = drawing->GetCustomStyle();
    ASSERT_NE(own, nullptr);
    auto* width = dynamic_cast<CQKDStyleAttribVariant*>(own->GetAttribIn(kQKDAttrLineWidth, true, true));
    ASSERT_NE(width, nullptr);
    width->SetValue(value);
}

std::vector<CQKDShapeDrawing*> ShapesOf(TestKernel& kernel)
{
    std::vector<CQKDShapeDrawing*> shapes;
    kernel.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
        if (auto* shape = dynamic_cast<CQKDShapeDrawing*>(object); shape != nullptr && !shape->IsDelete())
            shapes.push_back(shape);
    });
    std::sort(shapes.begin(), shapes.end(), [](auto* a, auto* b) { return a->GetID() < b->GetID(); });
    return shapes;
}

enum class ShapesKept { kDrawn, kReadBack, kPasted };

class SharedFormatTest : public ShapeDrawingTest, public ::testing::WithParamInterface<ShapesKept> {};

TEST_P(SharedFormatTest, AChangeToOneShapeOfAFormatLeavesTheOthers)
{
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    format.SetLineWeight(3);
    manager->SetLastShapeFormat(format);
    std::vector<CQKDShapeDrawing*> drawn{RectangleTool({0, 0}, {50, 50}), EllipseTool({60, 0}, {90, 40}),
                                         RectangleTool({0, 60}, {40, 90})};
    ASSERT_NE(drawn[0]->GetStyle(true), drawn[1]->GetStyle(true));
    ASSERT_NE(drawn[0]->GetStyle(true)->GetMasterStyleIn(), nullptr);
    EXPECT_EQ(drawn[0]->GetStyle(true)->GetMasterStyleIn(), drawn[1]->GetStyle(true)->GetMasterStyleIn());

    TestKernel other;
    TestKernel* kept = &kernel;
    std::vector<CQKDShapeDrawing*> shapes = drawn;
    if (GetParam() == ShapesKept::kReadBack) {
        ASSERT_TRUE(Load(other, Save(kernel)));
        kept = &other;
        shapes = ShapesOf(other);
    } else if (GetParam() == ShapesKept::kPasted) {
        std::vector<int> ids;
        for (CQKDShapeDrawing* shape : drawn)
            ids.push_back(static_cast<int>(shape->GetID()));
        Bytes const copied =
            kerneltest::StoreBytes([&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, ids); });
        QKPastedIDs pairs;
        other.Step([&] {
            kerneltest::BytesArchive archive(copied);
            ASSERT_TRUE(other.GetObjectManager()->Paste(archive.get(), {}, pairs));
        });
        kept = &other;
        shapes.clear();
        for (int id : ids)
            shapes.push_back(dynamic_cast<CQKDShapeDrawing*>(other.Object(pairs.at(id))));
    }
    ASSERT_EQ(shapes.size(), drawn.size());
    for (CQKDShapeDrawing* shape : shapes)
        ASSERT_EQ(LineWidthOf(shape), 3);

    kept->Step([&] { SetLineWidth(shapes[1], 7); });
    EXPECT_EQ(LineWidthOf(shapes[0]), 3);
    EXPECT_EQ(LineWidthOf(shapes[1]), 7);
    EXPECT_EQ(LineWidthOf(shapes[2]), 3);
    // The shapes drawn first keep theirs whatever became of the copies.
    for (CQKDShapeDrawing* shape : drawn)
        EXPECT_EQ(LineWidthOf(shape), shape == shapes[1] ? 7 : 3);

    // Undo takes the change back; a shape drawn afterwards with the
    // format shows the format.
    if (GetParam() == ShapesKept::kDrawn) {
        ASSERT_TRUE(Undo());
        EXPECT_EQ(LineWidthOf(shapes[1]), 3);
        EXPECT_EQ(LineWidthOf(RectangleTool({100, 100}, {140, 140})), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SharedFormatTest,
                         ::testing::Values(ShapesKept::kDrawn, ShapesKept::kReadBack, ShapesKept::kPasted));

// A palette change on a drawn shape is its own: its neighbour drawn with
// the same format keeps the format.
TEST_F(ShapeDrawingTest, APaletteChangeOnOneSharedShapeLeavesTheOther)
{
    CQKDShapeDrawing* first = RectangleTool({0, 0}, {50, 50});
    CQKDShapeDrawing* second = RectangleTool({60, 0}, {90, 40});
    int const width = LineWidthOf(second);
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    format.SetLineWeight(width + 4);
    Step([&] { first->SetStyleFromData(format); });
    EXPECT_EQ(LineWidthOf(first), width + 4);
    EXPECT_EQ(LineWidthOf(second), width);
}

TEST_F(ShapeDrawingTest, AStoredDrawingComesBackWithItsFiguresInOrder)
{
    CQKDShapeDrawing* drawing = RectangleTool({10, 10}, {60, 40});
    Step([&] {
        drawing->AddBezier({0, 0}, {0.2, 1}, {0.8, -1}, {1, 0});
        drawing->AddArc(0, 0, 1, 1, 0.5, 1.0);
        drawing->AddEllipse(0.2, 0.2, 0.3, 0.3);
    });
    TestKernel other;
    ASSERT_TRUE(Load(other, Save(kernel)));
    CQKDShapeDrawing* read = nullptr;
    other.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
        if (auto* shape = dynamic_cast<CQKDShapeDrawing*>(object))
            read = shape;
    });
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetFiguresNumber(), drawing->GetFiguresNumber());
    EXPECT_EQ(read->GetBoundRect(), drawing->GetBoundRect());
    for (size_t f = 0; f < drawing->GetFiguresNumber(); ++f) {
        CQKDShapeFigure* mine = drawing->GetFigure(f);
        CQKDShapeFigure* theirs = read->GetFigure(f);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(theirs->IsClosed(), mine->IsClosed());
        EXPECT_EQ(theirs->GetFirstPoint(), mine->GetFirstPoint());
        EXPECT_EQ(theirs->GetLastPoint(), mine->GetLastPoint());
        ASSERT_EQ(theirs->GetShapesNumber(), mine->GetShapesNumber());
        for (size_t i = 0; i < mine->GetShapesNumber(); ++i) {
            EXPECT_EQ(theirs->GetShape(i)->GetClassID(), mine->GetShape(i)->GetClassID());
            EXPECT_TRUE(std::as_const(*theirs->GetShape(i)).data_x()->equal(std::as_const(*mine->GetShape(i)).data_x()));
        }
    }
}

// A copy of a shape drawing takes along the figures of the shape drawings
// below it, not only its own: each drawing below adds what it needs.
TEST_F(ShapeDrawingTest, ACopiedShapeDrawingTakesTheFiguresOfTheShapeDrawingsBelowIt)
{
    CQKDShapeDrawing* outer = RectangleTool({10, 10}, {60, 40});
    CQKDShapeDrawing* inner = EllipseTool({20, 20}, {30, 30});
    Step([&] { outer->drAdd(inner); });
    Bytes const copied = archive_bytes::StoreBytes(
        [&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, {outer->GetID()}); });
    TestKernel other;
    QKPastedIDs pairs;
    other.Step([&] {
        kerneltest::BytesArchive archive(copied);
        ASSERT_TRUE(other.GetObjectManager()->Paste(archive.get(), {}, pairs));
    });
    ASSERT_EQ(pairs.count(inner->GetID()), 1u);
    auto* pasted = dynamic_cast<CQKDShapeDrawing*>(other.Object(pairs.at(inner->GetID())));
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->GetFiguresNumber(), inner->GetFiguresNumber());
    for (size_t f = 0; f < inner->GetFiguresNumber(); ++f) {
        CQKDShapeFigure* theirs = pasted->GetFigure(f);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(pairs.count(inner->GetFigure(f)->GetID()), 1u);
        EXPECT_EQ(theirs->GetShapesNumber(), inner->GetFigure(f)->GetShapesNumber());
    }
}

// A paste finds each record's class by its name through slots it fills as
// it goes; names that share a slot must not give one record another's
// class. Every kind a copy of shapes holds (drawings, figures, segments,
// the eight resize zones, styles) pastes as its own class, the first time
// and again once every name is remembered.
TEST_F(ShapeDrawingTest, EveryPastedRecordKeepsItsClass)
{
    CQKDShapeDrawing* outer = RectangleTool({10, 10}, {60, 40});
    CQKDShapeDrawing* inner = EllipseTool({20, 20}, {30, 30});
    CQKDShapeDrawing* line = LineTool({12, 12}, {50, 30});
    CQKDShapeDrawing* spline = SplineTool({{12, 30}, {30, 12}, {50, 35}}, 0.5);
    Step([&] {
        outer->drAdd(inner);
        outer->drAdd(line);
        outer->drAdd(spline);
    });
    Bytes const copied = archive_bytes::StoreBytes(
        [&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, {outer->GetID()}); });
    TestKernel other;
    for (int paste = 0; paste < 2; ++paste) {
        SCOPED_TRACE(paste);
        QKPastedIDs pairs;
        other.Step([&] {
            kerneltest::BytesArchive archive(copied);
            ASSERT_TRUE(other.GetObjectManager()->Paste(archive.get(), {}, pairs));
        });
        std::map<std::string, int> kinds;
        for (auto const& [source, made] : pairs) {
            CQKObjectT<ClassID const*>* original = kernel.Object(source);
            CQKObjectT<ClassID const*>* copy = other.Object(made);
            ASSERT_NE(original, nullptr);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetClassID(), original->GetClassID()) << original->GetClassID()->GetName();
            ++kinds[original->GetClassID()->GetName()];
        }
        EXPECT_GE(kinds.size(), 12u);
    }
}

// A copy that names a shape drawing twice, or names it and a drawing it
// hangs below, lists its figures and segments once, so that the paste
// makes one copy of each.
TEST_F(ShapeDrawingTest, AShapeNamedTwiceInACopyListsItsFiguresOnce)
{
    CQKDShapeDrawing* outer = RectangleTool({10, 10}, {60, 40});
    CQKDShapeDrawing* inner = EllipseTool({20, 20}, {30, 30});
    Step([&] { outer->drAdd(inner); });
    std::vector<int> const namings[] = {
        {inner->GetID(), inner->GetID()},
        {inner->GetID(), outer->GetID(), inner->GetID()},
    };
    for (std::vector<int> const& ids : namings) {
        std::vector<int> listed = ids;
        CQKPreCopyObjectList<ClassID const*> list(&listed, kernel.GetObjectManager());
        kernel.Manager()->PreCopy(list);
        for (size_t f = 0; f < inner->GetFiguresNumber(); ++f) {
            CQKDShapeFigure* figure = inner->GetFigure(f);
            EXPECT_EQ(std::count(listed.begin(), listed.end(), figure->GetID()), 1) << ids.size() << " named";
            for (size_t s = 0; s < figure->GetShapesNumber(); ++s)
                EXPECT_EQ(std::count(listed.begin(), listed.end(), figure->GetShape(s)->GetID()), 1);
        }
    }
}

// A drawing whose figure list was lost (or never written) still takes
// segments: it makes the figure they go into.
TEST_F(ShapeDrawingTest, ADrawingWithoutFiguresMakesOneBeforeAdding)
{
    CQKDShapeDrawing* drawing = Started({0, 0}, {10, 10});
    Step([&] {
        for (size_t f = 0; f < drawing->GetFiguresNumber(); ++f)
            drawing->GetFigure(f)->Delete();
    });
    // Figures deleted under the drawing: the adds skip them.
    Step([&] { drawing->AddLine({0, 0}, {1, 1}); });
    EXPECT_EQ(Last(drawing)->GetShapesNumber(), 1u);
    EXPECT_FALSE(Last(drawing)->IsDelete());
    Step([&] { drawing->InsertLine(Pt(0, 1), Pt(1, 0), 0, 0); });
    EXPECT_EQ(SegmentsIn(drawing), 2u);
}

TEST_F(ShapeDrawingTest, HitTestListsEditPointsInOrderAndWithoutLimit)
{
    CQKDShapeDrawing* drawing = Started({100, 100}, {200, 200});
    Step([&] {
        drawing->AddLine({0, 0}, {0.5, 0.5});
        drawing->AddLine({0.5, 0.5}, {1, 0});
    });
    // The shared point is (150, 150) in the coordinates of the origin.
    std::unique_ptr<CQKDHitShapeDrawing> hit = drawing->HitTest({153, 150});
    ASSERT_EQ(hit->GetCount(), 2u);
    EXPECT_EQ(hit->GetDrawing(), drawing);
    EXPECT_EQ(hit->GetPoint(0).kind, kShapeSegmentEnd);
    EXPECT_EQ(hit->GetPoint(0).segment, 0u);
    EXPECT_EQ(hit->GetPoint(1).kind, kShapeSegmentBegin);
    EXPECT_EQ(hit->GetPoint(1).segment, 1u);
    hit = drawing->HitTest({101, 102});
    ASSERT_EQ(hit->GetCount(), 1u);
    EXPECT_EQ(hit->GetPoint(0).kind, kShapeFigureBegin);
    EXPECT_EQ(hit->GetPoint(0).point, Pt(100, 100));
    EXPECT_EQ(drawing->HitTest({300, 300})->GetCount(), 0u);

    CQKDShapeDrawing* curve = Started({0, 0}, {100, 100});
    Step([&] { curve->AddBezier({0, 0}, {0.03, 0.03}, {0.8, 1}, {1, 1}); });
    hit = curve->HitTest({2, 2});
    ASSERT_EQ(hit->GetCount(), 1u);
    EXPECT_EQ(hit->GetPoint(0).kind, kShapeBeginControl);

    // 150 tiny segments all under the pointer: every point is listed.
    CQKDShapeDrawing* dense = Started({0, 0}, {1000, 1000});
    Step([&] {
        for (int i = 0; i < 150; ++i)
            dense->AddLine({i * 1e-5, 0}, {(i + 1) * 1e-5, 0});
    });
    hit = dense->HitTest({0.5, 0});
    EXPECT_GT(hit->GetCount(), 100u);
}

TEST_F(ShapeDrawingTest, PickingUsesTheLineWidthAndTheSelection)
{
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    format.SetLineWeight(1);
    manager->SetLastShapeFormat(format);
    CQKDShapeDrawing* line = LineTool({100, 100}, {300, 100});
    line->SetSelectedFlag(true);
    // Tolerance 21, half of it 10.5.
    // With no tool the drawing's handles come first; the line tool
    // edits points, so the shape itself answers.
    CQKDActiveZone* handle = line->MouseOn(Pt(150, 91));
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle, line);
    manager->SetDrawingTool(CQKDShapeDrawing::kToolLine);
    EXPECT_EQ(line->MouseOn(Pt(150, 91)), line);
    EXPECT_EQ(line->MouseOn(Pt(150, 89)), nullptr);
    // The layer's hit index reaches as far as the pick tolerance.
    EXPECT_EQ(manager->MouseOn(Pt(150, 91)), line);
    manager->SetDrawingTool(CQKDShapeDrawing::kToolNone);
    line->SetSelectedFlag(false);
    EXPECT_EQ(line->MouseOn(Pt(200, 99)), nullptr);  // outside its 1-high rectangle
    EXPECT_EQ(line->MouseOn(Pt(200, 100.5)), line);
    EXPECT_EQ(line->PreMouseOn(Pt(100, 100)), nullptr);
    line->SetSelectedFlag(true);
    EXPECT_EQ(line->PreMouseOn(Pt(102, 101)), line);

    // A band inside a closed shape selects it; inside an open curve's box,
    // touching nothing, it does not.
    CQKDShapeDrawing* box = RectangleTool({400, 400}, {600, 600});
    EXPECT_EQ(box->MouseOn(Rc(450, 450, 500, 500)).size(), 1u);
    EXPECT_EQ(box->MouseOn(Rc(700, 700, 800, 800)).size(), 0u);
    CQKDShapeDrawing* arch = SplineTool({{0, 500}, {100, 400}, {200, 500}}, 0);
    EXPECT_EQ(arch->MouseOn(Rc(90, 480, 110, 495)).size(), 0u);
    EXPECT_EQ(arch->MouseOn(Rc(40, 380, 160, 460)).size(), 1u);
    // Inside a closed shape the pointer hits with any tolerance.
    CQKDActiveZone* inside = box->MouseOn(Pt(500, 500));
    EXPECT_EQ(inside, box) << (inside ? inside->GetClassID()->GetName() : "null") << box->IsSelected();
}

}  // namespace

namespace {

// What the user sees of a shape drawing: every figure's mark and end
// points, every segment's kind and ends, and its line and fill.
struct ShapeLook {
    struct Segment {
        ClassID const* kind;
        Pt begin, end;
        bool deleted;
        bool operator==(Segment const&) const = default;
    };
    struct Figure {
        bool closed;
        Pt first, last;
        bool deleted;
        std::vector<Segment> segments;
        bool operator==(Figure const&) const = default;
    };
    std::vector<Figure> figures;
    double lineWidth = 0;
    int fillPattern = 0;
    bool operator==(ShapeLook const&) const = default;
};

ShapeLook LookOf(CQKDShapeDrawing* drawing)
{
    ShapeLook look;
    for (size_t f = 0; f < drawing->GetFiguresNumber(); ++f) {
        CQKDShapeFigure* figure = drawing->GetFigure(f);
        ShapeLook::Figure seen{figure->IsClosed(), figure->GetFirstPoint(), figure->GetLastPoint(),
                               figure->IsDelete(), {}};
        for (size_t i = 0; i < figure->GetShapesNumber(); ++i) {
            CQKDShape* segment = figure->GetShape(i);
            seen.segments.push_back(
                {segment->GetClassID(), segment->GetBeginPoint(), segment->GetEndPoint(), segment->IsDelete()});
        }
        look.figures.push_back(seen);
    }
    auto read = [drawing](EQKDStyleAttribID id) {
        return dynamic_cast<CQKDStyleAttribVariant*>(drawing->GetStyle(false)->GetAttribIn(id, false, false))->GetValue();
    };
    look.lineWidth = read(kQKDAttrLineWidth).AsDouble();
    look.fillPattern = read(kQKDAttrFillPattern).AsInteger();
    return look;
}

}  // namespace

// Deleting a whole shape drawing takes its figures and segments along; one
// undo brings the drawing back as it was, picked again and editable.
TEST_F(ShapeDrawingTest, UndoingTheDeleteOfAShapeBringsBackItsFiguresAndFormat)
{
    CQKDShapeFormatData format = manager->GetLastShapeFormat();
    format.SetLineWeight(4);
    format.SetPattern(41);
    manager->SetLastShapeFormat(format);
    CQKDShapeDrawing* drawing = RectangleTool({100, 100}, {200, 160});
    Step([&] {
        drawing->AddBezier({0, 0}, {0.2, 1}, {0.8, -1}, {1, 0});
        drawing->AddEllipse(0.2, 0.2, 0.3, 0.3);
    });
    CQKDStyle* style = drawing->GetStyle(false);
    ShapeLook const before = LookOf(drawing);
    ASSERT_EQ(before.figures.size(), 4u);  // rectangle, curve, ellipse, the next one
    ASSERT_EQ(before.lineWidth, 4.0);
    ASSERT_EQ(before.fillPattern, 41);
    ASSERT_EQ(manager->MouseOn(Pt(150, 130)), drawing);

    Step([&] { manager->drDelete(drawing); });
    EXPECT_TRUE(drawing->IsDelete());
    for (size_t f = 0; f < drawing->GetFiguresNumber(); ++f) {
        CQKDShapeFigure* figure = drawing->GetFigure(f);
        EXPECT_TRUE(figure->IsDelete()) << f;
        for (size_t i = 0; i < figure->GetShapesNumber(); ++i)
            EXPECT_TRUE(figure->GetShape(i)->IsDelete()) << f << ", " << i;
    }
    EXPECT_EQ(manager->MouseOn(Pt(150, 130)), nullptr);

    ASSERT_TRUE(Undo());
    EXPECT_FALSE(drawing->IsDelete());
    EXPECT_EQ(drawing->GetStyle(false), style);
    EXPECT_EQ(LookOf(drawing), before);
    EXPECT_EQ(drawing->GetBoundRect(), Rc(100, 100, 200, 160));
    EXPECT_EQ(manager->MouseOn(Pt(150, 130)), drawing);
    // The restored drawing takes edits, and they undo on their own.
    Step([&] { drawing->AddLine({0, 1}, {1, 1}); });
    ASSERT_TRUE(Undo());
    EXPECT_EQ(LookOf(drawing), before);
    ASSERT_TRUE(Redo());
    EXPECT_NE(LookOf(drawing), before);
}
