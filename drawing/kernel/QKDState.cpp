/*
 * Gives the interaction states their common helpers. A state keeps only its manager and its
 * strategy; the active zone, the press point and the current state are fetched from the state
 * manager on each call, and the selection through the draw manager, so a helper sees what another
 * state has just changed. The manager pointer is used without a check, so it must not be null and
 * must outlive the state.
 */
#include "QKDState.h"

#include "CQKStateUndoManager.h"
#include "IQKDStateStrategy.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDResizeActiveZone.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"
#include "QKDrawKernelNotificationMessage.h"

CQKDState::CQKDState(CQKDStateManager* manager) : m_manager(manager) {}

// Defined here, where the strategy's class is complete: the owning pointer cannot properly delete
// a type the header only declares forward.
CQKDState::~CQKDState() = default;

QKULong CQKDState::GetCursor() const
{
    return m_strategy != nullptr ? m_strategy->GetCursor() : 1;
}

CQKDDrawManager* CQKDState::GetDrawManager() const
{
    return m_manager->GetDrawManager();
}

void CQKDState::SetStrategy(IQKDStateStrategy* strategy)
{
    // The previous strategy is deleted at once, so the argument must be a heap object with no
    // other owner, and not the one already held. Null is allowed; GetCursor then answers 1.
    m_strategy.reset(strategy);
}

CQKDActiveZone* CQKDState::ActiveZone() const
{
    return m_manager->GetActiveZone();
}

void CQKDState::SetActiveZone(CQKDActiveZone* zone)
{
    m_manager->SetActiveZone(zone);
}

void CQKDState::SetState(TQKDState state)
{
    m_manager->SetState(state);
}

CQKDState* CQKDState::CurrentState() const
{
    return m_manager->GetState();
}

TQKPoint<double> CQKDState::PressPoint() const
{
    return m_manager->GetPressPoint();
}

void CQKDState::SetPressPoint(TQKPoint<double> const& point)
{
    m_manager->SetPressPoint(point);
}

CQKDSelectionManager* CQKDState::Selection() const
{
    return GetDrawManager()->GetSelectionManager();
}

bool CQKDState::IsInSelection(CQKDDrawing const* drawing) const
{
    CQKDSelectionManager const* selection = Selection();
    return drawing != nullptr && selection != nullptr && selection->drFind(drawing) != -1;
}

bool CQKDState::IsResizeHandle(CQKDActiveZone const* zone)
{
    static ClassID const* const handles[] = {&class_CQKDHLActiveZone, &class_CQKDHRActiveZone,
                                             &class_CQKDVTActiveZone, &class_CQKDVBActiveZone,
                                             &class_CQKDLTActiveZone, &class_CQKDRTActiveZone,
                                             &class_CQKDLBActiveZone, &class_CQKDRBActiveZone};
    if (zone == nullptr)
        return false;
    for (ClassID const* handle : handles) {
        if (zone->IsKindOf(handle))
            return true;
    }
    return false;
}

QKParam CQKDState::Ask(QKLong code, QKParam first) const
{
    // The second parameter starts at 0, so 0 comes back when no listener answers. The message
    // lives on this stack frame, and a listener must not keep its address.
    CQKDrawKernelNotificationMessage message(code, first, 0);
    GetDrawManager()->NotifyAll(&message);
    return message.GetSecond();
}

void CQKDState::AddMRUpEvent(unsigned /*flags*/, TQKPoint<double> const& point)
{
    auto* event = new CQKDDrawKernelEventMouseRightUp;
    event->m_point = point;
    CQKDActiveZone* zone = ActiveZone();
    // Null when there is no active zone; the event is queued all the same.
    event->m_drawing = zone != nullptr ? zone->GetDrawing() : nullptr;
    GetDrawManager()->AddEventInUndoGroup(event);
}

void CQKDState::Deselect(CQKDDrawing* drawing)
{
    // The flag is up only while DeselectDrawing runs, so code reached from that call can tell this
    // deselection from others.
    drawing->SetAfterDeselect(true);
    GetDrawManager()->DeselectDrawing(drawing);
    drawing->SetAfterDeselect(false);
}

void CQKDState::Light(CQKDDrawing* drawing, bool on)
{
    if (drawing == nullptr)
        return;
    // A deleted drawing is put out too: undo would bring it back lit.
    drawing->SetHighlighted(on);
    if (!drawing->IsDelete())
        drawing->Invalidate();
}

void CQKDState::ToggleSelection(CQKDDrawing* drawing)
{
    if (drawing == nullptr)
        return;
    if (drawing->IsSelected())
        Deselect(drawing);
    else
        GetDrawManager()->SelectDrawing(drawing);
}

TQKRect<double> CQKDState::Span(TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    // The points may come in either order: (5, 1) and (2, 4) give left 2, top 1, right 5, bottom
    // 4.
    TQKRect<double> rect(a, b);
    rect.Normalize();
    return rect;
}
