#pragma once
// The context of one drawing kernel's object store: the undo manager every
// object registers with, and the update bracket, which is the draw
// manager's, so that nested changes repaint and notify once.

#include "CQKContext_RTTIObject.h"
#include "CQKManagerT.h"

class CQKDDrawManager;
class CQKDStyleManager;
class CQKStateUndoManager;

// A manager of the store as one class of the kernel: the cast across the
// manager's virtual bases is worked out again only when the store answers
// with another object. Every change and repaint of every drawing asks.
template <class T>
class TQKDManagerCast {
public:
    T* Of(CQKManagerT<ClassID const*>* manager) const
    {
        if (manager != m_from) {
            m_from = manager;
            m_cast = dynamic_cast<T*>(manager);
        }
        return m_cast;
    }

private:
    mutable CQKManagerT<ClassID const*>* m_from = nullptr;
    mutable T* m_cast = nullptr;
};

class CQKDContext : public CQKContext_RTTIObject {
public:
    // The undo manager stays the caller's.
    explicit CQKDContext(CQKStateUndoManager* undoManager) : m_undoManager(undoManager) {}

    CQKStateUndoManager* GetUndoManager() const { return m_undoManager; }
    // The store's draw manager (or its subclass's); null before one is registered.
    CQKDDrawManager* GetDrawManager() const;
    // The store's style manager; null before one is registered.
    CQKDStyleManager* GetStyleManager() const;

    // Without a draw manager there is no bracket, and these do nothing.
    void BeginUpdate() override;
    void EndUpdate() override;
    void CancelUpdate() override;
    bool IsUpdating() const override;
    // A store read outside any undo group is not recorded, and the history
    // before it is cleared when it ends: a loaded document starts with
    // nothing to undo, and its objects carry one shared record each instead
    // of a creation step's four.
    void BeginStoreRead() override;
    void EndStoreRead() override;
    void CancelStoreRead() override;

private:
    CQKStateUndoManager* m_undoManager;
    bool m_readUnrecorded = false;
    TQKDManagerCast<CQKDDrawManager> m_drawManager;
    TQKDManagerCast<CQKDStyleManager> m_styleManager;
};
