#pragma once
// One man-hour period of an assignment: the map key is its start.

#include "KJTolerance.h"

#include <cmath>
#include <map>

struct SKJManHourItem {
    double m_dEnd = 0.0;
    double m_dManHour = 0.0;

    friend bool operator==(SKJManHourItem const& a, SKJManHourItem const& b)
    {
        auto Near = [](double x, double y) { return x == y || std::fabs(x - y) <= kKJDoubleTolerance; };
        return Near(a.m_dEnd, b.m_dEnd) && Near(a.m_dManHour, b.m_dManHour);
    }
};

using KJManHourPeriodMap = std::map<double, SKJManHourItem>;
