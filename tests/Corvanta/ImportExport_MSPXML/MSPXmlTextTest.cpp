/*
 * Checks the text and code numbers written for Microsoft Project XML, and the way codes are read
 * back. The text tests compare spelled dates, spans, lags and names with literal strings and
 * numbers. The code tests run small tables through the translations, in both directions where a
 * pair exists, and also give codes outside the tables to pin down the fallback. Nothing is shared
 * between the tests except the length of a second.
 */
#include "MSPXmlCodes.h"
#include "MSPXmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kSecond = 1.0 / 86400.0;

TEST(MSPXmlTextTest, SpellsDatesTimesDurationsAndLags)
{
    EXPECT_EQ(msp_xml::Date2XMLStr(0.0), "1899-12-30T00:00:00");
    EXPECT_EQ(msp_xml::Date2XMLStr(1.5), "1899-12-31T12:00:00");
    EXPECT_EQ(msp_xml::Date2XMLStr(39452.0 + 1.0 / 3.0), "2008-01-05T08:00:00");

    struct Span {
        double days;
        char const* expected;
    };
    // Spans are rounded to the nearest second before they are split: 0.3333333 days are 28799.997
    // seconds and give eight hours, and 59.6 seconds carry into a full minute. Hours are not
    // folded into days, so two days are 48 hours.
    Span const spans[] = {
        {1.0, "PT24H0M0S"},   {2.0, "PT48H0M0S"},         {0.3333333, "PT8H0M0S"},
        {59.6 * kSecond, "PT0H1M0S"}, {59.4 * kSecond, "PT0H0M59S"}, {0.0, "PT0H0M0S"},
        {1.0 / 24.0, "PT1H0M0S"},
    };
    for (Span const& span : spans)
        EXPECT_EQ(msp_xml::Duration2XMLStr(span.days), span.expected) << span.days;

    EXPECT_EQ(msp_xml::Time2XMLStr(0.375), "09:00:00");
    EXPECT_EQ(msp_xml::Time2XMLStr(17.0 / 24.0), "17:00:00");
    // A day counts as 14400, in tenths of a minute, so 1.5 days give 21600. The tiny negative lag
    // below is -0.144 and becomes 0.
    EXPECT_EQ(msp_xml::Lag2XMLValue(1.5), 21600);
    EXPECT_EQ(msp_xml::Lag2XMLValue(-0.00001), 0);
    EXPECT_EQ(msp_xml::Lag2XMLValue(-1.0), -14400);
}

TEST(MSPXmlTextTest, NamesGetBlanksForControlCharactersAndStayWhole)
{
    EXPECT_EQ(msp_xml::Name2XMLStr(L"a\tb\nc\u00e9 "), L"a b c\u00e9 ");
    // Long enough to show up a fixed-size buffer or a length limit.
    std::wstring const long_name(5000, L'x');
    EXPECT_EQ(msp_xml::Name2XMLStr(long_name), long_name);
}

TEST(MSPXmlCodesTest, TranslatesTheCodeTables)
{
    struct Unit {
        EVJStdTime unit;
        int duration;
        int rate;
    };
    // The cast value 9 falls back to the day's code 7 for durations, but to the hour's code 2 for
    // rates.
    Unit const units[] = {
        {eVJStdTimeMinute, 3, 1}, {eVJStdTimeHour, 5, 2}, {eVJStdTimeDay, 7, 3},
        {eVJStdTimeWeek, 9, 4},   {eVJStdTimeMonth, 11, 5}, {static_cast<EVJStdTime>(9), 7, 2},
    };
    for (Unit const& u : units) {
        EXPECT_EQ(msp_xml::MSPDurationFormat_Enum2Num(u.unit), u.duration) << u.unit;
        EXPECT_EQ(msp_xml::MSPResRateFormat_Enum2Num(u.unit), u.rate) << u.unit;
    }
    struct Read {
        int code;
        EVJStdTime unit;
    };
    // These codes are 32 above the ones written for the same units, 35 against 3 for minutes, and
    // must still be read. Code 4 falls back to days.
    Read const durations[] = {{35, eVJStdTimeMinute}, {37, eVJStdTimeHour}, {41, eVJStdTimeWeek},
                              {43, eVJStdTimeMonth},  {39, eVJStdTimeDay},  {4, eVJStdTimeDay}};
    for (Read const& r : durations)
        EXPECT_EQ(msp_xml::MSPDurationFormat_Num2Enum(r.code), r.unit) << r.code;
    EXPECT_EQ(msp_xml::MSPResRateFormat_Num2Enum(8), eVJStdTimeHour);
    EXPECT_EQ(msp_xml::MSPResRateFormat_Num2Enum(3), eVJStdTimeDay);

    struct Link {
        EVJLinkType type;
        int code;
    };
    Link const links[] = {{eVJLinkStartToStart, 3}, {eVJLinkStartToFinish, 2},
                          {eVJLinkFinishToStart, 1}, {eVJLinkFinishToFinish, 0}};
    for (Link const& l : links) {
        EXPECT_EQ(msp_xml::MSPLinkType_Enum2Num(l.type), l.code);
        EXPECT_EQ(msp_xml::MSPLinkType_Num2Enum(l.code), l.type);
    }
    // An unknown link code falls back to finish-to-start.
    EXPECT_EQ(msp_xml::MSPLinkType_Num2Enum(7), eVJLinkFinishToStart);
    EXPECT_EQ(msp_xml::MSPResType_Enum2Num(eVJResTypeMaterial), 0);
    EXPECT_EQ(msp_xml::MSPResType_Enum2Num(eVJResTypeWorker), 1);
    EXPECT_EQ(msp_xml::MSPResType_Num2Enum(5), eVJResTypeWorker);
}

TEST(MSPXmlCodesTest, HoldsWorkRatesPerHour)
{
    // Eight hours a day, 40 a week and 20 days a month: 80 a day is 80 / 8 = 10 an hour, and 1600
    // a month is 1600 / (20 * 8) = 10.
    msp_xml::SWorkingSizes const sizes{8, 40, 20};
    struct Rate {
        double rate;
        EVJStdTime unit;
        double perHour;
    };
    Rate const rates[] = {{80.0, eVJStdTimeDay, 10.0},    {1.0, eVJStdTimeMinute, 60.0},
                          {7.0, eVJStdTimeHour, 7.0},     {400.0, eVJStdTimeWeek, 10.0},
                          {1600.0, eVJStdTimeMonth, 10.0}};
    for (Rate const& r : rates) {
        EXPECT_DOUBLE_EQ(msp_xml::ResRate2MSPResRate(r.rate, r.unit, sizes), r.perHour) << r.unit;
        EXPECT_DOUBLE_EQ(msp_xml::MSPResRate2ResRate(r.perHour, r.unit, sizes), r.rate) << r.unit;
    }
    EXPECT_EQ(msp_xml::MSPResRateFormat_Enum2Num(eVJStdTimeDay), 3);
}

}  // namespace
