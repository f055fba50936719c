/*
 * Checks a model that holds one attributed text and a selection in it. Text goes in as RTF or as
 * plain characters and can be read back as either. Selecting comes before the font calls: reading
 * answers for the first selected character, writing changes the selected range, and with nothing
 * selected both answer false. Alignment is set for the whole text, whatever is selected. Positions
 * count UTF-16 units, heights are in twentieths of a point, and colours carry red in the lowest
 * byte and alpha in the highest.
 */
#include "RichTextModel.h"

#include <gtest/gtest.h>

#include "RtfReader.h"
#include "RtfWriter.h"

using platform::text::AttributedText;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;

namespace {

// "Hello " plain, "bold" bold 12 points red, " tail" italic 14 points.
std::u16string const kStyledRtf =
    u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}{\\f1 Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
    u"\\f0\\fs24 Hello {\\b\\cf1 bold}{\\i\\f1\\fs28  tail}}";

class RichTextModelTest : public ::testing::Test {
protected:
    RichTextModel model;
};

TEST_F(RichTextModelTest, ConvertsBetweenRtfAndPlainText)
{
    model.SetText(kStyledRtf);
    EXPECT_EQ(model.GetText(false), u"Hello bold tail");

    // Braces delimit groups in RTF, so they have to be escaped on the way out to come back as
    // characters.
    model.SetText(u"plain {text}");
    std::u16string const rtf = model.GetText(true);
    EXPECT_TRUE(platform::rtf::RtfReader::IsRtf(rtf));
    EXPECT_EQ(platform::rtf::RtfReader::PlainText(rtf), u"plain {text}");

    // Our own RTF comes back byte for byte.
    model.SetText(kStyledRtf);
    std::u16string const ours = model.GetText(true);
    // The text compared is what the model wrote itself, not kStyledRtf: RTF from elsewhere may be
    // spelled differently once written again.
    model.SetText(ours);
    EXPECT_EQ(model.GetText(true), ours);
}

// A character above U+FFFF is two units and comes back whole.
TEST_F(RichTextModelTest, CountsUtf16UnitsAndKeepsPairs)
{
    // RTF gives each UTF-16 unit as a signed 16-bit number followed by a substitute for readers
    // without Unicode, here "?", which is skipped. -10179 + 65536 is 0xD83D and -8704 + 65536 is
    // 0xDE00, the two halves of U+1F600.
    model.SetText(u"{\\rtf1 a\\u-10179?\\u-8704?b}");
    EXPECT_EQ(model.GetText(false), u"a\U0001F600b");
    EXPECT_EQ(model.Length(), 4u);

    model.SetText(u"x\U0001F600y");
    EXPECT_EQ(model.GetText(false), u"x\U0001F600y");
    EXPECT_EQ(model.GetText(true).find(u"\\u-10179?\\u-8704?") != std::u16string::npos, true);
    // A selection never splits the pair.
    model.Select(2, 3);
    // From 2 to 3 starts on the second half of the pair at 1 and 2, so the start moves back to 1.
    // From 0 to 2, further down, ends between the halves, so the end moves on to 3.
    EXPECT_EQ(model.GetSelection().start, 1u);
    EXPECT_EQ(model.GetSelection().end, 3u);
    model.Select(0, 2);
    EXPECT_EQ(model.GetSelection().end, 3u);
}

TEST_F(RichTextModelTest, SelectsFromOverTheDistanceCutAtTheEnd)
{
    struct SelectCase {
        int from, to;
        std::size_t start, end;
    };
    // The second argument is not simply the end: the selection runs from the start over the
    // distance between the two, cut at the length. {5, 2} covers 3 units, 5 to 8. {-4, 2} covers
    // 6, measured before the start is raised to 0, so it ends at 6. -1 means up to the end, while
    // -7 is an ordinary number: 9 to -7 is 16 units, cut at 10.
    SelectCase const cases[] = {
        {3, -1, 3, 10}, {5, 2, 5, 8}, {0, 10, 0, 10}, {8, 20, 8, 10},
        {12, -1, 10, 10}, {-4, 2, 0, 6}, {4, 4, 4, 4}, {9, -7, 9, 10},
    };
    model.SetText(u"0123456789");
    for (SelectCase const& c : cases) {
        model.Select(c.from, c.to);
        EXPECT_EQ(model.GetSelection().start, c.start) << c.from << ", " << c.to;
        EXPECT_EQ(model.GetSelection().end, c.end) << c.from << ", " << c.to;
    }
}

TEST_F(RichTextModelTest, ReadsTheFirstSelectedCharacter)
{
    model.SetText(kStyledRtf);
    model.Select(6, -1);
    // The selection runs on through the italic tail, but the bold "b" at 6 answers. \fs24 is 24
    // half-points, 12 points, and 12 * 20 = 240.
    EXPECT_EQ(model.FontHeight(), 240);
    EXPECT_EQ(model.FontStyle(), RichTextModel::kBold);
    // Full red sits in the lowest byte, below an alpha of FF; text without a colour of its own
    // reads as opaque black on white.
    EXPECT_EQ(model.FontColor(), 0xFF0000FFu);
    EXPECT_EQ(model.FontBackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(model.FontName(), u"Helvetica");
    model.Select(10, -1);
    EXPECT_EQ(model.FontName(), u"Times");
    EXPECT_EQ(model.FontHeight(), 280);
    EXPECT_EQ(model.FontStyle(), RichTextModel::kItalic);
    model.Select(0, 1);
    EXPECT_EQ(model.FontColor(), 0xFF000000u);
}

TEST_F(RichTextModelTest, AnEmptySelectionAnswersFalse)
{
    model.SetText(kStyledRtf);
    model.Select(4, 4);
    EXPECT_FALSE(model.FontName());
    EXPECT_FALSE(model.FontHeight());
    EXPECT_FALSE(model.FontStyle());
    EXPECT_FALSE(model.FontColor());
    EXPECT_FALSE(model.FontBackColor());
    EXPECT_FALSE(model.SetFontName(u"Times"));
    EXPECT_FALSE(model.SetFontHeight(240));
    EXPECT_FALSE(model.SetFontStyle(1));
    EXPECT_FALSE(model.SetFontColor(0xFF));
    EXPECT_FALSE(model.SetFontBackColor(0xFF));
    RichTextModel empty;
    // Selecting everything in a model without text still selects nothing.
    empty.SelectAll();
    EXPECT_FALSE(empty.FontHeight());
    EXPECT_EQ(model.GetText(false), u"Hello bold tail");
}

TEST_F(RichTextModelTest, SetsHeightsInWholePoints)
{
    model.SetText(u"0123456789");
    model.Select(0, -1);
    EXPECT_EQ(model.FontHeight(), 240);
    // 250 is 12.5 points, which is kept as 12 and reads back as 240. The call still answers true,
    // so success does not mean that the exact height was taken.
    EXPECT_TRUE(model.SetFontHeight(250));
    EXPECT_EQ(model.FontHeight(), 240);
    EXPECT_TRUE(model.SetFontHeight(300));
    EXPECT_EQ(model.FontHeight(), 300);
    // Below a point or beyond the largest size: refused, unchanged.
    EXPECT_FALSE(model.SetFontHeight(19));
    EXPECT_FALSE(model.SetFontHeight(-400));
    EXPECT_FALSE(model.SetFontHeight(1700 * 20));
    EXPECT_EQ(model.FontHeight(), 300);
}

TEST_F(RichTextModelTest, SetsAndReadsEachStyleBit)
{
    model.SetText(u"0123456789");
    model.Select(2, 5);
    // Each call replaces the whole style: 8 after 4 leaves only 8, 15 sets the four bits together
    // and 0 clears them.
    for (int bits : {1, 2, 4, 8, 15, 0}) {
        EXPECT_TRUE(model.SetFontStyle(bits));
        EXPECT_EQ(model.FontStyle(), bits);
    }
    EXPECT_TRUE(model.SetFontStyle(RichTextModel::kBold));
    // Only the selection changed: three runs.
    ASSERT_EQ(model.Text().Runs().size(), 3u);
    // The runs cover the ten characters as 2 + 3 + 5, with the selected 2 to 5 in the middle.
    EXPECT_EQ(model.Text().Runs()[0].length, 2u);
    EXPECT_EQ(model.Text().Runs()[1].length, 3u);
    EXPECT_TRUE(model.Text().Runs()[1].attributes.bold);
    EXPECT_FALSE(model.Text().Runs()[2].attributes.bold);
}

TEST_F(RichTextModelTest, SetsNamesAndColours)
{
    model.SetText(u"0123456789");
    model.SelectAll();
    EXPECT_TRUE(model.SetFontName(u"Liberation Serif"));
    EXPECT_EQ(model.FontName(), u"Liberation Serif");
    // A face that is not installed is refused and the old name stays, so the name set above needs
    // Liberation Serif on the machine.
    EXPECT_FALSE(model.SetFontName(u"No Such Face 4711"));
    EXPECT_EQ(model.FontName(), u"Liberation Serif");

    // The alpha byte given is dropped, and read back as opaque.
    EXPECT_TRUE(model.SetFontColor(0x120000FF));
    EXPECT_EQ(model.FontColor(), 0xFF0000FFu);
    EXPECT_EQ(model.Text().Runs()[0].attributes.foreground, 0x0000FFu);
    EXPECT_TRUE(model.SetFontBackColor(0x00FFFF));
    EXPECT_EQ(model.FontBackColor(), 0xFF00FFFFu);
}

TEST_F(RichTextModelTest, AlignsTheWholeTextByTheSystemsNumbers)
{
    model.SetText(u"one\ntwo\nthree");
    // No selection is made here, yet the three paragraphs change together. The numbers are those
    // of TextAlignment, 0 to 3; others are refused and leave the last alignment, 2 for centred, in
    // place.
    for (int value : {2, 1, 3, 0}) {
        EXPECT_TRUE(model.SetAlign(value));
        EXPECT_EQ(model.Text().Alignments(), std::vector<TextAlignment>(3, static_cast<TextAlignment>(value)));
    }
    EXPECT_TRUE(model.SetAlign(2));
    EXPECT_FALSE(model.SetAlign(4));
    EXPECT_FALSE(model.SetAlign(-1));
    EXPECT_EQ(model.Text().Alignments(), std::vector<TextAlignment>(3, TextAlignment::Center));
}

TEST_F(RichTextModelTest, ReplacesTheSelection)
{
    AttributedText const start(PlatformString(u"left\nmiddle\nright"), {},
                               {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right});
    model.SetText(start);
    model.Select(7, 9);  // "dd" of "middle"
    ASSERT_TRUE(model.SetFontStyle(RichTextModel::kBold));
    model.Select(7, 9);
    // Three units replace the two at 7 and 8, so the caret ends at 7 + 3 = 10. The new characters
    // take the bold of those they replace.
    model.ReplaceSelection(u"X\nY");
    EXPECT_EQ(model.GetText(false), u"left\nmiX\nYle\nright");
    // The new paragraph takes the alignment of the one it was opened in.
    EXPECT_EQ(model.Text().Alignments(), (std::vector<TextAlignment>{TextAlignment::Left, TextAlignment::Center,
                                                                     TextAlignment::Center, TextAlignment::Right}));
    EXPECT_EQ(model.GetSelection().start, 10u);
    EXPECT_EQ(model.GetSelection().end, 10u);
    model.Select(7, 10);
    EXPECT_EQ(model.FontStyle(), RichTextModel::kBold);

    // Across paragraphs: the first one's alignment stays.
    model.Select(2, 12);
    // Units 2 to 12 are "ft", the two middle paragraphs and the line feeds before each. The line
    // feed at 12 stays, so "right" remains a paragraph with its own alignment.
    model.ReplaceSelection(u"");
    EXPECT_EQ(model.GetText(false), u"le\nright");
    EXPECT_EQ(model.Text().Alignments(), (std::vector<TextAlignment>{TextAlignment::Left, TextAlignment::Right}));
}

}  // namespace
