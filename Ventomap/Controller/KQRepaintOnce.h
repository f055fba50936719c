#pragma once
// Asks a page for no repaint drawing by drawing for the life of the scope
// and repaints the page whole once at its end: a page being read shows
// nothing yet, and a paste of hundreds of topics touches an area per topic
// for each change (its size, its style, its tail), which the manager would
// only join into one area anyway. A manager locked already stays as its
// locker left it.

#include "QKDDrawManager.h"

class KQRepaintOnce {
public:
    explicit KQRepaintOnce(CQKDDrawManager* manager)
        : m_manager(manager != nullptr && !manager->IsUpdateLocked() ? manager : nullptr)
    {
        if (m_manager != nullptr)
            m_manager->LockUpdate();
    }
    ~KQRepaintOnce()
    {
        if (m_manager == nullptr)
            return;
        m_manager->UnlockUpdate();
        m_manager->InvalidateRect(nullptr, false);
    }
    KQRepaintOnce(KQRepaintOnce const&) = delete;
    KQRepaintOnce& operator=(KQRepaintOnce const&) = delete;

private:
    CQKDDrawManager* m_manager;
};
