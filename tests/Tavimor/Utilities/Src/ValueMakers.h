#pragma once
// Values built in one expression for the value-type tests.

#include <cstdint>

#include "CQKDate.h"
#include "CQKVariant.h"
#include "GY_COLOR.h"

inline CQKVariant MakeVariant(auto value) {
  CQKVariant v;
  v.SetValue(value);
  return v;
}

inline GY_CMYK MakeCmyk(int c, int m, int y, int k) {
  return GY_CMYK{std::uint8_t(c), std::uint8_t(m), std::uint8_t(y), std::uint8_t(k)};
}

// A date of the calendar, its week day set from the rest.
inline CQKDate MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    CQKDate date;
    date.m_Year = year;
    date.m_Month = month;
    date.m_Day = day;
    date.m_Hour = hour;
    date.m_Minute = minute;
    date.m_Second = second;
    date.SetWeek();
    return date;
}
