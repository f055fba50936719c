/*
 * Decides what a tool press turns into. The first move looks at what lay under the press: it
 * either starts a drag of edit points or switches to the tool's own state, leaving the hit list in
 * the state manager for that state to use. A release that comes first changes the selection
 * instead and goes back to the idle state.
 */
#include "QKDStateBeginDraw.h"

#include "QKDDrawManager.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "QKDStateManager.h"

namespace qkd_begin_draw {

// The state each tool draws in.
TQKDState StateOfTool(int tool)
{
    switch (tool) {
    case kQKDToolLine: return kQKDStateLineTo;
    case kQKDToolRectangle: return kQKDStateRectTo;
    case kQKDToolEllipse: return kQKDStateEllipseTo;
    case kQKDToolSpline: return kQKDStateSplineTo;
    // Stands for a tool without a state of its own; DoMMove compares against it and then stays
    // where it is.
    default: return kQKDStateBeginDraw;
    }
}

}  // namespace qkd_begin_draw

void CQKDStateBeginDraw::DoMMove(unsigned /*flags*/, TQKPoint<double> const& /*point*/)
{
    CQKDDrawManager* manager = GetDrawManager();
    int const tool = manager->GetDrawingTool();
    // The press point is tested, not the pointer, which may already have left the shape by the
    // first move.
    CQKDActiveZone* zone = manager->MouseOn(PressPoint());
    auto* shape = zone != nullptr ? dynamic_cast<CQKDShapeDrawing*>(zone->GetDrawing()) : nullptr;
    if (shape != nullptr && shape->IsSelected() && tool != kQKDToolRectangle && tool != kQKDToolEllipse) {
        GetStateManager()->SetHitShapeDrawing(shape->HitTest(PressPoint()));
        CQKDHitShapeDrawing const* hit = GetStateManager()->GetHitShapeDrawing();
        std::uint32_t const count = hit != nullptr ? hit->GetCount() : 0;
        bool const control = count == 1 && (hit->GetPoint(0).kind == kShapeBeginControl ||
                                             hit->GetPoint(0).kind == kShapeEndControl);
        // Several hits mean a shared joint, and a lone control point can only be dragged. A single
        // end point falls through with the hit list kept, so that prepareShapeDrawing can continue
        // an open figure from it.
        if (count > 1 || control) {
            SetState(kQKDStateActivePointDrag);
            return;
        }
    } else {
        // A list left from an earlier press would make the next tool continue the wrong shape.
        GetStateManager()->SetHitShapeDrawing(nullptr);
    }
    if (TQKDState const next = qkd_begin_draw::StateOfTool(tool); next != kQKDStateBeginDraw)
        SetState(next);
}

void CQKDStateBeginDraw::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    CQKDDrawManager* manager = GetDrawManager();
    CQKDSelectionManager* selection = Selection();
    CQKDDrawing* drawing = ActiveZone() != nullptr ? ActiveZone()->GetDrawing() : nullptr;
    bool const empty = selection == nullptr || selection->drEmpty();
    if (drawing != nullptr && !drawing->IsSelected()) {
        // The transaction brackets clearing and selecting, so the two are handled as one change of
        // selection.
        if (selection != nullptr)
            selection->BeginSelectionTransaction();
        if (!empty)
            manager->ClearSelection();
        manager->SelectDrawing(drawing);
        if (selection != nullptr)
            selection->EndSelectionTransaction();
    } else if (!empty) {
        // Covers a press on free space and one on a drawing already selected.
        manager->ClearSelection();
    }
    SetState(kQKDStateNothing);
    CurrentState()->DoMMove(flags, point);
}
