#pragma once
// An undoable change: Execute does (or redoes) it, UnExecute undoes it.

#include "QKTypes.h"

class IQKCommand {
public:
    virtual ~IQKCommand() = default;

    // The display name for the Undo and Redo items; may be null.
    virtual wchar_t const* GetName() const = 0;
    virtual bool Execute() = 0;
    virtual bool UnExecute() = 0;
    // Whether the command is worth keeping.
    virtual bool IsValid() { return true; }
    virtual QKULong GetUID() { return 0; }
};
