#pragma once
// What every object of one grid kernel shares: the object manager (through
// the base), the kernel's undo manager and the dynamic flags. The update
// bracket belongs to the grid control; without one it does nothing.

#include "CQKContext_RTTIObject.h"
#include "CQKGDynamicFlags.h"
#include "QKGridStyleRegistry.h"

class CQKStateUndoManager;
class IQKGridControlHost;

class CQKGridControlContext : public CQKContext_RTTIObject {
public:
    explicit CQKGridControlContext(CQKStateUndoManager* undoManager);

    void BeginUpdate() override;
    void EndUpdate() override;
    void CancelUpdate() override;
    bool IsUpdating() const override;

    // The grid control registered with the object manager, whatever its class.
    IQKGridControlHost* GetGridControl() const;
    // A grid control names itself while it lives, so that the objects'
    // many questions skip the lookup.
    void SetGridControl(IQKGridControlHost* grid) { m_grid = grid; }

    CQKStateUndoManager* GetUndoManager() const { return m_undoManager; }
    CQKGDynamicFlags& GetFlags() { return m_flags; }
    // Styles join while they live; the kernel's objects die before its context.
    QKGridStyleRegistry& GetStyles() { return m_styles; }

private:
    CQKStateUndoManager* m_undoManager;
    CQKGDynamicFlags m_flags;
    IQKGridControlHost* m_grid = nullptr;
    QKGridStyleRegistry m_styles;
};
