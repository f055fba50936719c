#pragma once
// Heads at the ends of lines: a filled triangle, a dot, a filled diamond,
// an open V or a barbed head, turned to the line's direction and drawn in
// the line's colour. The shapes are fixed point lists, so every head has
// the same size whatever the width of its line.

#include <array>
#include <cstdint>

#include "CGYPen.h"
#include "GY_COLOR.h"
#include "TQKPoint.h"

class IGYGraphics;

// Table points are in units of which 318 make 96 pixels. The tip is at
// (0, 0); +x runs from the tip back into the head, along the line.
inline constexpr double kArrowUnit = 96.0 / 318.0;
inline constexpr int kArrowMaskRows = 25;
inline constexpr int kArrowMaskPoints = 20;

struct GYArrowPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// How a row is drawn.
enum GYArrowWay : int {
    kArrowNone = 0,
    kArrowFilled = 1,   // a filled polygon
    kArrowStrokes = 3,  // a stroke from the first point to each other one
    kArrowDot = 4,      // a dot: radius x of the first point, its centre y behind the tip
};

extern std::array<std::array<GYArrowPoint, kArrowMaskPoints>, kArrowMaskRows> const ArrowMask;
// Points used in each row of ArrowMask.
extern std::array<int, kArrowMaskRows> const ArrowMaskPower;
extern std::array<GYArrowWay, kArrowMaskRows> const arrow_types;

// The row of ArrowMask that head kind 1 to 5 uses; -1 for any other kind.
int GetArrowRow(int kind);

// Draws head kind 1 to 5 at tip, turned by angle degrees (clockwise on
// screen); other kinds draw nothing. Only the strokes of kind 4 use the
// pen (its width and pattern, in the colour given); the others fill with
// a solid brush of the colour.
void DrawArrow(IGYGraphics* graphics, TQKPoint<double> tip, int kind, int angle, GY_COLOR colour, CGYPen pen);
