/*
 * Keeps one state object per state number and routes each change of state through SetState, which
 * finalises the old object, initialises the new one and notifies listeners around it. GetState
 * makes objects on demand and gives them a strategy. The active zone is held as a plain pointer,
 * so the manager listens to the zone's drawing and lets go of the zone in OnNotify when that
 * drawing is deleted.
 */
#include "QKDStateManager.h"

#include "IQKDStateStrategyFactory.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDInnerMessage.h"
#include "QKDStateActivePointDrag.h"
#include "QKDStateBeginDraw.h"
#include "QKDStateEllipseTo.h"
#include "QKDStateHandScroll.h"
#include "QKDStateHolding.h"
#include "QKDStateLineTo.h"
#include "QKDStateManagerNotification.h"
#include "QKDStateMouseOn.h"
#include "QKDStateNothing.h"
#include "QKDStatePrepareRelation.h"
#include "QKDStateProcessRelation.h"
#include "QKDStateRectTo.h"
#include "QKDStateSelecting.h"
#include "QKDStateSplineTo.h"
#include "QKDStateTextAZMouseDown.h"
#include "QKDStateWYSIWYG.h"
#include "QKDStateZoomBox.h"
#include "QKDUserDrag.h"

QK_IMPLEMENT_RTTI(CQKDStateManagerNotification, CQKNotification)

namespace qkd_states {

using Maker = std::unique_ptr<CQKDState> (*)(CQKDStateManager*);

template <class State>
std::unique_ptr<CQKDState> Make(CQKDStateManager* manager)
{
    return std::make_unique<State>(manager);
}

// By state number; a state that grows a class of its own changes its row.
constexpr Maker kMakers[] = {
    &Make<CQKDStateNothing>,        &Make<CQKDStateMouseOn>,         &Make<CQKDStateHolding>,
    &Make<CQKDStateWYSIWYG>,        &Make<CQKDStateSelecting>,       &Make<CQKDStateTextAZMouseDown>,
    &Make<CQKDUserDrag>,            &Make<CQKDStateHandScroll>,      &Make<CQKDStateZoomBox>,
    &Make<CQKDStateBeginDraw>,      &Make<CQKDStateLineTo>,          &Make<CQKDStateEllipseTo>,
    &Make<CQKDStateRectTo>,         &Make<CQKDStateSplineTo>,        &Make<CQKDStateActivePointDrag>,
    &Make<CQKDStatePrepareRelation>, &Make<CQKDStateProcessRelation>,
};

// Guards the index into kMakers: negative numbers and numbers past the last row are unknown.
bool IsKnown(TQKDState state)
{
    return state >= 0 && static_cast<std::size_t>(state) < std::size(kMakers);
}

}  // namespace qkd_states

CQKDStateManager::CQKDStateManager(CQKDDrawManager* drawManager) : m_drawManager(drawManager) {}

// The links to the active zone's drawing go with the listener part, whichever
// of the two the store destroys first.
CQKDStateManager::~CQKDStateManager() = default;

std::unique_ptr<CQKDState> CQKDStateManager::CreateStateObject(TQKDState state)
{
    return qkd_states::kMakers[qkd_states::IsKnown(state) ? state : kQKDStateNothing](this);
}

// Looks the current number up in m_states and builds the object on a miss. An unknown number is
// stored under its own key, but gets the class and strategy of kQKDStateNothing. Making the object
// does not initialise it; SetState does that.
CQKDState* CQKDStateManager::GetState()
{
    auto found = m_states.find(m_current);
    if (found != m_states.end())
        return found->second.get();
    std::unique_ptr<CQKDState> state = CreateStateObject(m_current);
    TQKDState const kind = qkd_states::IsKnown(m_current) ? m_current : kQKDStateNothing;
    IQKDStateStrategy* strategy = IQKDStateStrategyFactory::Instance()->GetStateStrategy(kind, state.get());
    // A factory that has nothing for the state leaves it the default.
    if (strategy == nullptr)
        strategy = IQKDStateStrategyFactory::Defaults()->GetStateStrategy(kind, state.get());
    state->SetStrategy(strategy);
    return m_states.emplace(m_current, std::move(state)).first->second.get();
}

void CQKDStateManager::Announce(int kind, CQKDState* state)
{
    CQKDStateManagerNotification notification(kind, state);
    NotifyAll(&notification);
}

void CQKDStateManager::SetState(TQKDState state)
{
    if (state != m_current) {
        // The earlier value is put back at the end, so a SetState called from a listener,
        // OnFinalize or OnInitialize does not clear the flag while the outer switch is still
        // running.
        bool const nested = std::exchange(m_switching, true);
        CQKDState* old = GetState();
        Announce(CQKDStateManagerNotification::kBeforeChange, old);
        old->OnFinalize();
        // Changed between the two calls, so OnFinalize still finds the old state current and
        // OnInitialize the new one. GetState() is asked again for the second notification because
        // OnInitialize may itself have switched.
        m_current = state;
        GetState()->OnInitialize();
        Announce(CQKDStateManagerNotification::kAfterChange, GetState());
        m_switching = nested;
    }
    // Runs even when the number did not change, so setting the current state again refreshes the
    // cursor.
    m_drawManager->SetCursor(GetState()->GetCursor());
}

void CQKDStateManager::SetActiveZone(CQKDActiveZone* zone)
{
    if (zone == m_activeZone)
        return;
    // A zone already marked as deleted is not asked for its drawing. Otherwise the old drawing is
    // unhooked before the new one is hooked, and both are invalidated.
    if (m_activeZone != nullptr && !m_activeZone->IsDelete()) {
        if (CQKDDrawing* drawing = m_activeZone->GetDrawing()) {
            drawing->RemoveListener(this);
            drawing->Invalidate();
        }
    }
    m_activeZone = zone;
    if (zone != nullptr) {
        if (CQKDDrawing* drawing = zone->GetDrawing()) {
            // This link is what brings the deletion message to OnNotify while the zone is active.
            drawing->AddListener(this);
            drawing->Invalidate();
        }
        m_drawManager->ShowToolTip();
    } else {
        m_drawManager->HideToolTip();
    }
}

// Unlike SetActiveZone, this neither repaints nor touches the tooltip; OnNotify hides the tooltip
// itself.
void CQKDStateManager::DropActiveZone()
{
    if (m_activeZone == nullptr)
        return;
    if (CQKDDrawing* drawing = m_activeZone->GetDrawing())
        drawing->RemoveListener(this);
    m_activeZone = nullptr;
}

int CQKDStateManager::GetStateID(CQKDState const* state) const
{
    // Searches by object address, so a state whose object has not been made yet is not found.
    for (auto const& [number, object] : m_states) {
        if (object.get() == state)
            return number;
    }
    return -1;
}

QKLong CQKDStateManager::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    if (auto* deleted = QKRttiCast<CQKDInnerMessageDeleteDrawing>(n)) {
        // The deletion of another drawing is ignored with 0; one that concerned the active zone
        // returns 1. Other notifications go to the base class.
        if (m_activeZone == nullptr || deleted->GetDrawing() != m_activeZone->GetDrawing())
            return 0;
        DropActiveZone();
        m_drawManager->HideToolTip();
        // Inside a switch the state that is coming decides what follows.
        if (!m_switching)
            SetState(kQKDStateNothing);
        return 1;
    }
    return CQKResponder::OnNotify(source, n);
}
