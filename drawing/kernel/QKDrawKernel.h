#pragma once
// The root of one drawing space: one object store of drawing-kernel
// objects, its context and the undo manager it works with, and the
// registration of its managers. Construct it, then call InitDrawKernel at
// once; a stored drawing space is read after that.

#include <memory>

#include "CQKObjectManager_RTTIObject.h"

class CQKDContext;
class CQKDDrawManager;
class CQKDStyleManager;
class CQKStateUndoManager;

class CQKDrawKernel {
public:
    // The store writes version 2.
    static constexpr int kWriteVersion = 2;

    // Works with the caller's undo manager, or with one of its own for null.
    explicit CQKDrawKernel(CQKStateUndoManager* undoManager);
    virtual ~CQKDrawKernel();
    CQKDrawKernel(CQKDrawKernel const&) = delete;
    CQKDrawKernel& operator=(CQKDrawKernel const&) = delete;

    // Registers the draw manager, enables selection and the live preview,
    // fills the default style and closes the construction's undo group.
    virtual void InitDrawKernel();
    // Registers the draw manager's class; a subclass registers its own.
    virtual void RegisterDrawManager();

    // The store's draw manager, a subclass's included; null before one.
    CQKDDrawManager* GetDrawManager() const;
    CQKDStyleManager* GetStyleManager() const;

    CQKDContext* GetContext() const { return m_context.get(); }
    CQKObjectManager_RTTIObject* GetObjectManager() const { return m_objects.get(); }
    CQKStateUndoManager* GetUndoManager() const { return m_undoManager; }

protected:
    // Gives the default style its attributes, inside the construction's
    // undo group and the draw manager's bracket; a subclass adds its own
    // after the library's.
    virtual void FillDefaultStyle();

private:

    std::unique_ptr<CQKStateUndoManager> m_ownedUndoManager;
    CQKStateUndoManager* m_undoManager;
    std::unique_ptr<CQKDContext> m_context;
    std::unique_ptr<CQKObjectManager_RTTIObject> m_objects;
};
