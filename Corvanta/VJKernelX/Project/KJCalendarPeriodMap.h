#pragma once
// Stretches of working time consumed by the calendar arithmetic: the start
// date of a stretch to its finish date.

#include <map>

using CKJCalendarPeriodMap = std::map<double, double>;
