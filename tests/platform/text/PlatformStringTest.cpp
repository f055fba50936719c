/*
 * Checks making strings from bytes, copying ranges into a buffer, and comparison. GetBytes returns
 * the units converted and reports the bytes through its last argument, so the two numbers differ
 * for non-ASCII text.
 */
#include "PlatformString.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(PlatformString, MadeFromBytesInAnEncoding)
{
    EXPECT_EQ(PlatformString::FromBytes("caf\x8E", TextEncoding::kMacRoman)->Units(), u"caf\u00E9");
    EXPECT_EQ(PlatformString::FromCString("ab\0cd", TextEncoding::kUTF8)->Units(), u"ab");
    EXPECT_FALSE(PlatformString::FromCString(nullptr, TextEncoding::kUTF8));
    EXPECT_FALSE(PlatformString::FromUtf8("\xFF"));
}

TEST(PlatformString, GetBytesOfARangeHonoursTheBufferAndMeasuresWithout)
{
    const PlatformString s(u"x\u00E9y\u00E9z");
    // A value no call here would give, so an unset count shows.
    std::size_t used = 99;
    EXPECT_EQ(s.GetBytes({1, 3}, TextEncoding::kUTF8, '?', false, nullptr, 0, &used), 3u);
    EXPECT_EQ(used, 5u);

    char buffer[8] = "#######";
    // é takes two bytes and y one; the second é would need a fifth byte, so the copy stops at
    // three and leaves the fourth untouched.
    EXPECT_EQ(s.GetBytes({1, 3}, TextEncoding::kUTF8, '?', false, buffer, 4, &used), 2u);
    EXPECT_EQ(used, 3u);
    EXPECT_EQ(std::string(buffer, 5), "\xC3\xA9y##");

    // A range reaching past the end is cut to the string.
    EXPECT_EQ(s.GetBytes({3, 100}, TextEncoding::kASCII, '?', false, nullptr, 0, &used), 2u);
    EXPECT_EQ(s.GetBytes({100, 1}, TextEncoding::kASCII, '?', false, nullptr, 0, &used), 0u);
    EXPECT_EQ(s.GetBytes({0, 5}, 0x12345, '?', false, nullptr, 0, &used), 0u);
}

TEST(PlatformString, BytesOfTheWholeStringAndComparison)
{
    const PlatformString s(u"\u00E9t\u00E9");
    EXPECT_EQ(s.ToBytes(TextEncoding::kWindowsLatin1), "\xE9t\xE9");
    EXPECT_EQ(s.ToBytes(TextEncoding::kASCII), "?t?");
    EXPECT_EQ(s.ToUtf8(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(s, *PlatformString::FromUtf8("\xC3\xA9t\xC3\xA9"));
    // Order goes by code unit: Z is 0x5A, a is 0x61.
    EXPECT_LT(PlatformString(u"Z"), PlatformString(u"a"));
    EXPECT_TRUE(s.HasPrefix(u"\u00E9t"));
}
