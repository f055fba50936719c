#pragma once
// Base of objects that react to an undo manager's undo and redo: linked to the
// manager at construction, it turns the manager's notifications into its own
// OnUndo or OnRedo.

#include "CQKListener.h"
#include "IQKUndoDelegate.h"

class IQKUndoManager;

class IQKUndoListener : public IQKUndoDelegate, public virtual CQKListener {
public:
    explicit IQKUndoListener(IQKUndoManager* manager);

    using CQKListener::OnNotify;
    // OnUndo while the manager undoes, OnRedo while it redoes, else false.
    virtual bool OnNotify(CQKNotification* n);

    // The first broadcaster of the listener as an undo manager, or null.
    IQKUndoManager* GetUndoManager() const;
};
