#pragma once
// A relation (class 0x2004): which topic it begins at and which it ends at.
// Its geometries, one per page, are listed by the relation manager alone;
// every change goes through the manager.

#include "CQKKernelObject.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQRelation.h"
#include "KQBranch.h"
#include "KQClassID.h"

#include <tuple>

class CKQRelationManager;

class CKQRelationProp : public CQKStateUndoObjectDataT<CKQRelationProp> {
public:
    CQKObjectPtrT<CKQBranch, vj_ClassID> m_pBranchBegin;
    CQKObjectPtrT<CKQBranch, vj_ClassID> m_pBranchEnd;

    auto Fields() const { return std::tie(m_pBranchBegin, m_pBranchEnd); }
};

class CKQRelation : public IKQRelation, public CQKKernelObject {
public:
    explicit CKQRelation(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQRelation>(pContext);
    }

    // IKQRelation.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    void SetBranchBegin(IKQBranch* pBranch) override;
    IKQBranch* GetBranchBegin() override { return GetBranchBeginIn(); }
    void SetBranchEnd(IKQBranch* pBranch) override;
    IKQBranch* GetBranchEnd() override { return GetBranchEndIn(); }
    IKQRelationPos* FindRelationPosByPage(IKJProject* pPage) override;

    // Kernel object.
    vj_ClassID GetClassID() const override { return KQClassID::Relation; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::Relation; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQRelationProp; }
    void Serialize(CQKArch* pArchive) override;

    CKQBranch* GetBranchBeginIn() const { return Fields().m_pBranchBegin.Get(); }
    CKQBranch* GetBranchEndIn() const { return Fields().m_pBranchEnd.Get(); }
    // True when the relation joins the two topics, in either direction.
    bool Joins(CKQBranch* pFirst, CKQBranch* pSecond) const;

    CKQRelationProp* Data() { return static_cast<CKQRelationProp*>(data_x()); }
    CKQRelationProp const& Fields() const;

private:
    CKQRelationManager* Manager() const;
};
