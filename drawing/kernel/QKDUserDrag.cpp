/*
 * Runs a drag begun by a press: the draw manager does the work while this state follows the
 * pointer, highlights the drawing of the active zone and draws a line from its centre. The drag
 * ends with a button release handed to the manager, with the WYSIWYG state once the manager calls
 * for it, or without a release when the mouse leaves.
 */
#include "QKDUserDrag.h"

#include "CGYPen.h"
#include "IGYGraphics.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"

void CQKDUserDrag::OnInitialize()
{
    m_start = m_current = PressPoint();
    CQKDDrawManager* manager = GetDrawManager();
    manager->DoUserDrag_Initialize();
    manager->DoUserDrag_Move(0, PressPoint());
    m_dragged = ActiveZone() != nullptr ? ActiveZone()->GetDrawing() : nullptr;
    if (m_dragged != nullptr && Ask(kAskDrawingUnderPointer, reinterpret_cast<QKParam>(m_dragged)) != 0)
        m_dragged->SetHighlighted(true);
}

void CQKDUserDrag::OnFinalize()
{
    GetDrawManager()->DoUserDrag_Finalize();
    // A drawing deleted by now keeps its highlight flag untouched.
    if (m_dragged != nullptr && !m_dragged->IsDelete())
        m_dragged->SetHighlighted(false);
    m_dragged = nullptr;
}

void CQKDUserDrag::DoMMove(unsigned flags, TQKPoint<double> const& point)
{
    // A move reported at the exact press point changes nothing, so it cannot switch the state.
    if (point == m_start)
        return;
    m_current = point;
    if (GetDrawManager()->IsChangeState(point))
        SetState(kQKDStateWYSIWYG);
    else
        GetDrawManager()->DoUserDrag_Move(flags, point);
}

void CQKDUserDrag::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    GetDrawManager()->DoUserDrag_LBUp(flags, point);
    SetState(kQKDStateNothing);
    // CurrentState() is read after SetState, so the state now in charge learns the pointer
    // position at once.
    CurrentState()->DoMMove(flags, point);
}

void CQKDUserDrag::DoMouseExit(unsigned flags, TQKPoint<double> const& point)
{
    SetState(kQKDStateNothing);
    CurrentState()->DoMMove(flags, point);
}

void CQKDUserDrag::DoDraw(IGYGraphics* graphics)
{
    CQKDDrawing* drawing = ActiveZone() != nullptr ? ActiveZone()->GetDrawing() : nullptr;
    if (drawing == nullptr || Ask(kAskDrawingUnderPointer, reinterpret_cast<QKParam>(drawing)) == 0)
        return;
    graphics->BeginPath();
    graphics->AddLine(drawing->GetBoundRect().Centre(), m_current);
    graphics->EndPath(false);
    graphics->DrawPath(CGYPen(GY_COLOR(), 1.0, lpSolid));
}
