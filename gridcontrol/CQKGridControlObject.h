#pragma once
// The base of every object of a grid kernel: an object of the kernel's
// object system (class record, object ID), an undoable object whose fields
// live in its undo record, and a responder. Grid objects are never freed by
// their users: deleting one marks it deleted, which keeps it for undo; a
// deleted object is not written.

#include "CQKObject_RTTIObject.h"
#include "CQKResponder.h"
#include "CQKStateUndoObject.h"
#include "CQKGridControlObjectProp.h"
#include "QKSmallBlockPool.h"

class CQKArch;
class CQKGridControlContext;
class CQKGridControlStyleManager;
class IQKGridControlHost;
struct CQKGDynamicFlags;

class CQKGridControlObject : public CQKObject_RTTIObject, public CQKStateUndoObject, public virtual CQKResponder {
    QK_DECLARE_RTTI(CQKGridControlObject);

public:
    // The context must be a grid context; the object registers its undo
    // record with the context's undo manager.
    explicit CQKGridControlObject(CQKContextT<ClassID const*>* context);
    ~CQKGridControlObject() override = default;
    // An outline reads its rows, nodes and six cells a row by the hundred
    // thousand: they come from the pool of small blocks.
    QK_SMALL_BLOCK_POOLED

    bool IsCanSerialize() override { return !IsDelete(); }
    // The owner reference; every grid class writes it first.
    void Serialize(CQKArch* archive) override;
    using RTTIObject::Serialize;
    QKLong GetID() const override { return CQKObject_RTTIObject::GetID(); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlObjectProp; }
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void DoDelete() override;
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    void AfterCreate() override {}
    void BeforeDestroy() override {}

    void SetOwner(CQKGridControlObject* owner);
    CQKGridControlObject* GetOwner() const;

    CQKGridControlContext* GetGContext() const;
    CQKGDynamicFlags* GetFlags() const;
    // One level of the grid control's update bracket.
    void BeginUpdate();
    void EndUpdate();

    // The grid control of the kernel, or null.
    IQKGridControlHost* GetGridHost() const;
    CQKGridControlStyleManager* GetStyleManager() const;

protected:
    // The record as it stands; a deleted object (which has none) reads the
    // defaults.
    template <class P>
    P const& Read() const
    {
        if (auto const* record = data_t<P>())
            return *record;
        static P const defaults;
        return defaults;
    }
    // The record to change; null while the object is deleted.
    template <class P>
    P* Write()
    {
        return IsDelete() ? nullptr : data_t<P>();
    }

    // Whether the object manager is reading a page into the kernel.
    bool IsLoading() const;
    int GetReadVersion() const;
    // References on the kernel's archives (reading registers them for rebinding).
    void WriteRef(CQKArch* archive, CQKObjectPtr<ClassID const*> const& reference) const;
    template <class Ref>
    void ReadRef(CQKArch* archive, Ref& reference) const
    {
        if (auto* objects = GetObjectManager())
            objects->_ReadObjectPtr(archive, reference, true);
        else
            SkipRef(archive);
    }

    // A byte of a derived class's own, in the room the undo object's last
    // word leaves (see CQKStateUndoObject): with the object's spare word, an
    // outline cell keeps its fields there and is 16 bytes smaller.
    std::uint8_t GetSpareByte() const { return m_spareByte; }
    void SetSpareByte(std::uint8_t value) { m_spareByte = value; }

private:
    static void SkipRef(CQKArch* archive);

    std::uint8_t m_spareByte = 0;
};

// The update bracket of a grid object, closed at the end of the scope.
class QKGridUpdate {
public:
    explicit QKGridUpdate(CQKGridControlObject* object) : m_object(object) { m_object->BeginUpdate(); }
    ~QKGridUpdate() { m_object->EndUpdate(); }
    QKGridUpdate(QKGridUpdate const&) = delete;
    QKGridUpdate& operator=(QKGridUpdate const&) = delete;

private:
    CQKGridControlObject* m_object;
};

// The factory the object manager keeps for a grid class.
template <class T>
CQKObjectT<ClassID const*>* QKGridFactory(CQKContextT<ClassID const*>* context)
{
    return new T(context);
}
