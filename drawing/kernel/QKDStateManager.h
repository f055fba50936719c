#pragma once
// The interaction state machine of a draw manager, as far as the drawing
// objects know it: it listens to zones (a zone writes it as an empty
// reference and gets it back when loaded) and holds the zone the pointer
// acts on. The states themselves come with the draw manager's input.

#include "CQKListener.h"

class CQKDActiveZone;
class CQKDDrawManager;

class CQKDStateManager : public virtual CQKListener {
public:
    explicit CQKDStateManager(CQKDDrawManager* drawManager) : m_drawManager(drawManager) {}

    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* /*n*/) override { return 0; }

    CQKDDrawManager* GetDrawManager() const { return m_drawManager; }
    CQKDActiveZone* GetActiveZone() const { return m_activeZone; }
    void SetActiveZone(CQKDActiveZone* zone) { m_activeZone = zone; }

private:
    CQKDDrawManager* m_drawManager;
    CQKDActiveZone* m_activeZone = nullptr;
};
