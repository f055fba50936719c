/*
 * Splits a resource into a data record that is compared and assigned as a whole, and a kernel
 * object that answers the IKJResource interface. The object makes its own record type in
 * CreateDataPrototype and reaches it again through Data(). The resource manager reads and writes
 * the record directly through Data() and pointers to its members, so a change of a field's type
 * here has to be followed by the matching setter there.
 */
#pragma once
// A resource of the project kernel (class 0x1010). Its fields lie in its
// undo record; every change is made by the resource manager. A resource's
// calendar belongs to it and is deleted with it.

#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "KJCalendarMS.h"
#include "KJResAssignObject.h"

#include <string>

// Declared only, because KJResourceManager.h includes this header and including it here would
// close a cycle.
class CKJResourceManager;

// One state of a resource. The defaults describe a worker who costs 0.0 per day and has no
// calendar yet.
class CKJResourceProp : public CKJResAssignObjectProp {
public:
    std::wstring m_strName;
    std::wstring m_strNote;
    std::wstring m_strGroup;
    std::wstring m_strEMail;
    double m_dStdCost = 0.0;
    // The manager's setter changes the unit alone and converts nothing: a cost of 80 stays 80 when
    // the unit is switched.
    EVJStdTime m_eStdCostTimeUnit = eVJStdTimeDay;
    EVJResType m_eType = eVJResTypeWorker;
    EKJResCostAccrual m_eCostAccrual = eKJResCostAccrualDefault;
    // Can still refer to a calendar that has been deleted. The manager relies on this to find the
    // resources such a deletion leaves behind.
    CQKObjectPtrT<CKJCalendarMS, vj_ClassID> m_pCalendar;

    bool equal(CQKStateUndoObjectData const* pOther) const override;
    void assign(CQKStateUndoObjectData const* pOther) override;

private:
    // The tuple holds references, const because the method is, so no string is copied and the
    // tuple must not outlive the record.
    auto Fields() const
    {
        return std::tie(m_strName, m_strNote, m_strGroup, m_strEMail, m_dStdCost, m_eStdCostTimeUnit, m_eType,
                        m_eCostAccrual, m_pCalendar);
    }
};

class CKJResource : public CKJResAssignObject {
public:
    explicit CKJResource(CQKKernelContext* pContext) : CKJResAssignObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJResource>(pContext);
    }

    // IKJResource.
    void SetCalendar(IKJCalendarMS* pCalendar) override;
    // Answers as GetCalendarIn does, so a caller has to be ready for null.
    IKJCalendarMS* GetCalendar() override { return GetCalendarIn(); }
    void SetName(std::wstring sName) override;
    std::wstring GetName() override;
    void SetNote(std::wstring sNote) override;
    std::wstring GetNote() override;
    void SetGroup(std::wstring sGroup) override;
    std::wstring GetGroup() override;
    void SetEMail(std::wstring sEMail) override;
    std::wstring GetEMail() override;
    void SetType(EVJResType eType) override;
    EVJResType GetType() override;
    void SetStdCost(double dCost) override;
    double GetStdCost() override;
    void SetStdCostTimeUnit(EVJStdTime eUnit) override;
    EVJStdTime GetStdCostTimeUnit() override;
    void SetCostAccrual(EKJResCostAccrual eAccrual) override;
    EKJResCostAccrual GetCostAccrual() override;
    int GetIndex() override;
    double GetCostByPeriod(double dFrom, double dTo) override;
    double GetCostByPeriod(double dFrom, double dTo, IKJTask* pTask) override;
    double GetCostByPeriod(double dFrom, double dTo, IKJProject* pProject, bool bWithSlaves) override;
    double GetWorkingTimeByPeriod(double dFrom, double dTo) override;
    double GetWorkingTimeByPeriod(double dFrom, double dTo, IKJTask* pTask) override;
    double GetWorkingTimeByPeriod(double dFrom, double dTo, IKJProject* pProject, bool bWithSlaves) override;
    bool IsOverloadByPeriod(double dFrom, double dTo) override;
    bool GetResourceLoadInfo(std::vector<SKJResourceLoadInfo>& rInfo) override;
    bool GetResourceLoadInfo(double dFrom, double dTo, std::vector<SKJResourceLoadInfo>& rInfo) override;

    // Kernel object.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJResourceProp; }
    vj_ClassID GetClassID() const override { return KJClassID::Resource; }
    // Matches this exact class id and does not ask the base class, so the id of a base answers
    // false.
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::Resource; }
    void Init() override;
    void DoDelete() override;
    void Serialize(CQKArch* pArchive) override;

    void SetCalendar(CKJCalendarMS* pCalendar);
    // The resource's calendar, or null (also when it was deleted).
    CKJCalendarMS* GetCalendarIn() const;

    // The working record; null while the resource is deleted.
    CKJResourceProp* Data() { return static_cast<CKJResourceProp*>(data_x()); }
    // The static cast holds because CreateDataPrototype creates a CKJResourceProp.
    CKJResourceProp const* Data() const { return static_cast<CKJResourceProp const*>(data_x()); }

private:
    CKJResourceManager* GetManager() const;
    // What a deleted resource answers.
    CKJResourceProp const& Fields() const;
};
