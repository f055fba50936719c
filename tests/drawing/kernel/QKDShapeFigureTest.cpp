#include <gtest/gtest.h>

#include "ShapeTestSupport.h"

using namespace shapetest;

namespace {

class ShapeFigureTest : public ShapeFixture {
protected:
    // The unit square as four lines, corner to corner.
    CQKDShapeFigure* Square(bool closed)
    {
        auto* figure = Make<CQKDShapeFigure>();
        Pt const corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            CQKDShapeLine* side = Line(corners[i], corners[i + 1]);
            Step([&] { figure->AddShape(side, corners[i], corners[i + 1]); });
        }
        if (closed)
            Step([&] { figure->CloseFigure(true); });
        return figure;
    }
};

// The path stays connected: a segment that starts anywhere but where the
// path ends (compared exactly) gets a joining line; insertion never joins
// and moves only the end it lands on.
TEST_F(ShapeFigureTest, AddingJoinsExactlyAndInsertingMovesOnlyItsEnd)
{
    auto* figure = Make<CQKDShapeFigure>();
    CQKDShapeLine* first = Line({0, 0}, {0.5, 0.5});
    Step([&] { figure->AddShape(first, {0, 0}, {0.5, 0.5}); });
    ASSERT_EQ(figure->GetShapesNumber(), 1u);
    EXPECT_EQ(figure->GetFirstPoint(), Pt(0, 0));
    EXPECT_EQ(figure->GetLastPoint(), Pt(0.5, 0.5));

    CQKDShapeLine* next = Line({0.5, 0.5000001}, {1, 1});
    Step([&] {
        figure->AddShape(next, {0.5, 0.5000001}, {1, 1});
        figure->AddShape(nullptr, {3, 3}, {4, 4});
    });
    ASSERT_EQ(figure->GetShapesNumber(), 3u);
    EXPECT_TRUE(figure->GetShape(1)->IsKindOf(&class_CQKDShapeLine));
    EXPECT_EQ(figure->GetShape(1)->GetBeginPoint(), Pt(0.5, 0.5));
    EXPECT_EQ(figure->GetShape(1)->GetEndPoint(), Pt(0.5, 0.5000001));
    EXPECT_EQ(figure->GetShape(2), next);
    EXPECT_EQ(figure->GetLastPoint(), Pt(1, 1));

    CQKDShapeLine* front = Line({0.1, 0.1}, {0, 0});
    CQKDShapeLine* back = Line({1, 1}, {2, 2});
    Step([&] {
        figure->InsertShape(front, {0.1, 0.1}, {0, 0}, 0);
        figure->InsertShape(back, {1, 1}, {2, 2}, 9);
    });
    ASSERT_EQ(figure->GetShapesNumber(), 5u);
    EXPECT_EQ(figure->GetShape(0), front);
    EXPECT_EQ(figure->GetShape(4), back);
    EXPECT_EQ(figure->GetFirstPoint(), Pt(0.1, 0.1));
    EXPECT_EQ(figure->GetLastPoint(), Pt(2, 2));
    EXPECT_EQ(figure->GetShape(5), nullptr);

    // Into an empty figure, both ends at once.
    auto* empty = Make<CQKDShapeFigure>();
    Step([&] { empty->InsertShape(Line({0.2, 0.3}, {0.4, 0.5}), {0.2, 0.3}, {0.4, 0.5}, 0); });
    EXPECT_EQ(empty->GetFirstPoint(), Pt(0.2, 0.3));
    EXPECT_EQ(empty->GetLastPoint(), Pt(0.4, 0.5));
}

TEST_F(ShapeFigureTest, ClosingAddsAtMostOneLine)
{
    struct Case {
        Pt end;
        bool connect;
        size_t segments;
    } const cases[] = {
        {{1, 1}, true, 2},   // a line back to the start, once
        {{1, 1}, false, 1},  // marked closed, no line
        {{0, 0}, true, 1},   // already back at the start
    };
    for (Case const& c : cases) {
        auto* figure = Make<CQKDShapeFigure>();
        Step([&] {
            figure->AddShape(Line({0, 0}, c.end), {0, 0}, c.end);
            figure->CloseFigure(c.connect);
            figure->CloseFigure(true);
        });
        EXPECT_TRUE(figure->IsClosed());
        ASSERT_EQ(figure->GetShapesNumber(), c.segments) << c.end.x << c.connect;
        if (c.segments == 2) {
            EXPECT_EQ(figure->GetShape(1)->GetBeginPoint(), c.end);
            EXPECT_EQ(figure->GetShape(1)->GetEndPoint(), Pt(0, 0));
        }
    }
}

// A closed figure is an area, hit anywhere inside with no tolerance at
// all; an open one only along its outline.
TEST_F(ShapeFigureTest, ClosedFiguresAreAreasOpenOnesOutlines)
{
    CQKDShapeFigure* area = Square(true);
    CQKDShapeFigure* outline = Square(false);
    ASSERT_EQ(area->GetShapesNumber(), 4u);  // already back at the start
    struct Case {
        Pt point;
        double tolerance;
        bool inArea, onOutline;
    } const points[] = {
        {{50, 50}, 0, true, false},
        {{50, 50}, 4, true, false},
        {{50, 1}, 4, true, true},
        {{50, -1}, 4, true, true},
        {{50, -10}, 4, false, false},
        {{150, 50}, 4, false, false},
    };
    for (Case const& c : points) {
        EXPECT_EQ(area->PtInFigure(c.point, 100, 100, c.tolerance), c.inArea) << c.point.x << "," << c.point.y;
        EXPECT_EQ(outline->PtInFigure(c.point, 100, 100, c.tolerance), c.onOutline) << c.point.x << "," << c.point.y;
    }
    // A selection rectangle inside touches the area only; one across an
    // edge touches both.
    Rc const bounds(200, 200, 300, 300);
    EXPECT_TRUE(area->RectInFigure({240, 240, 260, 260}, bounds));
    EXPECT_FALSE(outline->RectInFigure({240, 240, 260, 260}, bounds));
    EXPECT_TRUE(area->RectInFigure({195, 240, 205, 260}, bounds));
    EXPECT_TRUE(outline->RectInFigure({195, 240, 205, 260}, bounds));
    EXPECT_FALSE(area->RectInFigure({310, 240, 320, 260}, bounds));
    // No segments: nothing is hit.
    EXPECT_FALSE(Make<CQKDShapeFigure>()->PtInFigure({0, 0}, 100, 100, 50));
}

}  // namespace
