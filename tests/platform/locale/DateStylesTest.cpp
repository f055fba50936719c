/*
 * Compares formatted dates and patterns with the exact text expected for fixed locales, then lets
 * the environment choose the locale.
 */
#include "DateStyles.h"

#include <gtest/gtest.h>

#include <stdlib.h>

using namespace platform::locale;

TEST(DateStyles, ShortAndLongStylesOfPinnedLocales)
{
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Short, "en_US"), L"1/5/08");
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Long, "en_US"), L"January 5, 2008");
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Short, "de_DE"), L"05.01.08");
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Long, "de_DE"), L"5. Januar 2008");
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Long, "en_GB"), L"5 January 2008");
}

// These zones lie 14 hours ahead of UTC and 11 behind. A date turned into a moment in one zone and
// read in another would slip by a day.
TEST(DateStyles, DatesAreCalendarDatesInEveryZone)
{
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        setenv("TZ", zone, 1);
        EXPECT_EQ(FormatDate(1899, 12, 30, DateStyle::Long, "en_US"), L"December 30, 1899") << zone;
    }
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(FormatDate(1500, 3, 1, DateStyle::Long, "en_US"), L"March 1, 1500") << "Gregorian before 1582";
}

TEST(DateStyles, PatternsInDatePatternSymbols)
{
    EXPECT_EQ(DatePattern(DateStyle::Short, "en_US"), L"M/d/yy");
    EXPECT_EQ(DatePattern(DateStyle::Long, "en_US"), L"MMMM d, y");
    // Only the part with the hours, minutes and seconds is compared; what surrounds it is left
    // open.
    EXPECT_NE(TimePattern("en_US").find(L"h:mm:ss"), std::wstring::npos);
    EXPECT_EQ(DatePattern(DateStyle::Short, "de_DE"), L"dd.MM.yy");
}

TEST(DateStyles, UserLocaleFromTheEnvironment)
{
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserLocaleId(), "de_DE");
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Short), L"05.01.08");
    // The C locale has no language, yet dates still need a usable form: it gives the short
    // American one.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(UserLocaleId(), "en_US_POSIX");
    EXPECT_EQ(FormatDate(2008, 1, 5, DateStyle::Short), L"1/5/08");
}
