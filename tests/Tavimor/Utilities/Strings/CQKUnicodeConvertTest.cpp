/*
 * Checks conversions between wide text, UTF-8 and numbered encodings. The wide strings hold UTF-16
 * units, so a character outside the Basic Multilingual Plane counts as two. Forms that fill a
 * caller's buffer return a count or the buffer itself, while the Convert_ forms return a block the
 * caller has to free. The tests fix how each group reports its size, treats a zero length and
 * fails on broken input.
 */
#include "CQKUnicodeConvert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// These numbers follow the Core Foundation string encodings, not Windows code pages, where Latin 1
// would be 1252.
constexpr QKULong kASCII = 0x600;
constexpr QKULong kMacRoman = 0;
constexpr QKULong kWindowsLatin1 = 0x500;
constexpr QKULong kShiftJIS = 0xA01;

// The Convert_ functions hand over blocks that are released with free, so the default deleter of
// unique_ptr would be wrong.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

}  // namespace

TEST(CQKUnicodeConvert, SystemEncodingIsUtf8)
{
    char narrow[16];
    // The result is 3, the number of wide units, although six bytes were written. The limit of 15
    // leaves one byte for the terminator.
    EXPECT_EQ(CQKUnicodeConvert::_wcstombsz(narrow, L"\u00E9\xD83D\xDE00", 15), 3);
    EXPECT_STREQ(narrow, "\xC3\xA9\xF0\x9F\x98\x80");

    wchar_t wide[8];
    EXPECT_EQ(CQKUnicodeConvert::_mbstowcsz(wide, "\xC3\xA9\xF0\x9F\x98\x80", 0), 3);
    EXPECT_EQ(std::wstring(wide), L"\u00E9\xD83D\xDE00");

    EXPECT_EQ(CQKUnicodeConvert::_wcstombsz(nullptr, L"a", 4), 0);
    EXPECT_EQ(CQKUnicodeConvert::_mbstowcsz(wide, nullptr, 4), 0);
}

TEST(CQKUnicodeConvert, Utf8BufferFormsGiveNullWhenNothingConverted)
{
    char narrow[8] = "junk";
    EXPECT_EQ(CQKUnicodeConvert::_wcs2utf8(narrow, L"", 0, 7), nullptr);
    EXPECT_EQ(CQKUnicodeConvert::_wcs2utf8(narrow, L"ab", 2, 7), narrow);
    EXPECT_STREQ(narrow, "ab");

    wchar_t wide[8] = L"junk";
    // The text ends inside a two-byte sequence, so the call fails as a whole and drops the valid
    // "ok" as well.
    EXPECT_EQ(CQKUnicodeConvert::_utf82wcs(wide, "ok\xC3", 3, 7), nullptr);
    EXPECT_EQ(wide[0], 0);  // no partial text
    EXPECT_EQ(CQKUnicodeConvert::_utf82wcs(wide, "", 0, 7), nullptr);
    // A limit of 0 does not mean an empty buffer: the conversion still runs.
    EXPECT_EQ(CQKUnicodeConvert::_utf82wcs(wide, "\xC3\xA9t", 3, 0), wide);
    EXPECT_EQ(std::wstring(wide), L"\u00E9t");
}

TEST(CQKUnicodeConvert, RecodingBetweenUtf8AndTheSystemEncoding)
{
    char out[8];
    // The fill shows where writing ends: three bytes of text and a terminator use indexes 0 to 3,
    // so index 4 keeps its Z.
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(CQKUnicodeConvert::_mbs2utf8(out, "\xC3\xA9tre", 5, 3), out);
    EXPECT_STREQ(out, "\xC3\xA9t");
    EXPECT_EQ(out[4], 'Z');

    EXPECT_EQ(CQKUnicodeConvert::_utf82mbs(out, "\xC3\xA9", 2, 7), out);
    EXPECT_STREQ(out, "\xC3\xA9");
    EXPECT_EQ(CQKUnicodeConvert::_utf82mbs(out, "\xC3", 1, 7), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(CQKUnicodeConvert::_mbs2utf8(out, nullptr, 1, 7), nullptr);
}

TEST(CQKUnicodeConvert, AllocatingFormsReportTheirSizeWithTheTerminator)
{
    QKULong size = 99;
    Malloced<char> utf8(CQKUnicodeConvert::Convert_WIDEtoUTF8(L"abc", 3, &size));
    EXPECT_STREQ(utf8.get(), "abc");
    EXPECT_EQ(size, 4u);

    // A source length of 0 means up to the terminator. The size is 2 + 4 bytes plus the
    // terminator, 7.
    Malloced<char> whole(CQKUnicodeConvert::Convert_WIDEtoUTF8(L"\u00E9\xD83D\xDE00", 0, &size));
    EXPECT_STREQ(whole.get(), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(size, 7u);

    // Sizes of wide results count elements, not bytes: a surrogate pair, the exclamation mark and
    // the terminator make 4.
    Malloced<wchar_t> wide(CQKUnicodeConvert::Convert_UTF8toWIDE("\xF0\x9F\x98\x80!", 0, &size));
    EXPECT_EQ(std::wstring(wide.get()), L"\xD83D\xDE00!");
    EXPECT_EQ(size, 4u);

    Malloced<wchar_t> part(CQKUnicodeConvert::Convert_MBCStoWIDE("abcdef", 2, &size));
    EXPECT_EQ(std::wstring(part.get()), L"ab");
    EXPECT_EQ(size, 3u);

    Malloced<char> mbcs(CQKUnicodeConvert::Convert_WIDEtoMBCS(L"x", 1, &size));
    EXPECT_STREQ(mbcs.get(), "x");
    Malloced<char> same(CQKUnicodeConvert::Convert_UTF8toMBCS("\xC3\xA9", 0, &size));
    EXPECT_STREQ(same.get(), "\xC3\xA9");
    // The size pointer is optional.
    Malloced<char> back(CQKUnicodeConvert::Convert_MBCStoUTF8("\xC3\xA9", 2, nullptr));
    EXPECT_STREQ(back.get(), "\xC3\xA9");

    // Empty text is a success with an allocated terminator, which sets it apart from the null of a
    // failure.
    Malloced<char> empty(CQKUnicodeConvert::Convert_WIDEtoUTF8(L"", 0, &size));
    EXPECT_STREQ(empty.get(), "");
    EXPECT_EQ(size, 1u);
}

TEST(CQKUnicodeConvert, AllocatingFormsFailWholeOnInvalidSource)
{
    QKULong size = 99;
    EXPECT_EQ(CQKUnicodeConvert::Convert_UTF8toWIDE("a\xFF", 0, &size), nullptr);
    // A failure also resets the size, so the earlier 99 can't be taken for a result.
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(CQKUnicodeConvert::Convert_MBCStoUTF8("\xC3(", 0, &size), nullptr);
    EXPECT_EQ(CQKUnicodeConvert::Convert_WIDEtoUTF8(nullptr, 0, &size), nullptr);
}

TEST(CQKUnicodeConvert, SingleCharactersByCodePage)
{
    char narrow[4];
    // A character the encoding lacks becomes a question mark and still counts as converted.
    EXPECT_EQ(CQKUnicodeConvert::_TChar2A(L'\u00E9', narrow, 4, kASCII), 1);
    EXPECT_STREQ(narrow, "?");
    EXPECT_EQ(CQKUnicodeConvert::_TChar2A(L'\u00E9', narrow, 4, kMacRoman), 1);
    EXPECT_STREQ(narrow, "\x8E");
    // One byte has room for the terminator only, so nothing is converted.
    EXPECT_EQ(CQKUnicodeConvert::_TChar2A(L'\u00E9', narrow, 1, kASCII), 0);
    EXPECT_EQ(CQKUnicodeConvert::_TChar2A(L'a', nullptr, 4, kASCII), 0);
    // A double-byte character does not fit a two-byte buffer with its NUL.
    char two[2] = {'Z', 'Z'};
    EXPECT_EQ(CQKUnicodeConvert::_TChar2A(L'\u3042', two, 2, kShiftJIS), 0);
    EXPECT_EQ(two[0], 0);

    wchar_t wide[2];
    EXPECT_EQ(CQKUnicodeConvert::_A2TChar('\xE9', wide, kWindowsLatin1), 1);
    EXPECT_EQ(wide[0], 0xE9);
    EXPECT_EQ(CQKUnicodeConvert::_A2TChar('\x8E', wide, kMacRoman), 1);
    EXPECT_EQ(wide[0], 0xE9);
    // ASCII ends at 0x7F, so a higher byte has no character.
    EXPECT_EQ(CQKUnicodeConvert::_A2TChar('\x80', wide, kASCII), 0);
}

TEST(CQKUnicodeConvert, WindowsShapedEntryPointsAndCharacterSets)
{
    char narrow[8];
    // The euro sign at 0x80 exists in Windows Latin 1 but not in ISO 8859-1.
    EXPECT_EQ(CQKUnicodeConvert::WideCharToMultiByte(kWindowsLatin1, 0, L"\u00E9\u20AC", 2, narrow, 7, nullptr, nullptr), 2);
    EXPECT_STREQ(narrow, "\xE9\x80");
    wchar_t wide[8];
    // A length of -1 reads up to the terminator, but the result leaves the terminator out, unlike
    // the Windows function of this name, which would return 2.
    EXPECT_EQ(CQKUnicodeConvert::MultiByteToWideChar(kMacRoman, 0, "\xDB", -1, wide, 7), 1);
    EXPECT_EQ(wide[0], 0x20AC);
    EXPECT_EQ(CQKUnicodeConvert::CharSetToCodePage(0x500), 0x500u);
    // The two mappings are not inverses: 0x500 is kept in one direction and becomes 0 in the
    // other.
    EXPECT_EQ(CQKUnicodeConvert::CodePageToCharSet(0x500), 0u);
}
