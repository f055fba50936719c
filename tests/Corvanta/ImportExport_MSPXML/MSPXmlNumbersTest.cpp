// Numbers and spans of Microsoft Project XML, read whole and whatever the
// locale.

#include "MSPXmlNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

struct DurationCase {
    std::wstring text;
    std::optional<double> days;
};

TEST(MSPXmlNumbersTest, DurationsAreReadInFull)
{
    const std::vector<DurationCase> cases = {
        {L"PT96H0M0S", 4.0},       {L"PT8H30M", 8.5 / 24.0}, {L"P1DT2H", 1.0 + 2.0 / 24.0},
        {L"P1D", 1.0},             {L"PT0.5S", 0.5 / 86400.0}, {L"-PT24H", -1.0},
        {L"P", std::nullopt},     {L"PT", std::nullopt},    {L"PT8X", std::nullopt},
        {L"abc", std::nullopt},    {L"PT1.5H", std::nullopt}, {L"P1H", std::nullopt},
    };
    for (DurationCase const& c : cases) {
        std::optional<double> const read = msp_xml::ParseDuration(c.text);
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
    std::string const kept = previous != nullptr ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(msp_xml::ParseReal(L"0.5"), 0.5);
    EXPECT_EQ(msp_xml::ParseReal(L" 12 "), 12.0);
    EXPECT_FALSE(msp_xml::ParseReal(L"0,5"));
    EXPECT_FALSE(msp_xml::ParseInteger(L"abc"));
    EXPECT_FALSE(msp_xml::ParseInteger(L"12x"));
    EXPECT_FALSE(msp_xml::ParseInteger(L""));
    EXPECT_EQ(msp_xml::ParseInteger(L"-3"), -3);
    EXPECT_FALSE(msp_xml::ParseReal(L"nan"));
    std::setlocale(LC_NUMERIC, kept.c_str());
}

}  // namespace
