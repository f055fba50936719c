#include "KJEventManager.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"

namespace {

// Each family names its object field its own way.
void SetObject(CKJEventResource& e, IKJResource* p) { e.m_pResource = p; }
void SetObject(CKJEventAssignment& e, IKJAssignment* p) { e.m_pAssignment = p; }
void SetObject(CKJEventLink& e, IKJLink* p) { e.m_pLink = p; }
void SetObject(CKJEventTask& e, IKJTask* p) { e.m_pTask = p; }
void SetObject(CKJEventCalendarMS& e, IKJCalendarMS* p) { e.m_pCalendar = p; }
void SetObject(CKJEventProject& e, IKJProject* p) { e.m_pProject = p; }
void SetObject(CKJEventTreeItem& e, IKJTreeItem* p) { e.m_pTreeItem = p; }

}  // namespace

CQKObjectT<vj_ClassID>* CKJEventManager::Create(CQKContextT<vj_ClassID>* pContext)
{
    auto* pKernelContext = dynamic_cast<CQKKernelContext*>(pContext);
    return pKernelContext != nullptr ? new CKJEventManager(pKernelContext) : nullptr;
}

bool CKJEventManager::AddEvent(CQKKernelEventBase* pEvent, bool bFlag)
{
    CQKKernel* pKernel = GetKernel();
    if (pKernel == nullptr) {
        delete pEvent;
        return false;
    }
    pKernel->GetInternalEventManager()->AddEvent(pEvent, bFlag);
    return true;
}

template <class TEvent, class TObject>
TEvent* CKJEventManager::Make(TObject* pObject)
{
    auto* pEvent = new TEvent;
    SetObject(*pEvent, pObject);
    return pEvent;
}

// The payload is complete before the event is queued: the queue duplicates
// it for the external listeners at once.
template <class TEvent>
TEvent* CKJEventManager::Queue(TEvent* pEvent)
{
    // Without a kernel the event is dropped, and no caller may read it.
    return AddEvent(pEvent, false) ? pEvent : nullptr;
}

CKJEventResourceAdd* CKJEventManager::AddEventResourceAdd(IKJResource* pResource) { return Queue(Make<CKJEventResourceAdd>(pResource)); }
CKJEventResourceDel* CKJEventManager::AddEventResourceDel(IKJResource* pResource) { return Queue(Make<CKJEventResourceDel>(pResource)); }
CKJEventResourceUpdate* CKJEventManager::AddEventResourceUpdate(IKJResource* pResource) { return Queue(Make<CKJEventResourceUpdate>(pResource)); }
CKJEventResourceUpdateStdCost* CKJEventManager::AddEventResourceUpdateStdCost(IKJResource* pResource) { return Queue(Make<CKJEventResourceUpdateStdCost>(pResource)); }
CKJEventResourceUpdateType* CKJEventManager::AddEventResourceUpdateType(IKJResource* pResource) { return Queue(Make<CKJEventResourceUpdateType>(pResource)); }
CKJEventResourceUpdateCostAccrual* CKJEventManager::AddEventResourceUpdateCostAccrual(IKJResource* pResource) { return Queue(Make<CKJEventResourceUpdateCostAccrual>(pResource)); }
CKJEventAssignmentAdd* CKJEventManager::AddEventAssignmentAdd(IKJAssignment* pAssignment) { return Queue(Make<CKJEventAssignmentAdd>(pAssignment)); }
CKJEventAssignmentUpdateManHourPeriods* CKJEventManager::AddEventAssignmentUpdateManHourPeriods(IKJAssignment* pAssignment) { return Queue(Make<CKJEventAssignmentUpdateManHourPeriods>(pAssignment)); }
CKJEventLinkAdd* CKJEventManager::AddEventLinkAdd(IKJLink* pLink) { return Queue(Make<CKJEventLinkAdd>(pLink)); }
CKJEventLinkUpdate* CKJEventManager::AddEventLinkUpdate(IKJLink* pLink) { return Queue(Make<CKJEventLinkUpdate>(pLink)); }
CKJEventTaskAdd* CKJEventManager::AddEventTaskAdd(IKJTask* pTask) { return Queue(Make<CKJEventTaskAdd>(pTask)); }
CKJEventTaskDel* CKJEventManager::AddEventTaskDel(IKJTask* pTask) { return Queue(Make<CKJEventTaskDel>(pTask)); }
CKJEventTaskMoveUp* CKJEventManager::AddEventTaskMoveUp(IKJTask* pTask) { return Queue(Make<CKJEventTaskMoveUp>(pTask)); }
CKJEventTaskMoveDown* CKJEventManager::AddEventTaskMoveDown(IKJTask* pTask) { return Queue(Make<CKJEventTaskMoveDown>(pTask)); }
CKJEventTaskShiftLeft* CKJEventManager::AddEventTaskShiftLeft(IKJTask* pTask) { return Queue(Make<CKJEventTaskShiftLeft>(pTask)); }
CKJEventTaskShiftRight* CKJEventManager::AddEventTaskShiftRight(IKJTask* pTask) { return Queue(Make<CKJEventTaskShiftRight>(pTask)); }
CKJEventTaskUpdate* CKJEventManager::AddEventTaskUpdate(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdate>(pTask)); }
CKJEventTaskUpdateName* CKJEventManager::AddEventTaskUpdateName(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateName>(pTask)); }
CKJEventTaskUpdateNote* CKJEventManager::AddEventTaskUpdateNote(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateNote>(pTask)); }
CKJEventTaskUpdateStartDate* CKJEventManager::AddEventTaskUpdateStartDate(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateStartDate>(pTask)); }
CKJEventTaskUpdateFinishDate* CKJEventManager::AddEventTaskUpdateFinishDate(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateFinishDate>(pTask)); }
CKJEventTaskUpdateDuration* CKJEventManager::AddEventTaskUpdateDuration(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDuration>(pTask)); }
CKJEventTaskUpdateDesignStartDate* CKJEventManager::AddEventTaskUpdateDesignStartDate(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignStartDate>(pTask)); }
CKJEventTaskUpdateDesignFinishDate* CKJEventManager::AddEventTaskUpdateDesignFinishDate(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignFinishDate>(pTask)); }
CKJEventTaskUpdateDesignDuration* CKJEventManager::AddEventTaskUpdateDesignDuration(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignDuration>(pTask)); }
CKJEventTaskUpdateComplete* CKJEventManager::AddEventTaskUpdateComplete(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateComplete>(pTask)); }
CKJEventTaskUpdateCost* CKJEventManager::AddEventTaskUpdateCost(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateCost>(pTask)); }
CKJEventTaskUpdateBaseCost* CKJEventManager::AddEventTaskUpdateBaseCost(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateBaseCost>(pTask)); }
CKJEventTaskUpdateSetMiletone* CKJEventManager::AddEventTaskUpdateSetMilestone(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateSetMiletone>(pTask)); }
CKJEventTaskUpdateResetMiletone* CKJEventManager::AddEventTaskUpdateResetMilestone(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateResetMiletone>(pTask)); }
CKJEventTaskUpdateDeadline* CKJEventManager::AddEventTaskUpdateDeadline(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDeadline>(pTask)); }
CKJEventTaskUpdateHyperlink* CKJEventManager::AddEventTaskUpdateHyperlink(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateHyperlink>(pTask)); }
CKJEventTaskUpdateDesignEarlyStart* CKJEventManager::AddEventTaskUpdateDesignEarlyStart(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignEarlyStart>(pTask)); }
CKJEventTaskUpdateDesignEarlyFinish* CKJEventManager::AddEventTaskUpdateDesignEarlyFinish(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignEarlyFinish>(pTask)); }
CKJEventTaskUpdateDesignLateStart* CKJEventManager::AddEventTaskUpdateDesignLateStart(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignLateStart>(pTask)); }
CKJEventTaskUpdateDesignLateFinish* CKJEventManager::AddEventTaskUpdateDesignLateFinish(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignLateFinish>(pTask)); }
CKJEventTaskUpdateDesignESEFSlack* CKJEventManager::AddEventTaskUpdateDesignESEFSlack(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignESEFSlack>(pTask)); }
CKJEventTaskUpdateDesignLSLFSlack* CKJEventManager::AddEventTaskUpdateDesignLSLFSlack(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignLSLFSlack>(pTask)); }
CKJEventTaskUpdateDesignBackwardCheck* CKJEventManager::AddEventTaskUpdateDesignBackwardCheck(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignBackwardCheck>(pTask)); }
CKJEventTaskUpdateDesignForwardCheck* CKJEventManager::AddEventTaskUpdateDesignForwardCheck(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignForwardCheck>(pTask)); }
CKJEventTaskUpdateDesignIsCriticalPath* CKJEventManager::AddEventTaskUpdateDesignIsCriticalPath(IKJTask* pTask) { return Queue(Make<CKJEventTaskUpdateDesignIsCriticalPath>(pTask)); }
CKJEventCalendarMSAdd* CKJEventManager::AddEventCalendarMSAdd(IKJCalendarMS* pCalendar) { return Queue(Make<CKJEventCalendarMSAdd>(pCalendar)); }
CKJEventCalendarMSDel* CKJEventManager::AddEventCalendarMSDel(IKJCalendarMS* pCalendar) { return Queue(Make<CKJEventCalendarMSDel>(pCalendar)); }
CKJEventCalendarMSUpdate* CKJEventManager::AddEventCalendarMSUpdate(IKJCalendarMS* pCalendar) { return Queue(Make<CKJEventCalendarMSUpdate>(pCalendar)); }
CKJEventProjectAdd* CKJEventManager::AddEventProjectAdd(IKJProject* pProject) { return Queue(Make<CKJEventProjectAdd>(pProject)); }
CKJEventProjectUpdateName* CKJEventManager::AddEventProjectUpdateName(IKJProject* pProject) { return Queue(Make<CKJEventProjectUpdateName>(pProject)); }
CKJEventProjectUpdateAutor* CKJEventManager::AddEventProjectUpdateAutor(IKJProject* pProject) { return Queue(Make<CKJEventProjectUpdateAutor>(pProject)); }
CKJEventProjectUpdateCompany* CKJEventManager::AddEventProjectUpdateCompany(IKJProject* pProject) { return Queue(Make<CKJEventProjectUpdateCompany>(pProject)); }
CKJEventTreeItemAdd* CKJEventManager::AddEventTreeItemAdd(IKJTreeItem* pItem) { return Queue(Make<CKJEventTreeItemAdd>(pItem)); }
CKJEventTreeItemMoveUp* CKJEventManager::AddEventTreeItemMoveUp(IKJTreeItem* pItem) { return Queue(Make<CKJEventTreeItemMoveUp>(pItem)); }
CKJEventTreeItemMoveDown* CKJEventManager::AddEventTreeItemMoveDown(IKJTreeItem* pItem) { return Queue(Make<CKJEventTreeItemMoveDown>(pItem)); }
CKJEventTreeItemShiftLeft* CKJEventManager::AddEventTreeItemShiftLeft(IKJTreeItem* pItem) { return Queue(Make<CKJEventTreeItemShiftLeft>(pItem)); }
CKJEventTreeItemShiftRight* CKJEventManager::AddEventTreeItemShiftRight(IKJTreeItem* pItem) { return Queue(Make<CKJEventTreeItemShiftRight>(pItem)); }

CKJEventAssignmentDel* CKJEventManager::AddEventAssignmentDel(IKJAssignment* pAssignment, IKJTask* pTask,
                                                              IKJResource* pResource, double dUse)
{
    auto* pEvent = Make<CKJEventAssignmentDel>(pAssignment);
    pEvent->m_pTask = pTask;
    pEvent->m_pResource = pResource;
    pEvent->m_dUse = dUse;
    return Queue(pEvent);
}

CKJEventAssignmentUpdateTask* CKJEventManager::AddEventAssignmentUpdateTask(IKJAssignment* pAssignment,
                                                                            IKJTask* pNew, IKJTask* pOld)
{
    auto* pEvent = Make<CKJEventAssignmentUpdateTask>(pAssignment);
    pEvent->m_pNewTask = pNew;
    pEvent->m_pOldTask = pOld;
    return Queue(pEvent);
}

CKJEventAssignmentUpdateResource* CKJEventManager::AddEventAssignmentUpdateResource(IKJAssignment* pAssignment,
                                                                                    IKJResource* pNew,
                                                                                    IKJResource* pOld)
{
    auto* pEvent = Make<CKJEventAssignmentUpdateResource>(pAssignment);
    pEvent->m_pNewResource = pNew;
    pEvent->m_pOldResource = pOld;
    return Queue(pEvent);
}

CKJEventAssignmentUpdateUse* CKJEventManager::AddEventAssignmentUpdateUse(IKJAssignment* pAssignment, double dNew,
                                                                          double dOld)
{
    auto* pEvent = Make<CKJEventAssignmentUpdateUse>(pAssignment);
    pEvent->m_dNewUse = dNew;
    pEvent->m_dOldUse = dOld;
    return Queue(pEvent);
}

CKJEventAssignmentUpdateManHour* CKJEventManager::AddEventAssignmentUpdateManHour(IKJAssignment* pAssignment,
                                                                                  double dOld)
{
    auto* pEvent = Make<CKJEventAssignmentUpdateManHour>(pAssignment);
    pEvent->m_dOldManHour = dOld;
    return Queue(pEvent);
}

CKJEventLinkDel* CKJEventManager::AddEventLinkDel(IKJLink* pLink, IKJTask* pFrom, IKJTask* pTo)
{
    auto* pEvent = Make<CKJEventLinkDel>(pLink);
    pEvent->m_pTaskFrom = pFrom;
    pEvent->m_pTaskTo = pTo;
    return Queue(pEvent);
}

CKJEventLinkUpdateFrom* CKJEventManager::AddEventLinkUpdateFrom(IKJLink* pLink, IKJTask* pOld, IKJTask* pNew)
{
    auto* pEvent = Make<CKJEventLinkUpdateFrom>(pLink);
    pEvent->m_pOldTaskFrom = pOld;
    pEvent->m_pNewTaskFrom = pNew;
    return Queue(pEvent);
}

CKJEventLinkUpdateTo* CKJEventManager::AddEventLinkUpdateTo(IKJLink* pLink, IKJTask* pOld, IKJTask* pNew)
{
    auto* pEvent = Make<CKJEventLinkUpdateTo>(pLink);
    pEvent->m_pOldTaskTo = pOld;
    pEvent->m_pNewTaskTo = pNew;
    return Queue(pEvent);
}

CKJEventLinkUpdateLag* CKJEventManager::AddEventLinkUpdateLag(IKJLink* pLink, double dOld, double dNew)
{
    auto* pEvent = Make<CKJEventLinkUpdateLag>(pLink);
    pEvent->m_dOldLag = dOld;
    pEvent->m_dNewLag = dNew;
    return Queue(pEvent);
}

CKJEventLinkUpdateType* CKJEventManager::AddEventLinkUpdateType(IKJLink* pLink, EVJLinkType eOld, EVJLinkType eNew)
{
    auto* pEvent = Make<CKJEventLinkUpdateType>(pLink);
    pEvent->m_eOldType = eOld;
    pEvent->m_eNewType = eNew;
    return Queue(pEvent);
}

CKJEventTaskChangeParent* CKJEventManager::AddEventTaskChangeParent(IKJTask* pTask, IKJTask* pParent1,
                                                                    IKJTask* pParent2)
{
    auto* pEvent = Make<CKJEventTaskChangeParent>(pTask);
    pEvent->m_pParent1 = pParent1;
    pEvent->m_pParent2 = pParent2;
    return Queue(pEvent);
}

CKJEventProjectDel* CKJEventManager::AddEventProjectDel(IKJProject* pProject, int nProjectID)
{
    auto* pEvent = Make<CKJEventProjectDel>(pProject);
    pEvent->m_nProjectID = nProjectID;
    return Queue(pEvent);
}

CKJEventProjectUpdateStartDate* CKJEventManager::AddEventProjectUpdateStartDate(IKJProject* pProject, double dOld)
{
    auto* pEvent = Make<CKJEventProjectUpdateStartDate>(pProject);
    pEvent->m_dOldDate = dOld;
    return Queue(pEvent);
}

CKJEventProjectUpdateFinishDate* CKJEventManager::AddEventProjectUpdateFinishDate(IKJProject* pProject, double dOld)
{
    auto* pEvent = Make<CKJEventProjectUpdateFinishDate>(pProject);
    pEvent->m_dOldDate = dOld;
    return Queue(pEvent);
}

CKJEventTreeItemDel* CKJEventManager::AddEventTreeItemDel(IKJTreeItem* pItem, IKJTreeItem* pParent, IKJTask* pTask)
{
    auto* pEvent = Make<CKJEventTreeItemDel>(pItem);
    pEvent->m_pTask = pTask;
    pEvent->m_pParent = pParent;
    return Queue(pEvent);
}

CKJEventTreeItemChangeParent* CKJEventManager::AddEventTreeItemChangeParent(IKJTreeItem* pItem, IKJTreeItem* pOld,
                                                                            IKJTreeItem* pNew)
{
    auto* pEvent = Make<CKJEventTreeItemChangeParent>(pItem);
    pEvent->m_pOldParent = pOld;
    pEvent->m_pNewParent = pNew;
    return Queue(pEvent);
}

CKJEventTreeItemChangeTreePos* CKJEventManager::AddEventTreeItemChangeTreePos(IKJTreeItem* pItem, int nOldTreePos)
{
    auto* pEvent = Make<CKJEventTreeItemChangeTreePos>(pItem);
    pEvent->m_nOldTreePos = nOldTreePos;
    return Queue(pEvent);
}

CKJEventTreeItemLinksForDelTreeItems* CKJEventManager::AddEventTreeItemLinksForDelTreeItems(
    std::vector<int> const& aLinkIDs)
{
    auto* pEvent = new CKJEventTreeItemLinksForDelTreeItems;
    pEvent->m_aLinkIDs = aLinkIDs;
    return Queue(pEvent);
}

CKJEventTreeItemLinksForAddTreeItems* CKJEventManager::AddEventTreeItemLinksForAddTreeItems(
    std::vector<int> const& aLinkIDs)
{
    auto* pEvent = new CKJEventTreeItemLinksForAddTreeItems;
    pEvent->m_aLinkIDs = aLinkIDs;
    return Queue(pEvent);
}
