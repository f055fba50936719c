#pragma once
// A repaint of the whole view for the scope of a draw manager (none without
// a manager, or when `whole` is false): the drawings changed inside ask for
// no areas of their own, and the scope's end asks once for the whole view.
// A refresh that makes or moves thousands of drawings would compute an area
// for each only to have their union repaint what the whole view repaints.
// A manager locked already stays locked, and nothing is asked for.

#include "QKDDrawManager.h"

class CQKDWholeRepaint {
public:
    CQKDWholeRepaint(CQKDDrawManager* manager, bool whole)
        : m_manager(manager != nullptr && whole && !manager->IsUpdateLocked() ? manager : nullptr)
    {
        if (m_manager != nullptr)
            m_manager->LockUpdate();
    }
    ~CQKDWholeRepaint()
    {
        if (m_manager == nullptr)
            return;
        m_manager->UnlockUpdate();
        m_manager->InvalidateRect(nullptr, false);
    }
    CQKDWholeRepaint(CQKDWholeRepaint const&) = delete;
    CQKDWholeRepaint& operator=(CQKDWholeRepaint const&) = delete;

private:
    CQKDDrawManager* m_manager;
};
