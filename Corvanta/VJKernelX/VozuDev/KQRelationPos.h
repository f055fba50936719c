/*
 * Pairs an undoable data record with the kernel object that exposes it. The object keeps no fields
 * of its own here: getters read the record through Fields(), while the interface's setters are
 * defined out of line and go by way of the manager. The relation and page references tie a
 * geometry to its place, and both can be null.
 */
#pragma once
// The geometry of a relation on one page (class 0x2005): the two end points
// on the topics' outlines and the control vectors of the curve. Every
// change goes through the relation manager.

#include "CQKKernelObject.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQRelation.h"
#include "KJProject.h"
#include "KQClassID.h"
#include "KQRelation.h"

#include <tuple>

// Default values matter beyond construction: a default record is also what readers see when the
// object has none.
class CKQRelationPosProp : public CQKStateUndoObjectDataT<CKQRelationPosProp> {
public:
    CQKObjectPtrT<CKQRelation, vj_ClassID> m_pRelation;
    CQKObjectPtrT<CKJProject, vj_ClassID> m_pPage;
    TQKPoint<double> m_ptPointBegin{0.0, 0.0};
    TQKPoint<double> m_ptPointEnd{0.0, 0.0};
    TQKPoint<double> m_ptVectorBegin{0.0, 0.0};
    TQKPoint<double> m_ptVectorEnd{0.0, 0.0};
    // For the views: a geometry they shaped keeps its shape; not saved.
    bool m_bMod = false;

    // Ties all seven members, including m_bMod, which is left out of the saved stream; being part
    // of this tuple and being saved are separate matters.
    auto Fields() const
    {
        return std::tie(m_pRelation, m_pPage, m_ptPointBegin, m_ptPointEnd, m_ptVectorBegin, m_ptVectorEnd, m_bMod);
    }
};

class CKQRelationPos : public IKQRelationPos, public CQKKernelObject {
public:
    explicit CKQRelationPos(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQRelationPos>(pContext);
    }

    // IKQRelationPos.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    IKQRelation* GetRelation() override { return GetRelationIn(); }
    void SetPointBegin(TQKPoint<double> ptPoint) override;
    TQKPoint<double> GetPointBegin() override { return Fields().m_ptPointBegin; }
    void SetPointEnd(TQKPoint<double> ptPoint) override;
    TQKPoint<double> GetPointEnd() override { return Fields().m_ptPointEnd; }
    void SetVectorBegin(TQKPoint<double> ptVector) override;
    TQKPoint<double> GetVectorBegin() override { return Fields().m_ptVectorBegin; }
    void SetVectorEnd(TQKPoint<double> ptVector) override;
    TQKPoint<double> GetVectorEnd() override { return Fields().m_ptVectorEnd; }
    void SetMod(bool bMod) override;
    bool GetMod() override { return Fields().m_bMod; }

    // Kernel object.
    vj_ClassID GetClassID() const override { return KQClassID::RelationPos; }
    // Matches this exact class id only; asking for a base kind gives false.
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::RelationPos; }
    // Data() and Fields() cast data_x() to this type without a check, so the prototype made here
    // must stay a CKQRelationPosProp.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQRelationPosProp; }
    void Serialize(CQKArch* pArchive) override;

    // Null when no relation is set or the object has no record.
    CKQRelation* GetRelationIn() const { return Fields().m_pRelation.Get(); }
    CKJProject* GetPageIn() const { return Fields().m_pPage.Get(); }
    void SetRelation(CKQRelation* pRelation);
    void SetPage(CKJProject* pPage);

    // Writable access, null when there is no record, unlike the const Fields(). Writing through it
    // does not pass through the manager.
    CKQRelationPosProp* Data() { return static_cast<CKQRelationPosProp*>(data_x()); }
    CKQRelationPosProp const& Fields() const;
};
