/*
 * Routes mouse events and drawing to the current state object and switches between states. A state
 * asks for the switch through SetState, which looks up or creates the next object, lets it accept
 * or refuse, and then replaces the current one. State objects stay in their slots once made, so
 * m_current can be a plain pointer into them. Button presses put the grid on hold before the state
 * acts; releases and exits lift the hold after it.
 */
#include "CQKGridControlStateManager.h"

#include "CQKGridControlCustom.h"
#include "CQKGridControlStateColDivide.h"
#include "CQKGridControlStateColSizing.h"
#include "CQKGridControlStateDragColumn.h"
#include "CQKGridControlStateDragRow.h"
#include "CQKGridControlStateDragUser.h"
#include "CQKGridControlStateMouseDown.h"
#include "CQKGridControlStateNothing.h"
#include "CQKGridControlStateOverIcon.h"
#include "CQKGridControlStateOverText.h"
#include "CQKGridControlStateRowDivide.h"
#include "CQKGridControlStateRowSizing.h"
#include "CQKGridControlStateSelectCell.h"
#include "IQKGridControlStateStrategyFactory.h"

CQKGridControlStateManager::CQKGridControlStateManager() = default;

// Defined here because the header only declares the state class: destroying the unique_ptr array
// needs the complete type.
CQKGridControlStateManager::~CQKGridControlStateManager() = default;

std::unique_ptr<CQKGridControlState> CQKGridControlStateManager::MakeState(CQKGridControlStateManager* manager,
                                                                           EGridControlState id)
{
    switch (id) {
    case kGridStateNothing: return std::make_unique<CQKGridControlStateNothing>(manager);
    case kGridStateRowDivide: return std::make_unique<CQKGridControlStateRowDivide>(manager);
    case kGridStateRowSizing: return std::make_unique<CQKGridControlStateRowSizing>(manager);
    case kGridStateColDivide: return std::make_unique<CQKGridControlStateColDivide>(manager);
    case kGridStateColSizing: return std::make_unique<CQKGridControlStateColSizing>(manager);
    case kGridStateMouseDown: return std::make_unique<CQKGridControlStateMouseDown>(manager);
    case kGridStateSelectCell: return std::make_unique<CQKGridControlStateSelectCell>(manager);
    case kGridStateDragColumn: return std::make_unique<CQKGridControlStateDragColumn>(manager);
    case kGridStateDragRow: return std::make_unique<CQKGridControlStateDragRow>(manager);
    case kGridStateDragUser: return std::make_unique<CQKGridControlStateDragUser>(manager);
    case kGridStateOverText: return std::make_unique<CQKGridControlStateOverText>(manager);
    case kGridStateOverIcon: return std::make_unique<CQKGridControlStateOverIcon>(manager);
    default: return nullptr;
    }
}

CQKGridControlState* CQKGridControlStateManager::GetState(EGridControlState state)
{
    // The range check protects the array index below. Every id inside the range also needs a case
    // in MakeState, since the new object is used without a null check when a strategy factory
    // exists.
    if (state < 0 || state >= kGridStateCount)
        return nullptr;
    std::unique_ptr<CQKGridControlState>& slot = m_states[static_cast<std::size_t>(state)];
    if (slot == nullptr) {
        slot = MakeState(this, state);
        if (IQKGridControlStateStrategyFactory* factory = IQKGridControlStateStrategyFactory::Instance())
            slot->SetStrategy(factory->GetStateStrategy(state, slot.get()));
    }
    return slot.get();
}

// The next state is asked before the current one is closed, so a refusal by Initiate leaves the
// old state fully in place and returns false. For example, the mouse-down state refuses when no
// cell lies under the press. Asking for the state that is already current returns true without a
// second Initiate. While Initiate runs, m_current is still the old state.
bool CQKGridControlStateManager::SetState(EGridControlState state)
{
    CQKGridControlState* next = GetState(state);
    bool current = next != nullptr && next == m_current;
    if (next != nullptr && !current && next->Initiate()) {
        if (m_current != nullptr)
            m_current->DeInitiate();
        m_current = next;
        current = true;
    }
    if (m_current != nullptr)
        GetGrid()->SetCursor(m_current->GetCursor());
    return current;
}

CQKGridControlState* CQKGridControlStateManager::GetState()
{
    if (m_current == nullptr)
        m_current = GetState(kGridStateNothing);
    return m_current;
}

void CQKGridControlStateManager::ReleaseHold()
{
    CQKGridControlCustom* grid = GetGrid();
    grid->SetHold(false);
    grid->TrySendChangeSelection();
}

// The hold is set first so that selection changes made by the state's handler fall under it. Idle
// lifts it again itself at the end of a press.
bool CQKGridControlStateManager::DoMLDown(unsigned flags, TQKPoint<double> point)
{
    GetGrid()->SetHold(true);
    return GetState()->DoMLDown(flags, point);
}

bool CQKGridControlStateManager::DoMRDown(unsigned flags, TQKPoint<double> point)
{
    GetGrid()->SetHold(true);
    return GetState()->DoMRDown(flags, point);
}

// The state may change the selection and switch to another state here; the report comes last so
// that it covers the final selection.
bool CQKGridControlStateManager::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    bool const handled = GetState()->DoMLUp(flags, point);
    ReleaseHold();
    return handled;
}

bool CQKGridControlStateManager::DoMRUp(unsigned flags, TQKPoint<double> point)
{
    bool const handled = GetState()->DoMRUp(flags, point);
    ReleaseHold();
    return handled;
}

// An exit lifts the hold too, so it does not stay on when the button is released outside the grid.
bool CQKGridControlStateManager::DoMExit(unsigned flags, TQKPoint<double> point)
{
    bool const handled = GetState()->DoMExit(flags, point);
    ReleaseHold();
    return handled;
}

bool CQKGridControlStateManager::DoMMove(unsigned flags, TQKPoint<double> point)
{
    return GetState()->DoMMove(flags, point);
}

bool CQKGridControlStateManager::DoMDblClick(unsigned flags, TQKPoint<double> point)
{
    return GetState()->DoMDblClick(flags, point);
}

void CQKGridControlStateManager::DoDraw(IGYGraphics* graphics)
{
    GetState()->DoDraw(graphics);
}
