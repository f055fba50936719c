// The tool's conversions between document units and screen pixels, its
// clipping of device segments and its level answer.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CPageData.h"
#include "CTool.h"

namespace {

TEST(ToolConversionTest, UnitsToScreenAndBackWithTheDefaults)
{
    // With its defaults the tool scales by 0.3 pixels per unit: 10 units give 3 pixels, and 3 /
    // 0.3 gives the 10 back.
    CTool tool;
    EXPECT_EQ(tool.UtoS(CDPoint{10, 10}), CPoint(3, 3));
    EXPECT_EQ(tool.UtoSd(CDPoint{10, 10}), (CDPoint{3.0, 3.0}));
    CSize size(3, 3);
    EXPECT_EQ(tool.StoU(size), CSize(10, 10));
    CDPoint point{3, 3};
    tool.StoU(point);
    EXPECT_DOUBLE_EQ(point.x, 10.0);
    EXPECT_DOUBLE_EQ(point.y, 10.0);
    // CDRect lists both x values and then both y values, while CRect goes left, top, right,
    // bottom.
    EXPECT_EQ(tool.UtoS(CDRect{0, 100, -10, 10}), CRect(0, -3, 30, 3));
    EXPECT_DOUBLE_EQ(tool.UtoS(100.0, 1.0), 30.0);
    EXPECT_DOUBLE_EQ(tool.StoU(30.0, 1.0), 100.0);

    // The screen offsets come after scaling, the unit offsets before.
    tool.SetScreenOffsets({5, 1}, {5, 1});
    tool.SetUnitOffset({10, 0});
    // UtoS gives x = (10 + 10) * 0.3 + 5 + 5 = 16. UtoSd leaves the unit offset out: 10 * 0.3 + 10
    // = 13.
    EXPECT_EQ(tool.UtoS(CDPoint{10, 10}), CPoint(16, 5));
    EXPECT_EQ(tool.UtoSd(CDPoint{10, 10}), (CDPoint{13.0, 5.0}));
}

TEST(ToolConversionTest, ALengthAlongADirectionWithUnequalFactors)
{
    CTool tool;
    tool.SetPixelsPerUnit({0.3, 0.6});
    // Its size, never its sign: hypot, not -v x factor X.
    EXPECT_NEAR(tool.UtoS(10.0, M_PI), 3.0, 1e-9);
    EXPECT_NEAR(tool.UtoS(10.0, M_PI / 2), 6.0, 1e-9);
    EXPECT_NEAR(tool.UtoS(10.0, 0.0), 3.0, 1e-9);
    EXPECT_NEAR(tool.UtoS(10.0, M_PI / 4), std::hypot(3.0 * std::cos(M_PI / 4), 6.0 * std::sin(M_PI / 4)), 1e-9);
}

TEST(ToolConversionTest, FarAndMissingPointsSaturateInsteadOfOverflowing)
{
    CTool tool;
    double const huge = 1e300;
    EXPECT_EQ(tool.UtoS(CDPoint{huge, -huge}), CPoint(INT32_MAX, INT32_MIN));
    EXPECT_EQ(tool.UtoS(CDPoint{std::numeric_limits<double>::quiet_NaN(), 0}), CPoint(0, 0));
    // Dividing these extremes by 0.3 would leave the 32-bit range, so StoU has to saturate as
    // well.
    CSize size(INT32_MAX, INT32_MIN);
    EXPECT_EQ(tool.StoU(size), CSize(INT32_MAX, INT32_MIN));
    EXPECT_EQ(tool.UtoS(CDRect{-huge, huge, -huge, huge}), CRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
}

TEST(ToolConversionTest, OutcodesAndClipping)
{
    // The limits of -16000 and 16000 still count as inside. Bit 1 marks y above the range and bit
    // 8 marks x below it; 6 joins the two bits for x above and y below.
    struct {
        CPoint p;
        int code;
    } const codes[] = {{{-16000, 16001}, 1}, {{-16001, 0}, 8}, {{16001, -16001}, 6}, {{0, 0}, 0}, {{16000, -16000}, 0}};
    for (auto const& row : codes)
        EXPECT_EQ(CTool::Code(&row.p), row.code) << row.p.x << " " << row.p.y;

    // The last row spans more than a 32-bit difference can hold, so the clipping arithmetic needs
    // a wider type. Clipped points are compared only where the segment crosses the range.
    struct {
        CPoint a, b;
        bool inside;
        CPoint clippedA, clippedB;
    } const segments[] = {
        {{0, 0}, {32000, 0}, true, {0, 0}, {16000, 0}},
        {{20000, 20000}, {30000, 20000}, false, {20000, 20000}, {30000, 20000}},
        {{-32000, -32000}, {32000, 32000}, true, {-16000, -16000}, {16000, 16000}},
        {{0, -20000}, {0, 20000}, true, {0, -16000}, {0, 16000}},
        {{INT32_MIN, 0}, {INT32_MAX, 0}, true, {-16000, 0}, {16000, 0}},
    };
    for (auto const& row : segments) {
        // Clip moves the end points through its pointers, so it works on copies and the row stays
        // intact for the messages.
        CPoint a = row.a;
        CPoint b = row.b;
        EXPECT_EQ(CTool::Clip(&a, &b), row.inside) << row.a.x << " " << row.b.x;
        if (row.inside) {
            EXPECT_EQ(a, row.clippedA) << row.a.x << " " << row.b.x;
            EXPECT_EQ(b, row.clippedB) << row.a.x << " " << row.b.x;
        }
    }
}

TEST(ToolConversionTest, LevelsShownOnThePage)
{
    CTool tool;
    // Without a current page any level asked for here is visible. With one, the maximum itself
    // still shows, and -1 lifts the limit.
    EXPECT_TRUE(tool.IsLevelVisible(5));
    CPageData page;
    tool.SetCurrentPage(&page);
    page.m_maxVisibleLevel = 3;
    EXPECT_FALSE(tool.IsLevelVisible(5));
    EXPECT_TRUE(tool.IsLevelVisible(3));
    page.m_maxVisibleLevel = -1;
    EXPECT_TRUE(tool.IsLevelVisible(5));
}

}  // namespace
