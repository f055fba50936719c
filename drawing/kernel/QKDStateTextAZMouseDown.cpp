/*
 * Waits, with the button down on a text area, to learn whether the gesture is a drag or a click.
 * Real movement switches to the WYSIWYG state; a release clicks the zone and goes idle.
 */
#include "QKDStateTextAZMouseDown.h"

#include "QKDActiveZone.h"
#include "QKDDrawManager.h"

void CQKDStateTextAZMouseDown::DoMMove(unsigned flags, TQKPoint<double> const& point)
{
    if (ActiveZone() == nullptr) {
        SetState(kQKDStateNothing);
        return;
    }
    if (point == PressPoint() || !GetDrawManager()->IsWYSIWYGEnabled())
        return;
    // Replaced before the switch, because the WYSIWYG state starts its preview from ActiveZone().
    if (auto* owner = dynamic_cast<CQKDActiveZone*>(ActiveZone()->GetOwner()))
        SetActiveZone(owner);
    SetState(kQKDStateWYSIWYG);
    CurrentState()->DoMMove(flags, point);
}

void CQKDStateTextAZMouseDown::DoMLUp(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (CQKDActiveZone* zone = ActiveZone())
        zone->mClickMe(point);
    SetState(kQKDStateNothing);
}
