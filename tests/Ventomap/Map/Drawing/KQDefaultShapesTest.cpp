/*
 * Checks the built-in outlines by building them into a format manager and looking at the result in
 * two ways: as lists of entries, and as pixels after drawing them on a small white bitmap. The
 * pixel checks place the outline in a box of 100 by 40 at (10, 10), so box positions convert to
 * bitmap positions by adding 10. Further tests stretch an outline's constrained points to another
 * width and build the set twice over outlines that already exist.
 */
#include <gtest/gtest.h>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "GYVectorFormat.h"
#include "GYVectorFormatManager.h"
#include "KQDefaultShapes.h"
#include "MapDrawingFixture.h"

namespace default_shapes_test {

using maptest::MapPixel;

struct SOutlineCase {
    int id;
    // Not a count of points alone: starting a figure adds an entry of its own.
    std::size_t entries;
    // Inside the box of 100 by 40 at (10, 10): filled or left alone.
    int x, y;
    bool filled;
};

// Red, 3 wide, on white: the outlines that close a figure fill it.
MapPixel PaintedAt(GYVectorFormat* outline, int x, int y)
{
    // The bitmap leaves 10 pixels around the box, so the half of the pen that falls outside the
    // edge is not cut off.
    std::unique_ptr<GYBMContext> bitmap = maptest::WhiteBitmap(120, 60);
    {
        // The graphics object is released at the end of this block, before the pixel is read.
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        GY_COLOR red;
        red.SetColorARGB(GY_ARGB{255, 255, 0, 0});
        CGYPen pen(red, 3.0, lpSolid);
        // The brush has the pen's colour, so a pixel counts as ink whether the stroke or the fill
        // reached it.
        CGYBrush brush(CGYBrush::kSolid, red, red);
        graphics->DrawVectorFormat(outline, TQKPoint<double>(10, 10), TQKSize<double>(100, 40), &pen, &brush);
    }
    return maptest::PixelAt(*bitmap, x, y);
}

}  // namespace default_shapes_test

TEST(KQDefaultShapes, EachOutlineHasItsFiguresAndFillsItsOwnArea)
{
    using default_shapes_test::SOutlineCase;
    GYVectorFormatManager outlines;
    CreateDefaultShapes(outlines);
    // The point (60, 30) is the middle of the box and tells filled outlines from open ones; points
    // near (11, 11) tell which corners are cut. The line runs along the box's bottom at y 50, and
    // its pen of 3 reaches from 48.5 to 51.5, which covers the pixel at 49.
    SOutlineCase const cases[] = {
        {kKQOutlineEmpty, 0, 60, 30, false},
        {kKQOutlineLine, 4, 60, 30, false},  // open: a line along the bottom, nothing filled
        {kKQOutlineLine, 4, 60, 49, true},
        {kKQOutlineRectangle, 6, 11, 11, true},
        {kKQOutlineRoundedRectangle, 16, 60, 30, true},
        {kKQOutlineRoundedRectangle, 16, 11, 11, false},  // the corner is rounded off
        {kKQOutlineHexagon, 8, 60, 30, true},
        {kKQOutlineHexagon, 8, 11, 11, false},  // the slanted sides cut the corners
        {kKQOutlineHexagon, 8, 12, 30, true},   // the left vertex sits on the box's edge
        {kKQOutlineOctagon, 10, 12, 12, false},
        {kKQOutlineOctagon, 10, 60, 12, true},
        {kKQOutlineCircle, 4, 60, 30, true},
        {kKQOutlineCircle, 4, 13, 13, false},
        {kKQOutlineOval, 4, 13, 13, false},
        {kKQOutlinePicture, 0, 60, 30, false},
    };
    for (SOutlineCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "outline " << c.id << " at " << c.x << ", " << c.y);
        GYVectorFormat* outline = outlines.GetVectorFormat(c.id);
        // Outlines without figures still have to exist, so the empty and picture cases expect an
        // object with 0 entries, not null.
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->Entries().size(), c.entries);
        EXPECT_EQ(default_shapes_test::PaintedAt(outline, c.x, c.y).IsInk(), c.filled);
    }
    // The count is one of the IDs that must stay unused.
    EXPECT_EQ(outlines.GetVectorFormat(kKQOutlineCount), nullptr);
}

TEST(KQDefaultShapes, TheRoundedRectanglesFrameHasNoGapAlongTheTop)
{
    GYVectorFormatManager outlines;
    CreateDefaultShapes(outlines);
    std::unique_ptr<GYBMContext> bitmap = maptest::WhiteBitmap(120, 60);
    {
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        GY_COLOR red;
        red.SetColorARGB(GY_ARGB{255, 255, 0, 0});
        CGYPen pen(red, 3.0, lpSolid);
        // Drawn without a brush, since a fill would put ink along the top edge and hide a gap in
        // the frame. The samples from x 50 to 70 cover 40 to 60 per cent of the box's width.
        graphics->DrawVectorFormat(outlines.GetVectorFormat(kKQOutlineRoundedRectangle), TQKPoint<double>(10, 10),
                                   TQKSize<double>(100, 40), &pen, nullptr);
    }
    // The third corner's curve ends at 40 per cent and the last figure starts
    // at 50: they overlap, so the top edge is drawn throughout.
    for (int x = 50; x <= 70; x += 2)
        EXPECT_TRUE(maptest::PixelAt(*bitmap, x, 10).IsInk()) << x;
}

TEST(KQDefaultShapes, TheHexagonsSidePointsKeepTheirDistanceFromTheEdges)
{
    GYVectorFormatManager outlines;
    CreateDefaultShapes(outlines);
    auto const& entries = outlines.GetVectorFormat(kKQOutlineHexagon)->Entries();
    // Guards the fixed indexes used below. Entry 0 starts the figure, so the first two points are
    // entries 1 and 2.
    ASSERT_EQ(entries.size(), 8u);
    // TranslateVFPoints writes its result into the point it is given, so it works on copies and
    // the stored outline keeps its values.
    TQKPoint<double> first = entries[1]->point;
    TVFPointConstraints constraint = entries[1]->constraint;
    TranslateVFPoints(&first, &constraint, 1, TQKPoint<double>(0, 0), TQKSize<double>(400, 40));
    // In a box 400 wide the two points land at 5 and at 400 - 5 = 395: the distance of 5 from the
    // side is fixed, where a purely proportional point would move inwards as the box widens.
    EXPECT_EQ(first, TQKPoint<double>(5, 0));
    TQKPoint<double> second = entries[2]->point;
    constraint = entries[2]->constraint;
    TranslateVFPoints(&second, &constraint, 1, TQKPoint<double>(0, 0), TQKSize<double>(400, 40));
    EXPECT_EQ(second, TQKPoint<double>(395, 0));
}

TEST(KQDefaultShapes, MakingThemAgainReplacesTheirFiguresAndLeavesOtherOutlines)
{
    GYVectorFormatManager outlines;
    // ID 20 is not one of the built-in outlines, so both the object and its single entry must
    // survive.
    GYVectorFormat* own = outlines.CreateVectorFormat(20);
    own->StartFigure();
    // Gives a built-in ID a figure beforehand; the 0 entries expected later show that old figures
    // are dropped, not added to.
    outlines.CreateVectorFormat(kKQOutlineEmpty)->StartFigure();
    CreateDefaultShapes(outlines);
    CreateDefaultShapes(outlines);
    EXPECT_EQ(outlines.GetVectorFormat(kKQOutlineEmpty)->Entries().size(), 0u);
    // A second run that appended would leave 12 entries here.
    EXPECT_EQ(outlines.GetVectorFormat(kKQOutlineRectangle)->Entries().size(), 6u);
    EXPECT_EQ(outlines.GetVectorFormat(20), own);
    EXPECT_EQ(own->Entries().size(), 1u);
}
