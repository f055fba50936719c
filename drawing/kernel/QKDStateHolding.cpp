/*
 * Decides what a held press turns into. Moves are first checked for a lost zone or a cancelling
 * answer from Ask, then for distance, and only then start a drag state. A release adjusts the
 * selection before the click reaches the zone, and the state returns to kQKDStateMouseOn.
 */
#include "QKDStateHolding.h"

#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDEditTextActiveZone.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"

void CQKDStateHolding::DoMMove(unsigned flags, TQKPoint<double> const& point)
{
    if (ActiveZone() == nullptr) {
        SetState(kQKDStateNothing);
        return;
    }
    // A drag on a text area drags what holds the text.
    if (ActiveZone()->IsKindOf(&class_CQKDEditTextActiveZone)) {
        if (auto* owner = dynamic_cast<CQKDActiveZone*>(ActiveZone()->GetOwner()))
            SetActiveZone(owner);
    }
    // A non-zero answer gives up the press. CurrentState() is read after the switch, so the same
    // move already reaches the new state.
    if (Ask(kAskCancelHolding, reinterpret_cast<QKParam>(ActiveZone())) != 0) {
        SetState(kQKDStateNothing);
        CurrentState()->DoMMove(flags, point);
        return;
    }
    // A distance of exactly 5.0 still counts as a click.
    if (TQKPoint<double>::Distance(PressPoint(), point) <= kDragDistance)
        return;
    CQKDDrawing* drawing = ActiveZone()->GetDrawing();
    if (drawing == nullptr)
        return;
    // With Shift or Control the press left the selection to the release, so an unselected drawing
    // must be selected before it is dragged.
    if ((flags & (kShift | kControl)) != 0 && !drawing->IsSelected())
        GetDrawManager()->SelectDrawing(drawing);
    if (Ask(kAskDrawingUnderPointer, reinterpret_cast<QKParam>(drawing)) != 0) {
        SetState(kQKDStateUserDrag);
    } else if (GetDrawManager()->IsWYSIWYGEnabled()) {
        SetState(kQKDStateWYSIWYG);
        CurrentState()->DoMMove(flags, point);
    }
}

void CQKDStateHolding::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = ActiveZone();
    CQKDDrawing* drawing = zone != nullptr ? zone->GetDrawing() : nullptr;
    if (drawing == nullptr) {
        SetState(kQKDStateNothing);
        return;
    }
    bool const extending = (flags & (kShift | kControl)) != 0;
    CQKDSelectionManager* selection = Selection();
    if (extending) {
        // A plain release on one of several selected drawings reduces the selection to that one; a
        // drawing selected alone is left as it is.
        ToggleSelection(drawing);
    } else if (!drawing->IsSelected() || (selection != nullptr && selection->drSize() > 1)) {
        if (selection != nullptr)
            selection->BeginSelectionTransaction();
        GetDrawManager()->ClearSelection();
        GetDrawManager()->SelectDrawing(drawing);
        if (selection != nullptr)
            selection->EndSelectionTransaction();
    }
    // The press that selected the drawing does not also start its text.
    bool const text = zone->IsKindOf(&class_CQKDEditTextActiveZone);
    if (!(text && (drawing == GetStateManager()->GetLastSelDrawing() || extending)))
        zone->mClickMe(point);
    SetState(kQKDStateMouseOn);
}
