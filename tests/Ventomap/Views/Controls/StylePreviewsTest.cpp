/*
 * Draws line widths, fill patterns and line styles into small transparent bitmaps and judges them
 * by the pixels left behind. Each test makes a canvas, passes its device to a drawing function and
 * then reads the bitmap through the same canvas. Text is checked only by where its ink lies and
 * whether it is grey, because exact glyph pixels depend on the font. Solid shapes are checked by
 * summed alpha or by single pixels inside and outside the rectangle.
 */
#include "StylePreviews.h"

#include <gtest/gtest.h>

#include <memory>

#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"

namespace {

// A transparent bitmap with a device over it, and its pixels read back.
class PreviewCanvas {
public:
    // The bitmap must be created first, because the device is made over it and draws into its
    // memory. Device() can return null, which the first test checks before it draws.
    PreviewCanvas(int width, int height)
    {
        m_Bitmap.Create(width, height, GYPF_ARGB_PREMULTIPLIED);
        m_pDevice = IGYGraphics::FromBMContext(&m_Bitmap);
    }

    IGYGraphics* Device() { return m_pDevice.get(); }

    // Blue, green, red, alpha as they lie in memory (premultiplied).
    const unsigned char* PixelAt(int x, int y) const
    {
        // Rows are stepped by the bitmap's own row size, which may be more than width * 4. The
        // coordinates are not checked, so callers must stay within the bitmap.
        return m_Bitmap.GetImagePixels() + y * m_Bitmap.GetBytesPerRow() + x * 4;
    }
    int AlphaAt(int x, int y) const { return PixelAt(x, y)[3]; }

    // How many pixels of ink a column holds: its alphas summed, in pixels.
    double InkInColumn(int x) const
    {
        // Summing alpha measures thickness wherever the edges fall: a line of width 1 spread over
        // two rows at half alpha each still adds up to about 1.
        double ink = 0.0;
        for (int y = 0; y < m_Bitmap.GetHeight(); ++y) ink += AlphaAt(x, y) / 255.0;
        return ink;
    }

    // Bounds are inclusive, and -1 means that no ink was found, so tests assert left >= 0 before
    // they use the rest.
    struct InkBox {
        int left = -1, top = -1, right = -1, bottom = -1;
        bool coloured = false;  // a pixel whose red, green and blue differ
    };
    // Rows are visited from top to bottom, so the first inked row is the top and the latest one is
    // the bottom. Left and right need comparisons because each row can widen them.
    InkBox FindInk() const
    {
        InkBox box;
        for (int y = 0; y < m_Bitmap.GetHeight(); ++y) {
            for (int x = 0; x < m_Bitmap.GetWidth(); ++x) {
                const unsigned char* p = PixelAt(x, y);
                if (p[3] == 0) continue;
                if (p[0] != p[1] || p[1] != p[2]) box.coloured = true;
                if (box.left < 0 || x < box.left) box.left = x;
                if (box.right < x) box.right = x;
                if (box.top < 0) box.top = y;
                box.bottom = y;
            }
        }
        return box;
    }

private:
    // Declared before the device so that it is destroyed after it; the device draws into this
    // bitmap.
    GYBMContext m_Bitmap;
    std::unique_ptr<IGYGraphics> m_pDevice;
};

// Colour values hold red in the lowest byte and blue in the third, the reverse of the pixel bytes,
// where blue comes first. Red therefore shows up as p[2] == 255.
constexpr QKULong kPreviewRed = 0x000000FFu;
constexpr QKULong kPreviewBlue = 0x00FF0000u;

}  // namespace

TEST(StylePreviews, WidthItemsDrawTheirShownThickness)
{
    struct WidthCase {
        int width;
        double thickness;
    };
    // The drawn thickness is not always the width: 0 draws as 1, 10 draws as 12 and -1 draws
    // nothing.
    for (const WidthCase& c : {WidthCase{1, 1.0}, WidthCase{0, 1.0}, WidthCase{10, 12.0}, WidthCase{-1, 0.0}}) {
        PreviewCanvas canvas(60, 40);
        ASSERT_NE(canvas.Device(), nullptr);
        CtrlDrawWidthItem(canvas.Device(), TQKRect<double>(0, 0, 60, 40), c.width);
        EXPECT_NEAR(canvas.InkInColumn(30), c.thickness, 0.05) << "width " << c.width;
        if (c.thickness > 0.0) {
            // The middle of 40 rows lies between rows 19 and 20. A thick line covers both, while
            // the one-pixel line is looked up in row 19.
            const unsigned char* middle = canvas.PixelAt(30, c.thickness > 1.0 ? 20 : 19);
            EXPECT_EQ(middle[0] | middle[1] | middle[2], 0) << "black, width " << c.width;
        }
    }
    CtrlDrawWidthItem(nullptr, TQKRect<double>(0, 0, 60, 40), 3);  // no device: nothing happens
}

TEST(StylePreviews, PatternZeroDrawsOnlyTheNoFillText)
{
    PreviewCanvas canvas(160, 30);
    CtrlDrawPattern(canvas.Device(), TQKRect<double>(0, 0, 160, 30), 0, kPreviewRed, kPreviewBlue, 12);
    const auto ink = canvas.FindInk();
    ASSERT_GE(ink.left, 0) << "the text is drawn";
    EXPECT_FALSE(ink.coloured) << "black text, no fill colours";
    // At least two columns stay free on each side: the last column is 159, so ink may reach 157.
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.right, 157);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 80.0, 3.0) << "centred horizontally";
    EXPECT_GT(ink.right - ink.left, 20) << "a word, not a speck";
    EXPECT_EQ(canvas.AlphaAt(1, 1), 0);
    EXPECT_EQ(canvas.AlphaAt(158, 28), 0);
}

TEST(StylePreviews, OtherPatternsFillTheRectangleOnly)
{
    PreviewCanvas canvas(60, 40);
    CtrlDrawPattern(canvas.Device(), TQKRect<double>(10, 10, 50, 30), 1, kPreviewRed, kPreviewBlue, 12);
    // Pattern 1 is solid in the first colour: full red, no blue, opaque. The two points checked
    // after it lie left of the rectangle and below it.
    const unsigned char* inside = canvas.PixelAt(30, 20);
    EXPECT_EQ(inside[2], 255);
    EXPECT_EQ(inside[0], 0);
    EXPECT_EQ(inside[3], 255);
    EXPECT_EQ(canvas.AlphaAt(5, 20), 0);
    EXPECT_EQ(canvas.AlphaAt(30, 35), 0);

    // A hatch shows both colours, still inside the rectangle.
    PreviewCanvas hatch(60, 40);
    FillPattern(hatch.Device(), TQKRect<double>(10, 10, 50, 30), 5, kPreviewRed, kPreviewBlue);
    int red = 0, blue = 0;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 50; ++x) {
            const unsigned char* p = hatch.PixelAt(x, y);
            // Only pixels of one pure colour are counted, so blended edge pixels cannot make
            // either count positive.
            red += p[2] == 255 && p[0] == 0;
            blue += p[0] == 255 && p[2] == 0;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(hatch.AlphaAt(5, 5), 0);
}

TEST(StylePreviews, StyleItemsDrawTheLineOrTheNoLineText)
{
    PreviewCanvas solid(80, 30);
    CtrlDrawStyleItems(solid.Device(), TQKRect<double>(0, 0, 80, 30), 1, 10);
    // Columns next to both ends and in the middle show that the line runs across the whole width,
    // one pixel thick.
    for (int x : {1, 40, 78}) EXPECT_NEAR(solid.InkInColumn(x), 1.0, 0.05) << x;

    PreviewCanvas none(120, 30);
    CtrlDrawStyleItems(none.Device(), TQKRect<double>(0, 0, 120, 30), 0, 10);
    const auto ink = none.FindInk();
    ASSERT_GE(ink.left, 0) << "the text \"No Line\"";
    EXPECT_GT(ink.left, 10) << "no line runs from the left edge";
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 60.0, 3.0);
}

TEST(StylePreviews, LineStyleOfARow)
{
    // Row 0 is the only one of these rows with a style of its own. The others, negative and far
    // too large ones included, give 0.
    EXPECT_EQ(GetLineStyle(0), 5);
    for (int row : {1, 5, -1, 100}) EXPECT_EQ(GetLineStyle(row), 0) << row;
}
