/*
 * Paints through CGYQuartzDraw and reads the resulting pixels back. A path is begun, shapes are
 * added, and a brush or pen is then applied under whatever transform is current; the device keeps
 * the path after a fill, so a stroke can follow. The tests cover fill rule, hatches, gradients,
 * translucency and dashes on small canvases, where the probed pixels follow from the geometry.
 * Calls that should draw nothing go to a cairo recording surface instead, whose ink extents reveal
 * any mark.
 */
#include "CGYQuartzDraw.h"

#include "DeviceTestSupport.h"
#include "GYDrawFunc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace device_test;
using bitmap_test::kRed;
using bitmap_test::kTransparent;
using bitmap_test::kWhite;

TEST(CGYQuartzDrawPaint, ThePathIsDrawnUnderTheTransformInForceAtTheFill)
{
    Canvas canvas(80, 20);
    canvas.device->BeginPath();
    canvas.device->AddRectangle(0, 0, 10, 10);
    // The translation comes after the rectangle was added, yet moves it: the corner recorded at 0
    // is painted at 50 and the old place stays empty. The path is therefore held in untransformed
    // coordinates until the fill.
    canvas.device->Translate(50, 0);
    canvas.device->FillPath(Solid(kRedColour));
    EXPECT_EQ(canvas.At(50, 0), kRed);
    EXPECT_EQ(canvas.At(59, 9), kRed);
    EXPECT_EQ(canvas.At(60, 5), kTransparent);
    EXPECT_EQ(canvas.At(55, 10), kTransparent);
    EXPECT_EQ(canvas.At(5, 5), kTransparent);
}

TEST(CGYQuartzDrawPaint, FillingUsesTheEvenOddRuleAndLeavesThePathForAStroke)
{
    Canvas canvas(40);
    canvas.device->BeginPath();
    canvas.device->AddRectangle(0, 0, 30, 30);
    // The second rectangle lies inside the first, so a ray from (15, 15) crosses two edges. An
    // even count is outside under the even-odd rule, which leaves a hole.
    canvas.device->AddRectangle(10, 10, 10, 10);
    canvas.device->FillPath(Solid(kRedColour));
    EXPECT_EQ(canvas.At(5, 5), kRed);
    EXPECT_EQ(canvas.At(15, 15), kTransparent);

    // No BeginPath comes between, so this stroke works only if the fill kept the path. The pen of
    // width 2 is centred on the inner edge x = 10 and covers 9 to 11, which includes pixel 10.
    canvas.device->DrawPath(CGYPen(kBlueColour, 2, lpSolid));
    EXPECT_EQ(canvas.At(10, 15), bitmap_test::kBlue);
    EXPECT_EQ(canvas.At(15, 15), kTransparent);
}

TEST(CGYQuartzDrawPaint, HatchesLieInDeviceCellsOfEightPixels)
{
    // Pattern 2: one red row (row 3 of each cell); pattern 3: one red
    // column (column 3), still 8 pixels apart when the space is scaled.
    Canvas rows(16);
    rows.FillRect(0, 0, 16, 16, CreatePatternGYBrush(2, kRedColour, kWhiteColour, nullptr));
    for (int y = 0; y < 16; ++y)
        for (int x : {0, 5, 15})
            EXPECT_EQ(rows.At(x, y), y % 8 == 3 ? kRed : kWhite) << x << ", " << y;

    Canvas columns(32);
    // The 16-unit square now covers 32 pixels, with red columns expected at 3, 11, 19 and 27. A
    // hatch that grew with the space would put them 16 pixels apart.
    columns.device->Scale(2, 2);
    columns.FillRect(0, 0, 16, 16, CreatePatternGYBrush(3, kRedColour, kWhiteColour, nullptr));
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(columns.At(x, 10), x % 8 == 3 ? kRed : kWhite) << x;
}

TEST(CGYQuartzDrawPaint, StandardPatternsAndBitsWithoutPatternShowTheirRows)
{
    Canvas canvas(16, 8);
    CGYBrush standard(CGYBrush::kStandardPattern, kRedColour, kWhiteColour);
    standard.SetPatternIndex(99);  // no such row: row 0, FF FF FD FF FF FF DF FF
    canvas.FillRect(0, 0, 8, 8, standard);
    EXPECT_EQ(canvas.At(6, 2), kRed);
    EXPECT_EQ(canvas.At(2, 6), kRed);
    EXPECT_EQ(canvas.At(5, 2), kWhite);

    // A pattern brush with null bits must still paint: the background colour shows where the
    // pattern would have been.
    CGYBrush noBits(nullptr, TQKSize<double>(8, 8), kRedColour, kWhiteColour);
    canvas.FillRect(8, 0, 8, 8, noBits);
    EXPECT_EQ(canvas.At(11, 3), kWhite);
}

TEST(CGYQuartzDrawPaint, GradientsRunFromTheBoundsOriginAndStopAtTheirLength)
{
    // Blue at the top of the box fading to white at its bottom.
    Canvas canvas(60, 100);
    // TQKRect takes left, top, right and bottom, while FillRect takes a position and a size, so
    // both describe the same area, 20 wide and 40 high.
    TQKRect<double> box(20, 10, 40, 50);
    canvas.FillRect(20, 10, 20, 40, CreatePatternGYBrush(41, kBlueColour, kWhiteColour, &box));
    Rgba const top = canvas.At(30, 10);
    Rgba const bottom = canvas.At(30, 49);
    EXPECT_EQ(top.blue, 255);
    // Pixel centres lie half a pixel inside the box, so the ends are not pure: the top row is at
    // 0.5/40 of the way, a red of about 3, and the bottom row at 39.5/40, about 252.
    EXPECT_LE(top.red, 10);
    EXPECT_GE(bottom.red, 245);
    for (int y = 11; y < 50; ++y)
        EXPECT_GE(canvas.At(30, y).red, canvas.At(30, y - 1).red) << y;
    // The axis is vertical, so two pixels of one row have the same colour.
    EXPECT_EQ(canvas.At(30, 30), canvas.At(21, 30));

    // A path taller than the distance between the points: beyond that
    // distance nothing is painted.
    Canvas longer(20, 100);
    TQKRect<double> shortBox(0, 0, 20, 50);
    longer.FillRect(0, 0, 20, 100, CreatePatternGYBrush(41, kBlueColour, kWhiteColour, &shortBox));
    EXPECT_EQ(longer.At(10, 60), kTransparent);
    EXPECT_EQ(longer.At(10, 99), kTransparent);
    EXPECT_GT(longer.At(10, 40).alpha, 0);

    // Bottom to top: the foreground sits at the bottom.
    Canvas reversed(20, 50);
    TQKRect<double> fullBox(0, 0, 20, 50);
    reversed.FillRect(0, 0, 20, 50, CreatePatternGYBrush(42, kBlueColour, kWhiteColour, &fullBox));
    EXPECT_LE(reversed.At(10, 49).red, 10);
    EXPECT_GE(reversed.At(10, 0).red, 245);
}

TEST(CGYQuartzDrawPaint, ObliqueGradientsRunAlongEndMinusStart)
{
    Canvas canvas(100);
    // The gradient runs from the top right corner to the bottom left. A point's share of the way
    // is (100 - x + y) / 200, which is near 0 at (99, 0) and near 1 at (0, 99).
    canvas.FillRect(0, 0, 100, 100, CGYBrush(TQKPoint<double>(100, 0), TQKPoint<double>(0, 100), kBlueColour,
                                             kWhiteColour));
    EXPECT_LE(canvas.At(99, 0).red, 10);
    EXPECT_GE(canvas.At(0, 99).red, 245);
    // Points on a line across the axis have one colour.
    EXPECT_EQ(canvas.At(10, 10), canvas.At(80, 80));
    // By the same formula (10, 10) is halfway and (60, 10) a quarter of the way, so the first has
    // more white and hence more red.
    EXPECT_GT(canvas.At(10, 10).red, canvas.At(60, 10).red);
}

TEST(CGYQuartzDrawPaint, OnlyTheArgbKindIsTranslucent)
{
    Canvas canvas(20, 10);
    canvas.FillRect(0, 0, 10, 10, Solid(Rgb(255, 0, 0)));
    GY_COLOR withAlphaByte;
    withAlphaByte.SetColorRGB({100, 255, 0, 0});
    canvas.FillRect(0, 0, 10, 10, Solid(withAlphaByte));
    EXPECT_EQ(canvas.At(5, 5).alpha, 255);

    canvas.FillRect(10, 0, 10, 10, Solid(Argb(128, 255, 0, 0)));
    EXPECT_NEAR(canvas.At(15, 5).alpha, 128, 1);
    // At returns straight alpha here: red reads 255 at half opacity, where a premultiplied byte
    // would be about 128.
    EXPECT_EQ(canvas.At(15, 5).red, 255);

    CGYPen translucent(Argb(128, 0, 0, 255), 4, lpSolid);
    canvas.device->BeginPath();
    canvas.device->AddLine(0, 8, 20, 8);
    canvas.device->DrawPath(translucent);
    // The pen of width 4 on y = 8 covers rows 6 to 10. Blue at 128/255 over opaque red leaves 127
    // of the red and adds 128 of blue.
    Rgba const overRed = canvas.At(5, 8);
    EXPECT_NEAR(overRed.red, 127, 2);
    EXPECT_NEAR(overRed.blue, 128, 2);
}

TEST(CGYQuartzDrawPaint, DashedPensFollowTheirLengths)
{
    // Pattern 3: 15.118 on, 11.339 off, 3.780 on, 11.339 off, then again.
    Canvas canvas(100, 20);
    canvas.device->BeginPath();
    canvas.device->AddLine(0, 10, 100, 10);
    canvas.device->DrawPath(CreatePatternGYPen(3, kRedColour, 2.0));
    struct Probe {
        int x;
        bool inked;
    };
    // Summing the lengths puts the changes at 15.118, 26.457, 30.237 and 41.576, where the pattern
    // starts again and inks up to 56.694. The probes lie on both sides of these points.
    Probe const probes[] = {{1, true}, {14, true}, {17, false}, {25, false}, {28, true},
                            {31, false}, {40, false}, {43, true}, {56, true}, {59, false}};
    for (Probe const& p : probes)
        EXPECT_EQ(canvas.IsInked(p.x, 9), p.inked) << p.x;

    // The device's own patterns are in the units of the current space.
    Canvas dotted(20, 4);
    // A unit is now 4 pixels, so pixels 2, 6 and 10 fall in the first, second and third unit of
    // the line: dot, gap, dot.
    dotted.device->Scale(4, 4);
    dotted.device->BeginPath();
    dotted.device->AddLine(0, 0.5, 5, 0.5);
    dotted.device->DrawPath(CGYPen(kRedColour, 1, lpDot));
    EXPECT_TRUE(dotted.IsInked(2, 2));
    EXPECT_FALSE(dotted.IsInked(6, 2));
    EXPECT_TRUE(dotted.IsInked(10, 2));
}

TEST(CGYQuartzDrawPaint, PensWithoutWidthAndUnknownBrushesDrawNothing)
{
    struct Case {
        const char* what;
        CGYPen pen;
        CGYBrush brush;
        bool fill;
    };
    // An unknown kind stops the whole DrawFillPath, including the stroke of its valid pen. A
    // hollow brush, kind 0, differs: it skips the fill but lets a pen draw.
    CGYBrush unknown(4, kRedColour, kRedColour);
    Case const cases[] = {
        {"line pattern 0", CreatePatternGYPen(0, kRedColour, 5), Solid(kRedColour), false},
        {"a negative width", CGYPen(kRedColour, -2, lpSolid), Solid(kRedColour), false},
        {"a width that is not a number", CGYPen(kRedColour, NAN, lpSolid), Solid(kRedColour), false},
        {"an unknown brush kind with a pen", CGYPen(kRedColour, 3, lpSolid), unknown, true},
        {"a hollow brush without pen", CGYPen(kRedColour, 0, lpSolid), CGYBrush(0, kRedColour, kRedColour), true},
    };
    for (Case const& c : cases) {
        // A recording surface shows what would reach a PDF page.
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* context = cairo_create(recording);
        {
            // The inner block ends the device's life before the surface is measured and the
            // context it draws on is released.
            CGYQuartzDraw device(context, nullptr, true);
            device.BeginPath();
            device.AddRectangle(10, 10, 20, 20);
            if (c.fill)
                device.DrawFillPath(c.pen, c.brush);
            else
                device.DrawPath(c.pen);
        }
        double x = 0, y = 0, width = 0, height = 0;
        cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
        EXPECT_EQ(width * height, 0) << c.what;
        // A cairo context in an error state ignores further drawing, so an empty surface proves
        // nothing unless the status is still good.
        EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS) << c.what;
        cairo_destroy(context);
        cairo_surface_destroy(recording);
    }
}

TEST(CGYQuartzDrawPaint, DrawFillPathFillsThenStrokes)
{
    Canvas canvas(40);
    canvas.device->BeginPath();
    canvas.device->AddRectangle(10, 10, 20, 20);
    canvas.device->DrawFillPath(CGYPen(kBlueColour, 4, lpSolid), Solid(kRedColour));
    EXPECT_EQ(canvas.At(20, 20), kRed);
    // The pen of width 4 reaches 2 units into the filled square. Blue at pixel 10, which the fill
    // also covers, shows that the stroke came second.
    EXPECT_EQ(canvas.At(10, 20), bitmap_test::kBlue);
    EXPECT_EQ(canvas.At(31, 20), bitmap_test::kBlue);

    // With a hollow brush only the outline is drawn.
    Canvas outline(40);
    outline.device->BeginPath();
    outline.device->AddRectangle(10, 10, 20, 20);
    outline.device->DrawFillPath(CGYPen(kBlueColour, 4, lpSolid), CGYBrush(0, kRedColour, kRedColour));
    EXPECT_EQ(outline.At(20, 20), kTransparent);
    EXPECT_EQ(outline.At(10, 20), bitmap_test::kBlue);
}

}  // namespace
