#pragma once
// An assignment of the project kernel (class 0x1012). Its fields lie in its
// undo record; every change is made by the assignment manager.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJAssignment.h"
#include "KJAssignmentTask.h"
#include "KJClassID.h"
#include "KJManHourItem.h"
#include "KJResAssignObject.h"

#include <tuple>

class CKJAssignmentManager;

class CKJAssignmentProp : public CQKStateUndoObjectData {
public:
    CQKObjectPtrT<CKJTask, vj_ClassID> m_pTask;
    CQKObjectPtrT<CKJResAssignObject, vj_ClassID> m_pResource;
    double m_dUse = 0.0;
    double m_dManHour = 0.0;
    KJManHourPeriodMap m_mapManHourPeriods;

    // Periods compare with the kernel's tolerance, the rest exactly.
    bool equal(CQKStateUndoObjectData const* pOther) const override;
    void assign(CQKStateUndoObjectData const* pOther) override;
};

class CKJAssignment : public IKJAssignment, public CQKKernelObject {
public:
    explicit CKJAssignment(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJAssignment>(pContext);
    }

    // IKJAssignment.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    void SetUse(double dUse) override;
    double GetUse() override { return Fields().m_dUse; }
    void SetResource(IKJResource* pResource) override;
    IKJResource* GetResource() override { return GetResourceIn(); }
    void SetTask(IKJTask* pTask) override;
    IKJTask* GetTask() override { return GetTaskIn(); }
    void SetManHour(double dValue, EVJStdTime eUnit) override;
    double GetManHour(EVJStdTime eUnit) override;
    bool GetStartDate(double& rDate) override;
    bool GetFinishDate(double& rDate) override;
    IteratorT<SKJManHourPeriod> CreateIterator() override;
    IteratorT<SKJManHourPeriod> CreateRIterator() override;

    // Kernel object.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJAssignmentProp; }
    void Init() override;
    vj_ClassID GetClassID() const override { return KJClassID::Assignment; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::Assignment; }
    void Serialize(CQKArch* pArchive) override;

    CKJTask* GetTaskIn() const { return Fields().m_pTask.Get(); }
    CKJResAssignObject* GetResourceIn() const { return Fields().m_pResource.Get(); }
    void SetTask(CKJTask* pTask);
    void SetResource(CKJResAssignObject* pResource);
    // The cost at the resource's standard cost: per unit for a material,
    // per use in percent for a worker.
    double GetCost();
    // The stored amount: working time in days of 24 working hours for a
    // worker, the quantity for a material.
    double GetAmount() const { return Fields().m_dManHour; }
    KJManHourPeriodMap const& GetManHourPeriods() const { return Fields().m_mapManHourPeriods; }
    bool IsWorker() const;

    CKJAssignmentProp* Data() { return static_cast<CKJAssignmentProp*>(data_x()); }
    CKJAssignmentProp const* Data() const { return static_cast<CKJAssignmentProp const*>(data_x()); }

private:
    CKJAssignmentManager* GetManager() const;
    // What a deleted assignment answers: an empty record.
    CKJAssignmentProp const& Fields() const;
    IteratorT<SKJManHourPeriod> MakeIterator(int nDirection);
};
