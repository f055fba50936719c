/*
 * Converts doubles to integers without overflow and brings angles into a half-open range around
 * zero. The rounding and byte conversions go through TruncateToInt, which holds the limits, and
 * both angle reductions shorten large values before their loops.
 */
#include "NumberFunctions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kRoundBias = 0.5000001;

// Reduces a value far outside (-period/2, period/2] by whole periods in one
// step; nearer values keep the stepwise reduction the documents were made
// with.
double ReducedByPeriod(double value, double period)
{
    if (std::fabs(value) > 2 * period)
        return std::fmod(value, period);
    return value;
}

double Direction(CDPoint v)
{
    // With x zero the sign of y decides, and a zero vector counts as pointing down, -pi / 2.
    if (v.x != 0.0)
        return std::atan2(v.y, v.x);
    return v.y > 0.0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
}

}  // namespace

int TruncateToInt(double x)
{
    if (std::isnan(x))
        return 0;
    // Converting a double outside the int range is undefined in C++, so the limits are tested
    // before the cast.
    if (x >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

std::uint8_t TruncateToByte(double x)
{
    // Going through unsigned makes negatives wrap: -1 gives 255, and 256 gives 0.
    return static_cast<std::uint8_t>(static_cast<unsigned>(TruncateToInt(x)) & 0xFFu);
}

int Round(double x)
{
    return TruncateToInt(x >= 0 ? x + kRoundBias : x - kRoundBias);
}

int Sign(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

double legacy_geometry::NormalizeAngle(double angle)
{
    constexpr double pi = std::numbers::pi;
    angle = ReducedByPeriod(angle, 2 * pi);
    // At most two periods remain here, so the loops are short; NaN fails both comparisons and
    // passes through.
    while (angle > pi)
        angle -= 2 * pi;
    while (angle <= -pi)
        angle += 2 * pi;
    if (std::fabs(pi + angle) <= 1e-6)
        return pi;
    return angle;
}

double ReductionAngle(double degrees)
{
    degrees = ReducedByPeriod(degrees, 360.0);
    while (degrees <= -180.0)
        degrees += 360.0;
    while (degrees > 180.0)
        degrees -= 360.0;
    return degrees;
}

double GetAngle(CDPoint a, CDPoint b, CDPoint c)
{
    return Direction({b.x - a.x, b.y - a.y}) - Direction({c.x - a.x, c.y - a.y});
}

void CheckKoefMargins(double& a, double& b)
{
    auto inUnit = [](double v) { return v >= 0.0 && v < 1.0; };
    if (!inUnit(a))
        a = 0.0;
    if (!inUnit(b))
        b = 0.0;
    // 0.6 and 0.5 are each valid, but their sum of 1.1 clears both.
    if (!inUnit(a + b))
        a = b = 0.0;
}
