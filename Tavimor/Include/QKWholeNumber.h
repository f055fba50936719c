#pragma once
// A value saved as a whole number (a window's frame in whole pixels): cut
// toward zero, held at the nearest end of what a stored number holds (a
// frame read from a damaged file may lie past it, where the plain
// conversion is undefined), and 0 for a value that is no number.

#include <cmath>
#include <limits>

#include "QKTypes.h"

inline QKLong QKWholeNumber(double value)
{
    constexpr double kPastLargest = -static_cast<double>(std::numeric_limits<QKLong>::min());
    if (std::isnan(value))
        return 0;
    if (value >= kPastLargest)
        return std::numeric_limits<QKLong>::max();
    if (value < -kPastLargest)
        return std::numeric_limits<QKLong>::min();
    return static_cast<QKLong>(std::trunc(value));
}
