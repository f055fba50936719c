/*
 * Checks text drawing and measuring in CGYQuartzDraw: single lines, text in a box, widths of
 * single characters, font metrics and ready-made Pango layout lines. Pixel positions are judged
 * through InkOf, which gives the smallest box around all inked pixels, with a pixel or two of
 * slack for antialiasing and side bearings. Widths are compared between the calls that report
 * them, so DrawString and GetCharsWidth have to agree. Where a test needs a layout rule, it
 * compares two drawings that differ only in a flag or a box size, which spares it from knowing
 * exact glyph shapes.
 */
#include "CGYQuartzDraw.h"

#include "CGYFont.h"
#include "FontTestSupport.h"
#include "GYBoxTextFlags.h"
#include "GYFontMap.h"
#include "GYFontMetrics.h"
#include "GYTextStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace device_test;
using font_test::InkOf;

// Returns exactly as many widths as GetCharsWidth reports. The buffer holds 64 entries, so max
// must not be raised above that; a negative count is treated as none before the resize.
std::vector<double> Widths(CGYQuartzDraw& device, std::wstring const& text, CGYFont* font, int length = -1,
                           int max = 64)
{
    std::vector<double> widths(64, -1);
    int const count = device.GetCharsWidth(text.c_str(), length, font, widths.data(), max);
    widths.resize(static_cast<std::size_t>(std::max(count, 0)));
    return widths;
}

double Sum(std::vector<double> const& values)
{
    // The start value 0.0 makes the sum a double. With a plain 0 it would be an int and every
    // addition would lose its fraction.
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The y passed to DrawString is the top of the line and not its baseline, so no ink may appear
// above 20. The reported width must equal the sum of the character widths, which lets callers
// place a caret or a break from either source.
TEST(CGYQuartzDrawText, OneLineHangsBelowItsTopAndMeasuresItsCharacters)
{
    Canvas canvas(200, 100);
    CGYFont font(L"Helvetica", 20, 0);
    CGYBrush const brush = Solid(kRedColour);
    double width = -1;
    canvas.device->DrawString(10, 20, L"Hello", -1, &font, &brush, &width);

    auto const ink = InkOf(canvas);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->top, 20) << "no ink above the line's top";
    EXPECT_LE(ink->top, 20 + 20) << "the ink starts within the ascent";
    EXPECT_GE(ink->left, 10);
    EXPECT_LE(ink->right, 10 + static_cast<int>(width) + 2);
    EXPECT_GT(width, 40);
    EXPECT_NEAR(width, Sum(Widths(*canvas.device, L"Hello", &font)), 1e-9);
    EXPECT_EQ(Widths(*canvas.device, L"Hello", &font).size(), 5u);

    // Without a brush: the same width, nothing drawn.
    Canvas blank(200, 100);
    double measured = -1;
    blank.device->DrawString(10, 20, L"Hello", -1, &font, nullptr, &measured);
    EXPECT_EQ(measured, width);
    EXPECT_FALSE(InkOf(blank));

    // Length counts characters; a NUL ends the text first.
    blank.device->DrawString(0, 0, L"Hello", 2, &font, nullptr, &measured);
    EXPECT_NEAR(measured, Sum(Widths(*canvas.device, L"He", &font)), 1e-9);
    // Length 6 reaches past the NUL, yet only "He" is measured: the text ends at whichever comes
    // first, the length or the NUL.
    blank.device->DrawString(0, 0, L"He\0llo", 6, &font, nullptr, &measured);
    EXPECT_NEAR(measured, Sum(Widths(*canvas.device, L"He", &font)), 1e-9);
    // The variable still holds the width of "He", so reading 0 proves that the width is written
    // for empty text too.
    blank.device->DrawString(0, 0, L"", -1, &font, nullptr, &measured);
    EXPECT_EQ(measured, 0);
}

// Measuring must not depend on the transform, or a line would break at different places as the
// user zooms. The factor 3.7 is not whole, so rounding advances to device pixels would show up as
// a difference.
TEST(CGYQuartzDrawText, WidthsHoldAtEveryZoomAndScaleWithTheSize)
{
    Canvas canvas(400, 100);
    CGYFont small(L"Lucida Grande", 10, 0);
    CGYFont large(L"Lucida Grande", 30, 0);
    double plain = 0, zoomed = 0, bigger = 0;
    canvas.device->DrawString(0, 0, L"Mind maps", -1, &small, nullptr, &plain);
    canvas.device->Scale(3.7, 3.7);
    canvas.device->DrawString(0, 0, L"Mind maps", -1, &small, nullptr, &zoomed);
    canvas.device->DrawString(0, 0, L"Mind maps", -1, &large, nullptr, &bigger);
    EXPECT_EQ(plain, zoomed);
    // Unhinted: a face three times the size is exactly three times as wide
    // (up to Pango's 1/1024 unit per glyph).
    EXPECT_NEAR(bigger, 3 * plain, 9 * 3.0 / 1024);

    // Drawn zoomed, the ink spans the zoomed width.
    CGYBrush const brush = Solid(kBlueColour);
    Canvas zoom(400, 100);
    zoom.device->Scale(3, 3);
    zoom.device->DrawString(0, 0, L"Mind maps", -1, &small, &brush, nullptr);
    auto const ink = InkOf(zoom);
    ASSERT_TRUE(ink);
    // The slack of 6 pixels is two units of the zoomed space, room for the blank margins of the
    // first and last glyph.
    EXPECT_NEAR(ink->Width(), 3 * plain, 6);
}

TEST(CGYQuartzDrawText, CharacterWidthsCountElementsAndStopAtMax)
{
    Canvas canvas(10);
    CGYFont font(L"Helvetica", 12, 0);
    // The -1 entries mark untouched slots, since a real advance is not negative. After a call with
    // max 2, the third slot must still hold it.
    std::vector<double> widths(4, -1);
    EXPECT_EQ(canvas.device->GetCharsWidth(L"abc", -1, &font, widths.data(), 2), 2);
    EXPECT_GT(widths[0], 0);
    EXPECT_GT(widths[1], 0);
    EXPECT_EQ(widths[2], -1) << "nothing beyond max";
    // Zero and negative limits, like missing text, a missing buffer and length 0, give a count of
    // 0 and not an error value.
    for (int max : {0, -3})
        EXPECT_EQ(canvas.device->GetCharsWidth(L"abc", -1, &font, widths.data(), max), 0) << max;
    EXPECT_EQ(canvas.device->GetCharsWidth(nullptr, -1, &font, widths.data(), 4), 0);
    EXPECT_EQ(canvas.device->GetCharsWidth(L"abc", -1, &font, nullptr, 4), 0);
    EXPECT_EQ(canvas.device->GetCharsWidth(L"abc", 0, &font, widths.data(), 4), 0);
    // A null font measures with the default face at 12 points.
    EXPECT_EQ(Widths(*canvas.device, L"abc", nullptr), Widths(*canvas.device, L"abc", &font));
    // "i" is narrower than "m" in a proportional face.
    std::vector<double> const im = Widths(*canvas.device, L"im", &font);
    EXPECT_LT(im[0], im[1]);
}

// Widths are reported per wchar_t element, not per character, so that indexes into the caller's
// string stay valid. A surrogate pair therefore fills two slots, the first with the whole advance
// and the second with 0. The test needs a wchar_t wider than 16 bits to hold the character as one
// element.
TEST(CGYQuartzDrawText, CharactersAboveTheBasicPlaneStayWhole)
{
    Canvas canvas(10);
    // DejaVu Sans has U+1D11E (musical G clef) outside the Basic
    // Multilingual Plane; its low 16 bits are U+D11E, a Hangul syllable.
    CGYFont font(L"Verdana", 20, 0);
    // The pair decodes as 0x10000 + 0x34 * 0x400 + 0x11E = 0x1D11E, the same character the next
    // string holds as a single element.
    std::wstring const pair = {L'a', wchar_t(0xD834), wchar_t(0xDD1E), L'b'};
    std::wstring const whole = {L'a', wchar_t(0x1D11E), L'b'};
    std::wstring const lowBits = {L'a', wchar_t(0xD11E), L'b'};

    std::vector<double> const pairWidths = Widths(*canvas.device, pair, &font);
    ASSERT_EQ(pairWidths.size(), 4u);
    EXPECT_GT(pairWidths[1], 0) << "the pair's advance is on its first element";
    EXPECT_EQ(pairWidths[2], 0);
    std::vector<double> const wholeWidths = Widths(*canvas.device, whole, &font);
    ASSERT_EQ(wholeWidths.size(), 3u);
    EXPECT_NEAR(wholeWidths[1], pairWidths[1], 1e-9) << "an element above 0xFFFF is its character";
    // Equal widths would mean the element had been cut to its low 16 bits and measured as the
    // Hangul syllable.
    EXPECT_NE(wholeWidths[1], Widths(*canvas.device, lowBits, &font)[1]);

    // Lone halves are U+FFFD.
    double const replacement = Widths(*canvas.device, L"a\xFFFD" L"b", &font)[1];
    // Besides the two lone halves, this covers a value just past the last code point, 0x10FFFF,
    // and a negative element. Each takes one slot and measures as the replacement character, so
    // the neighbours keep their indexes.
    for (std::wstring const& lone : {std::wstring{L'a', wchar_t(0xD834), L'b'}, std::wstring{L'a', wchar_t(0xDD1E), L'b'},
                                     std::wstring{L'a', wchar_t(0x110000), L'b'}, std::wstring{L'a', wchar_t(-5), L'b'}}) {
        std::vector<double> const widths = Widths(*canvas.device, lone, &font);
        ASSERT_EQ(widths.size(), 3u);
        EXPECT_NEAR(widths[1], replacement, 1e-9);
    }
    // A length that cuts a pair leaves a lone half.
    EXPECT_NEAR(Widths(*canvas.device, pair, &font, 2)[1], replacement, 1e-9);

    // The line's width is the sum of the elements' widths.
    double width = 0;
    canvas.device->DrawString(0, 0, pair.c_str(), -1, &font, nullptr, &width);
    EXPECT_NEAR(width, Sum(pairWidths), 1e-9);
}

// Both DrawString forms have to find a substitute glyph. The line's width is compared with that of
// the face known to have the character, and the box version must then give ink of the same height.
TEST(CGYQuartzDrawText, CharactersTheFaceLacksComeFromOtherFaces)
{
    // A snowman: DejaVu Sans has one, Liberation Sans none.
    std::wstring const snowman = L"\x2603";
    CGYFont helvetica(L"Helvetica", 24, 0);
    CGYFont dejaVu(L"DejaVu Sans", 24, 0);
    CGYBrush const brush = Solid(kRedColour);

    Canvas line(100);
    double width = 0;
    line.device->DrawString(10, 10, snowman.c_str(), -1, &helvetica, &brush, &width);
    EXPECT_NEAR(width, Widths(*line.device, snowman, &dejaVu)[0], 1e-9);
    auto const lineInk = InkOf(line);
    ASSERT_TRUE(lineInk);
    // Half the font size, enough to rule out a blank or a tiny mark.
    EXPECT_GT(lineInk->Height(), 12);

    Canvas box(100);
    box.device->DrawString(10, 10, 80, 80, snowman.c_str(), -1, &helvetica, &brush, 0);
    auto const boxInk = InkOf(box);
    ASSERT_TRUE(boxInk);
    EXPECT_EQ(boxInk->Height(), lineInk->Height());
}

// Draws one text into a box at (50, 40) and keeps its ink. The canvas is much larger than the
// usual 100 by 100 box, so text running out of the box is still seen. The ink is empty when
// nothing was drawn, so callers assert it before reading from it.
struct BoxText {
    explicit BoxText(int flags, std::wstring const& text = L"Hi", double width = 100, double height = 100)
        : canvas(300, 300)
    {
        CGYBrush const brush = Solid(kRedColour);
        canvas.device->DrawString(50, 40, width, height, text.c_str(), -1, &font, &brush, flags);
        ink = InkOf(canvas);
    }
    CGYFont font{L"Helvetica", 16, 0};
    Canvas canvas;
    std::optional<font_test::InkBox> ink;
};

TEST(CGYQuartzDrawText, BoxFlagsFlushAndAlignLines)
{
    Canvas measure(10);
    CGYFont font(L"Helvetica", 16, 0);
    double width = 0;
    // No brush, so this only measures; the tiny canvas does not limit the width.
    measure.device->DrawString(0, 0, L"Hi", -1, &font, nullptr, &width);

    BoxText const start(0);
    BoxText const centred(GYBoxTextFlags::kCentred);
    BoxText const end(GYBoxTextFlags::kFlushEnd);
    BoxText const rightToLeft(GYBoxTextFlags::kRightToLeft);
    BoxText const rightToLeftEnd(GYBoxTextFlags::kRightToLeft | GYBoxTextFlags::kFlushEnd);
    for (BoxText const* b : {&start, &centred, &end, &rightToLeft, &rightToLeftEnd})
        ASSERT_TRUE(b->ink);
    EXPECT_GE(start.ink->left, 50);
    EXPECT_LE(start.ink->left, 52);
    EXPECT_NEAR(centred.ink->left - start.ink->left, (100 - width) / 2, 1);
    EXPECT_NEAR(end.ink->left - start.ink->left, 100 - width, 1);
    // The start of a right-to-left line is the box's right edge.
    EXPECT_NEAR(rightToLeft.ink->left, end.ink->left, 1);
    EXPECT_NEAR(rightToLeftEnd.ink->left, start.ink->left, 1);
    EXPECT_GE(start.ink->top, 40);
    EXPECT_EQ(centred.ink->top, start.ink->top);

    GYFontMetrics const metrics(*font.GetTextStyle());
    // The line gap is left out: a single line is placed by ascent and descent alone, so bottom
    // alignment moves it by 100 minus this height.
    double const lineHeight = metrics.Ascent() + metrics.Descent();
    BoxText const bottom(GYBoxTextFlags::kBottom);
    BoxText const middle(GYBoxTextFlags::kMiddle);
    ASSERT_TRUE(bottom.ink);
    ASSERT_TRUE(middle.ink);
    EXPECT_NEAR(bottom.ink->top - start.ink->top, 100 - lineHeight, 1);
    EXPECT_NEAR(middle.ink->top - start.ink->top, (100 - lineHeight) / 2, 1);
    EXPECT_LE(bottom.ink->bottom, 140);
}

TEST(CGYQuartzDrawText, BoxTextWrapsAtItsWidthAndIsNotClipped)
{
    std::wstring const text = L"one two three four five six seven";
    BoxText const wide(0, text, 1000, 30);
    // The same text in a box 60 wide must wrap to far more than the 30 high box allows. Height
    // limits nothing, while width is binding, apart from one pixel for antialiasing.
    BoxText const narrow(0, text, 60, 30);
    ASSERT_TRUE(wide.ink);
    ASSERT_TRUE(narrow.ink);
    EXPECT_LT(wide.ink->Height(), 25) << "one line";
    EXPECT_GT(narrow.ink->Height(), 60) << "several lines, running out of the box";
    EXPECT_LE(narrow.ink->right, 50 + 60 + 1);

    // A word longer than the line breaks inside.
    BoxText const word(0, L"Abcdefghijklmnopqrstuvwxyz", 40, 30);
    ASSERT_TRUE(word.ink);
    EXPECT_LE(word.ink->right, 50 + 40 + 1);

    // Bottom-aligned lines that do not fit rise above the box.
    BoxText const bottom(GYBoxTextFlags::kBottom, text, 60, 30);
    ASSERT_TRUE(bottom.ink);
    EXPECT_LT(bottom.ink->top, 40);
    EXPECT_LE(bottom.ink->bottom, 70);
}

// The vertical flag swaps the roles of the sides: the box's height becomes the line length. The
// same words in the same box without the flag have to wrap, which shows that the difference comes
// from the flag.
TEST(CGYQuartzDrawText, VerticalTextRunsDownTheBox)
{
    // In a box 40 wide and 200 high the lines are laid out along 200.
    std::wstring const text = L"Vertical words";
    BoxText const vertical(GYBoxTextFlags::kVertical, text, 40, 200);
    BoxText const horizontal(0, text, 40, 200);
    ASSERT_TRUE(vertical.ink);
    ASSERT_TRUE(horizontal.ink);
    EXPECT_GT(horizontal.ink->Height(), 30) << "wrapped along 40";
    EXPECT_GT(vertical.ink->Height(), 60) << "one line down the box";
    EXPECT_LT(vertical.ink->Width(), 20);
    EXPECT_GE(vertical.ink->top, 40);
    EXPECT_LE(vertical.ink->bottom, 240);
    // The first line stands at the box's right edge.
    EXPECT_LE(vertical.ink->right, 90);
    // The box spans x 50 to 90. One line stays within the right half, so a second line would have
    // room to its left.
    EXPECT_GE(vertical.ink->left, 70);
}

// The refused calls share one canvas, so a single look at the ink catches any that drew. Unlike
// the one-line form, the box form has no width to report, and without a brush it has nothing to
// do.
TEST(CGYQuartzDrawText, BoxTextNeedsABrushAndUsableNumbers)
{
    Canvas canvas(200);
    CGYFont font(L"Helvetica", 16, 0);
    CGYBrush const brush = Solid(kRedColour);
    canvas.device->DrawString(10, 10, 100, 100, L"Hi", -1, &font, nullptr, 0);
    canvas.device->DrawString(NAN, 10, 100, 100, L"Hi", -1, &font, &brush, 0);
    canvas.device->DrawString(10, 10, INFINITY, 100, L"Hi", -1, &font, &brush, 0);
    canvas.device->DrawString(NAN, 10, L"Hi", -1, &font, &brush, nullptr);
    canvas.device->DrawString(10, 10, 100, 100, nullptr, -1, &font, &brush, 0);
    EXPECT_FALSE(InkOf(canvas));
    // A box without width still draws, a character a line.
    canvas.device->DrawString(10, 10, 0, 100, L"Hi", -1, &font, &brush, 0);
    EXPECT_TRUE(InkOf(canvas));
    EXPECT_EQ(canvas.Status(), CAIRO_STATUS_SUCCESS);
}

TEST(CGYQuartzDrawText, FontInfoFollowsTheFaceMetrics)
{
    Canvas canvas(10);
    for (double size : {1.0, 9.0, 12.0, 100.0, 1638.0}) {
        CGYFont font(L"Helvetica", size, 0);
        GYFontMetrics const metrics(*font.GetTextStyle());
        GYFontInfo info;
        canvas.device->FillFontInfo(&font, info);
        QKLong const a = std::lround(metrics.Ascent()), d = std::lround(metrics.Descent()),
                     l = std::lround(metrics.LineGap());
        EXPECT_EQ(info.ascent, a) << size;
        EXPECT_EQ(info.descent, d) << size;
        EXPECT_EQ(info.lineGap, l) << size;
        EXPECT_EQ(info.middle, a + d / 2) << size;
        EXPECT_EQ(info.descentThird, static_cast<std::int16_t>(d / 3)) << size;
        EXPECT_EQ(info.inner, a - d - l) << size;
        EXPECT_EQ(info.descentThirdLess, info.descentThird > 1 ? info.descentThird - 1 : info.descentThird) << size;
    }
    // Helvetica at 100 points: Liberation Sans's 1854, 434 and 67 of 2048.
    CGYFont font(L"Helvetica", 100, 0);
    GYFontInfo info;
    canvas.device->FillFontInfo(&font, info);
    EXPECT_EQ(info.ascent, 91);
    EXPECT_EQ(info.descent, 21);
    EXPECT_EQ(info.lineGap, 3);
    EXPECT_EQ(info.middle, 101);
    EXPECT_EQ(info.descentThird, 7);
    EXPECT_EQ(info.inner, 67);
    EXPECT_EQ(info.descentThirdLess, 6);
}

// A line of a rich text's layout: at its baseline, black where its runs
// set no colour, under the shadow in force.
TEST(CGYQuartzDrawText, ALayoutLineSitsOnItsBaselineUnderTheShadow)
{
    Canvas canvas(200, 60);
    PangoLayout* layout = GYFontMap::Shared().NewLayout();
    PangoFontDescription* description = pango_font_description_from_string("Sans 20");
    pango_layout_set_font_description(layout, description);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(description);
    pango_layout_set_text(layout, "Hxxx", -1);
    canvas.device->PushTransform();
    canvas.device->DropShadow(TQKSize<double>(0, 6), 0, Argb(255, 0, 0, 255));
    // The line belongs to the layout, which therefore has to live until the last draw call. Here y
    // is the baseline, not the top as in DrawString.
    canvas.device->DrawLayoutLine(pango_layout_get_line_readonly(layout, 0), 10, 30);
    canvas.device->PopTransform();
    // A null line and a position that is not a number are ignored.
    canvas.device->DrawLayoutLine(nullptr, 10, 30);
    canvas.device->DrawLayoutLine(pango_layout_get_line_readonly(layout, 0), NAN, 30);
    g_object_unref(layout);

    auto const ink = InkOf(canvas);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, 10);
    EXPECT_LE(ink->top, 30 - 10) << "the capital rises above the baseline";
    // "H" is black on its stem, its shadow blue six pixels lower, below the
    // baseline where the glyphs have no ink.
    bool black = false, blue = false;
    // The stem's exact column depends on the glyph's side bearing, so ten columns are searched.
    // Row 34 shows the shadow of row 28, two pixels above the baseline.
    for (int x = 10; x < 20; ++x) {
        black = black || canvas.At(x, 27) == Rgba{0, 0, 0, 255};
        blue = blue || canvas.At(x, 34) == kBlue;
    }
    EXPECT_TRUE(black);
    EXPECT_TRUE(blue);
}

}  // namespace
