#pragma once
// Rounding, signs and angles of the older drawing model. Doubles become
// integers saturated at the int32 range, NaN giving 0, and angles far
// outside their range are reduced in one step, so no value from a file
// overflows a conversion or keeps a loop running.

#include <cstdint>

#include "CDPoint.h"

// Half away from zero with a bias of 0.5000001: (int)(x + 0.5000001) for
// x >= 0, (int)(x - 0.5000001) below.
int Round(double x);
// Towards zero, saturated; NaN gives 0.
int TruncateToInt(double x);
// Towards zero, then the low eight bits.
std::uint8_t TruncateToByte(double x);
int Sign(double x);
// Radians into (-pi, pi]; within 1e-6 of -pi gives pi. Infinity and NaN
// give NaN. Named in a namespace of its own: the drawing library, which
// the converter links, has a global NormalizeAngle into 0 .. 2 pi.
namespace legacy_geometry {
double NormalizeAngle(double angle);
}
using legacy_geometry::NormalizeAngle;
// Degrees into (-180, 180]. Infinity and NaN give NaN.
double ReductionAngle(double degrees);
// The direction of b - a minus that of c - a.
double GetAngle(CDPoint a, CDPoint b, CDPoint c);
// Each of a and b becomes 0 unless it lies in [0, 1); then both become 0
// unless their sum does.
void CheckKoefMargins(double& a, double& b);
