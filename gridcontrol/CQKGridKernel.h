#pragma once
// The object system behind one tree grid: the kernel's context, its object
// manager (keyed by class records) and its undo manager. The kernel has no
// Serialize of its own: the page that owns it writes and reads its object
// manager, after a fresh kernel's InitGridKernel when loading.

#include <memory>

#include "CQKObjectManager_RTTIObject.h"

class CQKGridControlContext;
class CQKGridControlStyleManager;
class CQKStateUndoManager;
class IQKGridControlHost;

class CQKGridKernel {
public:
    // The version the kernel's object manager writes.
    static constexpr int kWriteVersion = 2;

    // Without an undo manager the kernel makes and owns one; one handed in
    // stays its owner's.
    explicit CQKGridKernel(CQKStateUndoManager* undoManager = nullptr);
    CQKGridKernel(CQKGridKernel const&) = delete;
    CQKGridKernel& operator=(CQKGridKernel const&) = delete;
    // The object manager (every grid object) first, then the context, then
    // the undo manager when the kernel made it.
    virtual ~CQKGridKernel();

    // Registers the grid and gives the default style its twenty attributes;
    // nothing of it can be undone. Once, right after construction.
    virtual void InitGridKernel();
    // Registers the grid control class; false when it was registered
    // already. This kernel has no grid control of its own: it registers none.
    virtual bool RegisterGrid();

    IQKGridControlHost* GetGrid() const;
    CQKGridControlStyleManager* GetStyleManager() const;
    CQKGridControlContext* GetContext() const { return m_context.get(); }
    CQKObjectManager_RTTIObject* GetObjectManager() const { return m_objects.get(); }
    CQKStateUndoManager* GetUndoManager() const { return m_undoManager; }
    bool IsUndoManagerBorrowed() const { return m_borrowedUndo != 0; }

private:
    void AddDefaultAttributes();

    std::unique_ptr<CQKGridControlContext> m_context;
    std::unique_ptr<CQKObjectManager_RTTIObject> m_objects;
    CQKStateUndoManager* m_undoManager;
    QKULong m_borrowedUndo;
};
