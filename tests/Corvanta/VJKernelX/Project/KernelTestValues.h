#pragma once
// Values the kernel tests share: dates, durations, the tolerance of
// computed values, and the codes of the assignment events views receive.

#include "QKTypes.h"

namespace kernel_test {

// OLE dates: 45292 is Monday 1 January 2024; a day is 1.0.
inline constexpr double kMonday = 45292.0;
inline constexpr double kHour = 1.0 / 24.0;
constexpr double H(double hours) { return hours / 24.0; }

// Computed dates, durations and costs agree within this.
inline constexpr double kTolerance = 1e-6;

inline constexpr QKLong kAssignAdd = 0x10201;
inline constexpr QKLong kAssignDel = 0x10202;
inline constexpr QKLong kAssignTask = 0x10204;
inline constexpr QKLong kAssignResource = 0x10205;
inline constexpr QKLong kAssignUse = 0x10206;
inline constexpr QKLong kAssignManHour = 0x10207;
inline constexpr QKLong kAssignPeriods = 0x10208;

}  // namespace kernel_test
