/*
 * Chooses cursor codes for the map's interaction states and handles its clicks before or instead
 * of the kernel's base strategies. The strategies reach the draw manager and the active zone
 * through their state, and fall back to a default code when one of these is null. In the idle
 * strategy the press, the release and the double click share one gate, which decides whether a
 * double click reaches the base.
 */
#include "CKQDStateStrategies.h"

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "QKDEditTextActiveZone.h"
#include "QKDStateManager.h"

namespace kq_state_strategies {

constexpr QKULong kUnknownTool = 1;
constexpr QKULong kOptionOnly = 4;

// The idle cursor without a tool: floating, freehand or the arrow.
QKULong IdleCursor(CKQVozuDevDrawManager const* map)
{
    // Floating mode wins when both modes are on.
    if (map != nullptr && map->GetFloatingMode())
        return QKDCursorCode("flat");
    if (map != nullptr && map->GetFreehandMode())
        return QKDCursorCode("free");
    return QKDCursorCode("main");
}

CQKDActiveZone* ZoneOf(CQKDState const* state)
{
    return state != nullptr ? state->GetStateManager()->GetActiveZone() : nullptr;
}

bool IsDrawing(CQKDActiveZone const* zone)
{
    return zone != nullptr && zone->IsKindOf(&class_CQKDDrawing);
}

}  // namespace kq_state_strategies

CKQVozuDevDrawManager* KQMapOfState(CQKDState const* state)
{
    // The cast gives null for a manager of another class, so callers test the result before using
    // it.
    return state != nullptr ? dynamic_cast<CKQVozuDevDrawManager*>(state->GetDrawManager()) : nullptr;
}

QKULong KQToolCursor(int tool)
{
    switch (tool) {
    case 0: return QKDCursorCode("main");
    case 1: return QKDCursorCode("line");
    case 2: return QKDCursorCode("rect");
    case 3: return QKDCursorCode("elip");
    case 4: return QKDCursorCode("spln");
    default: return kq_state_strategies::kUnknownTool;
    }
}

QKULong CKQDStateStrategyNothing::GetCursor() const
{
    CKQVozuDevDrawManager const* map = KQMapOfState(GetState());
    // Without a map the tool counts as 0, and IdleCursor then gives the arrow.
    int const tool = map != nullptr ? map->GetDrawingTool() : 0;
    return tool == 0 ? kq_state_strategies::IdleCursor(map) : KQToolCursor(tool);
}

void CKQDStateStrategyNothing::DoMLDown(unsigned flags, TQKPoint<double> const& point)
{
    // A press opens the gate, so the double click after it gets through unless a release in
    // floating mode closes the gate again.
    m_doubleClickGate = 1;
    CQKDStateStrategyNothing::DoMLDown(flags, point);
}

void CKQDStateStrategyNothing::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    // In floating mode the release inserts a topic; the double click that
    // follows (its second press comes as a double click alone) inserts no
    // second one.
    if (CKQVozuDevDrawManager const* map = KQMapOfState(GetState()); map != nullptr && map->GetFloatingMode())
        m_doubleClickGate = 0;
    CQKDStateStrategyNothing::DoMLUp(flags, point);
}

void CKQDStateStrategyNothing::DoMDblClick(unsigned flags, TQKPoint<double> const& point)
{
    // A closed gate swallows one double click and opens again: the floating release sets 0, the
    // next double click sets 1 and returns, and a further one reaches the base.
    if (m_doubleClickGate == 0) {
        m_doubleClickGate = 1;
        return;
    }
    CQKDStateStrategyNothing::DoMDblClick(flags, point);
}

QKULong CKQDStateStrategyMouseOn::GetCursor() const
{
    using namespace kq_state_strategies;
    CKQVozuDevDrawManager const* map = KQMapOfState(GetState());
    CQKDActiveZone const* zone = ZoneOf(GetState());
    int const tool = map != nullptr ? map->GetDrawingTool() : 0;
    switch (tool) {
    case 0:
        if (zone == nullptr)
            return IdleCursor(map);
        if (map != nullptr && map->GetFreehandMode() &&
            map->FindDrawingByPos(GetPos(), false, &class_CKQTopicDrawing) != nullptr)
            return QKDCursorCode("free");
        return zone->GetCursor();
    case 2:
    case 3: {
        // With the rectangle or ellipse tool, a zone that is not itself a drawing keeps its own
        // cursor, unless it belongs to a relation. Over a relation's handle tool 2 therefore still
        // shows "rect".
        CQKDDrawing const* drawing = zone != nullptr ? zone->GetDrawing() : nullptr;
        bool const ownCursor = zone != nullptr && !IsDrawing(zone) &&
                               !(drawing != nullptr && drawing->IsKindOf(&class_CKQRelationDrawing));
        return ownCursor ? zone->GetCursor() : KQToolCursor(tool);
    }
    default: return KQToolCursor(tool);
    }
}

void CKQDStateStrategyMouseOn::DoMDblClick(unsigned flags, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = kq_state_strategies::ZoneOf(GetState());
    if (zone == nullptr)
        return;
    CQKDDrawing* drawing = zone->GetDrawing();
    bool const onTopic = drawing != nullptr && drawing->IsKindOf(&class_CKQTopicDrawing);
    if (onTopic && (zone->IsKindOf(&class_CQKDEditTextActiveZone) || zone == static_cast<CQKDActiveZone*>(drawing))) {
        // The topic's text is edited, wherever on the topic the click was.
        auto* text = dynamic_cast<CQKDEditTextActiveZone*>(drawing->azFindByClassID(&class_CQKDEditTextActiveZone));
        if (text != nullptr) {
            // The text zone is given the point relative to its own origin: a click at (120, 45) on
            // a text at (100, 40) arrives as (20, 5).
            TQKPoint<double> const origin = text->GetOrigin();
            text->mDblClickMe(TQKPoint<double>(point.x - origin.x, point.y - origin.y));
        }
        // Returns even when the topic has no text zone, so the base does not see this double
        // click.
        return;
    }
    CQKDStateStrategyMouseOn::DoMDblClick(flags, point);
}

template <class Base>
QKULong TKQDStateStrategyZone<Base>::GetCursor() const
{
    CQKDActiveZone const* zone = kq_state_strategies::ZoneOf(this->GetState());
    return zone != nullptr ? zone->GetCursor() : QKDCursorCode("move");
}

// The body of GetCursor is defined in this source file, so each base used elsewhere needs its
// instantiation here; without one the link fails.
template class TKQDStateStrategyZone<CQKDStateStrategyHolding>;
template class TKQDStateStrategyZone<CQKDStateStrategyWYSIWYG>;

QKULong CKQDStrategyUserDrag::GetCursor() const
{
    CKQVozuDevDrawManager const* map = KQMapOfState(GetState());
    return map != nullptr && map->GetFreehandMode() ? QKDCursorCode("free") : QKDCursorCode("main");
}

QKULong CKQDStateStrategyZoomBox::GetCursor() const
{
    if (GetState() != nullptr && GetState()->IsZoomBoxing())
        return QKDCursorCode("zoom");
    CQKDDrawManager const* manager = GetState() != nullptr ? GetState()->GetDrawManager() : nullptr;
    // An equality, not a bit test: a further modifier changes the value from 4 and gives "zpls".
    bool const option = manager != nullptr && manager->GetKeyModifiers() == kq_state_strategies::kOptionOnly;
    return option ? QKDCursorCode("zmns") : QKDCursorCode("zpls");
}

QKULong CKQDStateStrategyBeginDraw::GetCursor() const
{
    CQKDDrawManager const* manager = GetState() != nullptr ? GetState()->GetDrawManager() : nullptr;
    return KQToolCursor(manager != nullptr ? manager->GetDrawingTool() : 0);
}
