/*
 * Decides which cursor a bound interaction state shows and what clicks do on free space or on a
 * zone. The cursor methods go through two helpers, which turn a zone into its cursor or return the
 * caller's fallback when the state, the list or the zone is missing. The mouse methods reach the
 * draw manager through the state, so an unbound strategy returns before touching it.
 */
#include "QKDStateStrategies.h"

#include "QKDClicableActiveZone.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDStateManager.h"
#include "QKDrawKernelNotificationMessage.h"

namespace qkd_strategy {

QKULong ZoneCursor(CQKDState const* state, QKULong none)
{
    CQKDActiveZone const* zone = state != nullptr ? state->GetStateManager()->GetActiveZone() : nullptr;
    return zone != nullptr ? zone->GetCursor() : none;
}

// The first zone speaks for the whole list: with three zones moving, the cursor is that of
// zones[0], even if the others differ.
QKULong FirstZoneCursor(std::vector<CQKDActiveZoneRef> const* zones, QKULong none)
{
    if (zones == nullptr || zones->empty() || zones->front().Get() == nullptr)
        return none;
    return zones->front().Get()->GetCursor();
}

}  // namespace qkd_strategy

void CQKDStateStrategyNothing::DoMDblClick(unsigned flags, TQKPoint<double> const& point)
{
    if (!IsBound())
        return;
    // Nothing here frees the event once it is handed to AddEventInUndoGroup.
    auto* event = new CQKDDrawKernelEventClickOnFreeSpace;
    event->m_point = point;
    event->m_flags = flags;
    GetState()->GetDrawManager()->AddEventInUndoGroup(event);
}

void CQKDStateStrategyNothing::DoMLUp(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (!IsBound())
        return;
    // The point lives for the call: a listener reads it (to place a
    // floating topic, say) and never frees it.
    TQKPoint<double> released = point;
    // The address passed is that of the local copy, so a listener that writes through it does not
    // change the caller's point.
    CQKDrawKernelNotificationMessage message(CQKDState::kAskPressOnFreeSpace, reinterpret_cast<QKParam>(&released),
                                             0);
    GetState()->GetDrawManager()->NotifyAll(&message);
}

QKULong CQKDStateStrategyMouseOn::GetCursor() const
{
    return qkd_strategy::ZoneCursor(GetState(), kQKDCursorArrow);
}

void CQKDStateStrategyMouseOn::DoMDblClick(unsigned /*flags*/, TQKPoint<double> const& point)
{
    if (!IsBound())
        return;
    CQKDActiveZone* zone = GetState()->GetStateManager()->GetActiveZone();
    if (zone == nullptr)
        return;
    // A clickable zone handles the double click itself, and the selection is left alone.
    if (zone->IsKindOf(&class_CQKDClicableActiveZone)) {
        zone->mClickMe(point);
        return;
    }
    CQKDDrawManager* manager = GetState()->GetDrawManager();
    // Cleared first, so the selection ends up holding just this zone's drawing.
    manager->ClearSelection();
    manager->SelectDrawing(zone->GetDrawing());
}

TQKPoint<double> CQKDStateStrategyMouseOn::GetPos() const
{
    return IsBound() ? GetState()->GetLastPoint() : TQKPoint<double>(0.0, 0.0);
}

QKULong CQKDStateStrategyHolding::GetCursor() const
{
    return qkd_strategy::ZoneCursor(GetState(), kQKDCursorHolding);
}

QKULong CQKDStateStrategyWYSIWYG::GetCursor() const
{
    return qkd_strategy::FirstZoneCursor(GetActiveZoneArray(), kQKDCursorHolding);
}

std::vector<CQKDActiveZoneRef> const* CQKDStateStrategyWYSIWYG::GetActiveZoneArray() const
{
    // The pointer leads into the state's own list, which empties when the drag is finalized.
    return IsBound() ? &GetState()->GetMovedZones() : nullptr;
}

QKULong CQKDStrategyUserDrag::GetCursor() const
{
    return qkd_strategy::FirstZoneCursor(GetActiveZoneArray(), kQKDCursorHolding);
}

std::vector<CQKDActiveZoneRef> const* CQKDStrategyUserDrag::GetActiveZoneArray() const
{
    return IsBound() ? &GetState()->GetZones() : nullptr;
}
