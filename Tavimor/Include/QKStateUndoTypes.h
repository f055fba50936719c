#pragma once
// The values the state-snapshot undo announces.

#include <utility>
#include <vector>

#include "QKTypes.h"

class CQKStateUndoObject;

// What undo or redo did to an object.
enum EQKUndoObjectEventType : QKLong {
    kQKUndoObjectRestored = 1,  // the object exists again
    kQKUndoObjectChanged = 2,
    kQKUndoObjectDeleted = 3,   // the object no longer exists
};

// The ID of an undo notification.
enum EQKStateUndoCommand : QKLong {
    kQKStateUndoDone = 0,
    kQKStateRedoDone = 1,
    kQKStateUpdateBegins = 2,
    // A cancelled transaction put objects back as they were before it.
    kQKStateCancelDone = 3,
};

using CQKStateUndoObjectEvents = std::vector<std::pair<EQKUndoObjectEventType, CQKStateUndoObject*>>;
