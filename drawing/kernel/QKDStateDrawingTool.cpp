#include "QKDStateDrawingTool.h"

#include "QKDDrawManager.h"

void CQKDStateDrawingTool::OnInitialize()
{
    m_lastPoint = PressPoint();
    m_invalid = TQKRect<double>(PressPoint(), PressPoint());
}

void CQKDStateDrawingTool::ResetTool()
{
    TQKRect<double> const figure = Span(m_lastPoint, PressPoint());
    GetDrawManager()->InvalidateRect(&figure, true);
}

void CQKDStateDrawingTool::TrackTo(TQKPoint<double> const& point)
{
    if (point == m_lastPoint)
        return;
    m_lastPoint = point;
    TQKRect<double> figure = Span(PressPoint(), m_lastPoint);
    figure.InflateRect(kFeedbackMargin, kFeedbackMargin, kFeedbackMargin, kFeedbackMargin);
    if (m_invalid.IsEmpty())
        m_invalid = figure;
    else
        m_invalid.UnionizeWithRect(figure);
    GetDrawManager()->InvalidateContentRect(m_invalid);
}

void CQKDStateDrawingTool::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    TQKRect<double> const covered = GetInvRect();
    ResetTool();
    SetState(kQKDStateNothing);
    GetDrawManager()->InvalidateRect(&covered, false);
    CurrentState()->DoMMove(flags, point);
}
