/*
 * Runs a drag in which preview zones follow the pointer and the real zones change once, on
 * release. OnInitialize opens the draw manager's update bracket, starts the preview and collects
 * the zones to shift; OnFinalize drops them, stops the preview and closes the bracket. Moves work
 * in steps from m_lastPoint, while the release uses the whole distance from PressPoint().
 */
#include "QKDStateWYSIWYG.h"

#include "IQKDocument.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"
#include "QKDWYSIWYGManager.h"
#include "QKDrawKernelNotificationMessage.h"

namespace qkd_wysiwyg {

// The selected drawings, each with a point, as the move events carry them.
template <class PointOf>
void FillArray(CQKDSelectionManager* selection, CDrawKernelDataEventArray& array, PointOf&& pointOf)
{
    if (selection == nullptr)
        return;
    for (auto it = selection->drBegin(); it != selection->drEnd(); ++it) {
        if (CQKDDrawing* drawing = *it)
            array.push_back({drawing, pointOf(drawing)});
    }
}

constexpr QKLong kAskLeftView = 8;

}  // namespace qkd_wysiwyg

void CQKDStateWYSIWYG::OnInitialize()
{
    CQKDDrawManager* manager = GetDrawManager();
    manager->BeginUpdate();
    CQKDActiveZone* followed = manager->StartWYSIWYGMode(ActiveZone());
    m_moved.clear();
    if (CQKDActiveZone* zone = ActiveZone()) {
        CQKDWYSIWYGManager* preview = manager->GetWYSIWYGManager();
        // Collected after StartWYSIWYGMode, which sets up the preview. A dragged drawing takes all
        // the preview's drawings along; for another kind of zone, such as a resize handle, just
        // the zone that call returned follows the pointer.
        if (zone->IsKindOf(&class_CQKDDrawing) && preview != nullptr && !preview->drEmpty()) {
            for (auto it = preview->drBegin(); it != preview->drEnd(); ++it)
                m_moved.emplace_back(*it);
        } else if (followed != nullptr) {
            m_moved.emplace_back(followed);
        }
    }
    m_lastPoint = PressPoint();
}

void CQKDStateWYSIWYG::OnFinalize()
{
    CQKDDrawManager* manager = GetDrawManager();
    manager->SetOverlappedDrawing(nullptr);
    // The references name clones that stopping destroys.
    m_moved.clear();
    manager->StopWYSIWYGMode();
    m_lastPoint = PressPoint();
    manager->EndUpdate();
}

void CQKDStateWYSIWYG::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (point == m_lastPoint)
        return;
    // Steps add up to the full distance. Pressed at (10,10), moves to (14,10) and (15,12) shift
    // the preview by (4,0) and (1,2); a release at (15,12) then moves the real zone by (5,2).
    TQKPoint<double> const delta = point - m_lastPoint;
    m_lastPoint = point;
    CQKDDrawManager* manager = GetDrawManager();
    // Asked before anything is shifted, so the move that starts a user drag leaves the preview
    // where it was.
    if (manager->IsChangeState(point)) {
        SetState(kQKDStateUserDrag);
        return;
    }
    for (CQKDActiveZoneRef const& reference : m_moved) {
        if (CQKDActiveZone* zone = reference.Get())
            zone->mOffset(delta);
    }
    if (ActiveZone() != nullptr && ActiveZone()->IsKindOf(&class_CQKDDrawing)) {
        auto* event = new CQKDDrawKernelEventMovingDrawing;
        // The points listed per drawing are zero here; the pointer position travels in m_point.
        qkd_wysiwyg::FillArray(Selection(), *event, [](CQKDDrawing*) { return TQKPoint<double>(0.0, 0.0); });
        event->m_point = point;
        manager->AddEvent(event);
    }
}

void CQKDStateWYSIWYG::MoveSelection(unsigned flags, TQKPoint<double> const& delta)
{
    CQKDDrawManager* manager = GetDrawManager();
    bool cancel = false;
    // Listeners can veto the move through cancel. It is a local read right after AddEvent, so the
    // answer has to be in by the time that call returns. The origins listed are those before the
    // move.
    auto* before = new CQKDDrawKernelEventBeforeEndMoving(&cancel);
    qkd_wysiwyg::FillArray(Selection(), *before, [](CQKDDrawing* drawing) { return drawing->GetOrigin(); });
    before->m_offset = delta;
    before->m_flags = flags;
    manager->AddEvent(before, true);
    if (cancel)
        return;
    auto* moved = new CQKDDrawKernelEventMoveDrawing;
    // Copied first, so a change to the selection while the drawings are moved does not disturb the
    // loop.
    std::vector<CQKDDrawing*> drawings;
    if (Selection() != nullptr)
        drawings.assign(Selection()->drBegin(), Selection()->drEnd());
    for (CQKDDrawing* drawing : drawings) {
        if (drawing == nullptr)
            continue;
        SetActiveZone(drawing);
        ActiveZone()->mOffset(delta);
        // Read after mOffset, so the event reports the new origin.
        moved->push_back({drawing, drawing->GetOrigin()});
    }
    manager->AddEvent(moved);
}

void CQKDStateWYSIWYG::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = ActiveZone();
    if (zone == nullptr) {
        SetState(kQKDStateNothing);
        return;
    }
    // A release exactly on the press point moves nothing and sends no event.
    if (point != PressPoint()) {
        TQKPoint<double> const delta = point - PressPoint();
        if (!zone->IsKindOf(&class_CQKDDrawing)) {
            zone->mOffset(delta);
            if (IsResizeHandle(zone) && zone->GetDrawing() != nullptr) {
                auto* resized = new CQKDDrawKernelEventResizeDrawing;
                resized->m_drawing = zone->GetDrawing();
                // The handle has already been offset, so this is the size after the drag.
                resized->m_size = zone->GetDrawing()->GetSize();
                GetDrawManager()->AddEvent(resized);
            }
        } else {
            MoveSelection(flags, delta);
        }
        if (IQKDocument* document = GetDrawManager()->GetDocument())
            document->SetModified(true);
    }
    SetState(kQKDStateNothing);
    // The state is switched first, so the idle state receives this point and can react to what
    // lies under the pointer.
    CurrentState()->DoMMove(flags, point);
}

void CQKDStateWYSIWYG::DoMouseExit(unsigned flags, TQKPoint<double> const& point)
{
    // With nothing selected the drag ends here; otherwise it goes on and the listeners are told
    // that the pointer left.
    if (Selection() == nullptr || Selection()->drEmpty()) {
        SetState(kQKDStateNothing);
        CurrentState()->DoMMove(flags, point);
        return;
    }
    CQKDrawKernelNotificationMessage message(qkd_wysiwyg::kAskLeftView, 0, 0);
    GetDrawManager()->Notify(&message);
}
