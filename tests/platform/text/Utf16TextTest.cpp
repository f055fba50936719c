/*
 * Checks conversion between UTF-8 and wide strings that hold UTF-16 units, so a character above
 * U+FFFF takes two elements whatever the width of wchar_t.
 */
#include "Utf16Text.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(Utf16Text, CharacterOutsideTheBasicPlaneIsTwoElementsAndRoundTrips)
{
    const std::string grinning = "\xF0\x9F\x98\x80";
    auto wide = Utf8ToWide(grinning);
    ASSERT_TRUE(wide.has_value());
    ASSERT_EQ(wide->size(), 2u);
    EXPECT_EQ((*wide)[0], 0xD83D);
    EXPECT_EQ((*wide)[1], 0xDE00);
    EXPECT_EQ(WideToUtf8(*wide), grinning);
}

TEST(Utf16Text, InvalidUtf8GivesNoResult)
{
    // An overlong form, a cut sequence, an encoded surrogate and two stray bytes.
    for (std::string bad : {"\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xFF", "a\x80"})
        EXPECT_FALSE(Utf8ToWide(bad).has_value()) << bad;
}

TEST(Utf16Text, UnpairedSurrogateBecomesReplacementCharacter)
{
    EXPECT_EQ(WideToUtf8(std::wstring{wchar_t(0xD800), L'a'}), "\xEF\xBF\xBD" "a");
}
