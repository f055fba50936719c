#pragma once
// What the objects of one object system share: the link to its object
// manager and the system's update bracket. The kernel that builds the
// system owns the context; objects only point to it.

template <class TClassID>
class CQKObjectManagerT;

template <class TClassID>
class CQKContextT {
public:
    CQKContextT() = default;
    CQKContextT(CQKContextT const&) = delete;
    CQKContextT& operator=(CQKContextT const&) = delete;
    virtual ~CQKContextT() = default;

    // The bracket around every change; the object manager opens it when a
    // read starts and closes it when the read ends (cancels it when the
    // read fails). A kernel's context forwards it to the kernel, which
    // groups the undo step of the state-snapshot undo manager.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    virtual void CancelUpdate() {}
    // True while a bracket is open; a bracket cancelled inside an outer one
    // stays open (and its changes in place) until the outer one closes.
    virtual bool IsUpdating() const { return false; }
    // The bracket of a read of a whole store (a paste is not one). What such
    // a read makes replaces the document and is not an editing step, so a
    // context may keep it out of the undo history.
    virtual void BeginStoreRead() { BeginUpdate(); }
    virtual void EndStoreRead() { EndUpdate(); }
    virtual void CancelStoreRead() { CancelUpdate(); }

    // Null until the object manager's SetContextT links the two.
    CQKObjectManagerT<TClassID>* GetObjectManager() const { return m_objectManager; }

private:
    friend class CQKObjectManagerT<TClassID>;

    CQKObjectManagerT<TClassID>* m_objectManager = nullptr;
};
