// Numbers and spans of Microsoft Project XML, read whole and whatever the
// locale.

#include "MSPXmlNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

// An empty days marks a text that the parser must refuse. Otherwise the value is in calendar days
// of 24 hours.
struct DurationCase {
    std::wstring text;
    std::optional<double> days;
};

TEST(MSPXmlNumbersTest, DurationsAreReadInFull)
{
    // PT8H30M is 8.5 / 24 days, and P1DT2H is one day plus 2 / 24. A fraction is read on seconds
    // (PT0.5S) but refused on hours (PT1.5H), and P1H is refused because the hours lack the T
    // before them.
    const std::vector<DurationCase> cases = {
        {L"PT96H0M0S", 4.0},       {L"PT8H30M", 8.5 / 24.0}, {L"P1DT2H", 1.0 + 2.0 / 24.0},
        {L"P1D", 1.0},             {L"PT0.5S", 0.5 / 86400.0}, {L"-PT24H", -1.0},
        {L"P", std::nullopt},     {L"PT", std::nullopt},    {L"PT8X", std::nullopt},
        {L"abc", std::nullopt},    {L"PT1.5H", std::nullopt}, {L"P1H", std::nullopt},
    };
    for (DurationCase const& c : cases) {
        std::optional<double> const read = msp_xml::ParseDuration(c.text);
        // Stops at a mismatch, since going on could dereference an empty expected value.
        ASSERT_EQ(read.has_value(), c.days.has_value()) << std::string(c.text.begin(), c.text.end());
        if (read) {
            EXPECT_NEAR(*read, *c.days, 1e-9);
        }
    }
}

TEST(MSPXmlNumbersTest, NumbersMustParseWholeWhateverTheLocale)
{
    // A locale with a decimal comma, when the system has one.
    char const* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string behind the pointer.
    std::string const kept = previous != nullptr ? previous : "C";
    // Without this locale the call fails and changes nothing, and the checks below still hold.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(msp_xml::ParseReal(L"0.5"), 0.5);
    EXPECT_EQ(msp_xml::ParseReal(L" 12 "), 12.0);
    // Must be refused, not cut short at the comma and read as 0.
    EXPECT_FALSE(msp_xml::ParseReal(L"0,5"));
    EXPECT_FALSE(msp_xml::ParseInteger(L"abc"));
    EXPECT_FALSE(msp_xml::ParseInteger(L"12x"));
    EXPECT_FALSE(msp_xml::ParseInteger(L""));
    EXPECT_EQ(msp_xml::ParseInteger(L"-3"), -3);
    EXPECT_FALSE(msp_xml::ParseReal(L"nan"));
    std::setlocale(LC_NUMERIC, kept.c_str());
}

struct ClockCase {
    std::optional<double> (*parse)(std::wstring_view);
    std::wstring text;
    std::optional<double> value;
};

// 2008-01-05 is day 39452.
TEST(MSPXmlNumbersTest, DatesAndTimesAreCheckedFieldByField)
{
    auto* const date = &msp_xml::ParseDate;
    auto* const time = &msp_xml::ParseTime;
    // Eight o'clock adds 8 / 24 to the day number. 29 February 2008 lies 26 + 29 days after 5
    // January, so 39452 becomes 39507. Hour 24 is refused in a date, but a time may be exactly
    // 24:00:00, which is 1.0; one second more is refused.
    const std::vector<ClockCase> cases = {
        {date, L"2008-01-05T08:00:00", 39452.0 + 1.0 / 3.0},
        {date, L"1899-12-30T00:00:00", 0.0},
        {date, L"2008-01-05T08:00:00.000", 39452.0 + 1.0 / 3.0},
        {date, L"2008-02-29T00:00:00", 39507.0},
        {date, L"2008-01-05", std::nullopt},
        {date, L"2007-02-29T00:00:00", std::nullopt},
        {date, L"2008-04-31T00:00:00", std::nullopt},
        {date, L"2008-13-01T00:00:00", std::nullopt},
        {date, L"2008-01-05T24:00:00", std::nullopt},
        {date, L"2008-01-05T08:60:00", std::nullopt},
        {date, L"0099-01-01T00:00:00", std::nullopt},
        {date, L"2008/01/05T08:00:00", std::nullopt},
        {date, L"2008-01-05T08:00:00Z", std::nullopt},
        {time, L"09:00:00", 0.375},
        {time, L"24:00:00", 1.0},
        {time, L"13:30:30", (13.5 * 3600.0 + 30.0) / 86400.0},
        {time, L"24:00:01", std::nullopt},
        {time, L"9:00:00", std::nullopt},
        {time, L"09:00", std::nullopt},
        {time, L"09:61:00", std::nullopt},
        {time, L"", std::nullopt},
    };
    for (ClockCase const& c : cases) {
        std::optional<double> const read = c.parse(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << std::string(c.text.begin(), c.text.end());
        if (read) {
            EXPECT_NEAR(*read, *c.value, 1e-9) << std::string(c.text.begin(), c.text.end());
        }
    }
}

}  // namespace
