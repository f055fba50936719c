/*
 * Checks the conversion of stored lengths to text and back, and the scanners for numbers and unit
 * words beneath it. The expected values show lengths held in tenths of a millimetre, with 254 to
 * the inch and 3050, not 3048, to the foot. Each test walks a table and names the failing row in
 * its message, so a new case usually needs only a new row.
 */
#include "MetricUnits.h"

#include <cstring>
#include <string>

#include "CStringText.h"
#include "NumericLocaleTest.h"

namespace {

class MetricUnits : public NumericLocaleTest {};

struct LengthFormatCase {
    double value;
    int unit;
    std::string expected;
};

TEST_P(MetricUnits, LengthsPrintInTheirUnits)
{
    // The second row is one foot and 5.5 inches. In unit 5, 25.4 is a tenth of an inch and prints
    // as the nearby 3/32, while 0.999 inch rounds up to a whole one. Units 99 and -1 still print
    // 254 as 25.4, in millimetres.
    LengthFormatCase const cases[] = {
        {3050, 3, "1' 0\""},
        {3050 + 254 * 5.5, 3, "1' 5 1/2\""},
        {-254, 4, "-1"},
        {25.4, 5, "3/32"},
        {254 * 3, 5, "3 "},
        {254 * 0.999, 5, "1 "},
        {0, 5, "0"},
        {0.5, 8, "5.0e-02"},
        {15, 8, "1.5"},
        {20, 8, "2"},
        {1e12, 8, "1.0e+11"},
        {3050 * 2 + 254 * 1.25, 2, "2' 1.250\""},
        {1.0, 11, ""},
        {-2.0, 13, "-"},
        {1e-11, 8, "0"},
        {254, 99, "25.4"},
        {254, -1, "25.4"},
    };
    for (LengthFormatCase const& c : cases) {
        // Old content proves that the text is replaced: for unit 11 nothing at all may remain.
        CString out("stale");
        utometrics(&out, c.value, c.unit);
        EXPECT_EQ(TextOf(out), c.expected) << c.value << " in unit " << c.unit;
    }
}

struct LengthSuffixCase {
    double value;
    int unit;
    bool withUnit;
    std::string expected;
};

TEST_P(MetricUnits, LengthsPrintWithFourDigitsAndTheirAbbreviation)
{
    LengthSuffixCase const cases[] = {
        {25, 8, true, "2.5000 mm"},
        {3050, 1, false, "1"},
        {-254, 4, true, "-1 in"},
        {0.005, 8, false, "5.0000e-04"},
        {9150, 0, true, "1 yd"},
        {3050, 3, true, "1' 0\" ft"},
        {25, 14, true, "2.5000"},
    };
    for (LengthSuffixCase const& c : cases) {
        CString out;
        UtoMetricStr(&out, c.value, c.unit, c.withUnit);
        EXPECT_EQ(TextOf(out), c.expected) << c.value << " in unit " << c.unit;
    }
}

struct LengthParseCase {
    char const* text;
    int unit;
    double expected;
};

TEST_P(MetricUnits, TextsReadBackAsLengths)
{
    // A unit in the text wins over the argument: "2 ft" gives 2 * 3050 = 6100 even in unit 4. A
    // leading minus covers feet and inches together, so "-1' 6\"" is -(3050 + 1524) = -4574.
    LengthParseCase const cases[] = {
        {"2,5 cm", 8, 250},
        {"12 in", 8, 3048},
        {"3' 5 1/2\"", 3, 10547},
        {"7\"", 2, 1778},
        {"3' 6\"", 2, 3 * 3050 + 6 * 254},
        {"-1' 6\"", 2, -(3050 + 6 * 254)},
        {"1 1/4", 5, 317.5},
        {"2 ft", 4, 6100},
        {"2 ft", 2, 6100},
        {"2 in", 5, 508},
        {"10", 11, 0},
        {"10", 13, 0},
        {"", 8, 0},
        {"   ", 8, 0},
        {"1.5 mm  ", 6, 15},
        {"abc", 8, 0},
    };
    for (LengthParseCase const& c : cases) {
        CString text(c.text);
        EXPECT_DOUBLE_EQ(MetricStrToU(&text, c.unit), c.expected) << c.text << " in unit " << c.unit;
    }
    CString changed("2,5 cm  ");
    MetricStrToU(&changed, 8);
    EXPECT_EQ(TextOf(changed), "2.5 cm") << "the text is changed in place";
}

struct MixedNumberCase {
    char const* text;
    double expected;
};

TEST_P(MetricUnits, MixedNumbersAndDecimalCopies)
{
    // A whole part and a fraction add up, but a point is skipped, so "3.5" reads as 35. A zero
    // denominator leaves just the whole part.
    MixedNumberCase const cases[] = {
        {"1/4", 0.25}, {"3 1/4", 3.25}, {"3.5", 35}, {"-2 1/2", -2.5}, {"5\"", 5}, {"4 3\"", 4}, {"2 1/0", 2}, {"", 0},
    };
    // One more than the maximum of 20 passed below, for the terminating zero.
    char buffer[21];
    for (MixedNumberCase const& c : cases) {
        char const* cursor = c.text;
        EXPECT_DOUBLE_EQ(exFcpy(&cursor, buffer, 20), c.expected) << c.text;
    }
    // The cursor moves on with each call, so the order of these calls matters: 1 reports a foot
    // mark, 2 an inch mark and 0 the end of the text. The x and the second point are dropped.
    char const* cursor = "1x2.3.4'5\"";
    EXPECT_EQ(exDcpy(&cursor, buffer, 20), 1);
    EXPECT_STREQ(buffer, "12.34");
    EXPECT_EQ(exDcpy(&cursor, buffer, 20), 2);
    EXPECT_STREQ(buffer, "5");
    EXPECT_EQ(exDcpy(&cursor, buffer, 20), 0);
    std::string const longNumber(50, '9');
    cursor = longNumber.c_str();
    EXPECT_EQ(exDcpy(&cursor, buffer, 20), 0);
    EXPECT_EQ(std::strlen(buffer), 20u) << "at most max characters";
}

TEST_P(MetricUnits, UnitWords)
{
    struct WordCase {
        char const* word;
        int row;
    } const cases[] = {{"mm.", 9}, {"Yd", -1}, {"ft", 2}, {"in", 5}, {"  km", 10}, {"rad", 14}, {"m", 7}};
    for (WordCase const& c : cases) {
        char word[16];
        // A writable copy of the literal; a new word may have at most 15 characters.
        std::strcpy(word, c.word);
        EXPECT_EQ(CheckPrefixType(word), c.row) << c.word;
    }
}

INSTANTIATE_NUMERIC_LOCALES(MetricUnits);

}  // namespace
