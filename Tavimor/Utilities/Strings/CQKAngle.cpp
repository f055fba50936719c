/*
 * Folds an angle in radians into -PI() to PI(), snapping values within kEpsilon of 0 or either
 * end, and registers the unit names.
 */
#include "CQKAngle.h"

#include <cmath>

double CQKAngle::NormalizeAngle(double angle)
{
    constexpr double kTwoPi = 6.28318530718;
    constexpr double kEpsilon = 1e-6;
    // fmod keeps the sign of angle, hence the two folds below: 4.0 becomes about -2.283.
    const double r = std::fmod(angle, kTwoPi);
    if (std::fabs(r + PI()) <= kEpsilon) return -PI();
    if (std::fabs(r - PI()) <= kEpsilon) return PI();
    if (std::fabs(std::fabs(r) - kTwoPi) <= kEpsilon || std::fabs(r) <= kEpsilon) return 0.0;
    if (r > PI()) return r - kTwoPi;
    if (r < -PI()) return r + kTwoPi;
    return r;
}

void CQKAngle::InitializeArray()
{
    NameDecoder::AddName(eAngleRadians, L"radians", L"rad");
    NameDecoder::AddName(eAngleDegrees, L"degrees", L"deg");
}
