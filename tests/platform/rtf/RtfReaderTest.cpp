/*
 * Feeds small RTF texts to RtfReader and compares what comes back with hand-written expectations.
 * The fixtures are checked for characters, runs and alignments together; two further tables check
 * characters alone, one for single constructs and one for the code page a byte is read in. Each
 * table drives one value-parameterized test, so a new case is one more entry. The single tests
 * after them cover long input, the test for RTF, fallbacks and clamping, oversized counts, and
 * texts cut short.
 */
#include "AttributesForTests.h"
#include "RtfFixtures.h"
#include "RtfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::text;
using platform::rtf::RtfReader;

namespace {

using A = TextAlignment;
// Colours are 0x00BBGGRR, with red in the lowest byte, so these literals read backwards from the
// usual web order.
constexpr RgbColor kRed = 0x0000FF;
constexpr RgbColor kBlue = 0xFF0000;
constexpr RgbColor kYellow = 0x00FFFF;

struct DialectCase {
    // Becomes part of the googletest name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    // Only a view: the text behind it must outlive the tests, as the fixtures' string literals do.
    std::u16string_view rtf;
    std::u16string text;
    std::vector<AttributeRun> runs;
    std::vector<TextAlignment> alignments;
};

class RtfDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(RtfDialect, ReadsCharactersRunsAndAlignment)
{
    const AttributedText read = RtfReader::Read(GetParam().rtf);
    EXPECT_EQ(read.String().Units(), GetParam().text);
    EXPECT_EQ(read.Runs(), GetParam().runs);
    EXPECT_EQ(read.Alignments(), GetParam().alignments);
}

// Run lengths count UTF-16 units, line feeds included, and add up to the text: in OlderMac the
// first line with its line feed makes 13 and the second makes 8. The emoji in WordPad is a run of
// 2 because it takes a surrogate pair. A final line feed opens one more, empty paragraph, so Word
// has three line feeds but four alignments, while "\line" becomes U+2028 and opens none.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RtfDialect,
    testing::Values(
        DialectCase{"OlderMac", rtf_fixtures::kOlderMac,
                    u"Caf\u00E9 au lait\nna\u00EFve \u20AC\u2014",
                    {{13, Font(u"Helvetica", 24)},
                     {8, With(Font(u"Monaco", 36), [](auto& a) { a.bold = true, a.foreground = kRed; })}},
                    {A::Left, A::Center}},
        DialectCase{"Word", rtf_fixtures::kWord,
                    u"Price \u20AC 5 bold\n\u3042\u30C6\nlink\n",
                    {{10, Font(u"Times New Roman", 22)},
                     {4, With(Font(u"Times New Roman", 22), [](auto& a) { a.bold = true; })},
                     {1, Font(u"Times New Roman", 22)},
                     {3, Font(u"\uFF2D\uFF33 Gothic", 20)},
                     {4, With(Font(u"\uFF2D\uFF33 Gothic", 20), [](auto& a) {
                          // Colour 0 is the automatic entry before the first ";", so "\cf1" is
                          // blue and "\highlight2" yellow. They are set in an inner group and end
                          // with it, which leaves the last line feed plain.
                          a.underline = true, a.foreground = kBlue, a.background = kYellow;
                      })},
                     {1, Font(u"Times New Roman", 22)}},
                    {A::Justified, A::Justified, A::Justified, A::Justified}},
        DialectCase{"WordPad", rtf_fixtures::kWordPad,
                    u"\u041F\u0440\u0438\u0432\u0435\u0442 \U0001F600 x\ty\u2028z\n",
                    {{7, Font(u"Calibri", 22)}, {2, Font(u"Segoe UI Emoji", 22)}, {7, Font(u"Calibri", 22)}},
                    {A::Left, A::Left}},
        DialectCase{"Office", rtf_fixtures::kOffice,
                    u"Gr\u00FC\u00DFe\u4F60\n\n",
                    {{5, With(Font(u"Liberation Sans", 24), [](auto& a) {
                          // "\cf2" is red 197, green 0, blue 11, that is 0xC5, 0x00 and 0x0B. The
                          // group's closing brace ends these attributes before the SimSun
                          // character.
                          a.italic = true, a.strikethrough = true, a.foreground = 0x0B00C5;
                      })},
                     {1, Font(u"SimSun", 24)},
                     {2, Font(u"Liberation Sans", 24)}},
                    {A::Center, A::Left, A::Left}}),
    [](const testing::TestParamInfo<DialectCase>& info) { return info.param.name; });

struct TextCase {
    const char* name;
    std::u16string rtf;
    std::u16string text;
};

class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, GivesThePlainCharacters)
{
    EXPECT_EQ(RtfReader::Read(GetParam().rtf).String().Units(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfText,
    testing::Values(
        TextCase{"OneLineFeedPerParagraphTrailingToo", u"{\\rtf1 a\\par\\par b\\par}", u"a\n\nb\n"},
        TextCase{"BackslashBeforeCrLfIsOneParagraph", u"{\\rtf1 a\\\r\nb}", u"a\nb"},
        TextCase{"FileLineBreaksAreNotText", u"{\\rtf1 a\r\nb\rc\nd}", u"abcd"},
        TextCase{"EscapedSymbols", u"{\\rtf1 \\{a\\}\\\\b\\~c\\-d\\_e}", u"{a}\\b\u00A0cd\u2011e"},
        TextCase{"UnicodeSkipCountsAHexByteOrAWordAsOne", u"{\\rtf1\\uc2\\u8364\\'80\\'80\\u8364\\par x}",
                 u"\u20AC\u20AC"},
        TextCase{"GroupBraceEndsTheSkip", u"{\\rtf1{\\uc3\\u20320}b}", u"\u4F60b"},
        TextCase{"SkipCountIsScopedToItsGroup", u"{\\rtf1{\\uc0\\u20320}\\u20320 ab}", u"\u4F60\u4F60b"},
        TextCase{"ParameterOutsideSixteenBitsIsAReplacement", u"{\\rtf1\\uc0\\u70000 a\\u-40000 b}", u"\uFFFDa\uFFFDb"},
        TextCase{"HiddenTextIsDropped", u"{\\rtf1 a{\\v hidden\\par}\\v b\\v0 c}", u"ac"},
        TextCase{"StarredUnknownGroupSkippedUnstarredKept", u"{\\rtf1{\\*\\zz a}{\\zz b}}", u"b"},
        TextCase{"UnicodePairReadsOnlyItsUnicodePart",
                 u"{\\rtf1{\\upr{caf\\'e9}{\\*\\ud{caf\\u233?}}}!}", u"caf\u00E9!"},
        TextCase{"SignedNumbersMakeSurrogatePairsAndSkipsCountBytes",
                 u"{\\rtf1\\uc1 \\u233?\\u-10179?\\u-8704?{\\uc2 \\u8364\\'80\\'80}\\u20320\\'c4\\'e3 x}",
                 u"\u00E9\U0001F600\u20AC\u4F60\u00E3 x"},
        TextCase{"DoubleByteCodePageCharacter", u"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", u"\u3042"},
        TextCase{"MacCharacterSetWithoutCodePage", u"{\\rtf1\\mac caf\\'8e}", u"caf\u00E9"},
        TextCase{"CodePageWinsOverCharacterSetWord", u"{\\rtf1\\ansicpg1251\\ansi \\'c0}", u"\u0410"},
        TextCase{"ByteTheCodePageLacksIsAQuestionMark", u"{\\rtf1\\ansi \\'81x}", u"?x"},
        TextCase{"LoneLeadByteOfADoubleByteSet", u"{\\rtf1\\ansicpg932 \\'82 x}", u"? x"},
        TextCase{"NonAsciiCharactersInTheSourceKept", u"{\\rtf1 \u00E9\u4F60}", u"\u00E9\u4F60"},
        TextCase{"TextAfterTheDocumentIgnored", u"{\\rtf1 a}b", u"a"},
        TextCase{"NulIsNeverText", std::u16string(u"\0\0{\\rtf1 \0a\0\\u0?b}", 18), u"ab"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Which code page a "\'hh" byte is read in: the font's character set when it
// names one, else the document's code page.
struct CharacterSetCase {
    const char* name;
    std::u16string rtf;
    std::u16string text;
};

class RtfCharacterSet : public testing::TestWithParam<CharacterSetCase> {};

TEST_P(RtfCharacterSet, ReadsTheBytesInTheFontsCodePage)
{
    EXPECT_EQ(RtfReader::Read(GetParam().rtf).String().Units(), GetParam().text);
}

// A wrong choice of page shows in the result: in code page 932 the byte "\'93" is a lead byte and
// would take the "q" after it, where the Western set gives an opening quotation mark. Character
// set 1, or none, leaves the choice to the document, and "\cpg" in a font entry goes before its
// "\fcharset". In the last case the font changes between bytes, so those already read must be
// converted in the old font's page.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfCharacterSet,
    testing::Values(
        CharacterSetCase{"WesternSetInAJapaneseDocument",
                         u"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Times;}}\\f0 \\'93quoted\\'94}",
                         u"\u201Cquoted\u201D"},
        CharacterSetCase{"WesternSetInACyrillicDocument",
                         u"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Times;}}\\f0 caf\\'e9}", u"caf\u00E9"},
        CharacterSetCase{"JapaneseSetInAWesternDocument",
                         u"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset128 Gothic;}}\\f0 \\'82\\'a0}", u"\u3042"},
        CharacterSetCase{"DefaultSetFollowsTheDocument",
                         u"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset1 Any;}}\\f0 \\'82\\'a0}", u"\u3042"},
        CharacterSetCase{"FontWithoutASetFollowsTheDocument",
                         u"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Any;}}\\f0 \\'c0}", u"\u0410"},
        CharacterSetCase{"CyrillicSetInAJapaneseDocument",
                         u"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0}", u"\u0410"},
        CharacterSetCase{"MacSetInAWesternDocument",
                         u"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset77 Helvetica;}}\\f0 caf\\'8e}",
                         u"caf\u00E9"},
        CharacterSetCase{"FontCodePageWinsOverTheWesternSet",
                         u"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0\\cpg1251 Arial;}}\\f0 \\'c0}",
                         u"\u0410"},
        CharacterSetCase{"EachFontItsOwnSet",
                         u"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Times;}{\\f1\\fcharset128 Gothic;}}"
                         u"\\f0 \\'93\\f1 \\'82\\'a0\\f0 \\'94}",
                         u"\u201C\u3042\u201D"}),
    [](const testing::TestParamInfo<CharacterSetCase>& info) { return info.param.name; });

TEST(RtfReader, LongRunsOfDoubleByteCharactersReadWhole)
{
    // Each character is a lead byte as "\'hh" and its second byte as a plain
    // character: the run is one unbroken stretch of pending bytes.
    constexpr std::size_t kCount = 20000;
    std::u16string rtf = u"{\\rtf1\\ansi\\ansicpg932 ";
    // The plain "a" is byte 0x61, and 0x82 0x61 in code page 932 is the fullwidth B, U+FF22. Read
    // on its own it would show up as an ordinary letter.
    for (std::size_t i = 0; i < kCount; ++i) rtf += u"\\'82a";
    rtf += u"\\'82\\'a0 x}";
    const std::u16string expected = std::u16string(kCount, u'\uFF22') + u"\u3042 x";
    EXPECT_EQ(RtfReader::Read(rtf).String().Units(), expected);
}

TEST(RtfReader, TakesTextAsRtfOnlyWhenLongerThanItsOpening)
{
    // The opening is the five characters "{\rtf" and must stand at the very start: one more
    // character makes the text RTF, while the bare opening or a leading space does not.
    EXPECT_TRUE(RtfReader::IsRtf(u"{\\rtf1}"));
    EXPECT_FALSE(RtfReader::IsRtf(u"{\\rtf"));
    EXPECT_FALSE(RtfReader::IsRtf(u" {\\rtf1}"));

    // Names and notes are checked as their plain text, which keeps what is
    // not ASCII whether the text is RTF or not.
    EXPECT_EQ(RtfReader::PlainText(u"na\u00EFve \u4F60"), u"na\u00EFve \u4F60");
    EXPECT_EQ(RtfReader::PlainText(u"{\\rtf"), u"{\\rtf");
    EXPECT_EQ(RtfReader::PlainText(rtf_fixtures::kOlderMac), u"Caf\u00E9 au lait\nna\u00EFve \u20AC\u2014");

    // Text that is not RTF becomes a single run of default attributes over all 3 units, and its
    // line feed still separates two paragraphs.
    const AttributedText plain = RtfReader::ReadRichText(u"a\nb");
    EXPECT_EQ(plain.String().Units(), u"a\nb");
    EXPECT_EQ(plain.Runs(), (std::vector<AttributeRun>{{3, CharacterAttributes{}}}));
    EXPECT_EQ(plain.Alignments().size(), 2u);
}

TEST(RtfReader, UnknownNumbersTakeTheDefaultsAndSizesClamp)
{
    // Font 7 is not in the table, so "\deff1" decides and gives Beta; colours 9 and -4 do not
    // exist and leave the colour unset. The sizes 0 and -20 rise to the minimum, and the one too
    // long for an integer drops to the maximum. The space after a control word only ends it, so
    // each run is one character long.
    const AttributedText read = RtfReader::Read(
        u"{\\rtf1{\\fonttbl{\\f0 Alpha;}{\\f1 Beta;}}{\\colortbl;\\red1\\green2\\blue3;}\\deff1"
        u"\\f7\\cf9\\cb-4 a\\f0\\fs0\\cf1 b\\fs99999999999999999999 c\\fs-20 d}");
    const std::vector<AttributeRun> expected{
        {1, Font(u"Beta", 24)},
        {1, With(Font(u"Alpha", CharacterAttributes::kMinHalfPoints), [](auto& a) { a.foreground = 0x030201; })},
        {1, With(Font(u"Alpha", CharacterAttributes::kMaxHalfPoints), [](auto& a) { a.foreground = 0x030201; })},
        {1, With(Font(u"Alpha", CharacterAttributes::kMinHalfPoints), [](auto& a) { a.foreground = 0x030201; })},
    };
    EXPECT_EQ(read.Runs(), expected);

    // No table at all: every number falls back to the default attributes.
    EXPECT_EQ(RtfReader::Read(u"{\\rtf1\\f3\\cf2 x}").Runs(), (std::vector<AttributeRun>{{1, CharacterAttributes{}}}));
}

TEST(RtfReader, BoundsEveryCountByTheTextThatRemains)
{
    struct Case {
        std::u16string rtf;
        std::u16string text;
    };
    // 200000 nested groups: a reader that called itself for each brace would risk running out of
    // stack here.
    const std::u16string deep = std::u16string(200000, u'{') + u"x" + std::u16string(200000, u'}');
    const Case cases[] = {
        {u"{\\rtf1 " + deep + u"y}", u"xy"},
        {u"{\\rtf1 a\\bin2147483647 b}", u"a"},
        {u"{\\rtf1 a\\bin99999999999999999999 b}", u"a"},
        {u"{\\rtf1 a\\bin-5 b}", u"ab"},
        {u"{\\rtf1 a\\bin3 {}\\b}", u"ab"},  // binary data is not RTF, not even braces
        {u"{\\rtf1\\uc99999999999 \\u233 abc}", u"\u00E9"},
        {u"{\\rtf1{\\uc2147483647\\u233 a}b}", u"\u00E9b"},
        {u"{\\rtf1 a{\\b b", u"ab"},
        {u"{\\rtf1 a\\'zz\\'4", u"azz"},
        {u"{\\rtf1 a\\", u"a"},
    };
    for (const Case& c : cases) EXPECT_EQ(RtfReader::Read(c.rtf).String().Units(), c.text) << c.rtf.size();
}

TEST(RtfReader, EveryCutOfEachFixtureReadsWithoutFault)
{
    // A text cut anywhere (inside a control word, a hex byte, a "\bin" count,
    // a table entry) must still read, and never past its end.
    for (std::u16string_view fixture :
         {rtf_fixtures::kOlderMac, rtf_fixtures::kWord, rtf_fixtures::kWordPad, rtf_fixtures::kOffice}) {
        // Both ends are included: the empty text and the whole fixture are read too.
        for (std::size_t n = 0; n <= fixture.size(); ++n) {
            const std::u16string cut(fixture.substr(0, n));  // its own allocation, for the sanitizers
            const AttributedText read = RtfReader::Read(cut);
            // No construct in the fixtures gives more units than it takes up in the source, so a
            // longer result would mean that something was read twice or from beyond the cut.
            EXPECT_LE(read.String().Length(), n);
        }
    }
}

}  // namespace
