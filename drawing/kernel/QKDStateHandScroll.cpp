/*
 * Scrolls by the pointer's travel since the press, which stores the start point and scroll
 * position; a release or mouse exit ends the gesture.
 */
#include "QKDStateHandScroll.h"

#include "QKDDrawManager.h"

void CQKDStateHandScroll::DoMLDown(unsigned /*flags*/, TQKPoint<double> const& point)
{
    m_scrolling = 1;
    m_start = point;
    GetDrawManager()->ContentPoint2ViewPoint(m_start);
    m_startScroll = GetDrawManager()->GetScrollPos();
}

void CQKDStateHandScroll::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (m_scrolling == 0)
        return;
    TQKPoint<double> at = point;
    GetDrawManager()->ContentPoint2ViewPoint(at);
    // Measured from the press, so moves do not accumulate: 30 to the right gives 30 less than
    // m_startScroll.
    GetDrawManager()->ScrollTo(m_startScroll - (at - m_start), true, false);
}

void CQKDStateHandScroll::DoMLUp(unsigned /*flags*/, TQKPoint<double> const& /*point*/)
{
    m_scrolling = 0;
}

void CQKDStateHandScroll::DoMouseExit(unsigned flags, TQKPoint<double> const& point)
{
    DoMLUp(flags, point);
}
