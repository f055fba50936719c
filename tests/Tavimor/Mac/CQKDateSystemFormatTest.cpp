/*
 * Compares dates formatted by the user's locale settings with fixed texts, both through direct
 * calls and through patterns that expand to the locale's own formats. The locale and time zone are
 * switched through environment variables, which belong to the whole process, so these tests must
 * not run on parallel threads. Each switch has to come before the formatting call it is meant to
 * affect.
 */
#include "CQKDate.h"

#include <gtest/gtest.h>

#include "../Utilities/Src/ValueMakers.h"

#include <stdlib.h>

#include <string>

namespace {

// Pins the user's locale for one test; the runner's is C.UTF-8.
class LocaleScope {
public:
    explicit LocaleScope(const char* locale) { setenv("LC_ALL", locale, 1); }
    // Sets a fixed value rather than the one found on entry, so the end of an inner scope does not
    // bring back the locale of an outer one.
    ~LocaleScope() { setenv("LC_ALL", "C.UTF-8", 1); }
};

}  // namespace

TEST(CQKDateSystemFormat, ShortAndLongStylesOfTheUsersLocale)
{
    LocaleScope locale("en_US.UTF-8");
    const double date = MakeDate(2008, 1, 5).CreateDouble();
    std::wstring text;
    FormatDateBySystemSettings(text, 0, date);
    EXPECT_EQ(text, L"January 5, 2008");
    FormatDateBySystemSettings(text, 1, date);
    EXPECT_EQ(text, L"1/5/08");
    // Style 7 is neither of the two above and gives the short form.
    FormatDateBySystemSettings(text, 7, date);
    EXPECT_EQ(text, L"1/5/08");

    wchar_t buffer[32];
    // The hour leaves no trace in the text, since GetDate writes the date alone.
    MakeDate(2008, 1, 5, 13).GetDate(buffer, 32);
    EXPECT_EQ(std::wstring(buffer), L"1/5/08");
    wchar_t small[4];
    // Here the length includes the NUL: 4 elements hold the first three characters of "1/5/08".
    MakeDate(2008, 1, 5).GetDate(small, 4);
    EXPECT_EQ(std::wstring(small), L"1/5");
}

TEST(CQKDateSystemFormat, OtherLocales)
{
    const double date = MakeDate(2008, 1, 5).CreateDouble();
    std::wstring text;
    {
        LocaleScope locale("de_DE.UTF-8");
        FormatDateBySystemSettings(text, 0, date);
        EXPECT_EQ(text, L"5. Januar 2008");
        FormatDateBySystemSettings(text, 1, date);
        EXPECT_EQ(text, L"05.01.08");
    }
    {
        LocaleScope locale("en_GB.UTF-8");
        FormatDateBySystemSettings(text, 0, date);
        EXPECT_EQ(text, L"5 January 2008");
    }
}

TEST(CQKDateSystemFormat, MidnightShowsTheSameDayInEveryZone)
{
    LocaleScope locale("en_US.UTF-8");
    // The zones lie on both sides of UTC, up to 14 hours ahead and 11 behind, so a detour through
    // local time would move midnight into a neighbouring day.
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "America/New_York"}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value.
        tzset();
        std::wstring text;
        FormatDateBySystemSettings(text, 1, MakeDate(2010, 3, 1).CreateDouble());
        EXPECT_EQ(text, L"3/1/10") << zone;
        // Day 0 is December 30, 1899. The whole part, -1, picks the day before and the fraction is
        // a time within it; rounding down to -2 would show December 28.
        FormatDateBySystemSettings(text, 0, -1.25);
        EXPECT_EQ(text, L"December 29, 1899") << zone;
    }
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST(CQKDateSystemFormat, NamedPatternsExpandToTheLocalesFormats)
{
    LocaleScope locale("en_US.UTF-8");
    const CQKDate d = MakeDate(2008, 3, 5, 14, 7, 9);
    EXPECT_EQ(d.GetDateFormat(L"ddddd", 2, 2), L"3/5/08");
    EXPECT_EQ(d.GetDateFormat(L"dddddd", 2, 2), L"March 5, 2008");
    EXPECT_EQ(d.GetDateFormat(L"ttttt", 2, 2), L"2:07:09\u202FPM");
    EXPECT_EQ(d.GetDateFormat(L"c", 2, 2), L"3/5/08 2:07:09\u202FPM");
    // The "c" pattern drops the time at midnight and, as the next line shows, drops the date on
    // day 0.
    EXPECT_EQ(MakeDate(2008, 3, 5).GetDateFormat(L"c", 2, 2), L"3/5/08");
    EXPECT_EQ(MakeDate(1899, 12, 30, 9, 30).GetDateFormat(L"c", 2, 2), L"9:30:00\u202FAM");
    // The backslash keeps the c as a letter instead of expanding it to date and time.
    EXPECT_EQ(d.GetDateFormat(L"dddd \\c", 2, 2), L"Wednesday c");

    // The order comes from the user's locale, the names from the C library's
    // (as with every strftime conversion).
    LocaleScope german("de_DE.UTF-8");
    EXPECT_EQ(d.GetDateFormat(L"ddddd", 2, 2), L"05.03.08");
}

TEST(CQKDateSystemFormat, QuotedLiteralsOfALocaleStayLiteral)
{
    LocaleScope locale("es_ES.UTF-8");
    const CQKDate d = MakeDate(2008, 3, 5);
    // The buffer is input and output at once: it holds the pattern on entry and the formatted text
    // afterwards.
    wchar_t buffer[64] = L"dddddd";
    d.GetDateFormat(buffer, 64, 2, 2);
    EXPECT_NE(std::wstring(buffer).find(L" de "), std::wstring::npos) << "the quoted \"de\" is not a day";
}
