/*
 * Checks the conversion between XML text and dates, booleans and numbers in both directions.
 * Readers return whether the text was accepted and pass the value through a reference, which a
 * refused text must leave untouched. Dates and booleans can be refused, while numbers read as much
 * as they can and fall back to 0. Writers return the text directly, and numbers use a full stop
 * whatever the locale.
 */
#include "CXMLDataFormats.h"

#include "CQKDate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>

namespace {

// Builds expected values with CQKDate, so the cases compare dates without spelling out their
// numbers. Seconds are not set here.
double Date(int year, int month, int day, int hour = 0, int minute = 0)
{
    CQKDate date;
    date.m_Year = year;
    date.m_Month = month;
    date.m_Day = day;
    date.m_Hour = hour;
    date.m_Minute = minute;
    return date.CreateDouble();
}

// A value that none of the cases expects, so any write by a refused read shows up.
constexpr double kUntouched = -12345.0;

}  // namespace

TEST(XMLDataFormats, DatesAndTimesRead)
{
    struct Case {
        const wchar_t* text;
        std::optional<double> expected;  // none: false and the value untouched
    };
    // Text without a dash or colon is accepted as 0.0, but once a dash appears the date must be
    // complete and real: "2008" passes, "2008-05" does not. A time cut short after the hour is
    // dropped and the date kept, whereas a complete but impossible one such as 24:00 refuses the
    // whole text. A time alone is placed on 30 December 1899.
    const Case cases[] = {
        {L"2008-05-01", Date(2008, 5, 1)},
        {L"2008-05-01T09:30", Date(2008, 5, 1, 9, 30)},
        {L"2008-05-01 09:30", Date(2008, 5, 1, 9, 30)},
        {L"2008-05-01T09", Date(2008, 5, 1)},
        {L"2008-05-01T09:", Date(2008, 5, 1)},
        {L"2008-05-01Z", Date(2008, 5, 1)},
        {L"09:30", Date(1899, 12, 30, 9, 30)},
        {L"Tuesday", 0.0},
        {L"", 0.0},
        {L"2008", 0.0},
        {L"2008-05", std::nullopt},
        {L"2008--01", std::nullopt},
        {L"2008-05-", std::nullopt},
        {L"2008-13-01", std::nullopt},
        {L"2008-04-31", std::nullopt},
        {L"2008-05-32", std::nullopt},
        {L"2008-02-29", Date(2008, 2, 29)},
        {L"2007-02-29", std::nullopt},
        {L"2008-00-10", std::nullopt},
        {L"2008-05-01T24:00", std::nullopt},
        {L"2008-05-01T23:60", std::nullopt},
        {L"24:00", std::nullopt},
        {L"99999999999999999999-05-01", std::nullopt},
        {L"0-05-01", std::nullopt},
    };
    for (const Case& c : cases) {
        double value = kUntouched;
        EXPECT_EQ(CXMLDataFormats::GetDateTime(c.text, value), c.expected.has_value()) << c.text;
        // For a refused text the expected value is the marker, so this one line checks both the
        // result and that nothing was written.
        EXPECT_DOUBLE_EQ(value, c.expected.value_or(kUntouched)) << c.text;
    }
}

TEST(XMLDataFormats, BooleansReadOnlyTheirSixWords)
{
    // Matching is exact: a capital letter or a leading blank is enough to refuse the word.
    const std::pair<const wchar_t*, std::optional<bool>> cases[] = {
        {L"0", false}, {L"no", false}, {L"false", false},   {L"1", true},         {L"yes", true},
        {L"true", true}, {L"True", std::nullopt}, {L" yes", std::nullopt}, {L"", std::nullopt}, {L"2", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Both starting values are tried, because with one alone a refused text that wrote that
        // same value would go unnoticed.
        for (bool start : {false, true}) {
            bool value = start;
            EXPECT_EQ(CXMLDataFormats::GetBool(text, value), expected.has_value()) << text;
            EXPECT_EQ(value, expected.value_or(start)) << text;
        }
    }
}

TEST(XMLDataFormats, NumbersReadFromTheStart)
{
    // Leading blanks and a sign are accepted, reading stops at the first unsuitable character, and
    // numbers too large stop at the ends of a 32-bit int. The lowest one is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const std::pair<const wchar_t*, int> integers[] = {
        {L"42", 42}, {L"  -17 apples", -17}, {L"+8", 8}, {L"abc", 0}, {L"", 0},
        {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1}, {L"12.9", 12},
    };
    for (const auto& [text, expected] : integers) {
        int value = -1;
        // Text without a number still counts as read: the result is true and the -1 set before
        // becomes 0.
        EXPECT_TRUE(CXMLDataFormats::GetInteger(text, value));
        EXPECT_EQ(value, expected) << text;
    }
    const std::pair<const wchar_t*, double> reals[] = {
        {L"2.5", 2.5}, {L" -0.125kg", -0.125}, {L"1e3", 1000.0}, {L"+4", 4.0}, {L"x", 0.0}, {L"", 0.0},
    };
    for (const auto& [text, expected] : reals) {
        double value = -1.0;
        EXPECT_TRUE(CXMLDataFormats::GetDouble(text, value));
        EXPECT_DOUBLE_EQ(value, expected) << text;
    }
}

TEST(XMLDataFormats, TextsWritten)
{
    // An hour and minute below 10 show that both are padded to two digits.
    const double morning = Date(2008, 5, 1, 9, 5);
    EXPECT_EQ(CXMLDataFormats::SetDateTime(morning, CXMLDataFormats::eDateAndTime), L"2008-05-01T09:05");
    EXPECT_EQ(CXMLDataFormats::SetDateTime(morning, CXMLDataFormats::eDate), L"2008-05-01");
    EXPECT_EQ(CXMLDataFormats::SetDateTime(morning, CXMLDataFormats::eTime), L"09:05");
    // An unknown format gives an empty text rather than one of the three known forms.
    EXPECT_EQ(CXMLDataFormats::SetDateTime(morning, static_cast<CXMLDataFormats::EDateTimeFormat>(7)), L"");

    EXPECT_EQ(CXMLDataFormats::SetInteger(-2147483647 - 1), L"-2147483648");
    EXPECT_EQ(CXMLDataFormats::SetInteger(1234567890), L"1234567890");
    EXPECT_EQ(CXMLDataFormats::SetDouble(2.5), L"2.5");
    // Six significant digits are kept, so 1234567 is rounded and switches to an exponent, while
    // 0.0001 is still written out.
    EXPECT_EQ(CXMLDataFormats::SetDouble(1234567.0), L"1.23457e+06");
    EXPECT_EQ(CXMLDataFormats::SetDouble(0.0001), L"0.0001");
    // The second argument picks the pair of words; each of the three forms can be read back by
    // GetBool.
    EXPECT_EQ(CXMLDataFormats::SetBool(true, CXMLDataFormats::eBoolDigits), L"1");
    EXPECT_EQ(CXMLDataFormats::SetBool(false, CXMLDataFormats::eBoolWords), L"false");
    EXPECT_EQ(CXMLDataFormats::SetBool(true, CXMLDataFormats::eBoolYesNo), L"yes");
}

TEST(XMLDataFormats, NumbersKeepAFullStopInAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Keeps a copy, since the pointer from setlocale need not stay valid after the next call.
    const std::string restore = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    double value = 0.0;
    CXMLDataFormats::GetDouble(L"2.5", value);
    const std::wstring written = CXMLDataFormats::SetDouble(0.25);
    // Reading and writing are both done by now, so the locale is restored before the results are
    // compared.
    std::setlocale(LC_NUMERIC, restore.c_str());
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_EQ(written, L"0.25");
}
