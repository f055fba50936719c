/*
 * Maps the sub-steps of one part of an operation onto positions of the whole bar. BeginSubRange
 * fixes start, end and increment from the current position and the coefficient, so the coefficient
 * must be set before it.
 */
#include "IKQDlgProgress.h"

#include <cmath>
#include <limits>

namespace {

// Positions are ints; a coefficient or step count that would overflow one
// (or is not a number) pins the position instead of wrapping.
int ClampedProgressPosition(double position)
{
    if (std::isnan(position)) return 0;
    if (position >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (position <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(position);
}

}  // namespace

void IKQDlgProgress::BeginSubRange(int steps)
{
    m_nSubStep = 0;
    m_nCurPos = GetCurPos();
    m_nSubRangeStart = m_nCurPos;
    // With a range of 200, a coefficient of 0.25 and a start at 40, span is 50 and the end 90; 4
    // steps advance 12.5 each, so sub-step 1 lands on 52.
    const double span = static_cast<double>(GetRangeMax()) * m_dSubRangeKoef;
    m_nSubRangeEnd = ClampedProgressPosition(static_cast<double>(m_nSubRangeStart) + std::trunc(span));
    m_dSubStepIncrement = steps != 0 ? span / steps : 1.0;
}

void IKQDlgProgress::EndSubRange()
{
    if (m_nCurPos != m_nSubRangeEnd) MoveTo(m_nSubRangeEnd);
}

void IKQDlgProgress::SetSubPos(int index)
{
    m_nSubStep = index;
    const int position = ClampedProgressPosition(static_cast<double>(m_nSubRangeStart) + index * m_dSubStepIncrement);
    if (position > m_nCurPos && position <= m_nSubRangeEnd) MoveTo(position);
}

void IKQDlgProgress::NextSubStep()
{
    if (m_nSubStep < std::numeric_limits<int>::max()) SetSubPos(m_nSubStep + 1);
}

void IKQDlgProgress::MoveTo(int position)
{
    SetCurPos(position);
    m_nCurPos = position;
}
