/*
 * Declares the methods that create the project kernel's events: code that changes the model calls
 * the one for its change, with the object and whatever old or new values the event carries. Each
 * returns the typed event defined in KJEvents.h. The deletion of an assignment or a project also
 * has a template overload, which reads values off the object and forwards them to the plain one,
 * so it must be called while the object still holds them. The class adds no state of its own: its
 * undo data has no fields and it serializes nothing.
 */
#pragma once
// The one place where the project kernel's events are made (see
// CQKKernelEventFactory).

#include "CQKKernelEventFactory.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoObjectData.h"
#include "KJClassID.h"
#include "KJEvents.h"

#include <tuple>
#include <vector>

// Undo data without fields: the manager has nothing of its own to restore, yet CreateDataPrototype
// needs a concrete type to return.
class CKJEventManagerProp : public CQKStateUndoObjectDataT<CKJEventManagerProp> {
public:
    auto Fields() const { return std::tuple<>(); }
};

class CKJEventManager : public CQKKernelEventFactory {
public:
    explicit CKJEventManager(CQKKernelContext* pContext) : CQKKernelEventFactory(pContext) {}
    // The kManagers table in KJKernel.cpp stores this function's address, so its signature has to
    // stay that of the table's Factory type.
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJEventManager>(pContext);
    }

    vj_ClassID GetClassID() const override { return KJClassID::EventManager; }
    // Compares with its own ID alone and does not ask the base class, so an ID that stands for a
    // base class gets false.
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::EventManager; }
    void Serialize(CQKArch*) override {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJEventManagerProp; }

    CKJEventResourceAdd* AddEventResourceAdd(IKJResource* pResource);
    CKJEventResourceDel* AddEventResourceDel(IKJResource* pResource);
    // Its event type is also the base of the three narrower events below, so a test for 0x10103
    // matches those too.
    CKJEventResourceUpdate* AddEventResourceUpdate(IKJResource* pResource);
    CKJEventResourceUpdateStdCost* AddEventResourceUpdateStdCost(IKJResource* pResource);
    CKJEventResourceUpdateType* AddEventResourceUpdateType(IKJResource* pResource);
    CKJEventResourceUpdateCostAccrual* AddEventResourceUpdateCostAccrual(IKJResource* pResource);

    CKJEventAssignmentAdd* AddEventAssignmentAdd(IKJAssignment* pAssignment);
    // Reads the assignment's task, resource and use now, so that listeners
    // see what it held when it was deleted.
    template <class TAssignment>
    CKJEventAssignmentDel* AddEventAssignmentDel(TAssignment* pAssignment)
    {
        // The assignment is dereferenced without a null test, so it must not be null. Four
        // arguments select the plain overload below, since the template takes one. As a template,
        // this compiles while IKJAssignment is only forward declared; the full type is needed
        // where a caller uses it.
        return AddEventAssignmentDel(pAssignment, pAssignment->GetTask(), pAssignment->GetResource(),
                                     pAssignment->GetUse());
    }
    // For callers that already hold the values. They come in the payload's order: task, resource,
    // use.
    CKJEventAssignmentDel* AddEventAssignmentDel(IKJAssignment* pAssignment, IKJTask* pTask, IKJResource* pResource,
                                                 double dUse);
    // New value before old. Both arguments have the same type, so swapping them still compiles:
    // moving an assignment from task A to task B is (pAssignment, B, A).
    CKJEventAssignmentUpdateTask* AddEventAssignmentUpdateTask(IKJAssignment* pAssignment, IKJTask* pNew,
                                                               IKJTask* pOld);
    CKJEventAssignmentUpdateResource* AddEventAssignmentUpdateResource(IKJAssignment* pAssignment,
                                                                       IKJResource* pNew, IKJResource* pOld);
    CKJEventAssignmentUpdateUse* AddEventAssignmentUpdateUse(IKJAssignment* pAssignment, double dNew, double dOld);
    // Passes the previous figure alone; the payload has no field for the new one.
    CKJEventAssignmentUpdateManHour* AddEventAssignmentUpdateManHour(IKJAssignment* pAssignment, double dOld);
    CKJEventAssignmentUpdateManHourPeriods* AddEventAssignmentUpdateManHourPeriods(IKJAssignment* pAssignment);

    CKJEventLinkAdd* AddEventLinkAdd(IKJLink* pLink);
    // The caller supplies both ends, as there is no overload that reads them from the link.
    CKJEventLinkDel* AddEventLinkDel(IKJLink* pLink, IKJTask* pFrom, IKJTask* pTo);
    CKJEventLinkUpdate* AddEventLinkUpdate(IKJLink* pLink);
    // Old value before new, the reverse of the assignment methods: redirecting a link from task A
    // to task B is (pLink, A, B).
    CKJEventLinkUpdateFrom* AddEventLinkUpdateFrom(IKJLink* pLink, IKJTask* pOld, IKJTask* pNew);
    CKJEventLinkUpdateTo* AddEventLinkUpdateTo(IKJLink* pLink, IKJTask* pOld, IKJTask* pNew);
    CKJEventLinkUpdateLag* AddEventLinkUpdateLag(IKJLink* pLink, double dOld, double dNew);
    CKJEventLinkUpdateType* AddEventLinkUpdateType(IKJLink* pLink, EVJLinkType eOld, EVJLinkType eNew);

    CKJEventTaskAdd* AddEventTaskAdd(IKJTask* pTask);
    CKJEventTaskDel* AddEventTaskDel(IKJTask* pTask);
    CKJEventTaskChangeParent* AddEventTaskChangeParent(IKJTask* pTask, IKJTask* pParent1, IKJTask* pParent2);
    // This and the next three carry just the task, and their events are not kinds of
    // CKJEventTaskUpdate: a listener that filters on 0x10408 does not see them.
    CKJEventTaskMoveUp* AddEventTaskMoveUp(IKJTask* pTask);
    CKJEventTaskMoveDown* AddEventTaskMoveDown(IKJTask* pTask);
    CKJEventTaskShiftLeft* AddEventTaskShiftLeft(IKJTask* pTask);
    CKJEventTaskShiftRight* AddEventTaskShiftRight(IKJTask* pTask);
    CKJEventTaskUpdate* AddEventTaskUpdate(IKJTask* pTask);
    // From here to the hyperlink event the task is the sole argument: the event's type says which
    // property changed, and neither its old nor its new value is included.
    CKJEventTaskUpdateName* AddEventTaskUpdateName(IKJTask* pTask);
    CKJEventTaskUpdateNote* AddEventTaskUpdateNote(IKJTask* pTask);
    CKJEventTaskUpdateStartDate* AddEventTaskUpdateStartDate(IKJTask* pTask);
    CKJEventTaskUpdateFinishDate* AddEventTaskUpdateFinishDate(IKJTask* pTask);
    CKJEventTaskUpdateDuration* AddEventTaskUpdateDuration(IKJTask* pTask);
    CKJEventTaskUpdateDesignStartDate* AddEventTaskUpdateDesignStartDate(IKJTask* pTask);
    CKJEventTaskUpdateDesignFinishDate* AddEventTaskUpdateDesignFinishDate(IKJTask* pTask);
    CKJEventTaskUpdateDesignDuration* AddEventTaskUpdateDesignDuration(IKJTask* pTask);
    CKJEventTaskUpdateComplete* AddEventTaskUpdateComplete(IKJTask* pTask);
    CKJEventTaskUpdateCost* AddEventTaskUpdateCost(IKJTask* pTask);
    CKJEventTaskUpdateBaseCost* AddEventTaskUpdateBaseCost(IKJTask* pTask);
    // Setting and resetting have separate codes, 0x10420 and 0x10421, so a listener can tell them
    // apart without a payload. The event types are spelled Miletone, the methods Milestone; a text
    // search needs both.
    CKJEventTaskUpdateSetMiletone* AddEventTaskUpdateSetMilestone(IKJTask* pTask);
    CKJEventTaskUpdateResetMiletone* AddEventTaskUpdateResetMilestone(IKJTask* pTask);
    CKJEventTaskUpdateDeadline* AddEventTaskUpdateDeadline(IKJTask* pTask);
    CKJEventTaskUpdateHyperlink* AddEventTaskUpdateHyperlink(IKJTask* pTask);
    // The critical path's results reach the external listeners only: no
    // manager of the kernel reacts to them.
    CKJEventTaskUpdateDesignEarlyStart* AddEventTaskUpdateDesignEarlyStart(IKJTask* pTask);
    CKJEventTaskUpdateDesignEarlyFinish* AddEventTaskUpdateDesignEarlyFinish(IKJTask* pTask);
    CKJEventTaskUpdateDesignLateStart* AddEventTaskUpdateDesignLateStart(IKJTask* pTask);
    CKJEventTaskUpdateDesignLateFinish* AddEventTaskUpdateDesignLateFinish(IKJTask* pTask);
    CKJEventTaskUpdateDesignESEFSlack* AddEventTaskUpdateDesignESEFSlack(IKJTask* pTask);
    CKJEventTaskUpdateDesignLSLFSlack* AddEventTaskUpdateDesignLSLFSlack(IKJTask* pTask);
    CKJEventTaskUpdateDesignBackwardCheck* AddEventTaskUpdateDesignBackwardCheck(IKJTask* pTask);
    CKJEventTaskUpdateDesignForwardCheck* AddEventTaskUpdateDesignForwardCheck(IKJTask* pTask);
    CKJEventTaskUpdateDesignIsCriticalPath* AddEventTaskUpdateDesignIsCriticalPath(IKJTask* pTask);

    CKJEventCalendarMSAdd* AddEventCalendarMSAdd(IKJCalendarMS* pCalendar);
    CKJEventCalendarMSDel* AddEventCalendarMSDel(IKJCalendarMS* pCalendar);
    CKJEventCalendarMSUpdate* AddEventCalendarMSUpdate(IKJCalendarMS* pCalendar);

    CKJEventProjectAdd* AddEventProjectAdd(IKJProject* pProject);
    // Reads the project's ID now.
    template <class TProject>
    CKJEventProjectDel* AddEventProjectDel(TProject* pProject)
    {
        // A null project is accepted and gives -1, which is also the payload's default. The cast
        // brings the ID to the payload's int, whatever integer type GetID returns.
        return AddEventProjectDel(pProject, pProject != nullptr ? static_cast<int>(pProject->GetID()) : -1);
    }
    CKJEventProjectDel* AddEventProjectDel(IKJProject* pProject, int nProjectID);
    // dOld is the date before the change; the event has no field for the new one.
    CKJEventProjectUpdateStartDate* AddEventProjectUpdateStartDate(IKJProject* pProject, double dOld);
    CKJEventProjectUpdateFinishDate* AddEventProjectUpdateFinishDate(IKJProject* pProject, double dOld);
    CKJEventProjectUpdateName* AddEventProjectUpdateName(IKJProject* pProject);
    CKJEventProjectUpdateAutor* AddEventProjectUpdateAutor(IKJProject* pProject);
    CKJEventProjectUpdateCompany* AddEventProjectUpdateCompany(IKJProject* pProject);

    CKJEventTreeItemAdd* AddEventTreeItemAdd(IKJTreeItem* pItem);
    // The event stores the task before the parent.
    CKJEventTreeItemDel* AddEventTreeItemDel(IKJTreeItem* pItem, IKJTreeItem* pParent, IKJTask* pTask);
    // Old parent before new, as for links and unlike assignments.
    CKJEventTreeItemChangeParent* AddEventTreeItemChangeParent(IKJTreeItem* pItem, IKJTreeItem* pOld,
                                                               IKJTreeItem* pNew);
    CKJEventTreeItemMoveUp* AddEventTreeItemMoveUp(IKJTreeItem* pItem);
    CKJEventTreeItemMoveDown* AddEventTreeItemMoveDown(IKJTreeItem* pItem);
    CKJEventTreeItemShiftLeft* AddEventTreeItemShiftLeft(IKJTreeItem* pItem);
    CKJEventTreeItemShiftRight* AddEventTreeItemShiftRight(IKJTreeItem* pItem);
    CKJEventTreeItemChangeTreePos* AddEventTreeItemChangeTreePos(IKJTreeItem* pItem, int nOldTreePos);
    // Takes link IDs and no tree item, although the event belongs to the tree item group.
    CKJEventTreeItemLinksForDelTreeItems* AddEventTreeItemLinksForDelTreeItems(std::vector<int> const& aLinkIDs);
    CKJEventTreeItemLinksForAddTreeItems* AddEventTreeItemLinksForAddTreeItems(std::vector<int> const& aLinkIDs);
};

// Gives the manager's ID from its type at compile time. It must agree with GetClassID and with the
// manager's row in kManagers.
template <>
struct QKManagerClassID<CKJEventManager> {
    static constexpr vj_ClassID value = KJClassID::EventManager;
};
