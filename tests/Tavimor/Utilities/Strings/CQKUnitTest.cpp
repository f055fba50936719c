/*
 * Checks the tables of length units and the angle helpers. Lengths are stored in tenths of a
 * millimeter, so a millimeter is 10 and an inch 254, and a conversion goes through these sizes.
 * Many comparisons are exact on purpose, because the stored constants are rounded and replacing
 * them with more precise ones would change results.
 */
#include "CQKAngle.h"
#include "CQKUnit.h"

#include <gtest/gtest.h>

#include <string>

TEST(CQKUnit, SizesAndNamesAsStored)
{
    struct Row {
        int unit;
        double size;
        const wchar_t* longName;
        const wchar_t* shortName;
    };
    // Numbers without a unit, including negative ones, give size 0 and null names.
    const Row rows[] = {
        {0, 1.0, L"Ventomap units", L"units"},  {1, 0.0, nullptr, nullptr},
        {2, 1.0, L"pixels", L"pix"},           {3, 3.527777777778, L"points", L"pt"},
        {5, 0.0, nullptr, nullptr},            {6, 10.0, L"millimeters", L"mm"},
        {9, 1e7, L"kilometers", L"km"},        {12, 254.0, L"inches, decimal", L"in"},
        {15, 1.6093e7, L"miles", L"mi"},       {16, 1.852e7, L"nautical miles", L"nautical miles"},
        {18, 3048.0, L"feet, fractional inches", L"ft"}, {19, 3048.0, L"feet, decimal", L"ft"},
        {20, 254.0, L"inches, fractional", L"in"}, {21, 0.0, nullptr, nullptr},
        {22, 0.0, nullptr, nullptr},           {99, 0.0, nullptr, nullptr},
        {-1, 0.0, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CQKUnit::GetUnitValue(row.unit), row.size) << row.unit;
        // The pointer comparison accepts two nulls; otherwise both must be present before their
        // text is compared.
        auto same = [](const wchar_t* a, const wchar_t* b) { return a == b || (a && b && std::wstring(a) == b); };
        EXPECT_TRUE(same(CQKUnit::GetLongName(row.unit), row.longName)) << row.unit;
        EXPECT_TRUE(same(CQKUnit::GetShortName(row.unit), row.shortName)) << row.unit;
    }
    EXPECT_EQ(CQKUnit::Point(), 3.527777777778);
    EXPECT_NE(CQKUnit::Point(), 254.0 / 72.0);
    EXPECT_EQ(CQKUnit::Mile(), 1.6093e7);
}

TEST(CQKUnit, Conversions)
{
    // 1 inch is 254 / 10 = 25.4 millimeters.
    EXPECT_DOUBLE_EQ(CQKUnit::ConvertUnits(1.0, 12, 6), 25.4);
    // Unit 1 has size 0, so the result is 0 instead of a division by zero.
    EXPECT_EQ(CQKUnit::ConvertUnits(5.0, 3, 1), 0.0);
    EXPECT_EQ(CQKUnit::ConvertUnit(1, 6), 0.0);
    // The argument is a resolution per inch: 254 / 72. Zero gives 0 here too.
    EXPECT_EQ(CQKUnit::Pixel(72.0), 3.5277777777777777);
    EXPECT_EQ(CQKUnit::Pixel(0.0), 0.0);
}

TEST(CQKAngle, ConstantsAndNormalisation)
{
    EXPECT_EQ(CQKAngle::PI_2(), 1.57079632675);
    EXPECT_EQ(CQKAngle::RadiansToDegrees(1.0), 57.29577951309);
    EXPECT_EQ(CQKAngle::DegreesToRadians(2.0), 2 * 0.01745329251994);
    EXPECT_DOUBLE_EQ(CQKAngle::NormalizeAngle(7.0), 0.7168146928199999);
    // Both ends of the range from -pi to pi are kept as they are, so 3 pi becomes pi and not -pi.
    EXPECT_EQ(CQKAngle::NormalizeAngle(-3.14159265359), -3.14159265359);
    EXPECT_EQ(CQKAngle::NormalizeAngle(3 * 3.14159265359), 3.14159265359);
    EXPECT_EQ(CQKAngle::NormalizeAngle(6.28318530718), 0.0);
    // Results very close to zero are set to exactly 0.
    EXPECT_EQ(CQKAngle::NormalizeAngle(1e-7), 0.0);
    EXPECT_DOUBLE_EQ(CQKAngle::NormalizeAngle(4.0), 4.0 - 6.28318530718);
    EXPECT_DOUBLE_EQ(CQKAngle::NormalizeAngle(-4.0), -4.0 + 6.28318530718);
    EXPECT_EQ(std::wstring(CQKAngle::GetLongName(1)), L"degrees");
    EXPECT_EQ(std::wstring(CQKAngle::GetShortName(0)), L"rad");
    EXPECT_EQ(CQKAngle::GetLongName(2), nullptr);
}
