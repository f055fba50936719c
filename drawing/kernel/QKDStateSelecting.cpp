/*
 * Selects drawings with a rectangle stretched from the press point. A move adjusts the selection
 * inside a quiet transaction; the release removes the rectangle, selects again from the final band
 * and sends one event if m_changed is set. The state manager's additive flag, set at the press,
 * decides whether earlier selections are dropped, and it is reset when the state ends.
 */
#include "QKDStateSelecting.h"

#include <unordered_set>
#include <vector>

#include "QKDDrawKernelEvent.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"

template <class Change>
void CQKDStateSelecting::Quietly(Change&& change)
{
    CQKDSelectionManager* selection = Selection();
    if (selection != nullptr)
        selection->BeginSelectionTransaction();
    change();
    if (selection != nullptr)
        selection->LeaveSelectionTransaction();
}

void CQKDStateSelecting::OnInitialize()
{
    m_lastPoint = PressPoint();
    m_changed = 0;
}

void CQKDStateSelecting::OnFinalize()
{
    GetStateManager()->SetAdditiveSelection(0);
    m_changed = 0;
}

void CQKDStateSelecting::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (point == m_lastPoint)
        return;
    CQKDDrawManager* manager = GetDrawManager();
    // The selection held before the move, unless the band adds to it.
    std::vector<CQKDDrawing*> kept;
    // A copy, because selecting and deselecting below alter the list it is read from. In additive
    // mode it stays empty, so nothing is deselected.
    if (GetStateManager()->GetAdditiveSelection() == 0 && Selection() != nullptr)
        kept.assign(Selection()->drBegin(), Selection()->drEnd());
    std::unordered_set<CQKDDrawing const*> covered;
    TQKRect<double> const band = Span(PressPoint(), point);
    CQKDActiveZone* lastFound = nullptr;
    Quietly([&] {
        for (CQKDActiveZoneRef const& reference : manager->MouseOn(band)) {
            CQKDActiveZone* zone = reference.Get();
            if (zone == nullptr)
                continue;
            // Resize handles and zones without a drawing can still become the active zone, though
            // they select nothing.
            lastFound = zone;
            CQKDDrawing* drawing = zone->GetDrawing();
            if (IsResizeHandle(zone) || drawing == nullptr)
                continue;
            manager->SelectDrawing(drawing);
            covered.insert(drawing);
        }
        // This return leaves only the lambda, so the transaction is still closed.
        if ((manager->GetKeyModifiers() & kShift) != 0)
            return;
        // If the move before selected A and B and the band now meets only A, kept holds both,
        // covered holds A, and B is deselected.
        for (CQKDDrawing* drawing : kept) {
            if (drawing != nullptr && covered.count(drawing) == 0) {
                Deselect(drawing);
                m_changed = 1;
            }
        }
    });
    SetActiveZone(lastFound);
    manager->SetSelectionRect(band);
    m_lastPoint = point;
}

void CQKDStateSelecting::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    CQKDDrawManager* manager = GetDrawManager();
    CQKDSelectionManager* selection = Selection();
    manager->SetSelectionRect(TQKRect<double>(0.0, 0.0, 0.0, 0.0));
    // Without Control at the press or Shift at the release, the selection is emptied here and
    // refilled below from the final band. A plain click has no band, so it just clears the
    // selection.
    if (GetStateManager()->GetAdditiveSelection() == 0 && selection != nullptr) {
        if (!selection->drEmpty() && (flags & kShift) == 0) {
            m_changed = 1;
            Quietly([&] { manager->ClearSelection(); });
        } else if (selection->drEmpty()) {
            selection->SetLastSelected(nullptr);
        }
    }
    if (point != PressPoint()) {
        CQKDActiveZoneRefs const zones = manager->MouseOn(Span(PressPoint(), point));
        if (!zones.empty())
            m_changed = 1;
        Quietly([&] {
            for (CQKDActiveZoneRef const& reference : zones) {
                SetActiveZone(reference.Get());
                CQKDActiveZone* zone = ActiveZone();
                CQKDDrawing* drawing = zone != nullptr ? zone->GetDrawing() : nullptr;
                if (drawing != nullptr && !IsResizeHandle(zone))
                    manager->SelectDrawing(drawing);
            }
        });
    }
    // Comes before SetState, because OnFinalize sets m_changed back to 0.
    if (m_changed != 0)
        manager->AddEventNow(new CQKDDrawKernelEventChangeSelection);
    SetState(kQKDStateNothing);
}

void CQKDStateSelecting::DoMouseExit(unsigned flags, TQKPoint<double> const& point)
{
    CurrentState()->DoMLUp(flags, point);
}
