// The baseline, character spacing, kerning and ligatures in our rich text:
// written, read back as written, skipped by other readers, and read from
// other writers' words.

#include "AttributesForTests.h"
#include "OutlineRtfReaders.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::text;
using platform::rtf::RtfReader;
using platform::rtf::RtfWriter;

namespace {

using Ligatures = CharacterAttributes::Ligatures;

// "up", raised, tight, kerning off, no ligatures, then all ligatures.
AttributedText Formatted()
{
    // The run lengths 3, 7, 6, 3 and 3 count UTF-16 units, spaces included, and add up to the 22
    // units of the string. The fourth run therefore starts at 16 and the fifth at 19, the starts
    // expected in the ligature table below.
    return AttributedText(PlatformString(u"up raised tight fi ffl"),
                          {{3, With(Font(u"Helvetica", 24), [](auto& a) { a.baselineHalfPoints = 8; })},
                           {7, With(Font(u"Helvetica", 24), [](auto& a) { a.baselineHalfPoints = -3; })},
                           {6, With(Font(u"Helvetica", 24), [](auto& a) {
                                a.spacingTwips = -20;
                                a.kerning = false;
                            })},
                           {3, With(Font(u"Helvetica", 24), [](auto& a) { a.ligatures = Ligatures::None; })},
                           {3, With(Font(u"Helvetica", 24), [](auto& a) { a.ligatures = Ligatures::All; })}},
                          {});
}

TEST(RtfTextFormat, WrittenFormattingReadsBackAndWritesTheSameBytes)
{
    const std::u16string rtf = RtfWriter::Write(Formatted());
    EXPECT_NE(rtf.find(u"\\up8 "), std::u16string::npos);
    EXPECT_NE(rtf.find(u"\\dn3"), std::u16string::npos);
    EXPECT_NE(rtf.find(u"\\expndtw-20"), std::u16string::npos);
    EXPECT_NE(rtf.find(u"\\kerning0"), std::u16string::npos);
    // An entry is start, length and use, closed by a semicolon: 16 3 0 is "fi " without ligatures,
    // 19 3 2 is "ffl" with all of them. The three runs with default ligatures have no entry. The
    // leading \* lets readers that don't know the group skip it.
    EXPECT_NE(rtf.find(u"{\\*\\vmligatures 16 3 0;19 3 2;}"), std::u16string::npos) << std::string(rtf.begin(), rtf.end());
    const AttributedText back = RtfReader::Read(rtf);
    EXPECT_EQ(back, Formatted());
    EXPECT_EQ(RtfWriter::Write(back), rtf);
}

TEST(RtfTextFormat, PlainTextWritesNoneOfTheNewWords)
{
    const std::u16string rtf = RtfWriter::Write(AttributedText(PlatformString(u"plain"), {{5, Font(u"Helvetica", 24)}}, {}));
    for (std::u16string_view word : {u"\\up", u"\\dn", u"\\expndtw", u"\\kerning", u"vmligatures"})
        EXPECT_EQ(rtf.find(word), std::u16string::npos) << std::string(word.begin(), word.end());
}

TEST(RtfTextFormat, TheLigatureTableKeepsTheBodyOnePieceForTheOutlineExport)
{
    // The table addresses the text by position and stands apart from it. Groups placed around the
    // ligature runs would put braces into the body, which the export takes as one brace-free
    // piece.
    const std::vector<std::u16string> pieces = outline_copy::WrittenPieces(RtfWriter::Write(Formatted()));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NE(pieces[0].find(u"raised"), std::u16string::npos);
}

TEST(RtfTextFormat, OtherWritersWordsAndBrokenTables)
{
    struct Case {
        const char16_t* rtf;
        int baseline;
        int spacing;
        bool kerning;
        Ligatures ligatures;
    };
    // A point has 20 twips, so the -4 quarter points of \expnd-4 become -20. A baseline past the
    // maximum is held at the maximum. In the broken tables each entry is judged alone: 0 9 2
    // covers nine units of a text of one, and a start of twenty nines does not even fit 64 bits.
    const Case cases[] = {
        // "\up" and "\dn" without a number are 6 half points.
        {u"{\\rtf1 \\up x}", 6, 0, true, Ligatures::Default},
        {u"{\\rtf1 \\dn x}", -6, 0, true, Ligatures::Default},
        // Quarter points.
        {u"{\\rtf1 \\expnd-4 x}", 0, -20, true, Ligatures::Default},
        {u"{\\rtf1 \\expnd0\\expndtw0\\kerning0 x}", 0, 0, false, Ligatures::Default},
        {u"{\\rtf1 \\up99999999 x}", CharacterAttributes::kMaxHalfPoints, 0, true, Ligatures::Default},
        {u"{\\rtf1 {\\*\\vmligatures 0 1 2;}x}", 0, 0, true, Ligatures::All},
        // A later entry over an earlier one.
        {u"{\\rtf1 {\\*\\vmligatures 0 1 0;0 1 2;}x}", 0, 0, true, Ligatures::All},
        // Out of the text, not three numbers, or an unknown use: dropped.
        {u"{\\rtf1 {\\*\\vmligatures 0 9 2;}x}", 0, 0, true, Ligatures::Default},
        {u"{\\rtf1 {\\*\\vmligatures 0 1;0 1 7;x 1 0;99999999999999999999 1 0;}x}", 0, 0, true, Ligatures::Default},
        // A plain reset ends them.
        {u"{\\rtf1 \\up4\\expndtw10\\kerning0\\plain x}", 0, 0, true, Ligatures::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rtf, c.rtf + std::char_traits<char16_t>::length(c.rtf)));
        const AttributedText text = RtfReader::Read(c.rtf);
        // The group's contents must not leak into the text. Stopping here on a mismatch also keeps
        // front() below from being called on an empty run list; a text of one unit has just one
        // run.
        ASSERT_EQ(text.String().Units(), u"x");
        const CharacterAttributes& a = text.Runs().front().attributes;
        EXPECT_EQ(a.baselineHalfPoints, c.baseline);
        EXPECT_EQ(a.spacingTwips, c.spacing);
        EXPECT_EQ(a.kerning, c.kerning);
        EXPECT_EQ(a.ligatures, c.ligatures);
    }
}

}  // namespace
