/*
 * Composes the event types by inheritance from small parts. An object struct holds the pointer to
 * the changed object, a group wraps it under the kind's code, and each event adds its own code
 * and, where needed, a payload struct with values the object alone would not give. An update class
 * can stand between group and event: CKJEventTaskUpdateName (0x10409) derives from
 * CKJEventTaskUpdate (0x10408), which derives from CKJEventTask (0x10400), so it answers to all
 * three codes. Payloads expose their members through Fields(), in declaration order.
 */
#pragma once
// The project kernel's events. A code is 0x1OOEE: OO the kind of object
// (01 resource, 02 assignment, 03 link, 04 task, 05 calendar, 06 project,
// 07 tree item), EE the operation, counted like a two-digit decimal number
// (0x10409 is followed by 0x10410). Every event answers IsKindOf for its
// own code and for the codes of the classes it derives from: its kind's
// update class, where the kind has one, and its kind's group.

#include "CQKKernelEventT.h"
#include "QKTypes.h"

#include <tuple>
#include <vector>

// Events hold these as pointers, for which a forward declaration is enough. Code that calls into
// an object, or converts a derived class to its interface, needs the full definition.
class IKJResource;
class IKJAssignment;
class IKJLink;
class IKJTask;
class IKJCalendarMS;
class IKJProject;
class IKJTreeItem;
// The fixed underlying type makes the enum complete here, so the link type payload can hold it by
// value. The full definition must name the same underlying type or it will not compile.
enum EVJLinkType : QKLong;

// Each family names its object field its own way.
struct SKJResourceObject {
    // CKJEventResource names this field through a pointer to member, so a rename has to be made
    // there as well. The same goes for the field of each struct below.
    IKJResource* m_pResource = nullptr;
};
struct SKJAssignmentObject {
    IKJAssignment* m_pAssignment = nullptr;
};
struct SKJLinkObject {
    IKJLink* m_pLink = nullptr;
};
struct SKJTaskObject {
    // Every task event has this pointer, and for those without a payload it is the only data
    // besides the code.
    IKJTask* m_pTask = nullptr;
};
struct SKJCalendarObject {
    IKJCalendarMS* m_pCalendar = nullptr;
};
struct SKJProjectObject {
    IKJProject* m_pProject = nullptr;
};
struct SKJTreeItemObject {
    // The two events that carry link IDs are requested without a tree item, so a listener for the
    // whole group should not count on this pointer being set.
    IKJTreeItem* m_pTreeItem = nullptr;
};

// With TPayload left void, an event carries nothing beyond what its Base holds. A Base has to be
// declared above the events that use it, which is why each update class precedes its narrower
// events.
template <QKLong Code, class Base, class TPayload = void>
using CKJEventT = CQKKernelEventT<Code, Base, TPayload>;

using CKJEventResource = CQKKernelEventGroupT<0x10100, SKJResourceObject, &SKJResourceObject::m_pResource>;
using CKJEventAssignment = CQKKernelEventGroupT<0x10200, SKJAssignmentObject, &SKJAssignmentObject::m_pAssignment>;
using CKJEventLink = CQKKernelEventGroupT<0x10300, SKJLinkObject, &SKJLinkObject::m_pLink>;
using CKJEventTask = CQKKernelEventGroupT<0x10400, SKJTaskObject, &SKJTaskObject::m_pTask>;
using CKJEventCalendarMS = CQKKernelEventGroupT<0x10500, SKJCalendarObject, &SKJCalendarObject::m_pCalendar>;
using CKJEventProject = CQKKernelEventGroupT<0x10600, SKJProjectObject, &SKJProjectObject::m_pProject>;
using CKJEventTreeItem = CQKKernelEventGroupT<0x10700, SKJTreeItemObject, &SKJTreeItemObject::m_pTreeItem>;

// Resources.
using CKJEventResourceAdd = CKJEventT<0x10101, CKJEventResource>;
using CKJEventResourceDel = CKJEventT<0x10102, CKJEventResource>;
using CKJEventResourceUpdate = CKJEventT<0x10103, CKJEventResource>;
using CKJEventResourceUpdateStdCost = CKJEventT<0x10104, CKJEventResourceUpdate>;
using CKJEventResourceUpdateType = CKJEventT<0x10105, CKJEventResourceUpdate>;
using CKJEventResourceUpdateCostAccrual = CKJEventT<0x10106, CKJEventResourceUpdate>;

// Assignments: payloads carry the new value first.
using CKJEventAssignmentAdd = CKJEventT<0x10201, CKJEventAssignment>;
// What the assignment held when it was deleted, so a listener need not ask the assignment. The
// pointers are plain ones: the struct neither owns the task and resource nor keeps them alive.
struct SKJEventAssignmentDelPayload {
    IKJTask* m_pTask = nullptr;
    IKJResource* m_pResource = nullptr;
    double m_dUse = 0.0;
    // std::tie returns references to the members, not copies. Writing through the tuple changes
    // the payload, and the tuple must not outlive it.
    auto Fields() { return std::tie(m_pTask, m_pResource, m_dUse); }
};
using CKJEventAssignmentDel = CKJEventT<0x10202, CKJEventAssignment, SKJEventAssignmentDelPayload>;
using CKJEventAssignmentUpdate = CKJEventT<0x10203, CKJEventAssignment>;
// Both fields have the same type, so their order is the only thing that tells them apart in the
// tuple: a move from task A to task B reads (B, A).
struct SKJEventAssignmentUpdateTaskPayload {
    IKJTask* m_pNewTask = nullptr;
    IKJTask* m_pOldTask = nullptr;
    auto Fields() { return std::tie(m_pNewTask, m_pOldTask); }
};
using CKJEventAssignmentUpdateTask = CKJEventT<0x10204, CKJEventAssignmentUpdate, SKJEventAssignmentUpdateTaskPayload>;
// Same new-then-old order; reversing the members or the tie would compile and silently exchange
// the two resources.
struct SKJEventAssignmentUpdateResourcePayload {
    IKJResource* m_pNewResource = nullptr;
    IKJResource* m_pOldResource = nullptr;
    auto Fields() { return std::tie(m_pNewResource, m_pOldResource); }
};
using CKJEventAssignmentUpdateResource = CKJEventT<0x10205, CKJEventAssignmentUpdate, SKJEventAssignmentUpdateResourcePayload>;
// A use raised from 0.5 to 1.0 is held as (1.0, 0.5).
struct SKJEventAssignmentUpdateUsePayload {
    double m_dNewUse = 0.0;
    double m_dOldUse = 0.0;
    auto Fields() { return std::tie(m_dNewUse, m_dOldUse); }
};
using CKJEventAssignmentUpdateUse = CKJEventT<0x10206, CKJEventAssignmentUpdate, SKJEventAssignmentUpdateUsePayload>;
// Only the previous figure is kept. Fields() still returns a tuple, of one element, so that it has
// the same form as the larger payloads.
struct SKJEventAssignmentUpdateManHourPayload {
    double m_dOldManHour = 0.0;
    auto Fields() { return std::tie(m_dOldManHour); }
};
using CKJEventAssignmentUpdateManHour = CKJEventT<0x10207, CKJEventAssignmentUpdate, SKJEventAssignmentUpdateManHourPayload>;
using CKJEventAssignmentUpdateManHourPeriods = CKJEventT<0x10208, CKJEventAssignmentUpdate>;

// Links: payloads carry the previous value first.
using CKJEventLinkAdd = CKJEventT<0x10301, CKJEventLink>;
// The two ends of the deleted link, predecessor side first as in the arguments of AddEventLinkDel:
// from, then to.
struct SKJEventLinkDelPayload {
    IKJTask* m_pTaskFrom = nullptr;
    IKJTask* m_pTaskTo = nullptr;
    auto Fields() { return std::tie(m_pTaskFrom, m_pTaskTo); }
};
using CKJEventLinkDel = CKJEventT<0x10302, CKJEventLink, SKJEventLinkDelPayload>;
using CKJEventLinkUpdate = CKJEventT<0x10303, CKJEventLink>;
// Old before new, the opposite of the assignment payloads: a link whose start moves from task A to
// task B reads (A, B).
struct SKJEventLinkUpdateFromPayload {
    IKJTask* m_pOldTaskFrom = nullptr;
    IKJTask* m_pNewTaskFrom = nullptr;
    auto Fields() { return std::tie(m_pOldTaskFrom, m_pNewTaskFrom); }
};
using CKJEventLinkUpdateFrom = CKJEventT<0x10304, CKJEventLinkUpdate, SKJEventLinkUpdateFromPayload>;
// Shaped like the previous payload but for the link's other end; the field names and the code
// 0x10305 keep the two apart.
struct SKJEventLinkUpdateToPayload {
    IKJTask* m_pOldTaskTo = nullptr;
    IKJTask* m_pNewTaskTo = nullptr;
    auto Fields() { return std::tie(m_pOldTaskTo, m_pNewTaskTo); }
};
using CKJEventLinkUpdateTo = CKJEventT<0x10305, CKJEventLinkUpdate, SKJEventLinkUpdateToPayload>;
// A lag changed from 0 to 2 is held as (0.0, 2.0), whereas an assignment's use would have the new
// number first.
struct SKJEventLinkUpdateLagPayload {
    double m_dOldLag = 0.0;
    double m_dNewLag = 0.0;
    auto Fields() { return std::tie(m_dOldLag, m_dNewLag); }
};
using CKJEventLinkUpdateLag = CKJEventT<0x10306, CKJEventLinkUpdate, SKJEventLinkUpdateLagPayload>;
struct SKJEventLinkUpdateTypePayload {
    // The empty braces set the enum to the value 0, whether or not the enumeration has a name for
    // it; without them the field would start out indeterminate.
    EVJLinkType m_eOldType{};
    EVJLinkType m_eNewType{};
    auto Fields() { return std::tie(m_eOldType, m_eNewType); }
};
using CKJEventLinkUpdateType = CKJEventT<0x10307, CKJEventLinkUpdate, SKJEventLinkUpdateTypePayload>;

// Tasks. 0x10403 to 0x10407 are changes of the tree, not of the task's
// values, so they do not derive from the update class.
using CKJEventTaskAdd = CKJEventT<0x10401, CKJEventTask>;
using CKJEventTaskDel = CKJEventT<0x10402, CKJEventTask>;
// The event answers to 0x10403 and 0x10400 but not to 0x10408, so a listener interested in updates
// alone has to test for a new parent separately.
struct SKJEventTaskChangeParentPayload {
    IKJTask* m_pParent1 = nullptr;
    IKJTask* m_pParent2 = nullptr;
    auto Fields() { return std::tie(m_pParent1, m_pParent2); }
};
using CKJEventTaskChangeParent = CKJEventT<0x10403, CKJEventTask, SKJEventTaskChangeParentPayload>;
using CKJEventTaskMoveUp = CKJEventT<0x10404, CKJEventTask>;
using CKJEventTaskMoveDown = CKJEventT<0x10405, CKJEventTask>;
using CKJEventTaskShiftLeft = CKJEventT<0x10406, CKJEventTask>;
using CKJEventTaskShiftRight = CKJEventT<0x10407, CKJEventTask>;
using CKJEventTaskUpdate = CKJEventT<0x10408, CKJEventTask>;
using CKJEventTaskUpdateName = CKJEventT<0x10409, CKJEventTaskUpdate>;
using CKJEventTaskUpdateNote = CKJEventT<0x10410, CKJEventTaskUpdate>;
using CKJEventTaskUpdateStartDate = CKJEventT<0x10411, CKJEventTaskUpdate>;
using CKJEventTaskUpdateFinishDate = CKJEventT<0x10412, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDuration = CKJEventT<0x10413, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignStartDate = CKJEventT<0x10414, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignFinishDate = CKJEventT<0x10415, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignDuration = CKJEventT<0x10416, CKJEventTaskUpdate>;
using CKJEventTaskUpdateComplete = CKJEventT<0x10417, CKJEventTaskUpdate>;
using CKJEventTaskUpdateCost = CKJEventT<0x10418, CKJEventTaskUpdate>;
using CKJEventTaskUpdateBaseCost = CKJEventT<0x10419, CKJEventTaskUpdate>;
using CKJEventTaskUpdateSetMiletone = CKJEventT<0x10420, CKJEventTaskUpdate>;
using CKJEventTaskUpdateResetMiletone = CKJEventT<0x10421, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDeadline = CKJEventT<0x10422, CKJEventTaskUpdate>;
using CKJEventTaskUpdateHyperlink = CKJEventT<0x10423, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignEarlyStart = CKJEventT<0x10424, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignEarlyFinish = CKJEventT<0x10425, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignLateStart = CKJEventT<0x10426, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignLateFinish = CKJEventT<0x10427, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignESEFSlack = CKJEventT<0x10428, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignLSLFSlack = CKJEventT<0x10429, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignBackwardCheck = CKJEventT<0x10430, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignForwardCheck = CKJEventT<0x10431, CKJEventTaskUpdate>;
using CKJEventTaskUpdateDesignIsCriticalPath = CKJEventT<0x10432, CKJEventTaskUpdate>;

// Calendars.
using CKJEventCalendarMSAdd = CKJEventT<0x10501, CKJEventCalendarMS>;
using CKJEventCalendarMSDel = CKJEventT<0x10502, CKJEventCalendarMS>;
using CKJEventCalendarMSUpdate = CKJEventT<0x10503, CKJEventCalendarMS>;

// Projects.
using CKJEventProjectAdd = CKJEventT<0x10601, CKJEventProject>;
// The ID is stored as a number, so a listener can tell which project went without touching the
// project pointer. -1 means that no project was given.
struct SKJEventProjectDelPayload {
    int m_nProjectID = -1;
    auto Fields() { return std::tie(m_nProjectID); }
};
using CKJEventProjectDel = CKJEventT<0x10602, CKJEventProject, SKJEventProjectDelPayload>;
using CKJEventProjectUpdate = CKJEventT<0x10603, CKJEventProject>;
// Only the date before the change. The default 0.0 is itself a valid serial date, so it cannot
// serve as a mark for "not set".
struct SKJEventProjectUpdateStartDatePayload {
    double m_dOldDate = 0.0;
    auto Fields() { return std::tie(m_dOldDate); }
};
using CKJEventProjectUpdateStartDate = CKJEventT<0x10604, CKJEventProjectUpdate, SKJEventProjectUpdateStartDatePayload>;
// Has the same field as the start date's payload; which date it means follows from the event's
// type, 0x10605 instead of 0x10604.
struct SKJEventProjectUpdateFinishDatePayload {
    double m_dOldDate = 0.0;
    auto Fields() { return std::tie(m_dOldDate); }
};
using CKJEventProjectUpdateFinishDate = CKJEventT<0x10605, CKJEventProjectUpdate, SKJEventProjectUpdateFinishDatePayload>;
using CKJEventProjectUpdateName = CKJEventT<0x10606, CKJEventProjectUpdate>;
using CKJEventProjectUpdateAutor = CKJEventT<0x10607, CKJEventProjectUpdate>;
using CKJEventProjectUpdateCompany = CKJEventT<0x10608, CKJEventProjectUpdate>;

// Tree items.
using CKJEventTreeItemAdd = CKJEventT<0x10701, CKJEventTreeItem>;
// AddEventTreeItemDel takes the parent before the task, the reverse of this order, so do not match
// its arguments to these fields by position.
struct SKJEventTreeItemDelPayload {
    IKJTask* m_pTask = nullptr;
    IKJTreeItem* m_pParent = nullptr;
    auto Fields() { return std::tie(m_pTask, m_pParent); }
};
using CKJEventTreeItemDel = CKJEventT<0x10702, CKJEventTreeItem, SKJEventTreeItemDelPayload>;
// Old before new, as in the link payloads.
struct SKJEventTreeItemChangeParentPayload {
    IKJTreeItem* m_pOldParent = nullptr;
    IKJTreeItem* m_pNewParent = nullptr;
    auto Fields() { return std::tie(m_pOldParent, m_pNewParent); }
};
using CKJEventTreeItemChangeParent = CKJEventT<0x10703, CKJEventTreeItem, SKJEventTreeItemChangeParentPayload>;
using CKJEventTreeItemMoveUp = CKJEventT<0x10704, CKJEventTreeItem>;
using CKJEventTreeItemMoveDown = CKJEventT<0x10705, CKJEventTreeItem>;
using CKJEventTreeItemShiftLeft = CKJEventT<0x10706, CKJEventTreeItem>;
using CKJEventTreeItemShiftRight = CKJEventT<0x10707, CKJEventTreeItem>;
// The position before the move; the event has no field for the new one.
struct SKJEventTreeItemChangeTreePosPayload {
    int m_nOldTreePos = 0;
    auto Fields() { return std::tie(m_nOldTreePos); }
};
using CKJEventTreeItemChangeTreePos = CKJEventT<0x10708, CKJEventTreeItem, SKJEventTreeItemChangeTreePosPayload>;
// The vector is the payload's own storage, and Fields() refers to it without copying. IDs 3 and 7
// give a tuple of one element, the vector {3, 7}, not a tuple of two.
struct SKJEventTreeItemLinksForDelTreeItemsPayload {
    std::vector<int> m_aLinkIDs;
    auto Fields() { return std::tie(m_aLinkIDs); }
};
using CKJEventTreeItemLinksForDelTreeItems = CKJEventT<0x10709, CKJEventTreeItem, SKJEventTreeItemLinksForDelTreeItemsPayload>;
// Same layout as the payload above but a separate type, so the two events differ in type as well
// as in code, 0x10709 against 0x10710.
struct SKJEventTreeItemLinksForAddTreeItemsPayload {
    std::vector<int> m_aLinkIDs;
    auto Fields() { return std::tie(m_aLinkIDs); }
};
using CKJEventTreeItemLinksForAddTreeItems = CKJEventT<0x10710, CKJEventTreeItem, SKJEventTreeItemLinksForAddTreeItemsPayload>;
