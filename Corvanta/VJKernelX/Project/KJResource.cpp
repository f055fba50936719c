/*
 * Holds a resource's fields in CKJResourceProp and leaves the rules to CKJResourceManager.
 * Setters, cost, working time and load queries look the manager up on each call and pass this
 * resource along; without a manager, setters do nothing and queries give a neutral result. Getters
 * read the record through Fields(), which supplies a default record when there is none. The
 * resource enters the manager's list in Init, and DoDelete takes its own calendar with it.
 * Serialize depends on field order and on the version being read.
 */
#include "KJResource.h"

#include "CQKArch.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJAssert.h"
#include "KJCalendarManagerMS.h"
#include "KJProject.h"
#include "KJResourceManager.h"
#include "KJTolerance.h"
#include "QKKernelProperty.h"

// A null or a record of another class counts as different.
bool CKJResourceProp::equal(CQKStateUndoObjectData const* pOther) const
{
    auto const* pSame = dynamic_cast<CKJResourceProp const*>(pOther);
    return pSame != nullptr && Fields() == pSame->Fields();
}

void CKJResourceProp::assign(CQKStateUndoObjectData const* pOther)
{
    auto const* pSame = dynamic_cast<CKJResourceProp const*>(pOther);
    // Another kind of record leaves this one unchanged.
    if (pSame == nullptr)
        return;
    m_strName = pSame->m_strName;
    m_strNote = pSame->m_strNote;
    m_strGroup = pSame->m_strGroup;
    m_strEMail = pSame->m_strEMail;
    m_dStdCost = pSame->m_dStdCost;
    m_eStdCostTimeUnit = pSame->m_eStdCostTimeUnit;
    m_eType = pSame->m_eType;
    m_eCostAccrual = pSame->m_eCostAccrual;
    // The reference is copied, not the calendar, so both records point to the same one. A field
    // left out of this list would keep its old value after an assign.
    m_pCalendar = pSame->m_pCalendar;
}

// Returns null when the resource has no object manager, which is why the methods below test the
// result.
CKJResourceManager* CKJResource::GetManager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKJResourceManager>() : nullptr;
}

// Lets getters work on a resource whose record is gone: they then return the values of a default
// CKJResourceProp. The shared record is const, so nobody can write through it.
CKJResourceProp const& CKJResource::Fields() const
{
    static CKJResourceProp const kDeleted;
    CKJResourceProp const* pData = Data();
    return pData != nullptr ? *pData : kDeleted;
}

void CKJResource::Init()
{
    CKJResourceManager* pManager = GetManager();
    if (pManager != nullptr)
        pManager->AddToList(this);
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    CQKKernelProperty* pStore = pObjects != nullptr ? pObjects->GetManager<CQKKernelProperty>() : nullptr;
    CQKVariant const* pName = pStore != nullptr ? pStore->GetProperty(KernelPropertyID::NewResourceName) : nullptr;
    // Without the store or the property, the name stays as the record has it.
    if (pName != nullptr && Data() != nullptr)
        Data()->m_strName = pName->AsText();
}

void CKJResource::DoDelete()
{
    CKJCalendarMS* pCalendar = GetCalendarIn();
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    CKJCalendarManagerMS* pCalendars = pObjects != nullptr ? pObjects->GetManager<CKJCalendarManagerMS>() : nullptr;
    CKJResourceManager* pManager = GetManager();
    // Only a calendar that IsOwnCalendar assigns to this resource is deleted; one it merely uses
    // stays for the others.
    if (pCalendars != nullptr && pManager != nullptr && pManager->IsOwnCalendar(this, pCalendar))
        pCalendars->DeleteCalendar(pCalendar);
}

// A calendar that is marked deleted but still referenced counts as none, so callers need to test
// for null only.
CKJCalendarMS* CKJResource::GetCalendarIn() const
{
    CKJCalendarMS* pCalendar = Fields().m_pCalendar.Get();
    return pCalendar != nullptr && !pCalendar->IsDelete() ? pCalendar : nullptr;
}

void CKJResource::SetCalendar(IKJCalendarMS* pCalendar)
{
    KJ_ASSERT(pCalendar);
    // Accepts only a calendar held by the same object manager; one from elsewhere, or of another
    // implementation, is ignored. The type of pOwn selects the overload below, so this is not a
    // recursive call.
    if (auto* pOwn = dynamic_cast<CKJCalendarMS*>(pCalendar);
        pOwn != nullptr && pOwn->GetObjectManager() == GetObjectManager())
        SetCalendar(pOwn);
}

// Unlike the interface version, this one passes the calendar on unchecked, null included.
void CKJResource::SetCalendar(CKJCalendarMS* pCalendar)
{
    if (CKJResourceManager* pManager = GetManager())
        pManager->SetCalendar(this, pCalendar);
}

// Setters hand over to the manager; getters read the record.
#define KJ_RESOURCE_FIELD(Name, Type, Field)                                                                           \
    void CKJResource::Set##Name(Type value)                                                                             \
    {                                                                                                                   \
        if (CKJResourceManager* pManager = GetManager())                                                               \
            pManager->Set##Name(this, value);                                                                           \
    }                                                                                                                   \
    Type CKJResource::Get##Name() { return Fields().Field; }

// Each line makes one setter and getter pair. This one gives SetName, which calls the manager's
// SetName with this resource, and GetName, which returns Fields().m_strName.
KJ_RESOURCE_FIELD(Name, std::wstring, m_strName)
KJ_RESOURCE_FIELD(Note, std::wstring, m_strNote)
KJ_RESOURCE_FIELD(Group, std::wstring, m_strGroup)
KJ_RESOURCE_FIELD(EMail, std::wstring, m_strEMail)
KJ_RESOURCE_FIELD(Type, EVJResType, m_eType)
KJ_RESOURCE_FIELD(StdCost, double, m_dStdCost)
KJ_RESOURCE_FIELD(StdCostTimeUnit, EVJStdTime, m_eStdCostTimeUnit)
KJ_RESOURCE_FIELD(CostAccrual, EKJResCostAccrual, m_eCostAccrual)

#undef KJ_RESOURCE_FIELD

int CKJResource::GetIndex()
{
    // Without a manager the index is -1.
    CKJResourceManager* pManager = GetManager();
    return pManager != nullptr ? pManager->GetIndex(this) : -1;
}

double CKJResource::GetCostByPeriod(double dFrom, double dTo)
{
    CKJResourceManager* pManager = GetManager();
    return pManager != nullptr ? pManager->GetCostByPeriod(this, dFrom, dTo) : 0.0;
}

double CKJResource::GetCostByPeriod(double dFrom, double dTo, IKJTask* pTask)
{
    CKJResourceManager* pManager = GetManager();
    auto* pOwn = dynamic_cast<CKJTask*>(pTask);
    // A null task, or one that is not a CKJTask, gives 0.0 and does not fall back to the cost over
    // all tasks.
    return pManager != nullptr && pOwn != nullptr ? pManager->GetCostByPeriod(this, dFrom, dTo, pOwn) : 0.0;
}

double CKJResource::GetCostByPeriod(double dFrom, double dTo, IKJProject* pProject, bool bWithSlaves)
{
    CKJResourceManager* pManager = GetManager();
    auto* pOwn = dynamic_cast<CKJProject*>(pProject);
    // As with the task version, a project that fails the cast gives 0.0; bWithSlaves is handed on
    // as it is.
    return pManager != nullptr && pOwn != nullptr ? pManager->GetCostByPeriod(this, dFrom, dTo, pOwn, bWithSlaves)
                                                  : 0.0;
}

double CKJResource::GetWorkingTimeByPeriod(double dFrom, double dTo)
{
    CKJResourceManager* pManager = GetManager();
    return pManager != nullptr ? pManager->GetWorkingTimeByPeriod(this, dFrom, dTo) : 0.0;
}

double CKJResource::GetWorkingTimeByPeriod(double dFrom, double dTo, IKJTask* pTask)
{
    CKJResourceManager* pManager = GetManager();
    auto* pOwn = dynamic_cast<CKJTask*>(pTask);
    // Follows the same rule as the cost by task: no usable task means 0.0, not the unfiltered
    // time.
    return pManager != nullptr && pOwn != nullptr ? pManager->GetWorkingTimeByPeriod(this, dFrom, dTo, pOwn) : 0.0;
}

double CKJResource::GetWorkingTimeByPeriod(double dFrom, double dTo, IKJProject* pProject, bool bWithSlaves)
{
    CKJResourceManager* pManager = GetManager();
    auto* pOwn = dynamic_cast<CKJProject*>(pProject);
    return pManager != nullptr && pOwn != nullptr
               ? pManager->GetWorkingTimeByPeriod(this, dFrom, dTo, pOwn, bWithSlaves)
               : 0.0;
}

bool CKJResource::IsOverloadByPeriod(double dFrom, double dTo)
{
    CKJResourceManager* pManager = GetManager();
    // Without a manager nothing counts as overloaded.
    return pManager != nullptr && pManager->IsOverloadByPeriod(this, dFrom, dTo);
}

bool CKJResource::GetResourceLoadInfo(std::vector<SKJResourceLoadInfo>& rInfo)
{
    CKJResourceManager* pManager = GetManager();
    if (pManager == nullptr) {
        // Emptied so that a caller reusing the vector does not take entries of an earlier query
        // for this result.
        rInfo.clear();
        return false;
    }
    return pManager->GetResourceLoadInfo(this, rInfo);
}

bool CKJResource::GetResourceLoadInfo(double dFrom, double dTo, std::vector<SKJResourceLoadInfo>& rInfo)
{
    CKJResourceManager* pManager = GetManager();
    if (pManager == nullptr) {
        rInfo.clear();
        return false;
    }
    return pManager->GetResourceLoadInfo(this, dFrom, dTo, rInfo);
}

namespace {

// Stores an enum as a QKLong, so its size in the archive does not depend on the enum's underlying
// type. One function for both directions lets the callers share a single line for reading and
// writing.
template <class TEnum>
void SerializeEnum(CQKArch* pArchive, TEnum& rValue)
{
    if (pArchive->IsStoring()) {
        *pArchive << static_cast<QKLong>(rValue);
        return;
    }
    QKLong nValue = 0;
    *pArchive >> nValue;
    rValue = static_cast<TEnum>(nValue);
}

}  // namespace

void CKJResource::Serialize(CQKArch* pArchive)
{
    CKJResourceProp* pData = Data();
    auto* pObjects = GetObjectManager();
    if (pData == nullptr || pObjects == nullptr)
        return;
    // The calendar comes first in the archive. The order that follows is cost, accrual, type,
    // e-mail, name, note, time unit and group, and both directions must agree on it.
    if (pArchive->IsStoring())
        pObjects->_WriteObjectPtr(pArchive, pData->m_pCalendar);
    else
        pObjects->_ReadObjectPtr(pArchive, pData->m_pCalendar, true);
    if (pArchive->IsStoring())
        *pArchive << pData->m_dStdCost;
    else {
        *pArchive >> pData->m_dStdCost;
        // Applied on reading only, right after the cost arrives and before the next field is read.
        KJRefuseNonFinite(pArchive, {pData->m_dStdCost});
    }
    SerializeEnum(pArchive, pData->m_eCostAccrual);
    SerializeEnum(pArchive, pData->m_eType);
    // From here the directions part, because the group is always written but is read only from
    // newer data.
    if (pArchive->IsStoring()) {
        *pArchive << pData->m_strEMail << pData->m_strName << pData->m_strNote;
        SerializeEnum(pArchive, pData->m_eStdCostTimeUnit);
        *pArchive << pData->m_strGroup;
        return;
    }
    *pArchive >> pData->m_strEMail >> pData->m_strName >> pData->m_strNote;
    SerializeEnum(pArchive, pData->m_eStdCostTimeUnit);
    // The group was put last, so older data simply ends before it. Version 9 stops after the time
    // unit and leaves m_strGroup as it was; version 10 reads it. After an archive error it is not
    // read either.
    if (!pArchive->HasError() && pObjects->GetReadVersion() > 9)
        *pArchive >> pData->m_strGroup;
}
