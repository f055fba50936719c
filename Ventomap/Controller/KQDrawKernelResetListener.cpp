/*
 * Links to one map's draw-kernel events at a time and passes two of them on to optional callbacks.
 */
#include "KQDrawKernelResetListener.h"

#include "CKQVozuDevDrawManager.h"

void KQDrawKernelResetListener::Follow(CKQVozuDevDrawManager* map)
{
    // Only the links that remain are undone (a manager gone unlinked
    // itself).
    while (!GetManagers().empty())
        (*GetManagers().begin())->RemoveListener(this);
    // Added after the old links are gone, so following the same map again leaves one link.
    if (map != nullptr)
        map->CQKEventManagerT<CQKDDrawKernelEventEnum>::AddListener(this);
}

QKLong KQDrawKernelResetListener::OnEventHandler(Event* event)
{
    if (event == nullptr)
        return -1;
    switch (event->GetClassID()) {
    case kDKResetState:
        if (m_reset)
            m_reset();
        // Counts as handled even when no callback is set.
        return 0;
    case kDKChangeSelection:
        if (m_selection)
            m_selection();
        return 0;
    default:
        return -1;
    }
}
