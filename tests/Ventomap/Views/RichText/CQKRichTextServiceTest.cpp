/*
 * Takes the rich text service from stored text to pixels: it reads RTF and plain text, edits a
 * selection, measures, and draws into a bitmap whose pixels are counted. The editing calls work on
 * the text and selection the service keeps, while GetTextDim and DrawText are handed their text,
 * so a measured size can be used as the box to draw in. The canvas starts white and a pixel that
 * departs from white is ink. Each drawing device lives in an inner block, so it is gone before the
 * pixels are read.
 */
#include "CQKRichTextService.h"

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>

#include "CGYQuartzDraw.h"
#include "GYBMContext.h"
#include "GYFontMap.h"
#include "KQTempRTS.h"
#include "RichTextLayout.h"
#include "RichTextMeasureCache.h"
#include "RtfReader.h"
#include "Utf16Text.h"
#include "../../../Tavimor/Utilities/Src/View/ViewTestSupport.h"

namespace {

// A bitmap of white, opaque pixels, read back as red, green, blue.
class RichTextCanvas {
public:
    RichTextCanvas(int width, int height)
    {
        // Four bytes a pixel, of which At reads three. The white paint must come before any
        // drawing, because ink is judged by its distance from white.
        m_bitmap.Create(width, height, GYPF_XRGB);
        cairo_t* context = m_bitmap.GetContext();
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
    }
    GYBMContext* Bitmap() { return &m_bitmap; }
    struct Rgb {
        int red, green, blue;
    };
    Rgb At(int x, int y) const
    {
        // The bytes of a pixel lie in the order blue, green, red, unused. Rows are found by the
        // bitmap's own row length, which may be more than width x 4. The position is not checked:
        // x and y must lie inside the bitmap.
        unsigned char const* p = m_bitmap.GetImagePixels() + y * m_bitmap.GetBytesPerRow() + x * 4;
        return {p[2], p[1], p[0]};
    }
    // Pixels inside [x0, x1) x [y0, y1) that satisfy the test.
    int Count(int x0, int y0, int x1, int y1, std::function<bool(Rgb)> const& test) const
    {
        int count = 0;
        // The rectangle is cut to the bitmap, so callers may pass an edge just outside, such as
        // left - 1. An empty or reversed rectangle counts 0.
        for (int y = std::max(y0, 0); y < std::min(y1, m_bitmap.GetHeight()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, m_bitmap.GetWidth()); ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }
    int Ink(int x0, int y0, int x1, int y1) const { return Count(x0, y0, x1, y1, IsInk); }
    int InkAnywhere() const { return Ink(0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight()); }
    // One channel below 250 is enough, so yellow (255, 255, 0) is ink although two of its channels
    // are full. The margin lets nearly white pixels pass as paper.
    static bool IsInk(Rgb c) { return c.red < 250 || c.green < 250 || c.blue < 250; }

private:
    GYBMContext m_bitmap;
};

// At \fs24, 12 points, it is long enough to wrap into three or more lines at a width of 227 and to
// pass 600 on a single line. The tests below rely on both.
std::wstring const kRichTextLongTitle =
    L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Gather the requirements of every team, weigh the costs "
    L"against the plan and agree on the dates with the resources before the review.}";

class CQKRichTextServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before Create, which makes the service through the registered factory.
        CQKRichTextService::RegisterFactory();
        service.reset(IQKRichTextService::Create(nullptr, false, true, true));
        ASSERT_NE(service, nullptr);
    }
    // The factory is static, so it is taken out again lest it reach other tests. The service goes
    // later, with the fixture object, and so outlives the registration.
    void TearDown() override { IQKRichTextService::SetFactory(nullptr); }

    // Starts from -1 so that a size which was never filled in cannot pass for a real one. A return
    // of 1 means measured; a width of 0 or less lays the text out on one line.
    TQKSize<double> Dim(std::wstring const& text, double width)
    {
        TQKSize<double> size(-1, -1);
        EXPECT_EQ(service->GetTextDim(size, text, width), 1);
        return size;
    }

    std::unique_ptr<IQKRichTextService> service;
};

TEST_F(CQKRichTextServiceTest, IsMadeByTheRegisteredFactory)
{
    EXPECT_TRUE(service->IsKindOf(CQKRichTextService::GetTypeID()));
    EXPECT_TRUE(service->IsKindOf(IQKRichTextService::GetTypeID()));
    EXPECT_EQ(service->GetPrefferedWidth(), 227.0);
    service->SetPrefferedWidth(300);
    EXPECT_EQ(service->GetPrefferedWidth(), 300.0);
}

TEST_F(CQKRichTextServiceTest, ConvertsWithoutAView)
{
    // \'e9 is one character given as a hex byte, and \par becomes a single line feed. The bold
    // group leaves no trace in the plain text.
    service->SetText(L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 Caf\\'e9 {\\b plan}\\par next}");
    EXPECT_EQ(service->GetText(false), L"Caf\u00E9 plan\nnext");
    // Without an RTF header the text is taken literally, backslash included. The RTF made from it
    // must escape that backslash, or reading it back would lose it.
    service->SetText(L"Plain \\ text");
    std::wstring const rtf = service->GetText(true);
    EXPECT_EQ(rtf.rfind(L"{\\rtf1", 0), 0u);
    service->SetText(rtf);
    EXPECT_EQ(service->GetText(false), L"Plain \\ text");
    // Reading the service's own RTF and writing it again gives the same string, so repeated saves
    // do not change a text.
    EXPECT_EQ(service->GetText(true), rtf);

    // A stored text ends at its first NUL, RTF or not.
    service->SetText(std::wstring(L"ab\0cd", 5));
    EXPECT_EQ(service->GetText(false), L"ab");
    // The length is passed because the literal alone would end at the NUL. 13 counts the seven
    // characters up to the space, ab, the NUL, cd and the brace. The text is cut before its
    // closing brace and still reads as ab.
    service->SetText(std::wstring(L"{\\rtf1 ab\0cd}", 13));
    EXPECT_EQ(service->GetText(false), L"ab");

    // Lengths and selections count what GetText(false) holds: UTF-16 units.
    service->SetText(L"A\xD83D\xDE00 B");
    EXPECT_EQ(service->GetText(false), L"A\xD83D\xDE00 B");
    EXPECT_EQ(service->GetTextLength(), static_cast<int>(service->GetText(false).size()));
    // A, the two halves of the surrogate pair, the space and B.
    EXPECT_EQ(service->GetTextLength(), 5);
}

// The kernel's plain text of a stored text answers some texts without a
// service: each answer is the service's own.
TEST_F(CQKRichTextServiceTest, PlainTextOfAStoredTextIsTheServicesReading)
{
    ASSERT_TRUE(CKQTempRTS::ClearPool());
    // Several stand on the edge of being RTF: a header cut short, and a header behind a space. The
    // last holds a character beyond U+FFFF in a single wchar_t, which needs a wchar_t wider than
    // 16 bits.
    std::wstring const texts[] = {
        L"A note of a few words for topic 12",
        L"Caf\u00E9 \u4E2D\u6587\r\nnext\tline",
        L"{\\rtf",
        L" {\\rtf1 ab}",
        L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 Caf\\'e9 {\\b plan}\\par next}",
        std::wstring(L"ab\0cd", 5),
        L"A\xD83D\xDE00 B",
        std::wstring{L'A', static_cast<wchar_t>(0x1F600)},
    };
    for (std::wstring const& text : texts) {
        service->SetText(text);
        // The service's reading is the measure here: this checks that the two agree, not what
        // either should say.
        EXPECT_EQ(CKQTempRTS::PlainText(text), service->GetText(false));
    }
    EXPECT_TRUE(CKQTempRTS::ClearPool());
}

TEST_F(CQKRichTextServiceTest, ReadsAndChangesTheSelection)
{
    service->SetText(L"0123456789");
    int height = 0;
    QKULong colour = 0;
    // A caret selects nothing, so both asking for the font and changing it return false.
    service->SetSel(5, 5);
    EXPECT_FALSE(service->GetFontHeight(height));
    EXPECT_FALSE(service->SetFontStyle(1));

    // From character 3 to the end of the text; the font calls that follow work on this range.
    EXPECT_TRUE(service->SelText(3, -1));
    EXPECT_TRUE(service->GetFontHeight(height));
    EXPECT_EQ(height, 240);
    // The call succeeds, but the height reads back as 240: at 20 units a point, 250 is 12.5 points
    // and the whole 12 are kept.
    EXPECT_TRUE(service->SetFontHeight(250));
    EXPECT_TRUE(service->GetFontHeight(height));
    EXPECT_EQ(height, 240);
    EXPECT_TRUE(service->SetFontColor(0x00FF00));
    EXPECT_TRUE(service->GetFontColor(colour));
    // The colour was set without its top byte and comes back opaque. The background, which was not
    // set, reads as opaque white.
    EXPECT_EQ(colour, 0xFF00FF00u);
    EXPECT_TRUE(service->GetFontBackColor(colour));
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    int style = 0;
    EXPECT_TRUE(service->SetFontStyle(4 | 8));
    EXPECT_TRUE(service->GetFontStyle(style));
    EXPECT_EQ(style, 12);
    std::wstring name;
    EXPECT_TRUE(service->GetFontName(name));
    EXPECT_EQ(name, L"Helvetica");

    service->SetSel(5, 2);
    service->ReplaceSelText(L"xy");
    service->ReplaceSelText(nullptr);
    EXPECT_EQ(service->GetText(false), L"01234xy89");

    IQKRichTextService::FontInfoList runs;
    service->GetFontAndColorInfo(runs);
    // Two runs: 012 as it was, and 34xy89 with the new style. Had xy come in plain, it would have
    // split the second run into three.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->m_Length + runs[1]->m_Length, service->GetTextLength());
    EXPECT_EQ(runs[1]->m_StrikeOut, 1);
    // The entries are pointers, so the list is given back to the service, which also leaves it
    // empty.
    service->KillFontAndColorInfo(runs);
    EXPECT_TRUE(runs.empty());
}

// An edit that starts with a keystroke replaces the whole text with the
// character itself, one beyond U+FFFF whole; -1 only selects it.
TEST_F(CQKRichTextServiceTest, AFirstKeystrokeReplacesTheTextAndMinusOneOnlySelects)
{
    TQKRect<double> rect(0, 0, 100, 20);
    service->SetText(L"Central");
    service->ShowEditor(rect, static_cast<unsigned>('a'));
    EXPECT_EQ(service->GetText(false), L"a");
    service->SetText(L"Central");
    // Becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D and
    // lower ten DE00.
    service->ShowEditor(rect, 0x1F600u);
    EXPECT_EQ(service->GetText(false), L"\xD83D\xDE00");
    // No character to insert: the -1 that means none, a NUL and Escape. Each must leave the text
    // as it is.
    for (unsigned const none : {static_cast<unsigned>(-1), 0u, 0x1Bu}) {
        service->SetText(L"Central");
        service->ShowEditor(rect, none);
        EXPECT_EQ(service->GetText(false), L"Central") << none;
    }
    service->ReplaceSelText(L"x");
    EXPECT_EQ(service->GetText(false), L"x") << "the whole text was selected";
}

TEST_F(CQKRichTextServiceTest, MeasuresAndWraps)
{
    TQKSize<double> const empty = Dim(L"", 227);
    TQKSize<double> const line = Dim(L"x", 227);
    // An empty text has no width but keeps the height of one line.
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_GT(empty.Height(), 0);
    EXPECT_EQ(empty.Height(), line.Height());

    TQKSize<double> const wrapped = Dim(kRichTextLongTitle, 227);
    // The upper bound is the wrap width. The lower one makes sure that lines are really filled and
    // not broken far too early.
    EXPECT_LE(wrapped.Width(), 227);
    EXPECT_GT(wrapped.Width(), 150);
    EXPECT_GE(wrapped.Height(), 3 * line.Height());
    // 0 or less: one line.
    for (double width : {0.0, -5.0}) {
        TQKSize<double> const unwrapped = Dim(kRichTextLongTitle, width);
        // Agrees with the wrapped case: more than 600 on one line cannot fit into two lines of
        // 227.
        EXPECT_GT(unwrapped.Width(), 600);
        EXPECT_EQ(unwrapped.Height(), line.Height());
    }
    // Bigger type, taller lines; kept sizes are the ones laid out.
    TQKSize<double> const big = Dim(L"{\\rtf1 \\fs48 x}", 227);
    // \fs48 is 24 points, twice the default size; 1.8 leaves room for rounding in the line height.
    EXPECT_GT(big.Height(), 1.8 * line.Height());
    // Emptying the shared cache forces a new layout, so equal sizes show that a kept size and a
    // fresh one agree.
    RichTextMeasureCache::Shared().Clear();
    TQKSize<double> const again = Dim(kRichTextLongTitle, 227);
    EXPECT_EQ(again.Width(), wrapped.Width());
    EXPECT_EQ(again.Height(), wrapped.Height());
}

// Each paragraph keeps its own alignment; justified lines fill the width.
TEST_F(CQKRichTextServiceTest, AlignsEachParagraph)
{
    // \pard takes a paragraph back to the default alignment, so the third is left although the
    // second was centred.
    std::wstring const text = L"{\\rtf1 \\pard\\qr right\\par\\pard\\qc centre\\par\\pard left}";
    platform::text::AttributedText const rich =
        platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(text));
    ASSERT_EQ(rich.Alignments().size(), 3u);
    RichTextCanvas canvas(300, 80);
    {
        CGYQuartzDraw device(canvas.Bitmap());
        service->DrawText(&device, TQKRect<double>(0, 0, 300, 80), text, nullptr);
    }
    double const lineHeight = Dim(L"x", 0).Height();
    // The middle of each line: descenders may reach a little below it.
    auto inkSpan = [&](int line) {
        int first = 300, last = -1;
        int const top = static_cast<int>(line * lineHeight) + 3;
        int const bottom = static_cast<int>((line + 1) * lineHeight) - 4;
        // Goes from left to right: the smallest inked column stays in first, and each later one
        // overwrites last.
        for (int x = 0; x < 300; ++x) {
            if (canvas.Ink(x, top, x + 1, bottom) > 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        return std::make_pair(first, last);
    };
    EXPECT_GT(inkSpan(0).first, 240);
    // The middle of the ink is compared with the middle of the 300 pixel box, with 6 pixels to
    // spare for the word's own shape.
    EXPECT_NEAR((inkSpan(1).first + inkSpan(1).second) / 2.0, 150, 6);
    EXPECT_LT(inkSpan(2).first, 4);
}

// Drawn into a box of its measured size, plain or scaled, a text breaks
// where it was measured and stays inside the box.
TEST_F(CQKRichTextServiceTest, DrawsTheLinesItMeasured)
{
    std::wstring const texts[] = {
        kRichTextLongTitle,
        L"{\\rtf1 \\qc Centred lines of a topic title that needs three or four lines to show}",
        L"{\\rtf1 \\qj Justified {\\b bold} and {\\fs36 large} words over several lines of text here}",
        L"{\\rtf1 Averyveryveryveryveryveryveryveryveryveryveryveryverylongwordwithoutanybreak}",
    };
    for (std::wstring const& text : texts) {
        TQKSize<double> const size = Dim(text, 227);
        platform::text::AttributedText const rich =
            platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(text));
        RichTextLayout const measured(rich, 227);
        // Laid out again at the width that was measured, which can be less than 227. The breaks
        // must not move, or a box of the measured size would show other lines than those it was
        // sized for.
        RichTextLayout const boxed(rich, size.Width());
        EXPECT_EQ(boxed.LineStarts(), measured.LineStarts());
        EXPECT_GT(measured.LineCount(), 1);
        EXPECT_EQ(boxed.Size().Height(), size.Height());

        for (double scale : {1.0, 2.0}) {
            RichTextCanvas canvas(600, 400);
            {
                CGYQuartzDraw device(canvas.Bitmap());
                device.Scale(scale, scale);
                service->DrawText(&device, TQKRect<double>(10, 10, 10 + size.Width(), 10 + size.Height()), text,
                                  nullptr);
            }
            // The box in pixels after scaling: at 2.0 its corner at 10 moves to 20. The far edges
            // are rounded up and given one pixel more, for the soft edges of glyphs.
            int const left = static_cast<int>(10 * scale), top = static_cast<int>(10 * scale);
            int const right = static_cast<int>(std::ceil((10 + size.Width()) * scale)) + 1;
            int const bottom = static_cast<int>(std::ceil((10 + size.Height()) * scale)) + 1;
            int const all = canvas.InkAnywhere();
            EXPECT_GT(all, 0);
            // If the ink inside the box equals the ink on the whole canvas, nothing was drawn
            // outside.
            EXPECT_EQ(canvas.Ink(left - 1, top - 1, right, bottom), all) << scale;
            // The last line is drawn.
            double const lastLine = size.Height() / measured.LineCount();
            EXPECT_GT(canvas.Ink(left, static_cast<int>((10 + size.Height() - lastLine) * scale), right, bottom), 0)
                << scale;
        }
    }
}

// A box lower than the text shows only the whole lines that fit.
TEST_F(CQKRichTextServiceTest, DrawsOnlyWholeLinesThatFit)
{
    TQKSize<double> const size = Dim(kRichTextLongTitle, 227);
    double const line = Dim(L"x", 227).Height();
    RichTextCanvas canvas(300, 200);
    {
        CGYQuartzDraw device(canvas.Bitmap());
        // One and a half lines high: the first line is drawn and the second is left out whole
        // instead of being cut in half.
        service->DrawText(&device, TQKRect<double>(0, 0, size.Width(), line * 1.5), kRichTextLongTitle, nullptr);
    }
    EXPECT_GT(canvas.Ink(0, 0, 300, static_cast<int>(line)), 0);
    // Starts one row lower, so a soft edge at the foot of the first line does not count as a
    // second line.
    EXPECT_EQ(canvas.Ink(0, static_cast<int>(line) + 1, 300, 200), 0);
}

TEST_F(CQKRichTextServiceTest, DrawsNothingWithoutTextBoxOrDevice)
{
    RichTextCanvas canvas(100, 50);
    {
        CGYQuartzDraw device(canvas.Bitmap());
        service->DrawText(&device, TQKRect<double>(0, 0, 100, 50), L"", nullptr);
        // RTF with a header but no characters must behave like the empty text.
        service->DrawText(&device, TQKRect<double>(0, 0, 100, 50), L"{\\rtf1 }", nullptr);
        service->DrawText(&device, TQKRect<double>(0, 0, 0, 50), L"text", nullptr);
        service->DrawText(&device, TQKRect<double>(0, 0, 100, 0), L"text", nullptr);
        // The right edge lies left of the left edge, so the width is negative.
        service->DrawText(&device, TQKRect<double>(50, 0, 10, 50), L"text", nullptr);
        // NaN compares false with everything, so a check such as width <= 0 alone would let this
        // box through.
        service->DrawText(&device, TQKRect<double>(0, 0, NAN, 50), L"text", nullptr);
        service->DrawText(&device, TQKRect<double>(0, 0, 100, 50), nullptr);
    }
    EXPECT_EQ(canvas.InkAnywhere(), 0);
    viewtest::RecordingGraphics foreign;
    // A device that is not a CGYQuartzDraw is left alone: it records no scaling. A null device
    // must simply return.
    service->DrawText(&foreign, TQKRect<double>(0, 0, 100, 50), L"text", nullptr);
    service->DrawText(nullptr, TQKRect<double>(0, 0, 100, 50), L"text", nullptr);
    EXPECT_TRUE(foreign.scales.empty());
}

// Underline and strikethrough take the text's colour.
TEST_F(CQKRichTextServiceTest, ColoursLinesWithTheText)
{
    service->SetText(L"lined text");
    service->SetSel(0, -1);
    ASSERT_TRUE(service->SetFontStyle(4 | 8));
    // The low byte is red, as the pixels counted below show.
    ASSERT_TRUE(service->SetFontColor(0x0000FF));
    // DrawText takes its text as an argument, so the styles set on the selection travel in the
    // RTF.
    std::wstring const red = service->GetText(true);
    RichTextCanvas canvas(200, 40);
    {
        CGYQuartzDraw device(canvas.Bitmap());
        service->DrawText(&device, TQKRect<double>(0, 0, 200, 40), red, nullptr);
    }
    int const ink = canvas.InkAnywhere();
    int const reddish = canvas.Count(0, 0, 200, 40, [](RichTextCanvas::Rgb c) {
        // A soft edge mixes red with white, which raises green and blue by the same amount. Nearly
        // equal green and blue under a strong red therefore fit every shade of it.
        return RichTextCanvas::IsInk(c) && c.red > 200 && std::abs(c.green - c.blue) < 8;
    });
    EXPECT_GT(ink, 100);
    EXPECT_EQ(reddish, ink);
    // Two rows of red across the whole text: the underline and the
    // strikethrough.
    int inkLeft = 200, inkRight = -1;
    // Finds the columns the text covers, so the row test below measures against the text and not
    // the canvas.
    for (int x = 0; x < 200; ++x)
        if (canvas.Ink(x, 0, x + 1, 40) > 0) {
            inkLeft = std::min(inkLeft, x);
            inkRight = x;
        }
    int lines = 0;
    // A row counts as part of a line when nine tenths of the text's width is inked, more than
    // glyphs alone would fill. Neighbouring full rows count once, since a line is added only when
    // the row above is not full.
    for (int y = 0; y < 40; ++y) {
        int const inkInRow = canvas.Ink(inkLeft, y, inkRight + 1, y + 1);
        // A line between two rows marks both.
        bool const full = inkInRow >= (inkRight - inkLeft) * 9 / 10;
        bool const previousFull = y > 0 && canvas.Ink(inkLeft, y - 1, inkRight + 1, y) >= (inkRight - inkLeft) * 9 / 10;
        lines += full && !previousFull ? 1 : 0;
    }
    EXPECT_GE(lines, 2);
}

// The styled sample against the same text set up in PangoCairo alone: a
// red bold word, a word on yellow, the paragraph centred.
TEST_F(CQKRichTextServiceTest, DrawsAStyledSampleLikeTheReference)
{
    std::wstring const sample =
        L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"
        L"\\pard\\qc\\f0\\fs28 Plan {\\b\\cf1 Red} and {\\cb2 marked}}";
    constexpr int kWidth = 260, kHeight = 40;
    RichTextCanvas drawn(kWidth, kHeight);
    {
        CGYQuartzDraw device(drawn.Bitmap());
        service->DrawText(&device, TQKRect<double>(0, 0, kWidth, kHeight), sample, nullptr);
    }

    RichTextCanvas reference(kWidth, kHeight);
    {
        GYFontMap const& map = GYFontMap::Shared();
        // Both drawings must use the same family, so the reference asks the shared font map what
        // stands for Helvetica here.
        std::string const family = map.FamilyOf(map.FindFamily("Helvetica"));
        PangoLayout* layout = map.NewLayout();
        // Pango sizes are in 1024ths of a point: \fs28 is 14 points, and 14 x 1024 = 14336.
        std::string const markup = "<span font_family='" + family +
                                   "' size='14336'>Plan <span weight='bold' foreground='#FF0000'>Red</span> and "
                                   "<span background='#FFFF00'>marked</span></span>";
        pango_layout_set_markup(layout, markup.c_str(), -1);
        pango_layout_set_width(layout, kWidth * PANGO_SCALE);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        cairo_t* context = reference.Bitmap()->GetContext();
        // The canvas left white as its source colour, so without this the unstyled words would be
        // drawn white on white.
        cairo_set_source_rgb(context, 0, 0, 0);
        cairo_move_to(context, 0, 0);
        pango_cairo_show_layout(context, layout);
        // The pixels are read straight from memory later, so drawing that cairo still holds back
        // must be finished first.
        cairo_surface_flush(reference.Bitmap()->GetSurface());
        g_object_unref(layout);
    }

    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            RichTextCanvas::Rgb const a = drawn.At(x, y), b = reference.At(x, y);
            // Sums the differences of the three channels, so slight differences in soft edges
            // pass. At most one pixel in a hundred may differ more: 104 of 260 x 40.
            differing += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 96;
        }
    EXPECT_LE(differing, kWidth * kHeight / 100);

    auto const isRed = [](RichTextCanvas::Rgb c) { return c.red > 200 && c.green < 60 && c.blue < 60; };
    auto const isYellow = [](RichTextCanvas::Rgb c) { return c.red > 240 && c.green > 240 && c.blue < 30; };
    EXPECT_GT(drawn.Count(0, 0, kWidth, kHeight, isRed), 30);
    EXPECT_GT(drawn.Count(0, 0, kWidth, kHeight, isYellow), 200);
    // Centred: as much white on the left of the ink as on its right.
    int first = kWidth, last = -1;
    for (int x = 0; x < kWidth; ++x)
        if (drawn.Ink(x, 0, x + 1, kHeight) > 0) {
            first = std::min(first, x);
            last = x;
        }
    // first is the number of blank columns on the left, and kWidth - 1 - last the number on the
    // right.
    EXPECT_NEAR(first, kWidth - 1 - last, 4);
}

}  // namespace

// A picture that shrinks a text below a pixel shows it as a bar of its
// colour over its box, a quarter as strong as the colour, instead of
// glyphs too small to leave ink.
TEST_F(CQKRichTextServiceTest, TextBelowAPixelIsABarOfItsColour)
{
    std::wstring const red = L"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\fs24 Topic 1234}";
    RichTextCanvas canvas(120, 40);
    {
        CGYQuartzDraw device(canvas.Bitmap());
        // 12 points at a twentieth: 0.6 pixels; the box 100 x 20 pixels.
        device.Scale(0.05, 0.05);
        // 2000 x 400 at 0.05 is the box of 100 x 20 pixels counted below.
        service->DrawText(&device, TQKRect<double>(0, 0, 2000, 400), red, nullptr);
    }
    auto barred = [](RichTextCanvas::Rgb c) {
        // A quarter of red over white: red stays at 255, green and blue keep three quarters of
        // 255, about 191.
        return c.red == 255 && std::abs(c.green - 191) <= 1 && std::abs(c.blue - 191) <= 1;
    };
    // The bar fills the box exactly, all 2000 pixels, and the next check finds nothing beyond it.
    EXPECT_EQ(canvas.Count(0, 0, 100, 20, barred), 100 * 20);
    EXPECT_EQ(canvas.Ink(100, 0, 120, 40) + canvas.Ink(0, 20, 100, 40), 0);

    // Readable, it is its glyphs: red ink, and white between them.
    RichTextCanvas readable(120, 40);
    {
        CGYQuartzDraw device(readable.Bitmap());
        service->DrawText(&device, TQKRect<double>(0, 0, 120, 40), red, nullptr);
    }
    EXPECT_GT(readable.InkAnywhere(), 0);
    // Pure white pixels must remain: a bar over the whole box would leave none.
    EXPECT_GT(readable.Count(0, 0, 120, 40, [](RichTextCanvas::Rgb c) { return c.red == 255 && c.green == 255; }), 0);
}
