/*
 * Checks how text becomes integers, decimals and booleans, with the tests repeated under the
 * fixture's numeric locales. Tables of text and expected value drive the calls that take a
 * default, while the forms that write through a reference are judged by their result and by what
 * the variable holds afterwards.
 */
#include "CStringConverter.h"

#include <limits>

#include "NumericLocaleTest.h"

namespace {

class StringConverter : public NumericLocaleTest {};

struct IntegerTextCase {
    char const* text;
    int expected;
};

TEST_P(StringConverter, IntegersAreReadFromTheStartOrGiveTheDefault)
{
    // Reading skips leading blanks, accepts a sign and stops at the first character that cannot
    // continue the integer, so "2,5" and "2.5" both give 2. The default 7 comes back only for null
    // and for text without a leading number.
    IntegerTextCase const cases[] = {
        {"12abc", 12}, {"abc", 7},  {nullptr, 7},   {"  -42", -42}, {"", 7},
        {"2,5", 2},    {"2.5", 2},  {"+3 apples", 3},
        // Read as the stored 32-bit long, saturating there, then cut.
        {"3000000000", std::numeric_limits<int>::max()},
    };
    for (IntegerTextCase const& c : cases)
        EXPECT_EQ(CStringConverter::StringToInteger(c.text, 7), c.expected) << (c.text ? c.text : "null");
    // The number is cut to the narrow type, not clamped: 70000 - 65536 = 4464 for a 16-bit short,
    // and 300 - 256 = 44 for the byte below.
    EXPECT_EQ(CStringConverter::StringToShort("70000", 1), static_cast<short>(70000));
    EXPECT_EQ(CStringConverter::StringToByte("300", 1), 44);
    EXPECT_EQ(CStringConverter::StringToLong("-3000000000", 1), std::numeric_limits<QKLong>::min());
}

struct DecimalTextCase {
    char const* text;
    double expected;
};

TEST_P(StringConverter, DecimalsTakeAPointInEveryLocale)
{
    // A comma ends the number whatever the locale. An exponent counts, so "-0.25e2x" is -0.25 *
    // 100 = -25 with the x ignored.
    DecimalTextCase const cases[] = {
        {"1.5", 1.5}, {"2,5", 2.0}, {"  -0.25e2x", -25.0}, {"abc", 9.0}, {nullptr, 9.0}, {".5", 0.5},
    };
    for (DecimalTextCase const& c : cases) {
        EXPECT_DOUBLE_EQ(CStringConverter::StringToDouble(c.text, 9.0), c.expected) << (c.text ? c.text : "null");
        EXPECT_FLOAT_EQ(CStringConverter::StringToFloat(c.text, 9.0f), static_cast<float>(c.expected));
    }
}

TEST_P(StringConverter, ReferenceFormsLeaveTheVariableAloneWhenNothingIsRead)
{
    int integer = 5;
    EXPECT_FALSE(CStringConverter::StringToIntegerRef("x1", integer));
    EXPECT_FALSE(CStringConverter::StringToIntegerRef(nullptr, integer));
    // Neither failed read, of bad text or of null, may disturb the starting 5.
    EXPECT_EQ(integer, 5);
    EXPECT_TRUE(CStringConverter::StringToIntegerRef("8 ", integer));
    EXPECT_EQ(integer, 8);
    double number = 1.0;
    EXPECT_FALSE(CStringConverter::StringToDoubleRef("", number));
    EXPECT_EQ(number, 1.0);
    EXPECT_TRUE(CStringConverter::StringToDoubleRef("3.75", number));
    EXPECT_EQ(number, 3.75);
    unsigned char byte = 1;
    EXPECT_TRUE(CStringConverter::StringToByteRef("257", byte));
    EXPECT_EQ(byte, 1);
    short word = 0;
    EXPECT_TRUE(CStringConverter::StringToShortRef("-2", word));
    EXPECT_EQ(word, -2);
    QKLong value = 0;
    EXPECT_TRUE(CStringConverter::StringToLongRef("77", value));
    EXPECT_EQ(value, 77);
    float single = 0.0f;
    EXPECT_TRUE(CStringConverter::StringToFloatRef("0.5", single));
    EXPECT_EQ(single, 0.5f);
}

struct BooleanTextCase {
    char const* text;
    bool expected;
};

TEST_P(StringConverter, BooleansAreTrueOrANonZeroInteger)
{
    // Only null yields the default, which is true here; other unreadable text such as "yes" or ""
    // is false. "true!" fails because the whole word must match.
    BooleanTextCase const cases[] = {
        {"TRUE", true}, {"true", true}, {"tRuE", true}, {"2", true},      {"0", false},
        {"yes", false}, {"", false},    {" -1", true},  {"true!", false}, {nullptr, true},
    };
    for (BooleanTextCase const& c : cases)
        EXPECT_EQ(CStringConverter::StringToBoolean(c.text, true), c.expected) << (c.text ? c.text : "null");
    EXPECT_FALSE(CStringConverter::StringToBoolean(nullptr, false));
}

INSTANTIATE_NUMERIC_LOCALES(StringConverter);

}  // namespace
