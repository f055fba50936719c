#pragma once
// The base of every object of a drawing kernel: drawings, zones, layers,
// styles, style attributes and the managers. An object of the kernel's
// object store (class record, object ID, context), an undoable object whose
// fields live in its snapshot record, and a listener. It adds the owner
// relation (kept in the record, so undo restores it) and the link to the
// drawing context.

#include <tuple>

#include "CQKListener.h"
#include "CQKObjectPtrT.h"
#include "CQKObject_RTTIObject.h"
#include "CQKStateUndoObject.h"
#include "QKDProp.h"
#include "QKSmallBlockPool.h"

class CQKDActiveZone;
class CQKDContext;
class CQKDDrawing;
class CQKDObject;
class CQKStateUndoManager;

using CQKDObjectRef = CQKObjectPtrT<CQKDObject, ClassID const*>;
// Bound only to objects of the class, checked where the class is complete.
extern template class CQKObjectPtrT<CQKDObject, ClassID const*>;

class CQKDObjectProp : public TQKDPropT<CQKDObjectProp> {
public:
    CQKDObjectRef m_owner;

    auto Own() const { return std::tie(m_owner); }
};

class CQKDObject : public CQKObject_RTTIObject, public CQKStateUndoObject, public virtual CQKListener {
    QK_DECLARE_RTTI(CQKDObject);

public:
    using Context = CQKContextT<ClassID const*>;

    // Registers with the store and with the undo manager of the context,
    // which is a drawing context.
    explicit CQKDObject(Context* context);
    ~CQKDObject() override = default;
    // A map reads and makes drawings, zones and their records by the ten
    // thousand: they come from the pool of small blocks.
    QK_SMALL_BLOCK_POOLED

    // Deleted objects stay in the store for undo but are never written.
    using RTTIObject::Serialize;
    // Nor are the preview's clones and what belongs to them.
    bool IsCanSerialize() override { return !IsDelete() && !m_previewCopy; }
    // Marks an object of a preview clone: never written.
    void SetPreviewCopy(bool on) { m_previewCopy = on; }
    bool IsPreviewCopy() const { return m_previewCopy; }
    // The owner reference, bound once the whole store has been read.
    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDObjectProp; }
    // A deleted object hears nothing until undo brings it back.
    void DoDelete() override;
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    virtual CQKDObject* GetOwner() const;
    virtual void SetOwner(CQKDObject* owner);
    // The object as an active zone, null for any other object: the walk up
    // the owners, done for every move of every zone, would otherwise cast
    // across the hierarchy at each step.
    virtual CQKDActiveZone* AsActiveZone() { return nullptr; }
    // The object as a drawing, null for any other object: a load asks it of
    // every zone and owner, where a class record walk and a cross cast
    // would each cost more than the rest of the step.
    virtual CQKDDrawing* AsDrawing() { return nullptr; }
    // The undo-tracked write of the owner reference alone.
    void SetOwnerProp(CQKDObject* owner);
    // Null when the object has no context or one of another kind.
    CQKDContext* GetDContext() const;

    static CQKStateUndoManager* UndoManagerOf(Context* context);
    // The context as a drawing context; null for a context of another kind.
    static CQKDContext* DrawingContextOf(Context* context);

protected:
    CQKDObject& operator=(CQKDObject const& other);

    // The working record read without touching the object; a deleted
    // object, which has none, reads as a new record.
    template <class Prop>
    Prop const& Read() const
    {
        CQKStateUndoObjectData const* data = CQKStateUndoObject::data_x();
        if (data == nullptr) {
            static Prop const none;
            return none;
        }
        return static_cast<Prop const&>(*data);
    }
    // The working record for a change (marks the object changed); null
    // while the object is deleted, whose fields are not to be changed.
    template <class Prop>
    Prop* Write()
    {
        return static_cast<Prop*>(CQKStateUndoObject::data_x());
    }

private:
    bool m_previewCopy = false;
};

// Opens the drawing context's update bracket for the length of a scope, so
// that the changes inside repaint and notify once.
class CQKDUpdateScope {
public:
    explicit CQKDUpdateScope(CQKDObject const* object);
    ~CQKDUpdateScope();
    CQKDUpdateScope(CQKDUpdateScope const&) = delete;
    CQKDUpdateScope& operator=(CQKDUpdateScope const&) = delete;

private:
    CQKDContext* m_context;
};
