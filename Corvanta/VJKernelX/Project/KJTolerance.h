#pragma once
// The tolerance of the kernel's double comparisons (durations, costs, work
// and the critical path's floats); dates against dates use the calendar's
// DEF_MAX_DOUBLE_DATE_ERROR.

#include "CQKArch.h"

#include <cmath>
#include <initializer_list>
#include <limits>

inline constexpr double kKJDoubleTolerance = 1e-06;

// Costs, rates and units that come from a file, a paste or a caller: a
// value that is not finite would spread to every sum it enters, so it is
// refused where it enters.
inline bool KJIsFiniteValue(double d) { return std::isfinite(d); }

// A sum of finite costs that passes the largest double stands at the
// largest finite value of its sign: a computed cost must save and read back
// (the read refuses infinities), and a running sum never meets an infinity
// of the other sign, which would make it no number at all.
inline double KJSaturatedSum(double dSum, double dValue)
{
    double const d = dSum + dValue;
    if (std::isinf(d))
        return std::copysign(std::numeric_limits<double>::max(), d);
    return d;
}

// The same for values just read: a record holding one fails the read.
inline void KJRefuseNonFinite(CQKArch* pArchive, std::initializer_list<double> values)
{
    for (double d : values)
        if (!std::isfinite(d)) {
            pArchive->SetError(EQKArchError::InvalidValue);
            return;
        }
}
