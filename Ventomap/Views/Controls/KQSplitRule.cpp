/*
 * Holds the left part's width as the split's state and derives the right part and the divider's
 * position from it. A width of 0 means collapsed.
 */
#include "KQSplitRule.h"

#include <algorithm>

double KQSplitRule::RightWidth(double totalWidth) const
{
    return std::max(0.0, totalWidth - m_leftWidth - kDividerThickness);
}

bool KQSplitRule::OnDivider(double x) const
{
    return x >= m_leftWidth && x <= m_leftWidth + kDividerThickness;
}

double KQSplitRule::ToggleCollapse(double totalWidth)
{
    if (m_leftWidth > 0) {
        // Saved before it is zeroed, as the next toggle restores from it.
        m_remembered = m_leftWidth;
        m_leftWidth = 0;
        return m_leftWidth;
    }
    double const width = m_remembered > 0 ? m_remembered : kFirstRestoreShare * totalWidth - kDividerThickness;
    // Never wider than the split leaves room for beside the divider.
    m_leftWidth = std::clamp(width, 0.0, std::max(0.0, totalWidth - kDividerThickness));
    return m_leftWidth;
}

double KQSplitRule::DragGrip(double windowX, double offset, double minLeft, double maxWidth)
{
    // The maximum is applied last and so wins: a minimum of 100 with a maximum of 80 gives 80.
    double const width = std::max(windowX + offset, minLeft);
    m_leftWidth = std::min(width, maxWidth);
    return m_leftWidth;
}
