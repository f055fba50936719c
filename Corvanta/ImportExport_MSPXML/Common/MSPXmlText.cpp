/*
 * Formats kernel day numbers and spans as text and cleans names for the file. Dates are split by
 * CQKDate, while times of day and durations share one split into hours, minutes and seconds and
 * differ only in how they print it.
 */
#include "MSPXmlText.h"

#include "CQKDate.h"

#include <cmath>
#include <cstdio>

namespace msp_xml {

namespace {

// Half a second in days, so that the truncations below give the nearest
// second.
constexpr double kHalfSecond = 5.787037037037037e-6;
constexpr double kLagUnitsPerDay = 14400.0;

struct SClock {
    long hours;
    long minutes;
    long seconds;
};

SClock ClockOf(double days)
{
    // Each step truncates and hands its remainder on, so the half second must be added once, up
    // front. For 1.5 days x is just above 36, giving 36, 0 and 0.
    double const x = (days + kHalfSecond) * 24.0;
    long const hours = static_cast<long>(x);
    double const y = (x - static_cast<double>(hours)) * 60.0;
    long const minutes = static_cast<long>(y);
    long const seconds = static_cast<long>((y - static_cast<double>(minutes)) * 60.0);
    return {hours, minutes, seconds};
}

}  // namespace

std::string Date2XMLStr(double date)
{
    CQKDate day;
    day.LoadDouble(date);
    char text[64];
    // Zero padding gives the fixed widths that ParseDate requires.
    int const length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(day.m_Year),
                                     static_cast<int>(day.m_Month), static_cast<int>(day.m_Day),
                                     static_cast<int>(day.m_Hour), static_cast<int>(day.m_Minute),
                                     static_cast<int>(day.m_Second));
    return std::string(text, static_cast<std::size_t>(length));
}

std::string Time2XMLStr(double fraction)
{
    // A fraction of 1.0 prints as 24:00:00, which ParseTime accepts.
    SClock const clock = ClockOf(fraction);
    char text[64];
    int const length = std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", clock.hours, clock.minutes, clock.seconds);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string Duration2XMLStr(double days)
{
    // Converting NaN or infinity to long is undefined, so such a span is written as zero.
    if (!std::isfinite(days))
        days = 0.0;
    SClock const clock = ClockOf(days);
    char text[96];
    int const length = std::snprintf(text, sizeof text, "PT%ldH%ldM%ldS", clock.hours, clock.minutes, clock.seconds);
    return std::string(text, static_cast<std::size_t>(length));
}

std::wstring Name2XMLStr(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= 0 && c < 32)
            c = L' ';
    return text;
}

long Lag2XMLValue(double days)
{
    if (!std::isfinite(days))
        return 0;
    // Half a day is 0.5 * 14400 = 7200.
    return static_cast<long>(days * kLagUnitsPerDay);
}

}  // namespace msp_xml
