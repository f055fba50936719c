/*
 * Checks the conversions between wide text, byte encodings, platform strings and RTF. The cases
 * fix how a range or a buffer size limits the output, what a caller gets back for null or
 * malformed input (a null pointer or a count of 0), and that accented text survives the trip to
 * RTF and back.
 */
#include "NQKUnicodeConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using platform::text::TextEncoding;
using NQK = NQKUnicodeConversion;

TEST(NQKUnicodeConversion, WideTextAndStrings)
{
    const auto s = NQK::StringWithWideString(L"h\u00E9llo", 5);
    ASSERT_NE(s, nullptr);
    // Room for three characters and the terminating zero.
    wchar_t wide[4];
    // The range is a start and a length: three characters from index 1 of the five.
    EXPECT_EQ(NQK::StringOfRangeToWideString(s.get(), {1, 3}, wide), 3);
    EXPECT_EQ(std::wstring(wide), L"\u00E9ll");
    EXPECT_EQ(NQK::StringOfRangeToWideString(nullptr, {0, 1}, wide), 0);
    EXPECT_EQ(NQK::StringOfRangeToWideString(s.get(), {0, 1}, nullptr), 0);
    EXPECT_EQ(NQK::StringWithWideString(nullptr, 1), nullptr);
}

TEST(NQKUnicodeConversion, MultiByteFormsUseExactlyTheSizeGiven)
{
    // The size rules, not a terminator, so the zero in the middle is kept as one of four units.
    EXPECT_EQ(NQK::StringWithMultiBytes("ab\0c", 4, TextEncoding::kUTF8)->Units(), std::u16string(u"ab\0c", 4));
    EXPECT_EQ(NQK::StringWithMultiBytes("\xFF", 1, TextEncoding::kUTF8), nullptr);
    EXPECT_EQ(NQK::StringWithMultiBytes(nullptr, 1, TextEncoding::kUTF8), nullptr);

    wchar_t wide[8];
    // Five bytes go in, but the limit of 4 drops the exclamation mark; \x8E is é in Mac Roman.
    EXPECT_EQ(NQK::MultiByteToWideString("caf\x8E!", 5, wide, 4, TextEncoding::kMacRoman), 4);
    EXPECT_EQ(std::wstring(wide), L"caf\u00E9");
    // A length past the text's end is cut to it.
    EXPECT_EQ(NQK::MultiByteToWideString("ab", 2, wide, 7, TextEncoding::kUTF8), 2);
    EXPECT_EQ(NQK::MultiByteToWideString("\xFF", 1, wide, 1, TextEncoding::kUTF8), 0);
}

TEST(NQKUnicodeConversion, ToMultiByteAnswersTheWholeLengthButWritesOnlyWhatFits)
{
    const PlatformString s(u"\u00E9\u00E9\u00E9");
    // A null buffer asks for the length alone: three characters of two bytes each, although the
    // range names one.
    EXPECT_EQ(NQK::StringOfRangeToMultiByte(&s, {0, 1}, nullptr, 0, TextEncoding::kUTF8), 6);

    char buffer[8];
    // The marker byte shows how far a write went: with a size of 3, index 4 has to stay untouched.
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(NQK::StringOfRangeToMultiByte(&s, {0, 1}, buffer, 3, TextEncoding::kUTF8), 6);
    EXPECT_STREQ(buffer, "\xC3\xA9");  // no half character, NUL within size + 1
    EXPECT_EQ(buffer[4], 'Z');

    // ASCII has no é, so a question mark takes its place and the count stays 2.
    EXPECT_EQ(NQK::WideStringToMultiByte(L"\u00E9x", 2, buffer, 7, TextEncoding::kASCII), 2);
    EXPECT_STREQ(buffer, "?x");
    EXPECT_EQ(NQK::WideStringToMultiByte(nullptr, 2, buffer, 7, TextEncoding::kASCII), 0);
}

TEST(NQKUnicodeConversion, RichTextOnlyWhenItLooksLikeRtf)
{
    const auto rich = NQK::AttributedStringWithRTF(L"{\\rtf1 caf\\'e9}");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->String().Units(), u"caf\u00E9");
    const std::u16string header =
        u"{\\rtf1\\mac\\ansicpg10000\\uc1\n{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;}\n{\\colortbl;}\n";
    EXPECT_EQ(NQK::RTFWithAttributedString(rich.get())->Units(), header + u"\\pard\\f0\\fs24 caf\\u233?}");

    // Without the 1 after \rtf the text is not parsed and comes back as it was.
    EXPECT_EQ(NQK::AttributedStringWithRTF(L"{\\rtf")->String().Units(), u"{\\rtf");
    EXPECT_EQ(NQK::AttributedStringWithRTF(L"plain")->String().Units(), u"plain");
    EXPECT_EQ(NQK::AttributedStringWithRTF(nullptr), nullptr);

    // Plain text made RTF reads back as the same characters.
    const auto plain = NQK::AttributedStringWithRTF(L"a\u00E9");
    const auto rtf = NQK::RTFWithAttributedString(plain.get());
    EXPECT_EQ(rtf->Units(), header + u"\\pard\\f0\\fs24 a\\u233?}");
    // Widening unit by unit is enough, since the RTF written here is pure ASCII.
    std::wstring wide(rtf->Units().begin(), rtf->Units().end());
    EXPECT_EQ(NQK::AttributedStringWithRTF(wide.c_str())->String().Units(), u"a\u00E9");
    EXPECT_EQ(NQK::RTFWithAttributedString(nullptr), nullptr);
}

TEST(NQKUnicodeConversion, Utf8CopyForTheCaller)
{
    // The two surrogate units join into one character of four UTF-8 bytes. The caller owns the
    // array and frees it with delete[].
    std::unique_ptr<char[]> utf8(GetUTF8FromLPCSTR_ForMac(L"\xD83D\xDE00 ok"));
    ASSERT_NE(utf8, nullptr);
    EXPECT_STREQ(utf8.get(), "\xF0\x9F\x98\x80 ok");
    EXPECT_EQ(GetUTF8FromLPCSTR_ForMac(L""), nullptr);
    EXPECT_EQ(GetUTF8FromLPCSTR_ForMac(nullptr), nullptr);
}
