#pragma once
// The tolerance of the kernel's double comparisons (durations, costs, work
// and the critical path's floats); dates against dates use the calendar's
// DEF_MAX_DOUBLE_DATE_ERROR.

inline constexpr double kKJDoubleTolerance = 1e-06;
