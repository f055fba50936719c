/*
 * Turns a change in the project into an event of the matching class. Each method fixes the event
 * type and hands its arguments to Post, or to Announce for nine calculated task values, then
 * returns the pointer it gets back. Nothing is read from the task, link or other object here, so
 * old values, former parents and former ends have to come from the caller, who must save them
 * before overwriting them. The order of old and new differs between the methods, and often both
 * have the same type, so a swapped pair still compiles.
 */
#include "KJEventManager.h"


// The one-line methods that follow differ only in the event type and the kind of object. The
// pointer is passed on as it came, with no test for null at this level.
CKJEventResourceAdd* CKJEventManager::AddEventResourceAdd(IKJResource* pResource) { return Post<CKJEventResourceAdd>(pResource); }
CKJEventResourceDel* CKJEventManager::AddEventResourceDel(IKJResource* pResource) { return Post<CKJEventResourceDel>(pResource); }
CKJEventResourceUpdate* CKJEventManager::AddEventResourceUpdate(IKJResource* pResource) { return Post<CKJEventResourceUpdate>(pResource); }
CKJEventResourceUpdateStdCost* CKJEventManager::AddEventResourceUpdateStdCost(IKJResource* pResource) { return Post<CKJEventResourceUpdateStdCost>(pResource); }
CKJEventResourceUpdateType* CKJEventManager::AddEventResourceUpdateType(IKJResource* pResource) { return Post<CKJEventResourceUpdateType>(pResource); }
CKJEventResourceUpdateCostAccrual* CKJEventManager::AddEventResourceUpdateCostAccrual(IKJResource* pResource) { return Post<CKJEventResourceUpdateCostAccrual>(pResource); }
CKJEventAssignmentAdd* CKJEventManager::AddEventAssignmentAdd(IKJAssignment* pAssignment) { return Post<CKJEventAssignmentAdd>(pAssignment); }
// Carries the assignment alone, whereas the event for the man-hour total also carries the old
// figure.
CKJEventAssignmentUpdateManHourPeriods* CKJEventManager::AddEventAssignmentUpdateManHourPeriods(IKJAssignment* pAssignment) { return Post<CKJEventAssignmentUpdateManHourPeriods>(pAssignment); }
CKJEventLinkAdd* CKJEventManager::AddEventLinkAdd(IKJLink* pLink) { return Post<CKJEventLinkAdd>(pLink); }
// Says only that the link changed. The events for its ends, lag and type derive from this one in
// the catalogue and also carry the old and the new value, so they tell a listener more.
CKJEventLinkUpdate* CKJEventManager::AddEventLinkUpdate(IKJLink* pLink) { return Post<CKJEventLinkUpdate>(pLink); }
CKJEventTaskAdd* CKJEventManager::AddEventTaskAdd(IKJTask* pTask) { return Post<CKJEventTaskAdd>(pTask); }
CKJEventTaskDel* CKJEventManager::AddEventTaskDel(IKJTask* pTask) { return Post<CKJEventTaskDel>(pTask); }
// The move and shift events name the task but not where it stood before. Tree items have a
// parallel set of four further down.
CKJEventTaskMoveUp* CKJEventManager::AddEventTaskMoveUp(IKJTask* pTask) { return Post<CKJEventTaskMoveUp>(pTask); }
CKJEventTaskMoveDown* CKJEventManager::AddEventTaskMoveDown(IKJTask* pTask) { return Post<CKJEventTaskMoveDown>(pTask); }
CKJEventTaskShiftLeft* CKJEventManager::AddEventTaskShiftLeft(IKJTask* pTask) { return Post<CKJEventTaskShiftLeft>(pTask); }
CKJEventTaskShiftRight* CKJEventManager::AddEventTaskShiftRight(IKJTask* pTask) { return Post<CKJEventTaskShiftRight>(pTask); }
// The general task event: in the catalogue it is the parent of the 24 finer ones from 0x10409 to
// 0x10432. Those that have a method here pass only the task, so a listener learns which value
// changed but not what it was.
CKJEventTaskUpdate* CKJEventManager::AddEventTaskUpdate(IKJTask* pTask) { return Post<CKJEventTaskUpdate>(pTask); }
CKJEventTaskUpdateName* CKJEventManager::AddEventTaskUpdateName(IKJTask* pTask) { return Post<CKJEventTaskUpdateName>(pTask); }
CKJEventTaskUpdateNote* CKJEventManager::AddEventTaskUpdateNote(IKJTask* pTask) { return Post<CKJEventTaskUpdateNote>(pTask); }
CKJEventTaskUpdateStartDate* CKJEventManager::AddEventTaskUpdateStartDate(IKJTask* pTask) { return Post<CKJEventTaskUpdateStartDate>(pTask); }
CKJEventTaskUpdateFinishDate* CKJEventManager::AddEventTaskUpdateFinishDate(IKJTask* pTask) { return Post<CKJEventTaskUpdateFinishDate>(pTask); }
CKJEventTaskUpdateDuration* CKJEventManager::AddEventTaskUpdateDuration(IKJTask* pTask) { return Post<CKJEventTaskUpdateDuration>(pTask); }
// The design start, finish and duration go through Post like the edited values, unlike the other
// design values below.
CKJEventTaskUpdateDesignStartDate* CKJEventManager::AddEventTaskUpdateDesignStartDate(IKJTask* pTask) { return Post<CKJEventTaskUpdateDesignStartDate>(pTask); }
CKJEventTaskUpdateDesignFinishDate* CKJEventManager::AddEventTaskUpdateDesignFinishDate(IKJTask* pTask) { return Post<CKJEventTaskUpdateDesignFinishDate>(pTask); }
CKJEventTaskUpdateDesignDuration* CKJEventManager::AddEventTaskUpdateDesignDuration(IKJTask* pTask) { return Post<CKJEventTaskUpdateDesignDuration>(pTask); }
CKJEventTaskUpdateComplete* CKJEventManager::AddEventTaskUpdateComplete(IKJTask* pTask) { return Post<CKJEventTaskUpdateComplete>(pTask); }
CKJEventTaskUpdateCost* CKJEventManager::AddEventTaskUpdateCost(IKJTask* pTask) { return Post<CKJEventTaskUpdateCost>(pTask); }
CKJEventTaskUpdateBaseCost* CKJEventManager::AddEventTaskUpdateBaseCost(IKJTask* pTask) { return Post<CKJEventTaskUpdateBaseCost>(pTask); }
// The method and the event class spell the word differently. The class's spelling is also the name
// string in the catalogue, so renaming the class means changing that row too.
CKJEventTaskUpdateSetMiletone* CKJEventManager::AddEventTaskUpdateSetMilestone(IKJTask* pTask) { return Post<CKJEventTaskUpdateSetMiletone>(pTask); }
CKJEventTaskUpdateResetMiletone* CKJEventManager::AddEventTaskUpdateResetMilestone(IKJTask* pTask) { return Post<CKJEventTaskUpdateResetMiletone>(pTask); }
CKJEventTaskUpdateDeadline* CKJEventManager::AddEventTaskUpdateDeadline(IKJTask* pTask) { return Post<CKJEventTaskUpdateDeadline>(pTask); }
CKJEventTaskUpdateHyperlink* CKJEventManager::AddEventTaskUpdateHyperlink(IKJTask* pTask) { return Post<CKJEventTaskUpdateHyperlink>(pTask); }
// From here to the critical path flag the events go through Announce instead of Post. They are the
// nine classes with codes 0x10424 to 0x10432. An event added to this run should follow the same
// route as its neighbours unless it is meant to be handled differently.
CKJEventTaskUpdateDesignEarlyStart* CKJEventManager::AddEventTaskUpdateDesignEarlyStart(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignEarlyStart>(pTask); }
CKJEventTaskUpdateDesignEarlyFinish* CKJEventManager::AddEventTaskUpdateDesignEarlyFinish(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignEarlyFinish>(pTask); }
CKJEventTaskUpdateDesignLateStart* CKJEventManager::AddEventTaskUpdateDesignLateStart(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignLateStart>(pTask); }
CKJEventTaskUpdateDesignLateFinish* CKJEventManager::AddEventTaskUpdateDesignLateFinish(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignLateFinish>(pTask); }
CKJEventTaskUpdateDesignESEFSlack* CKJEventManager::AddEventTaskUpdateDesignESEFSlack(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignESEFSlack>(pTask); }
CKJEventTaskUpdateDesignLSLFSlack* CKJEventManager::AddEventTaskUpdateDesignLSLFSlack(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignLSLFSlack>(pTask); }
CKJEventTaskUpdateDesignBackwardCheck* CKJEventManager::AddEventTaskUpdateDesignBackwardCheck(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignBackwardCheck>(pTask); }
CKJEventTaskUpdateDesignForwardCheck* CKJEventManager::AddEventTaskUpdateDesignForwardCheck(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignForwardCheck>(pTask); }
CKJEventTaskUpdateDesignIsCriticalPath* CKJEventManager::AddEventTaskUpdateDesignIsCriticalPath(IKJTask* pTask) { return Announce<CKJEventTaskUpdateDesignIsCriticalPath>(pTask); }
CKJEventCalendarMSAdd* CKJEventManager::AddEventCalendarMSAdd(IKJCalendarMS* pCalendar) { return Post<CKJEventCalendarMSAdd>(pCalendar); }
CKJEventCalendarMSDel* CKJEventManager::AddEventCalendarMSDel(IKJCalendarMS* pCalendar) { return Post<CKJEventCalendarMSDel>(pCalendar); }
CKJEventCalendarMSUpdate* CKJEventManager::AddEventCalendarMSUpdate(IKJCalendarMS* pCalendar) { return Post<CKJEventCalendarMSUpdate>(pCalendar); }
CKJEventProjectAdd* CKJEventManager::AddEventProjectAdd(IKJProject* pProject) { return Post<CKJEventProjectAdd>(pProject); }
// The name, author and company events pass no old text, while the project's start and finish date
// events do pass the old date.
CKJEventProjectUpdateName* CKJEventManager::AddEventProjectUpdateName(IKJProject* pProject) { return Post<CKJEventProjectUpdateName>(pProject); }
CKJEventProjectUpdateAutor* CKJEventManager::AddEventProjectUpdateAutor(IKJProject* pProject) { return Post<CKJEventProjectUpdateAutor>(pProject); }
CKJEventProjectUpdateCompany* CKJEventManager::AddEventProjectUpdateCompany(IKJProject* pProject) { return Post<CKJEventProjectUpdateCompany>(pProject); }
CKJEventTreeItemAdd* CKJEventManager::AddEventTreeItemAdd(IKJTreeItem* pItem) { return Post<CKJEventTreeItemAdd>(pItem); }
// Like the task moves, these give no former position. AddEventTreeItemChangeTreePos is the one
// that carries it.
CKJEventTreeItemMoveUp* CKJEventManager::AddEventTreeItemMoveUp(IKJTreeItem* pItem) { return Post<CKJEventTreeItemMoveUp>(pItem); }
CKJEventTreeItemMoveDown* CKJEventManager::AddEventTreeItemMoveDown(IKJTreeItem* pItem) { return Post<CKJEventTreeItemMoveDown>(pItem); }
CKJEventTreeItemShiftLeft* CKJEventManager::AddEventTreeItemShiftLeft(IKJTreeItem* pItem) { return Post<CKJEventTreeItemShiftLeft>(pItem); }
CKJEventTreeItemShiftRight* CKJEventManager::AddEventTreeItemShiftRight(IKJTreeItem* pItem) { return Post<CKJEventTreeItemShiftRight>(pItem); }

// The task, resource and use are passed beside the assignment instead of being taken from it, so
// the caller must collect them while the assignment still has them.
CKJEventAssignmentDel* CKJEventManager::AddEventAssignmentDel(IKJAssignment* pAssignment, IKJTask* pTask,
                                                              IKJResource* pResource, double dUse)
{
    return Post<CKJEventAssignmentDel>(pAssignment, pTask, pResource, dUse);
}

// New comes before old here, the reverse of the link events. Both are IKJTask pointers, so the
// compiler will not notice a swap.
CKJEventAssignmentUpdateTask* CKJEventManager::AddEventAssignmentUpdateTask(IKJAssignment* pAssignment,
                                                                            IKJTask* pNew, IKJTask* pOld)
{
    return Post<CKJEventAssignmentUpdateTask>(pAssignment, pNew, pOld);
}

// Same order as for the task: the new resource first, then the old one.
CKJEventAssignmentUpdateResource* CKJEventManager::AddEventAssignmentUpdateResource(IKJAssignment* pAssignment,
                                                                                    IKJResource* pNew,
                                                                                    IKJResource* pOld)
{
    return Post<CKJEventAssignmentUpdateResource>(pAssignment, pNew, pOld);
}

// Two doubles, new first. Going from 0.5 to 1.0 is passed as (pAssignment, 1.0, 0.5).
CKJEventAssignmentUpdateUse* CKJEventManager::AddEventAssignmentUpdateUse(IKJAssignment* pAssignment, double dNew,
                                                                          double dOld)
{
    return Post<CKJEventAssignmentUpdateUse>(pAssignment, dNew, dOld);
}

// Only the old figure travels with the event; the new one is not among the arguments. The caller
// has to keep the old value before storing the new one.
CKJEventAssignmentUpdateManHour* CKJEventManager::AddEventAssignmentUpdateManHour(IKJAssignment* pAssignment,
                                                                                  double dOld)
{
    return Post<CKJEventAssignmentUpdateManHour>(pAssignment, dOld);
}

// Both ends are handed over with the link, so the caller needs to read them before the link loses
// them.
CKJEventLinkDel* CKJEventManager::AddEventLinkDel(IKJLink* pLink, IKJTask* pFrom, IKJTask* pTo)
{
    return Post<CKJEventLinkDel>(pLink, pFrom, pTo);
}

// For links the old end comes first and the new one second, opposite to the assignment events.
CKJEventLinkUpdateFrom* CKJEventManager::AddEventLinkUpdateFrom(IKJLink* pLink, IKJTask* pOld, IKJTask* pNew)
{
    return Post<CKJEventLinkUpdateFrom>(pLink, pOld, pNew);
}

// Same order as for the other end: old, then new.
CKJEventLinkUpdateTo* CKJEventManager::AddEventLinkUpdateTo(IKJLink* pLink, IKJTask* pOld, IKJTask* pNew)
{
    return Post<CKJEventLinkUpdateTo>(pLink, pOld, pNew);
}

// Old before new again: a lag that goes from 0 to 2 is passed as (pLink, 0.0, 2.0), whereas the
// use of an assignment would be given the other way round.
CKJEventLinkUpdateLag* CKJEventManager::AddEventLinkUpdateLag(IKJLink* pLink, double dOld, double dNew)
{
    return Post<CKJEventLinkUpdateLag>(pLink, dOld, dNew);
}

// Both types share one enum, so here too only the order tells old from new.
CKJEventLinkUpdateType* CKJEventManager::AddEventLinkUpdateType(IKJLink* pLink, EVJLinkType eOld, EVJLinkType eNew)
{
    return Post<CKJEventLinkUpdateType>(pLink, eOld, eNew);
}

// The two parents are passed on in the order received and have the same type, so caller and
// listener must agree on which is which.
CKJEventTaskChangeParent* CKJEventManager::AddEventTaskChangeParent(IKJTask* pTask, IKJTask* pParent1,
                                                                    IKJTask* pParent2)
{
    return Post<CKJEventTaskChangeParent>(pTask, pParent1, pParent2);
}

// The ID is given separately from the project pointer, so the caller supplies it and this method
// does not have to ask the project for it.
CKJEventProjectDel* CKJEventManager::AddEventProjectDel(IKJProject* pProject, int nProjectID)
{
    return Post<CKJEventProjectDel>(pProject, nProjectID);
}

// Carries the date before the change and not the new one, so it must be saved before the project
// is updated.
CKJEventProjectUpdateStartDate* CKJEventManager::AddEventProjectUpdateStartDate(IKJProject* pProject, double dOld)
{
    return Post<CKJEventProjectUpdateStartDate>(pProject, dOld);
}

// Follows the same rule as the start date: dOld is the value from before the change.
CKJEventProjectUpdateFinishDate* CKJEventManager::AddEventProjectUpdateFinishDate(IKJProject* pProject, double dOld)
{
    return Post<CKJEventProjectUpdateFinishDate>(pProject, dOld);
}

// The order changes on the way: callers give item, parent, task, but the event takes item, task,
// parent. Keep the crossing when editing either side.
CKJEventTreeItemDel* CKJEventManager::AddEventTreeItemDel(IKJTreeItem* pItem, IKJTreeItem* pParent, IKJTask* pTask)
{
    return Post<CKJEventTreeItemDel>(pItem, pTask, pParent);
}

// Old parent first, then new, as with the ends of a link.
CKJEventTreeItemChangeParent* CKJEventManager::AddEventTreeItemChangeParent(IKJTreeItem* pItem, IKJTreeItem* pOld,
                                                                            IKJTreeItem* pNew)
{
    return Post<CKJEventTreeItemChangeParent>(pItem, pOld, pNew);
}

// The old position is the only one passed; the new one is not an argument.
CKJEventTreeItemChangeTreePos* CKJEventManager::AddEventTreeItemChangeTreePos(IKJTreeItem* pItem, int nOldTreePos)
{
    return Post<CKJEventTreeItemChangeTreePos>(pItem, nOldTreePos);
}

// This event is about a list of links, not one tree item, so null goes where the other tree item
// events pass their item. Links are named by ID, and one event covers the whole list: links 4 and
// 9 are passed together as {4, 9}. An empty list is passed on too.
CKJEventTreeItemLinksForDelTreeItems* CKJEventManager::AddEventTreeItemLinksForDelTreeItems(
    std::vector<int> const& aLinkIDs)
{
    return Post<CKJEventTreeItemLinksForDelTreeItems>(nullptr, aLinkIDs);
}

// The counterpart for adding tree items, with the same null item and list of IDs. Only the event
// class tells the two apart.
CKJEventTreeItemLinksForAddTreeItems* CKJEventManager::AddEventTreeItemLinksForAddTreeItems(
    std::vector<int> const& aLinkIDs)
{
    return Post<CKJEventTreeItemLinksForAddTreeItems>(nullptr, aLinkIDs);
}
