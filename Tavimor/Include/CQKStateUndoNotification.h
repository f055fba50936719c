#pragma once
// What the state-snapshot undo manager broadcasts: that an undo or a redo
// switched objects (with the list of them), or that a transaction begins.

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
    // The switched objects for an undo or a redo; null otherwise.
    CQKStateUndoObjectEvents* GetObjectEventArray() const
    {
        if (GetID() != kQKStateUndoDone && GetID() != kQKStateRedoDone)
            return nullptr;
        return reinterpret_cast<CQKStateUndoObjectEvents*>(GetFirst());
    }
};
