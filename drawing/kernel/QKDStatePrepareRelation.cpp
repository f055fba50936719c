/*
 * Follows the drawing under the pointer until a press picks the source of a relation, then
 * switches to the drag state. The active zone remembers what was hovered last and m_highlighted
 * whether this state lit it, so the listeners are asked when the pointer enters a drawing, not on
 * every move.
 */
#include "QKDStatePrepareRelation.h"

#include "QKDDrawManager.h"
#include "QKDDrawing.h"

void CQKDStatePrepareRelation::Unhighlight(CQKDActiveZone* last)
{
    if (!m_highlighted)
        return;
    Light(last->GetDrawing(), false);
    SetActiveZone(nullptr);
    m_highlighted = false;
}

void CQKDStatePrepareRelation::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    CQKDActiveZone* last = ActiveZone();
    if (zone == nullptr) {
        if (last != nullptr) {
            Unhighlight(last);
            // A refused drawing left behind is not hovered either.
            SetActiveZone(nullptr);
        }
        return;
    }
    if (last != nullptr && last->GetDrawing() != zone->GetDrawing())
        Unhighlight(last);
    SetActiveZone(zone);
    // Another zone of the same drawing becomes the active one, but the listeners are not asked
    // again, whether they accepted the drawing or refused it.
    if (last != nullptr && (zone == last || zone->GetDrawing() == last->GetDrawing()))
        return;
    CQKDDrawing* drawing = zone->GetDrawing();
    if (drawing != nullptr && Ask(kAskRelationEnd, reinterpret_cast<QKParam>(drawing)) != 0) {
        Light(drawing, true);
        m_highlighted = true;
    }
}

void CQKDStatePrepareRelation::DoMLDown(unsigned /*flags*/, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    if (CQKDActiveZone* hovered = ActiveZone())
        Light(hovered->GetDrawing(), false);
    m_highlighted = false;
    if (zone == nullptr) {
        SetActiveZone(nullptr);
        SetState(kQKDStateNothing);
        return;
    }
    CQKDDrawing* source = zone->GetDrawing();
    // A refused press leaves the tool waiting in this state.
    if (source == nullptr || Ask(kAskRelationEnd, reinterpret_cast<QKParam>(source)) == 0)
        return;
    // The drag reads its source from the active zone, so the zone is set before the switch.
    SetActiveZone(zone);
    SetState(kQKDStateProcessRelation);
    // Lit after the switch, which puts out what this state lit: the
    // source stays highlighted for the whole drag.
    Light(source, true);
}

void CQKDStatePrepareRelation::OnFinalize()
{
    if (CQKDActiveZone* zone = ActiveZone())
        Light(zone->GetDrawing(), false);
    m_highlighted = false;
}
