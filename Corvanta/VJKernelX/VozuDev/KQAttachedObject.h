/*
 * Pairs an undoable record, holding the topic and the size, with the kernel object that exposes it
 * through the interface. Reads go through Fields(), and the manager writes through Data() after
 * opening an update and posting the matching event.
 */
#pragma once
// An attached object (class 0x2007): an object with a size that belongs to
// a topic. Its positions, one per page, are listed by the attached-object
// manager alone; every change goes through the manager.

#include "CQKKernelObject.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQAttachedObject.h"
#include "KQBranch.h"
#include "KQClassID.h"

#include <tuple>

class CKQAttachedObjectManager;

class CKQAttachedObjectProp : public CQKStateUndoObjectDataT<CKQAttachedObjectProp> {
public:
    // This pointer is also the key of the object in the manager's index. Changing it alone would
    // make a later removal search under the wrong topic and leave the old entry behind.
    CQKObjectPtrT<CKQBranch, vj_ClassID> m_pBranch;
    TQKSize<double> m_szSize{0.0, 0.0};

    // A new member has to be added to this tuple too, or code that works through the tuple will
    // miss it.
    auto Fields() const { return std::tie(m_pBranch, m_szSize); }
};

class CKQAttachedObject : public IKQAttachedObject, public CQKKernelObject {
public:
    explicit CKQAttachedObject(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQAttachedObject>(pContext);
    }

    // IKQAttachedObject.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    IKQBranch* GetBranch() override { return GetBranchIn(); }
    void SetSize(TQKSize<double> szSize) override;
    TQKSize<double> GetSize() override { return Fields().m_szSize; }
    IKQAttachedObjectPos* FindAttachedObjectPosByPage(IKJProject* pPage) override;

    // Kernel object.
    vj_ClassID GetClassID() const override { return KQClassID::AttachedObject; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::AttachedObject; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQAttachedObjectProp; }
    void Serialize(CQKArch* pArchive) override;

    CKQBranch* GetBranchIn() const { return Fields().m_pBranch.Get(); }

    // Gives the writable record and may be null, unlike Fields(), which always refers to a record.
    CKQAttachedObjectProp* Data() { return static_cast<CKQAttachedObjectProp*>(data_x()); }
    CKQAttachedObjectProp const& Fields() const;

private:
    CKQAttachedObjectManager* Manager() const;
};
