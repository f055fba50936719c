#pragma once
// The part every undo manager shares: the enabled flag, the depth, the
// undoing and redoing counters and the delegate that wraps Undo and Redo.

#include "IQKUndoManager.h"

class CQKUndoManager : public virtual IQKUndoManager {
public:
    bool OnUndo() override { return IsEnabled(); }
    bool OnRedo() override { return IsEnabled(); }
    void Enable() override { m_bEnabled = 1; }
    void Disable() override { m_bEnabled = 0; }
    bool IsEnabled() const override { return m_bEnabled != 0; }
    bool SetDepth(QKULong count) override
    {
        m_nDepth = count;
        return true;
    }
    QKULong GetDepth() const override { return m_nDepth; }
    bool IsUndoing() const override { return m_nUndoing > 0; }
    bool IsRedoing() const override { return m_nRedoing > 0; }
    // Through the delegate when there is one, so that it can wrap the step.
    bool Undo() override { return m_pDelegate != nullptr ? m_pDelegate->OnUndo() : OnUndo(); }
    bool Redo() override { return m_pDelegate != nullptr ? m_pDelegate->OnRedo() : OnRedo(); }
    void SetDelegate(IQKUndoDelegate* delegate) override { m_pDelegate = delegate; }
    IQKUndoDelegate* GetDelegate() const override { return m_pDelegate; }

protected:
    QKULong m_bEnabled = 1;
    QKULong m_nDepth = 0;
    QKLong m_nUndoing = 0;
    QKLong m_nRedoing = 0;
    IQKUndoDelegate* m_pDelegate = nullptr;
};
