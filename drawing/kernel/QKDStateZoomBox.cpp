/*
 * Tracks a press, drag and release as a rectangle starting at m_start and asks the draw manager to
 * zoom to it. m_zooming marks a gesture in progress; without it, moves and releases do nothing.
 */
#include "QKDStateZoomBox.h"

#include "QKDDrawManager.h"

void CQKDStateZoomBox::DoMLDown(unsigned /*flags*/, TQKPoint<double> const& point)
{
    m_zooming = 1;
    m_start = point;
}

void CQKDStateZoomBox::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (m_zooming != 0)
        GetDrawManager()->SetSelectionRect(Span(m_start, point));
}

void CQKDStateZoomBox::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    if (m_zooming == 0)
        return;
    GetDrawManager()->SetSelectionRect(TQKRect<double>(0.0, 0.0, 0.0, 0.0));
    GetDrawManager()->ZoomToRect(Span(m_start, point), flags);
    m_zooming = 0;
}

// Leaving ends the gesture as a release at the exit point would.
void CQKDStateZoomBox::DoMouseExit(unsigned flags, TQKPoint<double> const& point)
{
    DoMLUp(flags, point);
}
