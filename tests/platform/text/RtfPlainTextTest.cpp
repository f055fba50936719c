/*
 * Checks the plain text reader and writer for RTF: recognising a document, taking the characters
 * out of other writers' files, and writing a small dialect that reads back. The reading cases are
 * a table run through one parameterized test, so a new case needs only an entry. The last test
 * cuts one awkward document at every length to show that reading always ends with some text.
 */
#include "RtfPlainText.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(RtfPlainText, TakenAsRtfOnlyWhenLongerThanItsOpening)
{
    // The opening {\rtf is five units, and a sixth of any kind is required: "{\rtfx" passes, the
    // bare opening does not. Nothing may come before it, not even a space.
    EXPECT_TRUE(RtfPlainText::LooksLikeRtf(u"{\\rtf1}"));
    EXPECT_TRUE(RtfPlainText::LooksLikeRtf(u"{\\rtfx"));
    EXPECT_FALSE(RtfPlainText::LooksLikeRtf(u"{\\rtf"));
    EXPECT_FALSE(RtfPlainText::LooksLikeRtf(u" {\\rtf1}"));
    EXPECT_FALSE(RtfPlainText::LooksLikeRtf(u"plain text"));
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::u16string rtf;
    std::u16string text;
};

class RtfRead : public testing::TestWithParam<ReadCase> {};

TEST_P(RtfRead, GivesThePlainCharacters)
{
    EXPECT_EQ(RtfPlainText::Read(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRead,
    testing::Values(
        ReadCase{"CocoaDocument",
                 u"{\\rtf1\\ansi\\ansicpg1252\\cocoartf1038\\cocoasubrtf360\n"
                 u"{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
                 u"{\\colortbl;\\red255\\green255\\blue255;}\n"
                 u"{\\*\\expandedcolortbl;;}\n"
                 u"\\pard\\tx560\\pardirnatural\\ql\n\n\\f0\\fs24 \\cf0 Caf\\'e9 one\\\n"
                 u"two\\par three}",
                 u"Caf\u00E9 one\ntwo\nthree"},
        ReadCase{"WordStyleTablesAndInfo",
                 u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}{\\stylesheet{\\s0 Normal;}}"
                 u"{\\info{\\title Secret}{\\author A}}{\\*\\generator Writer;}"
                 u"{\\pard Hello\\tab world\\line end\\par}}",
                 u"Hello\tworld\u2028end\n"},
        ReadCase{"UnicodeWithSkipCounts",
                 u"{\\rtf1\\uc1 \\u233?\\u-10179?\\u-8704?{\\uc2 \\u8364\\'80\\'80}\\u20320\\'c4\\'e3 x}",
                 u"\u00E9\U0001F600\u20AC\u4F60\u00E3 x"},
        ReadCase{"UnicodeSkipCountZeroAndBraceEndsSkip",
                 u"{\\rtf1\\uc0\\u20320 a{\\uc3\\u20320}b}",
                 u"\u4F60a\u4F60b"},
        ReadCase{"EscapedSymbols", u"{\\rtf1 \\{a\\}\\\\b\\~c\\-d\\_e}", u"{a}\\b\u00A0cd\u2011e"},
        ReadCase{"CodePageFromDocument", u"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", u"\u0410\u0431"},
        ReadCase{"MacCharacterSet", u"{\\rtf1\\mac caf\\'8e}", u"caf\u00E9"},
        ReadCase{"DoubleByteCodePage", u"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", u"\u3042"},
        ReadCase{"ByteTheCodePageLacks", u"{\\rtf1\\ansi \\'81x}", u"?x"},
        ReadCase{"FieldKeepsItsResult",
                 u"{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt link}}}", u"link"},
        ReadCase{"TextAfterTheDocumentIgnored", u"{\\rtf1 a}b", u"a"},
        ReadCase{"UnclosedAndMalformed", u"{\\rtf1 a\\'zz{b\\", u"azzb"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(RtfPlainText, WritesAStableMinimalDialectThatReadsBack)
{
    const std::u16string plain = u"a{b}\\c\td\ne\u00E9\U0001F600\u2028f";
    const std::u16string rtf = RtfPlainText::Write(plain);
    // The line feed after \par only breaks the source and is ignored on reading.
    EXPECT_EQ(rtf, u"{\\rtf1\\ansi\\ansicpg1252\\uc1 a\\{b\\}\\\\c\\tab d\\par\n"
                   u"e\\u233?\\u-10179?\\u-8704?\\line f}");
    EXPECT_EQ(RtfPlainText::Read(rtf), plain);
    EXPECT_EQ(RtfPlainText::Write(u"x\r\ny"), u"{\\rtf1\\ansi\\ansicpg1252\\uc1 x\\par\ny}");
    EXPECT_EQ(RtfPlainText::Write(u" lead"), u"{\\rtf1\\ansi\\ansicpg1252\\uc1  lead}");
    EXPECT_EQ(RtfPlainText::Read(RtfPlainText::Write(u" lead")), u" lead");
}

TEST(RtfPlainText, EveryCutOfADocumentReadsWithoutFault)
{
    // Input is untrusted: a document cut anywhere (inside a control word, a
    // hex byte, a \bin count) must read to some text without reading past it.
    const std::u16string rtf =
        u"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0 A;}}\\uc2\\u-10179\\'82\\'a0\\'82\\'a0"
        u"{\\*\\x\\bin2 }}}\\bin3 abc\\'8\\u99999999999 z\\bin99999 tail}";
    for (std::size_t n = 0; n <= rtf.size(); ++n) RtfPlainText::Read(std::u16string_view(rtf).substr(0, n));
    EXPECT_EQ(RtfPlainText::Read(rtf), u"\xD83D\u3042\uFFFFz");  // "9 " past ten digits: the two skipped
}
