/*
 * Checks conversions between PlatformString, wchar_t buffers and encoded bytes against literal
 * texts and counts. A wide buffer carries one UTF-16 unit per element, and the counts returned are
 * such units, not bytes or characters. Sizes passed for output buffers leave out the terminator,
 * so a buffer needs one element more than its size. The tests share no state.
 */
#include "CQKCFUnicodeConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using platform::text::TextEncoding;
using CF = CQKCFUnicodeConversion;

namespace {

// A buffer with guard bytes after the room the call may use (size + NUL).
template <typename Char, std::size_t N>
struct Guarded {
    static constexpr Char kGuard = static_cast<Char>(0x5A);
    // For N = 6 and a size of 5, a call may touch 6 elements (5 and the NUL), which leaves 8 as
    // guards.
    std::array<Char, N + 8> data;
    Guarded() { data.fill(kGuard); }
    Char* get() { return data.data(); }
    // Counts the NUL in used. The guard value equals the letter Z, so keep Z out of test texts or
    // an overrun writing it would pass unnoticed.
    bool GuardsIntact(std::size_t used) const
    {
        return std::all_of(data.begin() + used, data.end(), [](Char c) { return c == kGuard; });
    }
};

}  // namespace

TEST(CQKCFUnicodeConversion, CharacterOutsideTheBasicPlaneTravelsAsItsSurrogatePair)
{
    const PlatformString grinning(u"\U0001F600");
    // Prefilled with ones so that the zero expected in wide[2] can only be a terminator written by
    // the call.
    wchar_t wide[3] = {1, 1, 1};
    EXPECT_EQ(CF::CFStringToWideChar(&grinning, {0, 2}, wide), 2);
    // 0x1F600 - 0x10000 = 0xF600; its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200, give
    // 0xDE00.
    EXPECT_EQ(wide[0], 0xD83D);
    EXPECT_EQ(wide[1], 0xDE00);
    EXPECT_EQ(wide[2], 0);

    // An element above 0xFFFF keeps its low 16 bits only.
    const wchar_t element[] = {static_cast<wchar_t>(0x1F600), 0};
    EXPECT_EQ(CF::CFStringWithWideString(element, 1)->Units(), u"\xF600");

    // And the pair converts back to the same UTF-8.
    char utf8[8];
    // Returns the 2 wide units consumed, not the 4 bytes written.
    EXPECT_EQ(CF::CFWideCharToMultiByte(TextEncoding::kUTF8, wide, 2, utf8, 7), 2);
    EXPECT_STREQ(utf8, "\xF0\x9F\x98\x80");
}

TEST(CQKCFUnicodeConversion, StringWithWideStringTakesExactlyTheLengthGiven)
{
    EXPECT_TRUE(CF::CFStringWithWideString(L"abc", 0)->IsEmpty());
    EXPECT_EQ(CF::CFStringWithWideString(L"abc", 2)->Units(), u"ab");
    EXPECT_EQ(CF::CFStringWithWideString(L"abc", -1)->Units(), u"abc");
    // A length past the NUL stops there instead of reading beyond the text.
    EXPECT_EQ(CF::CFStringWithWideString(L"ab", 10)->Units(), u"ab");
    EXPECT_EQ(CF::CFStringWithWideString(nullptr, 3), nullptr);
}

TEST(CQKCFUnicodeConversion, ToMultiByteStopsAtTheSizeAndTerminates)
{
    const PlatformString s(u"\u00E9t\u00E9");  // UTF-8: 2 + 1 + 2 bytes
    // A character is written whole or not at all: at size 4 the first two take 3 bytes, the last
    // needs 2 more, so it is dropped and 2 units are reported.
    struct { QKLong size; QKLong units; const char* bytes; } cases[] = {
        {0, 0, ""}, {1, 0, ""}, {2, 1, "\xC3\xA9"}, {3, 2, "\xC3\xA9t"}, {4, 2, "\xC3\xA9t"}, {5, 3, "\xC3\xA9t\xC3\xA9"}};
    for (const auto& c : cases) {
        Guarded<char, 6> buffer;
        EXPECT_EQ(CF::CFStringToMultiByte(&s, {0, 3}, buffer.get(), c.size, TextEncoding::kUTF8), c.units) << c.size;
        EXPECT_STREQ(buffer.get(), c.bytes) << c.size;
        EXPECT_TRUE(buffer.GuardsIntact(c.size + 1)) << c.size;
    }
    // Without a buffer it counts; without a string it is 0.
    EXPECT_EQ(CF::CFStringToMultiByte(&s, {1, 2}, nullptr, 0, TextEncoding::kASCII), 2);
    EXPECT_EQ(CF::CFStringToMultiByte(nullptr, {0, 1}, nullptr, 0, TextEncoding::kASCII), 0);
}

TEST(CQKCFUnicodeConversion, MultiByteToWideCharHonoursAGivenBufferLength)
{
    Guarded<wchar_t, 3> buffer;
    EXPECT_EQ(CF::CFMultiByteToWideChar(TextEncoding::kUTF8, "abcdef", 6, buffer.get(), 3), 3);
    EXPECT_EQ(std::wstring(buffer.get()), L"abc");
    EXPECT_TRUE(buffer.GuardsIntact(4));

    wchar_t whole[8];
    // A length of 0 sets no limit here, so the caller must have room for everything plus the NUL.
    // In CFStringToMultiByte, a size of 0 with a buffer allows the NUL alone.
    EXPECT_EQ(CF::CFMultiByteToWideChar(TextEncoding::kUTF8, "abcdef", 4, whole, 0), 4);
    EXPECT_EQ(std::wstring(whole), L"abcd");
}

TEST(CQKCFUnicodeConversion, InvalidBytesWriteNothing)
{
    // The preset text must survive: the cut-off sequence after the valid "a" rejects the whole
    // input, so not even the "a" is stored.
    wchar_t wide[4] = {L'x', L'y', 0, 0};
    EXPECT_EQ(CF::CFMultiByteToWideChar(TextEncoding::kUTF8, "a\xC3", 2, wide, 0), 0);
    EXPECT_EQ(std::wstring(wide), L"xy");
    EXPECT_EQ(CF::CFMultiByteToWideChar(TextEncoding::kUTF8, nullptr, 2, wide, 0), 0);
    EXPECT_EQ(CF::CFStringWithMultiBytes("ok\x80", 3, TextEncoding::kASCII), nullptr);
}

TEST(CQKCFUnicodeConversion, EncodingsByNumberBothWays)
{
    wchar_t wide[4];
    EXPECT_EQ(CF::CFMultiByteToWideChar(TextEncoding::kMacRoman, "\x8E", 1, wide, 0), 1);
    EXPECT_EQ(wide[0], 0xE9);
    EXPECT_EQ(CF::CFMultiByteToWideChar(TextEncoding::kWindowsLatin1, "\xE9", 1, wide, 0), 1);
    EXPECT_EQ(wide[0], 0xE9);

    char bytes[4];
    EXPECT_EQ(CF::CFWideCharToMultiByte(TextEncoding::kMacRoman, L"\u00E9", 1, bytes, 3), 1);
    EXPECT_STREQ(bytes, "\x8E");
    EXPECT_EQ(CF::CFWideCharToMultiByte(TextEncoding::kWindowsLatin1, L"\u00E9", 1, bytes, 3), 1);
    EXPECT_STREQ(bytes, "\xE9");
    // A character the encoding lacks becomes a question mark and still counts as converted.
    EXPECT_EQ(CF::CFWideCharToMultiByte(TextEncoding::kWindowsLatin1, L"\u4F60", 1, bytes, 3), 1);
    EXPECT_STREQ(bytes, "?");
}

TEST(CQKCFUnicodeConversion, WideningStopsAtTheFirstNulUnit)
{
    // The explicit length keeps the units after the embedded NUL, where a plain literal would end.
    const PlatformString s(std::u16string(u"ab\0cd", 5));
    wchar_t wide[6];
    // The result is the length of the range, 5, although the text reads as 2 characters; don't use
    // it as the text's length.
    EXPECT_EQ(CF::CFStringToWideChar(&s, {0, 5}, wide), 5);
    EXPECT_EQ(std::wstring(wide), L"ab");
    EXPECT_EQ(CF::CFStringToWideChar(&s, {3, 99}, wide), 2);  // the range is cut to the string
    EXPECT_EQ(std::wstring(wide), L"cd");
}
