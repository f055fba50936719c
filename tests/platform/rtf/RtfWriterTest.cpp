/*
 * Holds the writer's output to exact strings, to round trips through the reader, and to what the
 * outline export's own functions make of it. SampleText and kSampleRtf belong together as a text
 * and its expected bytes, so a change of dialect has to change the constant too. The round trips
 * ask for two things: reading gives an equal text, and writing that text again gives the same
 * bytes. The last two tests follow the export's path, first the font and color tables, then the
 * body with its font and color numbers replaced.
 */
#include "AttributesForTests.h"
#include "OutlineRtfReaders.h"
#include "RtfFixtures.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::text;
using platform::rtf::RtfReader;
using platform::rtf::RtfWriter;

namespace {

using A = TextAlignment;

// Three runs over two paragraphs: a title with braces and a backslash, a
// character outside the Basic Multilingual Plane, a tab and a line break.
AttributedText SampleText()
{
    // The second run covers the five units of {x}\y. The line feed belongs to the third run, and
    // U+2028 breaks a line without starting a paragraph, so two alignments are enough.
    return AttributedText(
        PlatformString(u"Big {x}\\y\nn\u00E9e\U0001F600\tz\u2028w"),
        {{4, Font(u"Helvetica", 24)},
         {5, With(Font(u"Monaco", 36), [](auto& a) { a.bold = true, a.foreground = 0x0000FF; })},
         {12, With(Font(u"Helvetica", 24), [](auto& a) {
              a.italic = a.underline = a.strikethrough = true, a.background = 0x00FF00;
          })}},
        {A::Center, A::Right});
}

constexpr std::u16string_view kSampleRtf =
    u"{\\rtf1\\mac\\ansicpg10000\\uc1\n"
    u"{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;\\f1\\fmodern\\fcharset77 Monaco;}\n"
    u"{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}\n"
    u"\\pard\\qc\\f0\\fs24 Big \\f1\\fs36\\cf1\\b\\'7bx\\'7d\\'5cy"
    u"\\f0\\fs24\\cf0\\cb2\\b0\\i\\ul\\strike\\par\\qr n\\u233?e\\u-10179?\\u-8704?\\tab z\\line w}";

TEST(RtfWriter, WritesOneDialect)
{
    EXPECT_EQ(RtfWriter::Write(SampleText()), kSampleRtf);
    // Even an empty text carries both tables, with a default font and no color.
    EXPECT_EQ(RtfWriter::Write(AttributedText()),
              u"{\\rtf1\\mac\\ansicpg10000\\uc1\n{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;}\n{\\colortbl;}\n\\pard}");
}

TEST(RtfWriter, ReadsBackToTheSameTextAndWritesTheSameBytes)
{
    // The font name contains the characters that delimit RTF groups, table entries and control
    // words, and the text has raw control characters. All of them must be escaped to come back.
    // The sizes are 1 and the largest allowed.
    const AttributedText odd(
        PlatformString(u"\r\x01\x7F\n\n"),
        {{2, With(Font(u"We{ird};\\N\u00E4me", 1), [](auto& a) { a.foreground = 0; })},
         {3, With(Font(u"Times", CharacterAttributes::kMaxHalfPoints), [](auto& a) { a.background = 0xFFFFFF; })}},
        {A::Justified, A::Left, A::Justified});
    const AttributedText texts[] = {
        SampleText(),
        odd,
        AttributedText(),
        AttributedText(PlatformString(u"a\n")),
        AttributedText(PlatformString(u""), {}, {A::Center}),
        AttributedText(PlatformString(u"Title"), {{5, With(Font(u"Helvetica", 24), [](auto& a) { a.foreground = 0; })}}, {}),
    };
    for (const AttributedText& text : texts) {
        const std::u16string rtf = RtfWriter::Write(text);
        const AttributedText read = RtfReader::Read(rtf);
        EXPECT_EQ(read, text) << std::string(rtf.begin(), rtf.end());
        EXPECT_EQ(RtfWriter::Write(read), rtf);
    }
}

TEST(RtfWriter, ForeignTextIsStableAfterOnePass)
{
    for (std::u16string_view fixture :
         {rtf_fixtures::kOlderMac, rtf_fixtures::kWord, rtf_fixtures::kWordPad, rtf_fixtures::kOffice}) {
        // The first reading may drop what our model has no place for, so the comparison is with
        // the text read, not with the fixture's bytes.
        const AttributedText foreign = RtfReader::Read(fixture);
        const std::u16string ours = RtfWriter::Write(foreign);
        EXPECT_EQ(RtfReader::Read(ours), foreign);
        EXPECT_EQ(RtfWriter::Write(RtfReader::Read(ours)), ours);
    }
}

TEST(RtfWriter, TablesReadByTheOutlineExport)
{
    const std::u16string rtf = RtfWriter::Write(SampleText());

    std::vector<outline_copy::FontInfo> fonts;
    ASSERT_EQ(outline_copy::FillFontTable(rtf, fonts), 1);
    ASSERT_EQ(fonts.size(), 2u);
    // Family 2 stands for \fswiss and 3 for \fmodern.
    EXPECT_EQ(fonts[0].family, 2);
    EXPECT_EQ(fonts[0].charset, 77);
    EXPECT_EQ(fonts[0].name, u"Helvetica");
    EXPECT_EQ(fonts[1].family, 3);
    EXPECT_EQ(fonts[1].name, u"Monaco");

    std::vector<std::uint32_t> colors;
    ASSERT_EQ(outline_copy::FillColorTable(rtf, colors), 1);
    // The empty entry is not returned, so the color at index 0 here is the one the body calls
    // \cf1.
    EXPECT_EQ(colors, (std::vector<std::uint32_t>{0x0000FF, 0x00FF00}));
}

TEST(RtfWriter, BodyIsOneBraceFreePieceThatRenumbers)
{
    // A title whose characters look like RTF: braces, and a backslash
    // before a font control's name and number.
    const AttributedText title(PlatformString(u"{a} \\f1 \\cf1 }"),
                               {{14, With(Font(u"Monaco", 24), [](auto& a) { a.foreground = 0x0000FF; })}}, {});
    const std::u16string rtf = RtfWriter::Write(title);

    const std::vector<std::u16string> pieces = outline_copy::WrittenPieces(rtf);
    ASSERT_EQ(pieces.size(), 1u);
    std::u16string body = pieces[0];
    // The piece begins right after the brace of the color table, hence the line feed, and ends
    // before the closing brace of the document.
    EXPECT_EQ(body, u"\n\\pard\\f0\\fs24\\cf1\\'7ba\\'7d \\'5cf1 \\'5ccf1 \\'7d");

    outline_copy::ChangeTagNumber(body, u"\\f", {3});
    // The list is indexed by the old number: 1 becomes 5, and -1 fills the slot of the empty color
    // 0. Since the title's backslashes are written as \'5c, its "\f1" and "\cf1" never look like
    // controls and keep their numbers. \fs24 must stay as well, although it begins with \f.
    outline_copy::ChangeTagNumber(body, u"\\cf", {-1, 5});
    EXPECT_EQ(body, u"\n\\pard\\f3\\fs24\\cf5\\'7ba\\'7d \\'5cf1 \\'5ccf1 \\'7d");

    const std::u16string withBackground =
        RtfWriter::Write(AttributedText(PlatformString(u"x"), {{1, With(Font(u"Times", 20), [](auto& a) {
                                                                 a.background = 0x123456;
                                                             })}},
                                        {}));
    std::u16string piece = outline_copy::WrittenPieces(withBackground).at(0);
    outline_copy::ChangeTagNumber(piece, u"\\cb", {-1, 7});
    EXPECT_EQ(piece, u"\n\\pard\\f0\\fs20\\cb7 x");
}

}  // namespace
