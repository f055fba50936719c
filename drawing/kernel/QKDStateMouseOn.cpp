/*
 * Handles the pointer while it is over a drawing or one of its zones. Moves keep the active zone
 * and the highlight in step with what MouseOn finds, and leave for kQKDStateNothing when nothing
 * is there. A left press records the gesture's memory, gives a chosen drawing tool the first say,
 * and otherwise selects and usually goes on to kQKDStateHolding. Right clicks select and raise an
 * event, and double clicks go to the strategy.
 */
#include "QKDStateMouseOn.h"

#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "QKDStateManager.h"
#include "QKDStateStrategies.h"

namespace qkd_mouse_on {

// Two different zones of one drawing count as the same; a null on one side only does not.
bool SameDrawing(CQKDActiveZone const* a, CQKDActiveZone const* b)
{
    return a == b || (a != nullptr && b != nullptr && a->GetDrawing() == b->GetDrawing());
}

QKParam AsParam(void const* pointer)
{
    return reinterpret_cast<QKParam>(pointer);
}

}  // namespace qkd_mouse_on

void CQKDStateMouseOn::OnInitialize()
{
    // The first move must not compare against a zone left from an earlier stay in this state.
    m_lastZone = nullptr;
}

void CQKDStateMouseOn::OnFinalize()
{
    if (CQKDActiveZone* zone = ActiveZone(); zone != nullptr && !zone->IsDelete()) {
        if (CQKDDrawing* drawing = zone->GetDrawing()) {
            drawing->SetHighlighted(false);
            drawing->Invalidate();
        }
    }
    m_highlighting = false;
}

// Clears the highlight only if this state set it and the zone is not marked as deleted. It does
// not repaint; CQKDStateManager::SetActiveZone invalidates the drawing being left.
void CQKDStateMouseOn::Unhighlight(CQKDActiveZone* last)
{
    if (!m_highlighting || last == nullptr || last->IsDelete())
        return;
    if (CQKDDrawing* drawing = last->GetDrawing())
        drawing->SetHighlighted(false);
    m_highlighting = false;
}

void CQKDStateMouseOn::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    CQKDActiveZone* last = m_lastZone;
    if (zone != nullptr || last != nullptr) {
        bool highlight = false;
        if (zone != nullptr) {
            CQKDDrawing* drawing = zone->GetDrawing();
            highlight = drawing != nullptr && Ask(kAskDrawingUnderPointer, qkd_mouse_on::AsParam(drawing)) != 0;
            if (last != nullptr && !last->IsDelete() && last->GetDrawing() != drawing)
                Unhighlight(last);
        } else {
            Unhighlight(last);
        }
        if (highlight) {
            // Moving within the highlighted drawing keeps the zone found first.
            if (last != nullptr && qkd_mouse_on::SameDrawing(zone, last)) {
                m_lastPoint = point;
                return;
            }
            CQKDDrawing* drawing = zone->GetDrawing();
            drawing->SetHighlighted(true);
            drawing->Invalidate();
            m_highlighting = true;
        }
    }
    // When Ask gave 0 there is no early return, so the active zone changes even between zones of
    // one drawing.
    SetActiveZone(zone);
    m_lastZone = zone;
    if (ActiveZone() == nullptr)
        SetState(kQKDStateNothing);
    m_lastPoint = point;
}

// Returns true when the tool has taken the press and the next state is set; DoMLDown must then
// leave the selection alone.
bool CQKDStateMouseOn::PressWithTool(CQKDDrawing* drawing)
{
    int const tool = GetDrawManager()->GetDrawingTool();
    if (tool == kQKDToolNone)
        return false;
    CQKDActiveZone* zone = ActiveZone();
    if (auto* shape = dynamic_cast<CQKDShapeDrawing*>(zone)) {
        std::unique_ptr<CQKDHitShapeDrawing> const hit = shape->HitTest(PressPoint());
        bool const noPoints = hit == nullptr || hit->GetCount() == 0;
        bool const boxTool = tool == kQKDToolRectangle || tool == kQKDToolEllipse;
        // A selected shape is held, and so can be dragged, unless a line or spline tool hit one of
        // its edit points. Rectangle tool on such a point: Holding; line tool on it: BeginDraw;
        // any tool on an unselected shape: BeginDraw.
        SetState((boxTool || noPoints) && shape->IsSelected() ? kQKDStateHolding : kQKDStateBeginDraw);
        return true;
    }
    // A rectangle or ellipse pressed on a handle or button of a drawing
    // acts on the zone instead.
    if (tool == kQKDToolLine || tool == kQKDToolSpline || zone == drawing) {
        SetState(kQKDStateBeginDraw);
        return true;
    }
    return false;
}

void CQKDStateMouseOn::DoMLDown(unsigned flags, TQKPoint<double> const& point)
{
    CQKDStateManager* manager = GetStateManager();
    // Stored before anything else, since PressWithTool hit-tests at PressPoint() and the holding
    // state measures the drag from it.
    SetPressPoint(point);
    manager->SetLastSelDrawing(nullptr);
    if (ActiveZone() == nullptr) {
        CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
        SetActiveZone(zone);
        if (zone == nullptr) {
            SetState(kQKDStateNothing);
            return;
        }
    }
    CQKDDrawing* drawing = ActiveZone()->GetDrawing();
    if (drawing == nullptr) {
        SetState(kQKDStateNothing);
        return;
    }
    if (IsInSelection(drawing))
        Selection()->drPutToBegin(drawing);
    if (PressWithTool(drawing))
        return;
    bool const extending = (flags & (kShift | kControl)) != 0;
    if (!drawing->IsSelected() && !extending) {
        GetDrawManager()->ClearSelection();
        // Lets the holding state's release see that this very press selected the drawing, so it
        // does not click its text as well.
        manager->SetLastSelDrawing(drawing);
        drawing->iSelect();
    }
    bool const answered = Ask(kAskPressOnDrawing, qkd_mouse_on::AsParam(drawing)) != 0;
    // Only an answered press on the drawing itself, not on a zone within it, stays in this state,
    // so its toggle must happen here. In the other cases the release in CQKDStateHolding toggles;
    // doing both would undo the change.
    if (!answered || ActiveZone() != drawing)
        SetState(kQKDStateHolding);
    else if (extending)
        ToggleSelection(drawing);
}

void CQKDStateMouseOn::DoMRDown(unsigned /*flags*/, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    // DoMRUp works on the zone set here and does not look under the pointer again.
    SetActiveZone(zone);
    if (zone == nullptr)
        SetState(kQKDStateNothing);
}

void CQKDStateMouseOn::DoMRUp(unsigned flags, TQKPoint<double> const& point)
{
    CQKDDrawing* drawing = ActiveZone() != nullptr ? ActiveZone()->GetDrawing() : nullptr;
    if (drawing == nullptr) {
        SetState(kQKDStateNothing);
        return;
    }
    // A right click on a selected drawing keeps a multiple selection; on an unselected one it
    // replaces the selection.
    if (!drawing->IsSelected()) {
        if (Selection() != nullptr && !Selection()->drEmpty())
            GetDrawManager()->ClearSelection();
        GetDrawManager()->SelectDrawing(drawing);
    }
    if (IsInSelection(drawing))
        Selection()->drPutToBegin(drawing);
    AddMRUpEvent(flags, point);
}

void CQKDStateMouseOn::DoMDblClick(unsigned flags, TQKPoint<double> const& point)
{
    if (auto* strategy = dynamic_cast<CQKDStateStrategyMouseOn*>(GetStrategy())) {
        strategy->DoMDblClick(flags, point);
        return;
    }
    // With a strategy of another class, a temporary default strategy bound to this state handles
    // the double click.
    CQKDStateStrategyMouseOn(this).DoMDblClick(flags, point);
}
