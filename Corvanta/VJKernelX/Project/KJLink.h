/*
 * Splits a link in two: CKJLinkProp holds the values that undo must restore, and CKJLink is the
 * kernel object that reads them. The kernel makes the object through Create and its record through
 * CreateDataPrototype, and Init enters it in the link manager's list. Getters go through Fields,
 * so they also answer when the record is gone; code that uses Data directly has to test for null
 * itself.
 */
#pragma once
// A link (class 0x1003): its predecessor (from task), successor (to task),
// type and lag live in its undo record; every setter forwards to the link
// manager, which validates the change.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJLink.h"
#include "KJClassID.h"

#include <tuple>

class CKJTask;
class CKJLinkManager;

class CKJLinkProp : public CQKStateUndoObjectDataT<CKJLinkProp> {
public:
    CQKObjectPtrT<CKJTask, vj_ClassID> m_pTaskFrom;
    CQKObjectPtrT<CKJTask, vj_ClassID> m_pTaskTo;
    // A new record holds type -1 until the link's creator or a load sets one.
    EVJLinkType m_eLinkType = static_cast<EVJLinkType>(-1);
    double m_dLag = 0.0;
    EVJStdTime m_eLagUnit = eVJStdTimeDay;

    // std::tie gives references to the members, not copies, so the tuple may not outlive the
    // record.
    auto Fields() const { return std::tie(m_pTaskFrom, m_pTaskTo, m_eLinkType, m_dLag, m_eLagUnit); }
};

class CKJLink : public IKJLink, public CQKKernelObject {
public:
    explicit CKJLink(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJLink>(pContext);
    }

    // IKJLink.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    int SetTaskFrom(IKJTask* pTask) override;
    IKJTask* GetTaskFrom() override;
    int SetTaskTo(IKJTask* pTask) override;
    IKJTask* GetTaskTo() override;
    int SetLinkType(EVJLinkType eType) override;
    EVJLinkType GetLinkType() override { return Fields().m_eLinkType; }
    void SetLag(double dLag, EVJStdTime eUnit) override;
    void SetLagByMod(double dValue, EVJStdTime eUnit) override;
    double GetLag() override { return Fields().m_dLag; }
    double GetLagByMod() override;
    EVJStdTime GetLagUnit() override { return Fields().m_eLagUnit; }

    // Kernel object.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJLinkProp; }
    void Init() override;
    void Serialize(CQKArch* pArchive) override;
    vj_ClassID GetClassID() const override { return KJClassID::Link; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::Link; }

    CKJTask* GetTaskFromIn() const { return Fields().m_pTaskFrom.Get(); }
    CKJTask* GetTaskToIn() const { return Fields().m_pTaskTo.Get(); }
    // The typed overloads are the ones that reach the link manager; the interface forms cast their
    // task and call them.
    int SetTaskFrom(CKJTask* pTask);
    int SetTaskTo(CKJTask* pTask);

    CKJLinkProp* Data() { return static_cast<CKJLinkProp*>(data_x()); }
    CKJLinkProp const* Data() const { return static_cast<CKJLinkProp const*>(data_x()); }

private:
    CKJLinkManager* Manager() const;
    // What a deleted link answers: an empty record.
    CKJLinkProp const& Fields() const;
};
