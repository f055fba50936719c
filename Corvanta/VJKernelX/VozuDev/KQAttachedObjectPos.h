/*
 * Ties one attached object to one appearance of its topic and holds the point where it stands
 * there. Both links and the point form one undo record; getters read it through Fields(), SetPos
 * goes by way of the manager, and loading fills it through Data().
 */
#pragma once
// The place of an attached object on one page (class 0x2008), kept beside
// the topic's appearance on that page.

#include "CQKKernelObject.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQAttachedObject.h"
#include "KQAttachedObject.h"
#include "KQBranchPos.h"
#include "KQClassID.h"

#include <tuple>

// The undoable state of a position. A new field belongs in the tuple below too, and in Serialize
// if it is to be saved.
class CKQAttachedObjectPosProp : public CQKStateUndoObjectDataT<CKQAttachedObjectPosProp> {
public:
    // Links are kernel references that Get() turns into pointers when asked, so the object and the
    // appearance are not owned through raw pointers here.
    CQKObjectPtrT<CKQAttachedObject, vj_ClassID> m_pAttachedObject;
    CQKObjectPtrT<CKQBranchPos, vj_ClassID> m_pBranchPos;
    TQKPoint<double> m_ptPos{0.0, 0.0};

    auto Fields() const { return std::tie(m_pAttachedObject, m_pBranchPos, m_ptPos); }
};

class CKQAttachedObjectPos : public IKQAttachedObjectPos, public CQKKernelObject {
public:
    explicit CKQAttachedObjectPos(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQAttachedObjectPos>(pContext);
    }

    // IKQAttachedObjectPos.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    // Qualified with the base, since the plain name would call this override again.
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    IKQAttachedObject* GetAttachedObject() override { return GetAttachedObjectIn(); }
    IKQBranchPos* GetBranchPos() override { return GetBranchPosIn(); }
    void SetPos(TQKPoint<double> ptPos) override;
    // Also answers for a position whose data is gone: Fields() then supplies (0, 0), which cannot
    // be told from a real position at the origin.
    TQKPoint<double> GetPos() override { return Fields().m_ptPos; }

    // Kernel object.
    vj_ClassID GetClassID() const override { return KQClassID::AttachedObjectPos; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::AttachedObjectPos; }
    // Hands out a newly allocated record with the point at (0, 0); the caller takes it over.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQAttachedObjectPosProp; }
    void Serialize(CQKArch* pArchive) override;

    CKQAttachedObject* GetAttachedObjectIn() const { return Fields().m_pAttachedObject.Get(); }
    // The pointer is looked up anew at each call, so it may be null and callers have to test it.
    CKQBranchPos* GetBranchPosIn() const { return Fields().m_pBranchPos.Get(); }

    // Unlike Fields(), this gives null when there is no data, so check data_x() first, as
    // Serialize does.
    CKQAttachedObjectPosProp* Data() { return static_cast<CKQAttachedObjectPosProp*>(data_x()); }
    CKQAttachedObjectPosProp const& Fields() const;
};
