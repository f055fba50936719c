/*
 * Checks that the converter keeps a buffer for each kind it is asked for, hands it out again while
 * it is large enough, and can carry a text to UTF-8 and back.
 */
#include "_QKNotAllocaUnicodeConverter.h"

#include "CQKUnicodeConvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

TEST(_QKNotAllocaUnicodeConverter, ReusesABufferLargeEnoughAndReplacesASmallOne)
{
    _QKNotAllocaUnicodeConverter converter;
    void* first = converter.DoAllocate(400, 3);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, 400);  // the whole capacity is usable
    EXPECT_EQ(converter.DoAllocate(100, 3), first);
    void* larger = converter.DoAllocate(800, 3);
    ASSERT_NE(larger, nullptr);
    std::memset(larger, 0xCD, 800);
    EXPECT_EQ(converter.DoAllocate(800, 3), larger);
    // Kinds are separate buffers.
    EXPECT_NE(converter.DoAllocate(100, 2), larger);
}

TEST(_QKNotAllocaUnicodeConverter, TheConversionIdiom)
{
    const wchar_t* text = L"na\u00EFve";
    _QKNotAllocaUnicodeConverter converter;
    converter.m_length = static_cast<QKULong>(std::wcslen(text) + 1);
    // Five letters and the terminator make m_length 6, so bytes is 24, four for each wide
    // character; one byte is held back from the conversion below.
    const QKULong bytes = converter.m_length * 4;
    auto* narrow = static_cast<char*>(converter.DoAllocate(bytes, 3));
    ASSERT_NE(CQKUnicodeConvert::_wcs2utf8(narrow, text, converter.m_length - 1, bytes - 1), nullptr);
    EXPECT_STREQ(narrow, "na\xC3\xAFve");

    // Kind 2 is a separate buffer, so narrow stays readable as the source while wide is written.
    auto* wide = static_cast<wchar_t*>(converter.DoAllocate(bytes, 2));
    ASSERT_NE(CQKUnicodeConvert::_utf82wcs(wide, narrow, static_cast<QKLong>(std::strlen(narrow)), 0), nullptr);
    EXPECT_STREQ(wide, text);
}

#ifdef NDEBUG
TEST(_QKNotAllocaUnicodeConverter, UnknownKindGivesNoBuffer)
{
    _QKNotAllocaUnicodeConverter converter;
    EXPECT_EQ(converter.DoAllocate(10, 4), nullptr);
    EXPECT_EQ(converter.DoAllocate(10, -1), nullptr);
}
#else
// In builds without NDEBUG the call must end the process with a message containing kind; with
// NDEBUG it returns null instead.
TEST(_QKNotAllocaUnicodeConverterDeathTest, UnknownKindIsAProgrammingError)
{
    _QKNotAllocaUnicodeConverter converter;
    EXPECT_DEATH(converter.DoAllocate(10, 4), "kind");
}
#endif
