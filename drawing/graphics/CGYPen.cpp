/*
 * Copies a pen's dash lengths in and hands them out again in single precision.
 */
#include "CGYPen.h"

CGYPen::CGYPen(GY_COLOR const& colour, double width, LinePatterns pattern)
    : m_pattern(pattern), m_width(width), m_color(colour)
{
}

CGYPen::CGYPen(double const* lengths, QKLong count, GY_COLOR const& colour, double width)
    : m_width(width), m_color(colour)
{
    SetDashPattern(lengths, count);
}

void CGYPen::SetDashPattern(double const* lengths, QKLong count)
{
    // Set even when no lengths are given, which leaves a custom pen with an empty dash list.
    m_pattern = lpCustom;
    if (lengths == nullptr || count <= 0)
        m_dashes.clear();
    else
        m_dashes.assign(lengths, lengths + count);
}

std::vector<float> CGYPen::GetDashPattern() const
{
    return std::vector<float>(m_dashes.begin(), m_dashes.end());
}
