/*
 * Turns a manager's notification into OnUndo or OnRedo by asking the manager which is running. The
 * manager is not stored: it is the first broadcaster of this listener, and no other is tried.
 */
#include "IQKUndoListener.h"

#include "IQKUndoManager.h"

IQKUndoListener::IQKUndoListener(IQKUndoManager* manager)
{
    if (manager != nullptr)
        static_cast<CQKBroadcaster*>(manager)->AddListener(this);
}

bool IQKUndoListener::OnNotify(CQKNotification* /*n*/)
{
    IQKUndoManager* manager = GetUndoManager();
    if (manager == nullptr)
        return false;
    if (manager->IsUndoing())
        return OnUndo();
    if (manager->IsRedoing())
        return OnRedo();
    return false;
}

IQKUndoManager* IQKUndoListener::GetUndoManager() const
{
    CQKBroadcasterSet const& broadcasters = GetBroadcasters();
    return broadcasters.empty() ? nullptr : dynamic_cast<IQKUndoManager*>(broadcasters.front());
}
