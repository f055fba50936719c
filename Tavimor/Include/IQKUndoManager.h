/*
 * Declares the contract for undo and redo in named groups with a settable depth. A manager is both
 * a broadcaster, which listeners link to, and an undo delegate itself, and it can hold a further
 * delegate that wraps its undo and redo.
 */
#pragma once
// The undo manager interface. Undo managers are broadcasters: listeners hear
// what undo and redo did.

#include "CQKBroadcaster.h"
#include "IQKUndoDelegate.h"
#include "QKTypes.h"

class IQKUndoManager : public IQKUndoDelegate, public virtual CQKBroadcaster {
public:
    ~IQKUndoManager() override = default;

    // Both stay pure here, so a concrete manager must supply them. As they make the manager a
    // delegate too, one manager can be handed to another's SetDelegate.
    bool OnUndo() override = 0;
    bool OnRedo() override = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnabled() const = 0;
    // 0 = unlimited.
    virtual bool SetDepth(QKULong count) = 0;
    virtual QKULong GetDepth() const = 0;
    virtual QKULong GetPosition() const = 0;
    virtual void BeginGroup(wchar_t const* name) = 0;
    virtual void EndGroup() = 0;
    virtual bool CancelGroup() = 0;
    virtual bool IsWithinGroup() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual bool IsUndoing() const = 0;
    virtual bool IsRedoing() const = 0;
    virtual wchar_t const* GetUndoTitle() const = 0;
    virtual wchar_t const* GetRedoTitle() const = 0;
    virtual void ClearAll() = 0;
    virtual void ClearUndo() = 0;
    virtual void ClearRedo() = 0;
    virtual void SetDelegate(IQKUndoDelegate* delegate) = 0;
    virtual IQKUndoDelegate* GetDelegate() const = 0;
};
