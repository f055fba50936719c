/*
 * Decides which state follows while no zone is under the pointer. The zone or press point is
 * stored before SetState so that the next state can pick it up. Left-button and double-click input
 * also goes through WithStrategy, which supplies a default strategy when none of the right kind is
 * set.
 */
#include "QKDStateNothing.h"

#include "QKDDrawManager.h"
#include "QKDStateManager.h"
#include "QKDStateStrategies.h"

template <class Click>
void CQKDStateNothing::WithStrategy(Click&& click)
{
    if (auto* strategy = dynamic_cast<CQKDStateStrategyNothing*>(GetStrategy())) {
        click(*strategy);
        return;
    }
    // With no strategy, or one of another kind, the cast gives null; this default lives for the
    // one click only.
    CQKDStateStrategyNothing fallback(this);
    click(fallback);
}

void CQKDStateNothing::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    SetActiveZone(GetDrawManager()->MouseOn(point));
    if (ActiveZone() != nullptr)
        SetState(kQKDStateMouseOn);
}

void CQKDStateNothing::DoMLDown(unsigned flags, TQKPoint<double> const& point)
{
    // Selecting starts its band from this point when it initializes, so it is stored before the
    // switch.
    SetPressPoint(point);
    if (GetDrawManager()->GetDrawingTool() != kQKDToolNone) {
        SetState(kQKDStateBeginDraw);
    } else if (Ask(kAskPressOnFreeSpace, 0) == 0) {
        GetStateManager()->SetAdditiveSelection((flags & kControl) != 0 ? 1 : 0);
        SetState(kQKDStateSelecting);
    }
    // Runs after a switch as well: the strategy gets the press whether it began a drawing, a band
    // or neither.
    WithStrategy([&](CQKDStateStrategyNothing& strategy) { strategy.DoMLDown(flags, point); });
}

void CQKDStateNothing::DoMLUp(unsigned flags, TQKPoint<double> const& point)
{
    WithStrategy([&](CQKDStateStrategyNothing& strategy) { strategy.DoMLUp(flags, point); });
}

void CQKDStateNothing::DoMDblClick(unsigned flags, TQKPoint<double> const& point)
{
    WithStrategy([&](CQKDStateStrategyNothing& strategy) { strategy.DoMDblClick(flags, point); });
}

void CQKDStateNothing::DoMRDown(unsigned /*flags*/, TQKPoint<double> const& point)
{
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    SetActiveZone(zone);
    if (zone != nullptr)
        SetState(kQKDStateMouseOn);
}

void CQKDStateNothing::DoMRUp(unsigned flags, TQKPoint<double> const& point)
{
    GetDrawManager()->ClearSelection();
    AddMRUpEvent(flags, point);
}
