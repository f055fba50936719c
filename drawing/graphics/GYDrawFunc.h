#pragma once
// The tables that turn the line and fill pattern numbers kept in styles
// into pens and brushes, and the two factories that use them.

#include <array>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "GY_COLOR.h"
#include "TQKRect.h"

// Dash lengths in tenths of a millimetre, alternately dash and gap; row r
// serves line pattern r + 2. Each row repeats its first period values to
// fill its 12 columns.
inline constexpr int kLineStyleMaskRows = 15;
inline constexpr int kLineStyleMaskColumns = 12;
using GYLineStyleMaskTable = std::array<std::array<double, kLineStyleMaskColumns>, kLineStyleMaskRows>;
extern GYLineStyleMaskTable const LineStyleMask;
// The period of a row of LineStyleMask; 12 for a number that is no row.
int GetLineStyleMaskPeriod(int row);

// Hatches of fill patterns 2 to 38, 8 bytes a row (see CGYBrush.h).
inline constexpr int kCustomPatternCount = 37;
extern unsigned char const CustomPatterns[kCustomPatternCount][8];

// The standard patterns of kind 2 brushes, from sparse to dense; row 0
// also serves every index outside 1 to 11.
inline constexpr int kStandardPatternCount = 12;
extern unsigned char const g_aPatterns[kStandardPatternCount][8];

// Tenths of a millimetre to pixels at 96 per inch.
inline constexpr double kTenthMillimetreInPixels = 96.0 / 254.0;
inline constexpr int kFirstDashedLinePattern = 2;
inline constexpr int kLastDashedLinePattern = kFirstDashedLinePattern + kLineStyleMaskRows - 1;
inline constexpr int kFirstHatchFill = 2;
inline constexpr int kLastHatchFill = kFirstHatchFill + kCustomPatternCount - 1;
inline constexpr int kFirstGradientFill = 39;
inline constexpr int kLastGradientFill = 42;

// Pattern 0 or below: no line (width 0); 1 and every number without a
// table row (above 16): solid of the width; 2 to 16: the row's dash
// lengths in pixels, which do not grow with the width.
CGYPen CreatePatternGYPen(int pattern, GY_COLOR const& colour, double width);

// Below 0: the default brush; 0 hollow; 1 solid; 2 to 38 the hatches;
// 39 to 42 gradients across the box's middle lines (left to right, right
// to left, top to bottom, bottom to top), the default brush without a box;
// above 42 the default brush.
CGYBrush CreatePatternGYBrush(int fill, GY_COLOR const& foreground, GY_COLOR const& background,
                              TQKRect<double> const* box);

// The 8 pattern bytes a brush fills with: its own bits for kind 5, a row
// of g_aPatterns for kind 2; null for other kinds.
unsigned char const* GetPattern(CGYBrush const* brush);
