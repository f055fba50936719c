#pragma once
// What the state-snapshot undo manager broadcasts: that an undo, a redo or
// a cancelled transaction switched objects (with the list of them), or that
// a transaction begins.

#include "CQKNotificationMessage.h"
#include "QKStateUndoTypes.h"

class CQKStateUndoNotification : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CQKStateUndoNotification);

public:
    // The list belongs to the manager and is valid during the delivery only.
    CQKStateUndoNotification(EQKStateUndoCommand id, CQKStateUndoObjectEvents* events)
        : CQKNotificationMessage(id, reinterpret_cast<QKParam>(events), 0)
    {
    }

    EQKStateUndoCommand GetCommand() const { return static_cast<EQKStateUndoCommand>(GetID()); }
    // Objects were put into another state behind their managers' backs:
    // whatever a manager derives from them (indexes, graphs) is stale.
    bool IsStateSwitched() const
    {
        return GetID() == kQKStateUndoDone || GetID() == kQKStateRedoDone || GetID() == kQKStateCancelDone;
    }
    // The switched objects for an undo, a redo or a cancel; null otherwise.
    CQKStateUndoObjectEvents* GetObjectEventArray() const
    {
        if (!IsStateSwitched())
            return nullptr;
        return reinterpret_cast<CQKStateUndoObjectEvents*>(GetFirst());
    }
};
