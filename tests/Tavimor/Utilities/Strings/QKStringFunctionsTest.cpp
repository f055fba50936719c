/*
 * Checks string helpers that work on raw big-endian characters, length-prefixed strings and wide
 * or narrow C strings. Some share names with C runtime functions but differ in sign or argument
 * types, and the tests pin those differences. The case and reversal helpers change the caller's
 * buffer and return it, so calls can be nested.
 */
#include "QKStringFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace QKStr;

TEST(QKStringFunctions, StringLengthAndConvertCharactersAreBigEndian)
{
    const unsigned char utf16be[] = {0x00, 'A', 0x00, 'B', 0x20, 0xAC, 0x00, 0x00};
    EXPECT_EQ(StringLength(utf16be, 2), 3u);
    EXPECT_EQ(StringLength(nullptr, 2), 0u);

    unsigned char wide[16];
    std::memset(wide, 0xEE, sizeof wide);
    // A limit of 0 converts up to the terminator. Each two-byte character is widened with leading
    // zero bytes; the count of 3 leaves out the terminator, though it is written.
    EXPECT_EQ(ConvertCharacters(utf16be, 2, wide, 4, 0), 3u);
    const unsigned char expected[] = {0, 0, 0, 'A', 0, 0, 0, 'B', 0, 0, 0x20, 0xAC, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(wide, expected, sizeof expected), 0);

    unsigned char narrow[4];
    std::memset(narrow, 0xEE, sizeof narrow);
    // The limit of 2 stops before the euro sign, and the terminator goes into the third byte, past
    // the limit.
    EXPECT_EQ(ConvertCharacters(utf16be, 2, narrow, 1, 2), 2u);
    EXPECT_EQ(narrow[0], 'A');
    EXPECT_EQ(narrow[1], 'B');
    EXPECT_EQ(narrow[2], 0);
    EXPECT_EQ(narrow[3], 0xEE);
    EXPECT_EQ(ConvertCharacters(utf16be, 2, narrow, 2, 0), 0u) << "equal sizes";
}

TEST(QKStringFunctions, PascalStrings)
{
    const unsigned char abc[] = {3, 'a', 'b', 'c'}, abd[] = {3, 'a', 'b', 'd'}, ab[] = {2, 'a', 'b'};
    // The first byte is the length. The first differing byte decides; if there is none, the longer
    // string is greater.
    EXPECT_EQ(ComparePascalStrings(abc, abd), 'c' - 'd');
    EXPECT_EQ(ComparePascalStrings(abc, ab), 1);
    EXPECT_EQ(ComparePascalStrings(ab, ab), 0);
}

TEST(QKStringFunctions, CaseAndReversal)
{
    wchar_t w[] = L"Ab\u00E9z";
    EXPECT_EQ(std::wstring(wcsupr(w)), L"AB\u00C9Z");
    EXPECT_EQ(std::wstring(_tcslwr(w)), L"ab\u00E9z");
    EXPECT_EQ(std::wstring(wcsrev(w)), L"z\u00E9ba");
    EXPECT_EQ(_tcsupr(nullptr), nullptr);
    char n[] = "AbC";
    EXPECT_STREQ(strlwr(n), "abc");
    EXPECT_STREQ(strrev(strupr(n)), "CBA");
}

TEST(QKStringFunctions, CaseInsensitiveComparisons)
{
    EXPECT_EQ(wcsicmp(L"Hello", L"hELLO"), 0);
    // The sign is the reverse of the usual C convention, so sorting code can't swap one for the
    // other.
    EXPECT_GT(wcsicmp(L"abc", L"ABD"), 0) << "positive when a sorts first";
    EXPECT_LT(wcsicmp(L"b", L"a"), 0);
    // A count beyond the end stops at the terminator.
    EXPECT_EQ(wcsnicmp(L"ab", L"AB", 5), 0);
    EXPECT_EQ(wcsnicmp(L"abX", L"ABY", 2), 0);
    EXPECT_EQ(wcsnicmp(L"x", L"y", 0), 0);
    EXPECT_NE(wcsnicmp(L"abX", L"ABY", 3), 0);
}

TEST(QKStringFunctions, CompareStringsOverAPrefix)
{
    // With a count of 0 only the length of the shorter text is compared. The last argument turns
    // case sensitivity on, and here a positive result means the first text is greater.
    EXPECT_EQ(CompareWStrings(L"Doc", L"Document", 0, true), 0) << "a text equals what it begins";
    EXPECT_EQ(CompareWStrings(L"doc", L"DOCUMENT", 0, false), 0);
    EXPECT_EQ(CompareWStrings(L"doc", L"DOCUMENT", 0, true), 1);
    EXPECT_EQ(CompareWStrings(L"abc", L"abd", 2, true), 0);
    EXPECT_EQ(CompareWStrings(L"abc", L"abd", 3, true), -1);
    // With an explicit count the missing third character matters, so the shorter text sorts first.
    EXPECT_EQ(CompareWStrings(L"ab", L"abc", 3, true), -1);
    // The accented letters differ in their second UTF-8 byte, so case has to be folded on
    // characters, not bytes.
    EXPECT_EQ(CompareAStrings("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0, false), 0);
    EXPECT_EQ(CompareAStrings("b", "a", 0, true), 1);
}

TEST(QKStringFunctions, PlainPercentSTakesWideText)
{
    wchar_t buffer[64];
    // Standard C reads narrow text for a plain %s in a wide format; here it takes wide text. With
    // flags or a width, as in %-6s below, narrow text is expected.
    EXPECT_EQ(_sntprintf(buffer, 64, L"[%s] %d%%", L"wide", 7), 9);
    EXPECT_EQ(std::wstring(buffer), L"[wide] 7%");
    EXPECT_GT(_sntprintf(buffer, 64, L"[%-6s]", "narrow"), 0);
    EXPECT_EQ(std::wstring(buffer), L"[narrow]");
    // The s after an escaped percent sign is ordinary text and takes no argument.
    EXPECT_EQ(_sntprintf(buffer, 64, L"%%s"), 2);
    EXPECT_EQ(std::wstring(buffer), L"%s");
    EXPECT_LT(_sntprintf(buffer, 4, L"%s", L"too long"), 0);
}

TEST(QKStringFunctions, WcsftimeGoesThroughUtf8)
{
    std::tm time{};
    time.tm_year = 108;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_wday = 6;
    wchar_t buffer[32];
    // The result counts 21 wide characters, although the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(QKStr::wcsftime(buffer, 32, L"%Y-%m-%d \u00E9 %A", &time), 21u);
    EXPECT_EQ(std::wstring(buffer), L"2008-01-05 \u00E9 Saturday");
    EXPECT_EQ(QKStr::wcsftime(buffer, 5, L"%Y-%m", &time), 0u) << "does not fit";
}
