/*
 * Gives a link its behaviour over its undo record: reads come from the record, or from a shared
 * empty one when there is none, while each setter looks up the link manager through the object
 * manager and hands the change on. Init enters the link in the manager's list. Serialize writes or
 * reads the record directly, so nothing is validated and no event is raised here during a load.
 */
#include "KJLink.h"

#include "CQKArch.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJCalendarManagerMS.h"
#include "KJLinkManager.h"
#include "KJTask.h"

CKJLinkManager* CKJLink::Manager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKJLinkManager>() : nullptr;
}

CKJLinkProp const& CKJLink::Fields() const
{
    // One shared empty record answers for any link without data: null tasks, type -1 and lag 0.0,
    // so the getters need no null test.
    static CKJLinkProp const kDeleted;
    CKJLinkProp const* pData = Data();
    return pData != nullptr ? *pData : kDeleted;
}

void CKJLink::Init()
{
    if (CKJLinkManager* pManager = Manager())
        pManager->AddToList(this);
}

IKJTask* CKJLink::GetTaskFrom() { return GetTaskFromIn(); }
IKJTask* CKJLink::GetTaskTo() { return GetTaskToIn(); }

// The cast also selects the CKJTask overload; without it the call would resolve to this same
// function and never end.
int CKJLink::SetTaskFrom(IKJTask* pTask) { return SetTaskFrom(static_cast<CKJTask*>(pTask)); }
int CKJLink::SetTaskTo(IKJTask* pTask) { return SetTaskTo(static_cast<CKJTask*>(pTask)); }

int CKJLink::SetTaskFrom(CKJTask* pTask)
{
    CKJLinkManager* pManager = Manager();
    return pManager != nullptr ? pManager->SetTaskFrom(this, pTask) : KJLinkResult::NotCheckable;
}

int CKJLink::SetTaskTo(CKJTask* pTask)
{
    CKJLinkManager* pManager = Manager();
    return pManager != nullptr ? pManager->SetTaskTo(this, pTask) : KJLinkResult::NotCheckable;
}

int CKJLink::SetLinkType(EVJLinkType eType)
{
    CKJLinkManager* pManager = Manager();
    return pManager != nullptr ? pManager->SetLinkType(this, eType) : KJLinkResult::NotCheckable;
}

void CKJLink::SetLag(double dLag, EVJStdTime eUnit)
{
    if (CKJLinkManager* pManager = Manager())
        pManager->SetLag(this, dLag, eUnit);
}

void CKJLink::SetLagByMod(double dValue, EVJStdTime eUnit)
{
    if (CKJLinkManager* pManager = Manager())
        pManager->SetLagByMod(this, dValue, eUnit);
}

double CKJLink::GetLagByMod()
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    CKJCalendarManagerMS* pCalendars = pObjects != nullptr ? pObjects->GetManager<CKJCalendarManagerMS>() : nullptr;
    // Without a calendar manager the stored lag comes back unconverted.
    return pCalendars != nullptr ? pCalendars->TimePeriod2TimePeriodByMod(GetLag(), GetLagUnit()) : GetLag();
}

void CKJLink::Serialize(CQKArch* pArchive)
{
    CKJLinkProp* pData = Data();
    auto* pObjects = GetObjectManager();
    if (pData == nullptr || pObjects == nullptr)
        return;
    if (pArchive->IsStoring()) {
        pObjects->_WriteObjectPtr(pArchive, pData->m_pTaskFrom);
        pObjects->_WriteObjectPtr(pArchive, pData->m_pTaskTo);
        *pArchive << pData->m_dLag << static_cast<QKLong>(pData->m_eLagUnit)
                  << static_cast<QKLong>(pData->m_eLinkType);
        return;
    }
    pObjects->_ReadObjectPtr(pArchive, pData->m_pTaskFrom, true);
    pObjects->_ReadObjectPtr(pArchive, pData->m_pTaskTo, true);
    *pArchive >> pData->m_dLag;
    QKLong nValue = 0;
    // Data of version 2 or lower holds no lag unit, so the record keeps the one it has, days if it
    // is new, and the next number read is the link type.
    if (pObjects->GetReadVersion() > 2) {
        *pArchive >> nValue;
        pData->m_eLagUnit = static_cast<EVJStdTime>(nValue);
    }
    *pArchive >> nValue;
    pData->m_eLinkType = static_cast<EVJLinkType>(nValue);
}
