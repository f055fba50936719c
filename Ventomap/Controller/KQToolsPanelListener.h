#pragma once
// The document window's listener on the page's draw manager and its state
// manager: the tools palette hears every change of the interaction state
// (the state left, then the state entered) and of the freehand and
// floating modes; the window hears that the state changed, so its tool
// mode can follow (a relation drawn or cancelled). It follows the page
// handed over; without a palette only the window hears.

#include <functional>

#include "CQKListener.h"

class CKQVozuDevDrawManager;
class CQKDStateManager;
class IKQToolsPanel;

class KQToolsPanelListener : public CQKListener {
public:
    KQToolsPanelListener() = default;

    void SetPanel(IKQToolsPanel* panel) { m_panel = panel; }
    // After every change of the interaction state.
    void SetStateChanged(std::function<void()> changed) { m_stateChanged = std::move(changed); }
    // Listens to the page's draw manager (null: none) instead of the one
    // before.
    void Follow(CKQVozuDevDrawManager* map);

    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

private:
    IKQToolsPanel* m_panel = nullptr;
    std::function<void()> m_stateChanged;
    CKQVozuDevDrawManager* m_map = nullptr;
    CQKDStateManager* m_states = nullptr;
};
