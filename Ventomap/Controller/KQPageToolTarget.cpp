/*
 * Passes the window's tool calls on to the page's draw manager, and reaches its state manager for
 * relations. No state is kept here: each question is answered by the draw manager at that moment.
 * The draw manager is held by reference, so it must outlive this object.
 */
#include "KQPageToolTarget.h"

#include "CKQVozuDevDrawManager.h"
#include "QKDStateManager.h"
#include "TQKDState.h"

void KQPageToolTarget::SetDrawingTool(int tool)
{
    m_map.SetDrawingTool(tool);
}

int KQPageToolTarget::GetDrawingTool() const
{
    return m_map.GetDrawingTool();
}

void KQPageToolTarget::ResetDrawingTool()
{
    m_map.ResetDrawingTool();
}

void KQPageToolTarget::UpdateAllSelectedShapeDrawings()
{
    m_map.UpdateAllSelectedShapeDrawings();
}

bool KQPageToolTarget::GetFreehandMode() const
{
    return m_map.GetFreehandMode();
}

void KQPageToolTarget::SetFreehandMode(bool on)
{
    m_map.SetFreehandMode(on);
}

bool KQPageToolTarget::GetFloatingMode() const
{
    return m_map.GetFloatingMode();
}

void KQPageToolTarget::SetFloatingMode(bool on)
{
    m_map.SetFloatingMode(on);
}

void KQPageToolTarget::EnableHandScroll(bool on)
{
    m_map.EnableHandScroll(on);
}

void KQPageToolTarget::EnableZoomBox(bool on)
{
    m_map.EnableZoomBox(on);
}

// Without a state manager the answer is 0 instead of a state read.
int KQPageToolTarget::GetStateNumber() const
{
    CQKDStateManager const* states = m_map.GetStateManager();
    return states != nullptr ? static_cast<int>(states->GetStateNumber()) : 0;
}

// Does nothing when there is no state manager.
void KQPageToolTarget::StartRelation()
{
    // The next press on a topic begins the relation (its prepare state
    // asks the page which drawings may be an end).
    if (CQKDStateManager* states = m_map.GetStateManager())
        states->SetState(kQKDStatePrepareRelation);
}

// Covers both phases, waiting for the first topic and drawing the relation, so it is already true
// right after StartRelation has set its state.
bool KQPageToolTarget::IsProcessRelation() const
{
    int const state = GetStateNumber();
    return state == kQKDStatePrepareRelation || state == kQKDStateProcessRelation;
}
