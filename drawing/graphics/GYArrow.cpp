/*
 * An arrow kind selects a table row, which gives the points, how many of them count and whether
 * they are filled, stroked or drawn as a dot. The shapes are laid out with the tip at the origin
 * and the body along +x, and ArrowFrame turns and moves them to the caller's tip. A null device or
 * an unknown kind draws nothing.
 */
#include "GYArrow.h"

#include "CGYBrush.h"
#include "IGYGraphics.h"

#include <cmath>
#include <numbers>

namespace {

// Kind to row of the tables.
constexpr std::array<int, 6> kRowOfKind{-1, 2, 12, 24, 3, 5};

constexpr auto MakeMask()
{
    // Rows not set here stay zero, and kRowOfKind does not lead to them.
    std::array<std::array<GYArrowPoint, kArrowMaskPoints>, kArrowMaskRows> mask{};
    mask[2] = {{{0, 0}, {30, 30}, {30, -30}}};
    mask[12] = {{{25, 25}}};
    mask[24] = {{{0, 0}, {22, 22}, {34, 10}, {22, -22}}};
    mask[3] = {{{0, 0}, {50, 30}, {50, -30}}};
    mask[5] = {{{0, 0}, {50, 30}, {45, 0}, {50, -30}}};
    return mask;
}

// The count of leading points in use has to match MakeMask: too low drops corners, too high draws
// the zero padding.
constexpr auto MakePower()
{
    std::array<int, kArrowMaskRows> power{};
    power[2] = 3;
    power[12] = 1;
    power[24] = 4;
    power[3] = 3;
    power[5] = 4;
    return power;
}

constexpr auto MakeWays()
{
    std::array<GYArrowWay, kArrowMaskRows> ways{};
    ways[2] = kArrowFilled;
    ways[12] = kArrowDot;
    ways[24] = kArrowFilled;
    ways[3] = kArrowStrokes;
    ways[5] = kArrowFilled;
    return ways;
}

}  // namespace

std::array<std::array<GYArrowPoint, kArrowMaskPoints>, kArrowMaskRows> const ArrowMask = MakeMask();
std::array<int, kArrowMaskRows> const ArrowMaskPower = MakePower();
std::array<GYArrowWay, kArrowMaskRows> const arrow_types = MakeWays();

int GetArrowRow(int kind)
{
    // Kind 0 gives -1 like a number outside the table, while kind 2 gives row 12.
    return kind >= 1 && kind < static_cast<int>(kRowOfKind.size()) ? kRowOfKind[kind] : -1;
}

namespace {

// A table point turned and placed at the tip.
struct ArrowFrame {
    TQKPoint<double> tip;
    double sine = 0, cosine = 1;

    TQKPoint<double> Place(GYArrowPoint p) const
    {
        // At 90 degrees the table point (30, 30) becomes (-30, 30) before it is scaled by
        // kArrowUnit.
        return {tip.x + kArrowUnit * (cosine * p.x - sine * p.y), tip.y + kArrowUnit * (sine * p.x + cosine * p.y)};
    }
};

void DrawFilled(IGYGraphics& g, ArrowFrame const& frame, int row, CGYBrush const& brush)
{
    auto const& points = ArrowMask[row];
    g.BeginPath();
    // The first point is placed without turning; it is the tip in every row.
    TQKPoint<double> previous(frame.tip.x + kArrowUnit * points[0].x, frame.tip.y + kArrowUnit * points[0].y);
    for (int i = 1; i < ArrowMaskPower[row]; ++i) {
        TQKPoint<double> const next = frame.Place(points[i]);
        g.AddLine(previous, next);
        previous = next;
    }
    g.FillPath(brush);
}

void DrawStrokes(IGYGraphics& g, ArrowFrame const& frame, int row, CGYPen const& pen)
{
    auto const& points = ArrowMask[row];
    TQKPoint<double> const from = frame.Place(points[0]);
    for (int i = 1; i < ArrowMaskPower[row]; ++i) {
        g.BeginPath();
        g.AddLine(from, frame.Place(points[i]));
        g.DrawPath(pen);
        // This comes after DrawPath, so the closing edge is not stroked.
        g.EndPath(true);
    }
}

void DrawDot(IGYGraphics& g, ArrowFrame const& frame, int row, CGYBrush const& brush)
{
    GYArrowPoint const p = ArrowMask[row][0];
    // For a dot, x is the radius and y the distance from tip to centre. Both are 25 in row 12, so
    // the circle touches the tip.
    double const radius = kArrowUnit * p.x;
    TQKPoint<double> const centre(frame.tip.x + kArrowUnit * p.y * frame.cosine,
                                  frame.tip.y + kArrowUnit * p.y * frame.sine);
    g.BeginPath();
    // The height is negative, so the box's middle is centre.y + radius - radius, the centre again.
    g.AddEllipse(centre.x - radius, centre.y + radius, 2 * radius, -2 * radius);
    g.FillPath(brush);
    g.EndPath(true);
}

}  // namespace

void DrawArrow(IGYGraphics* graphics, TQKPoint<double> tip, int kind, int angle, GY_COLOR colour, CGYPen pen)
{
    int const row = GetArrowRow(kind);
    if (graphics == nullptr || row < 0)
        return;
    double const theta = angle * std::numbers::pi / 180;
    ArrowFrame const frame{tip, std::sin(theta), std::cos(theta)};
    CGYBrush const brush(CGYBrush::kSolid, colour, GY_COLOR());
    // The pen was passed by value, so the caller's own pen keeps its colour.
    pen.SetColor(colour);
    switch (arrow_types[row]) {
    case kArrowFilled: DrawFilled(*graphics, frame, row, brush); break;
    case kArrowStrokes: DrawStrokes(*graphics, frame, row, pen); break;
    case kArrowDot: DrawDot(*graphics, frame, row, brush); break;
    case kArrowNone: break;
    }
}
