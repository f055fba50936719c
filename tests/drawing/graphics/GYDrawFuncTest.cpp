/*
 * Checks how a pattern number becomes a pen and a fill number becomes a brush, and how both keep
 * the data they were given. Tables of cases pair a number with the expected kind, width, dash
 * lengths, bits or gradient ends, and a loop runs each row through the creating function. The
 * other tests look at the repeat length of the dash mask rows, at who owns the pattern bits of a
 * brush and at the narrowing of dash lengths to float.
 */
#include "GYDrawFunc.h"

#include "DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace device_test;

TEST(GYDrawFunc, PatternPensTakeTheFirstPeriodOfTheirRowInPixels)
{
    struct Case {
        int pattern;
        double width;
        LinePatterns expectedPattern;
        double expectedWidth;
        std::vector<double> lengths;
    };
    // Numbers 0 and below give a solid pen of width 0 whatever width was asked for, while 1 and
    // numbers from 17 up give a solid pen that keeps the width. The dash lengths are multiples of
    // one step of about 3.7795: 30.236 is eight steps, 11.339 three and 1.890 half of one.
    Case const cases[] = {
        {-3, 2.0, lpSolid, 0.0, {}},
        {0, 2.0, lpSolid, 0.0, {}},
        {1, 2.0, lpSolid, 2.0, {}},
        {2, 1.0, lpCustom, 1.0, {30.236, 11.339}},
        {3, 2.0, lpCustom, 2.0, {15.118, 11.339, 3.780, 11.339}},
        {11, 5.0, lpCustom, 5.0, {11.339, 7.559}},
        {16, 1.0, lpCustom, 1.0, {37.795, 7.559, 1.890, 7.559}},
        {17, 3.0, lpSolid, 3.0, {}},
        {1000, 3.0, lpSolid, 3.0, {}},
    };
    for (Case const& c : cases) {
        CGYPen const pen = CreatePatternGYPen(c.pattern, kRedColour, c.width);
        EXPECT_EQ(pen.GetPattern(), c.expectedPattern) << c.pattern;
        EXPECT_EQ(pen.GetWidth(), c.expectedWidth) << c.pattern;
        EXPECT_EQ(pen.GetColor(), kRedColour) << c.pattern;
        // The sizes must agree before the loop below, which indexes both lists by the same
        // counter. The table is rounded to three decimals, hence the allowance of 0.0005.
        ASSERT_EQ(pen.GetDashLengths().size(), c.lengths.size()) << c.pattern;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(pen.GetDashLengths()[i], c.lengths[i], 5e-4) << c.pattern << ", length " << i;
    }
}

TEST(GYDrawFunc, DashRowsRepeatTheirPeriodAcrossTwelveColumns)
{
    int const periods[kLineStyleMaskRows] = {2, 4, 6, 2, 6, 2, 2, 6, 2, 2, 4, 6, 2, 2, 4};
    for (int row = 0; row < kLineStyleMaskRows; ++row) {
        int const period = GetLineStyleMaskPeriod(row);
        EXPECT_EQ(period, periods[row]) << row;
        // Starting at the period keeps column - period at zero or above. The loop shows only that
        // the row repeats at this distance; the table above pins the exact value.
        for (int column = period; column < kLineStyleMaskColumns; ++column)
            EXPECT_EQ(LineStyleMask[row][column], LineStyleMask[row][column - period]) << row << ", " << column;
    }
    // Rows just outside the fifteen of the table get the full twelve columns as their period.
    EXPECT_EQ(GetLineStyleMaskPeriod(-1), 12);
    EXPECT_EQ(GetLineStyleMaskPeriod(15), 12);
}

TEST(GYDrawFunc, FillNumbersGiveHollowSolidHatchAndGradientBrushes)
{
    TQKRect<double> const box(10, 20, 50, 100);
    struct Case {
        int fill;
        bool withBox;
        QKLong kind;
        unsigned char const* bits;
        TQKPoint<double> start, end;
    };
    // Fill n from 2 to 38 uses CustomPatterns[n - 2], so 38 uses entry 36. Fills 39 to 42 run
    // between the middles of opposite sides of the box: x (10 + 50) / 2 = 30, y (20 + 100) / 2 =
    // 60. Without a box there are no ends to compute, and 41 falls back to solid.
    Case const cases[] = {
        {-1, true, CGYBrush::kSolid, nullptr, {}, {}},
        {0, true, CGYBrush::kHollow, nullptr, {}, {}},
        {1, true, CGYBrush::kSolid, nullptr, {}, {}},
        {2, false, CGYBrush::kPatternBits, CustomPatterns[0], {}, {}},
        {38, false, CGYBrush::kPatternBits, CustomPatterns[36], {}, {}},
        {39, true, CGYBrush::kLinearGradient, nullptr, {10, 60}, {50, 60}},
        {40, true, CGYBrush::kLinearGradient, nullptr, {50, 60}, {10, 60}},
        {41, true, CGYBrush::kLinearGradient, nullptr, {30, 20}, {30, 100}},
        {42, true, CGYBrush::kLinearGradient, nullptr, {30, 100}, {30, 20}},
        {41, false, CGYBrush::kSolid, nullptr, {}, {}},
        {43, true, CGYBrush::kSolid, nullptr, {}, {}},
    };
    for (Case const& c : cases) {
        CGYBrush const brush = CreatePatternGYBrush(c.fill, kRedColour, kBlueColour, c.withBox ? &box : nullptr);
        EXPECT_EQ(brush.GetKind(), c.kind) << c.fill;
        if (c.bits != nullptr) {
            ASSERT_NE(brush.GetPatternBits(), nullptr) << c.fill;
            EXPECT_EQ(std::memcmp(brush.GetPatternBits(), c.bits, 8), 0) << c.fill;
            EXPECT_EQ(brush.GetPatternSize(), TQKSize<double>(8, 8)) << c.fill;
        }
        if (c.kind == CGYBrush::kLinearGradient) {
            EXPECT_EQ(brush.GetStart(), c.start) << c.fill;
            EXPECT_EQ(brush.GetEnd(), c.end) << c.fill;
        }
    }

    // The default brush is opaque black; the hollow one carries colour 0.
    CGYBrush const fallback = CreatePatternGYBrush(-1, kRedColour, kBlueColour, nullptr);
    EXPECT_EQ(fallback.GetForeground(), Rgb(0, 0, 0));
    EXPECT_EQ(CreatePatternGYBrush(1, kRedColour, kBlueColour, nullptr).GetForeground(), kRedColour);
    GY_COLOR zero;
    zero = QKULong{0};
    EXPECT_EQ(CreatePatternGYBrush(0, kRedColour, kBlueColour, nullptr).GetForeground(), zero);
}

TEST(GYDrawFunc, BrushesKeepTheirOwnCopyOfPatternBits)
{
    unsigned char bits[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CGYBrush brush(bits, TQKSize<double>(8, 8), kRedColour, kBlueColour);
    // The source array is overwritten before the copy is made, so a brush that only kept the
    // pointer would now show 0xFF in every byte.
    std::memset(bits, 0xFF, sizeof bits);
    CGYBrush const copy = brush;
    unsigned char const expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(GetPattern(&copy), expected, 8), 0);
    EXPECT_NE(GetPattern(&copy), GetPattern(&brush));

    CGYBrush standard(CGYBrush::kStandardPattern, kRedColour, kBlueColour);
    // Index 11 gets its own entry, whereas 0, 12 and the far values fall back to entry 0.
    for (QKLong index : {-1, 0, 12, 1000}) {
        standard.SetPatternIndex(index);
        EXPECT_EQ(GetPattern(&standard), g_aPatterns[0]) << index;
    }
    standard.SetPatternIndex(11);
    EXPECT_EQ(GetPattern(&standard), g_aPatterns[11]);
    EXPECT_EQ(GetPattern(&brush), brush.GetPatternBits());
    // The kind decides the answer, so a brush that was given bits still reports none once it is
    // solid.
    brush.SetKind(CGYBrush::kSolid);
    EXPECT_EQ(GetPattern(&brush), nullptr);
    EXPECT_EQ(GetPattern(nullptr), nullptr);
}

TEST(GYDrawFunc, PenDashLengthsNarrowForCallers)
{
    double const lengths[] = {1.5, 2.25, 1e-3};
    CGYPen const pen(lengths, 3, kRedColour, 2);
    EXPECT_EQ(pen.GetPattern(), lpCustom);
    std::vector<float> const narrowed = pen.GetDashPattern();
    // 1e-3 has no exact binary form, so the expected value is written as a float and not compared
    // with the double.
    EXPECT_EQ(narrowed, (std::vector<float>{1.5f, 2.25f, 1e-3f}));
    CGYPen const copy = pen;
    EXPECT_EQ(copy.GetDashLengths(), pen.GetDashLengths());
}

}  // namespace
