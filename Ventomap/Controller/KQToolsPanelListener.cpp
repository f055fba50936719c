/*
 * Passes the draw manager's mode messages and the state manager's changes on to the tools panel.
 * Follow chooses the broadcasters to listen to; OnNotify then sorts what arrives, mode messages
 * first, and returns 1 for what it recognises and 0 for the rest. The panel and the callback are
 * both optional, so each is checked before use.
 */
#include "KQToolsPanelListener.h"

#include "CKQVozuDevDrawManager.h"
#include "IKQToolsPanel.h"
#include "QKDStateManager.h"
#include "QKDStateManagerNotification.h"
#include "QKDrawKernelNotificationMessage.h"

void KQToolsPanelListener::Follow(CKQVozuDevDrawManager* map)
{
    // A page deleted while shown has unlinked itself already: only the
    // links that remain are undone.
    EraseBroadcasters();
    m_map = map;
    // Null as well when there is no page, so that OnNotify then turns state changes away.
    m_states = map != nullptr ? map->GetStateManager() : nullptr;
    if (m_map != nullptr)
        m_map->CQKView::AddListener(this);
    if (m_states != nullptr)
        m_states->AddListener(this);
}

QKLong KQToolsPanelListener::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    if (n == nullptr)
        return 0;
    if (auto* message = QKRttiCast<CQKDrawKernelNotificationMessage>(n)) {
        bool const on = message->GetFirst() != 0;
        if (message->GetID() == CKQVozuDevDrawManager::kMessageFreehandMode) {
            if (m_panel != nullptr)
                m_panel->ChangeFreehandMode(on);
            return 1;
        }
        if (message->GetID() == CKQVozuDevDrawManager::kMessageFloatingMode) {
            if (m_panel != nullptr)
                m_panel->ChangeFloatingMode(on);
            return 1;
        }
        return 0;
    }
    auto* change = QKRttiCast<CQKDStateManagerNotification>(n);
    // The state number below is read from m_states, so a change sent by another state manager must
    // not get past this test.
    if (change == nullptr || m_states == nullptr || source != static_cast<CQKBroadcaster const*>(m_states))
        return 0;
    // Before the change the manager still has the state being left; after
    // it, the state entered.
    int const state = static_cast<int>(m_states->GetStateNumber());
    if (change->GetKind() == CQKDStateManagerNotification::kBeforeChange) {
        if (m_panel != nullptr)
            m_panel->ResetToolbar(state);
        return 1;
    }
    if (change->GetKind() == CQKDStateManagerNotification::kAfterChange) {
        if (m_panel != nullptr)
            m_panel->UpdateToolbar(state);
        // Runs after the palette has been told of the new state.
        if (m_stateChanged)
            m_stateChanged();
        return 1;
    }
    return 0;
}
