#pragma once
// The tolerance of the kernel's double comparisons (durations, costs, work
// and the critical path's floats); dates against dates use the calendar's
// DEF_MAX_DOUBLE_DATE_ERROR.

#include "CQKArch.h"

#include <cmath>
#include <initializer_list>

inline constexpr double kKJDoubleTolerance = 1e-06;

// Costs, rates and units that come from a file, a paste or a caller: a
// value that is not finite would spread to every sum it enters, so it is
// refused where it enters.
inline bool KJIsFiniteValue(double d) { return std::isfinite(d); }

// The same for values just read: a record holding one fails the read.
inline void KJRefuseNonFinite(CQKArch* pArchive, std::initializer_list<double> values)
{
    for (double d : values)
        if (!std::isfinite(d)) {
            pArchive->SetError(EQKArchError::InvalidValue);
            return;
        }
}
