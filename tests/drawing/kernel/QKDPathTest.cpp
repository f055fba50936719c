/*
 * Tests the geometry of a path: whether a point or rectangle touches it, how arcs and curves are
 * built up, and which bounds it reports. Each test builds a small path, adds figures to it and
 * then asks for hits, counts or bounds, with expected values that can be worked out by hand. Line
 * width and fill affect the hit tests, while bounds follow the figures alone. Text enters as a
 * measured rectangle, from a measurer passed in or, when that is null, from the library's own
 * layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QKDPath.h"
#include "VectorTestSupport.h"

namespace {

std::unique_ptr<CQKDPath> NewHitPath(double width, bool fill, int rule = IQKDPath::kEvenOdd)
{
    return std::make_unique<CQKDPath>(width, fill, rule, nullptr);
}

TEST(QKDPath, RectanglesHitOnTheOutlineAndInsideWhenFilled)
{
    // A width of 4 reaches 2 to each side of the outline. The bottom edge is at 10 + 50 = 60, so y
    // = 61.9 hits and 62.5 misses.
    auto outline = NewHitPath(4, false);
    auto filled = NewHitPath(4, true);
    for (auto* path : {outline.get(), filled.get()})
        path->AddRect(10, 10, 100, 50);

    struct Probe {
        double x, y;
        bool outline, filled;
    };
    Probe const probes[] = {
        {10, 30, true, true},    // on the left edge
        {61, 61.9, true, true},  // within half the width below the bottom edge
        {61, 62.5, false, false},
        {60, 35, false, true},   // inside
        {200, 35, false, false},
    };
    for (Probe const& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y);
        EXPECT_EQ(outline->PointInPath(probe.x, probe.y), probe.outline);
        EXPECT_EQ(filled->PointInPath(probe.x, probe.y), probe.filled);
    }
    // A rectangle wholly inside meets no outline: only the filled path
    // holds its corners.
    EXPECT_FALSE(outline->RectInPath(40, 20, 10, 10));
    EXPECT_TRUE(filled->RectInPath(40, 20, 10, 10));
    // The corner of the outline at (10, 10) lies inside this rectangle.
    EXPECT_TRUE(outline->RectInPath(0, 0, 15, 15));
    EXPECT_FALSE(filled->RectInPath(200, 200, 10, 10));
    // Negative extents count as their normalised rectangle.
    EXPECT_TRUE(outline->RectInPath(15, 15, -10, -10));
}

TEST(QKDPath, WindingRulesDecideHoles)
{
    auto evenOdd = NewHitPath(1, true, IQKDPath::kEvenOdd);
    auto nonZero = NewHitPath(1, true, IQKDPath::kNonZero);
    for (auto* path : {evenOdd.get(), nonZero.get()}) {
        path->AddRect(0, 0, 100, 100);
        path->AddRect(25, 25, 50, 50);
    }
    // The point lies in both rectangles. Even-odd counts two crossings and treats it as a hole;
    // non-zero adds two turns in the same direction and treats it as inside.
    EXPECT_FALSE(evenOdd->PointInPath(50, 50));
    EXPECT_TRUE(nonZero->PointInPath(50, 50));
    EXPECT_TRUE(evenOdd->PointInPath(10, 50));
}

TEST(QKDPath, ArcsAreMadeOfQuarterCurves)
{
    auto full = NewHitPath(1, false);
    full->AddArc(0, 0, 100, 50, 0, 2 * std::numbers::pi);
    // A full turn is split into quarters: 2 pi / (pi / 2) = 4 curves.
    EXPECT_EQ(full->GetCurveCount(), 4);
    TQKRect<double> bounds;
    full->GetBounds(bounds);
    EXPECT_NEAR(bounds.left, 0, 0.05);
    EXPECT_NEAR(bounds.top, 0, 0.05);
    EXPECT_NEAR(bounds.right, 100, 0.05);
    EXPECT_NEAR(bounds.bottom, 50, 0.05);
    // Points of the ellipse lie on the curves.
    EXPECT_TRUE(full->PointInPath(50 + 50 * std::cos(0.3), 25 + 25 * std::sin(0.3)));
    EXPECT_FALSE(full->PointInPath(50, 25));

    auto part = NewHitPath(1, false);
    part->AddArc(0, 0, 100, 100, 0, 3 * std::numbers::pi / 4);
    // 135 degrees make one full quarter and a half one, so two curves.
    EXPECT_EQ(part->GetCurveCount(), 2);
    EXPECT_EQ(part->GetSubpathCount(), 2);
    // y grows downwards: the arc runs from (100, 50) through (50, 100).
    EXPECT_TRUE(part->PointInPath(50, 100));
    // 2.3 is just short of the end at 3 pi / 4, about 2.356; the point tested next, at angle pi,
    // is past it.
    EXPECT_TRUE(part->PointInPath(50 + 50 * std::cos(2.3), 50 + 50 * std::sin(2.3)));
    EXPECT_FALSE(part->PointInPath(0, 50));

    auto beyond = NewHitPath(1, false);
    // A sweep of 100 radians is many turns but is cut to one. Zero and negative sweeps, below, add
    // nothing.
    beyond->AddArc(0, 0, 10, 10, 0, 100);
    EXPECT_EQ(beyond->GetCurveCount(), 4);
    auto none = NewHitPath(1, false);
    none->AddArc(0, 0, 10, 10, 0, 0);
    none->AddArc(0, 0, 10, 10, 0, -1);
    EXPECT_EQ(none->GetCurveCount(), 0);
}

TEST(QKDPath, EmptyPathsAndSinglePoints)
{
    auto path = NewHitPath(2, true);
    // Filled with other values first, to show that an empty path writes zeros and does not leave
    // the rectangle as it was.
    TQKRect<double> bounds(1, 2, 3, 4);
    path->GetBounds(bounds);
    EXPECT_EQ(bounds, TQKRect<double>(0, 0, 0, 0));
    EXPECT_FALSE(path->PointInPath(0, 0));
    EXPECT_FALSE(path->RectInPath(-10, -10, 20, 20));

    TQKPoint<double> const one[] = {{5, 5}};
    // One point makes no line, and a null array is ignored whatever count comes with it.
    path->AddLines(one, 1);
    path->AddLines(nullptr, 3);
    EXPECT_EQ(path->GetSubpathCount(), 0);
}

TEST(QKDPath, BoundsFollowTheCurvesNotTheLineWidth)
{
    auto path = NewHitPath(10, false);
    // The height along the curve is 300 t (1 - t), at most 75 at t = 0.5, although the control
    // points lie at 100. The line added next sets the left side to -5; half the width of 10 would
    // have made it -10.
    path->AddBezier(0, 0, 0, 100, 100, 100, 100, 0);
    path->AddLine(-5, 20, 50, 20);
    TQKRect<double> bounds;
    path->GetBounds(bounds);
    EXPECT_DOUBLE_EQ(bounds.left, -5);
    EXPECT_DOUBLE_EQ(bounds.top, 0);
    EXPECT_DOUBLE_EQ(bounds.right, 100);
    EXPECT_DOUBLE_EQ(bounds.bottom, 75);  // the curve's peak, not its control points
}

// Texts count as the rectangle their laid-out text occupies, measured with
// the font and box given.
TEST(QKDPath, StringsTakeTheirMeasuredRectangle)
{
    // Must outlive the paths below, which are given its address.
    vectortest::FixedMetricMeasurer const measurer{};
    CQKDPath path(1, true, IQKDPath::kNonZero, &measurer);
    CGYFont const font(L"DejaVu Sans", 10, 0);
    path.AddString(L"abcd", font, 5, 7, 0, 0, 0, true, -1);
    TQKRect<double> bounds;
    path.GetBounds(bounds);
    // Four characters at size 10 measure 20 by 10, so the rectangle ends at (5 + 20, 7 + 10).
    EXPECT_EQ(bounds, TQKRect<double>(5, 7, 25, 17));

    CQKDPath boxed(1, true, IQKDPath::kNonZero, &measurer);
    boxed.AddString(L"abcd", CGYFont(L"DejaVu Sans", 20, 0), 0, 0, 0x10000 | 0x40000, 100, 60, true, -1);
    boxed.GetBounds(bounds);
    // At size 20 the text is 40 by 20 and sits in the middle of the 100 by 60 box: left (100 - 40)
    // / 2 = 30, top (60 - 20) / 2 = 20.
    EXPECT_EQ(bounds, TQKRect<double>(30, 20, 70, 40));

    // The library's own layout grows with the font.
    CQKDPath small(1, true, IQKDPath::kNonZero, nullptr);
    CQKDPath large(1, true, IQKDPath::kNonZero, nullptr);
    small.AddString(L"Vector", CGYFont(L"DejaVu Sans", 10, 0), 0, 0, 0, 0, 0, true, -1);
    large.AddString(L"Vector", CGYFont(L"DejaVu Sans", 20, 0), 0, 0, 0, 0, 0, true, -1);
    TQKRect<double> smallBounds;
    TQKRect<double> largeBounds;
    small.GetBounds(smallBounds);
    large.GetBounds(largeBounds);
    // Rules out empty text, for which the doubling below would hold trivially as 0 = 2 * 0.
    EXPECT_GT(smallBounds.Width(), 10);
    EXPECT_NEAR(largeBounds.Width(), 2 * smallBounds.Width(), 1.0);
}

}  // namespace
