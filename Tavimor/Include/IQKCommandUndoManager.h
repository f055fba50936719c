#pragma once
// An undo manager that keeps commands.

#include "IQKCommand.h"
#include "IQKUndoManager.h"

class IQKCommandUndoManager : public virtual IQKUndoManager {
public:
    virtual QKULong GetGroupDepth() const = 0;
    // Takes ownership when it answers true; the caller keeps a refused command.
    virtual bool RegisterCommand(IQKCommand* c) = 0;
    virtual IQKCommand* GetCommand() const = 0;
};
