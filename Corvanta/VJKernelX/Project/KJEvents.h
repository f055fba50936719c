#pragma once
// The project kernel's events. A code is 0x1OOEE: OO the kind of object
// (01 resource, 02 assignment, 03 link, 04 task, 05 calendar, 06 project,
// 07 tree item), EE the operation, counted like a two-digit decimal number
// (0x10409 is followed by 0x10410). Every event answers IsKindOf for its
// own code and for the codes of the classes it derives from: its kind's
// update class, where the kind has one, and its kind's group.

#include "CQKKernelEventBase.h"
#include "QKTypes.h"

#include <vector>

class IKJResource;
class IKJAssignment;
class IKJLink;
class IKJTask;
class IKJCalendarMS;
class IKJProject;
class IKJTreeItem;
enum EVJLinkType : QKLong;

// An event class of one code, derived from the class of its family.
template <QKLong Code, class Base>
class CKJEventT : public Base {
public:
    static constexpr CQKEventEnum kCode = static_cast<CQKEventEnum>(Code);

    CQKEventEnum GetClassID() const override { return kCode; }
    bool IsKindOf(CQKEventEnum code) const override { return code == kCode || Base::IsKindOf(code); }
    CQKKernelEventBase* Duplicate() const override { return new CKJEventT(*this); }
};

// A family's group class: holds the object concerned.
template <QKLong Code>
class CKJEventGroupT : public CQKKernelEventBase {
public:
    static constexpr CQKEventEnum kCode = static_cast<CQKEventEnum>(Code);

    CQKEventEnum GetClassID() const override { return kCode; }
    bool IsKindOf(CQKEventEnum code) const override { return code == kCode; }
};

class CKJEventResource : public CKJEventGroupT<0x10100> {
public:
    IKJResource* m_pResource = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventResource(*this); }
};
class CKJEventAssignment : public CKJEventGroupT<0x10200> {
public:
    IKJAssignment* m_pAssignment = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventAssignment(*this); }
};
class CKJEventLink : public CKJEventGroupT<0x10300> {
public:
    IKJLink* m_pLink = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventLink(*this); }
};
class CKJEventTask : public CKJEventGroupT<0x10400> {
public:
    IKJTask* m_pTask = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTask(*this); }
};
class CKJEventCalendarMS : public CKJEventGroupT<0x10500> {
public:
    IKJCalendarMS* m_pCalendar = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventCalendarMS(*this); }
};
class CKJEventProject : public CKJEventGroupT<0x10600> {
public:
    IKJProject* m_pProject = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventProject(*this); }
};
class CKJEventTreeItem : public CKJEventGroupT<0x10700> {
public:
    IKJTreeItem* m_pTreeItem = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTreeItem(*this); }
};

// Resources.
using CKJEventResourceAdd = CKJEventT<0x10101, CKJEventResource>;
using CKJEventResourceDel = CKJEventT<0x10102, CKJEventResource>;
using CKJEventResourceUpdate = CKJEventT<0x10103, CKJEventResource>;
using CKJEventResourceUpdateStdCost = CKJEventT<0x10104, CKJEventResourceUpdate>;
using CKJEventResourceUpdateType = CKJEventT<0x10105, CKJEventResourceUpdate>;
using CKJEventResourceUpdateCostAccrual = CKJEventT<0x10106, CKJEventResourceUpdate>;

// Assignments: payloads carry the new value first.
using CKJEventAssignmentAdd = CKJEventT<0x10201, CKJEventAssignment>;
class CKJEventAssignmentDel : public CKJEventT<0x10202, CKJEventAssignment> {
public:
    IKJTask* m_pTask = nullptr;
    IKJResource* m_pResource = nullptr;
    double m_dUse = 0.0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventAssignmentDel(*this); }
};
using CKJEventAssignmentUpdate = CKJEventT<0x10203, CKJEventAssignment>;
class CKJEventAssignmentUpdateTask : public CKJEventT<0x10204, CKJEventAssignmentUpdate> {
public:
    IKJTask* m_pNewTask = nullptr;
    IKJTask* m_pOldTask = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventAssignmentUpdateTask(*this); }
};
class CKJEventAssignmentUpdateResource : public CKJEventT<0x10205, CKJEventAssignmentUpdate> {
public:
    IKJResource* m_pNewResource = nullptr;
    IKJResource* m_pOldResource = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventAssignmentUpdateResource(*this); }
};
class CKJEventAssignmentUpdateUse : public CKJEventT<0x10206, CKJEventAssignmentUpdate> {
public:
    double m_dNewUse = 0.0;
    double m_dOldUse = 0.0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventAssignmentUpdateUse(*this); }
};
class CKJEventAssignmentUpdateManHour : public CKJEventT<0x10207, CKJEventAssignmentUpdate> {
public:
    double m_dOldManHour = 0.0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventAssignmentUpdateManHour(*this); }
};
using CKJEventAssignmentUpdateManHourPeriods = CKJEventT<0x10208, CKJEventAssignmentUpdate>;

// Links: payloads carry the previous value first.
using CKJEventLinkAdd = CKJEventT<0x10301, CKJEventLink>;
class CKJEventLinkDel : public CKJEventT<0x10302, CKJEventLink> {
public:
    IKJTask* m_pTaskFrom = nullptr;
    IKJTask* m_pTaskTo = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventLinkDel(*this); }
};
using CKJEventLinkUpdate = CKJEventT<0x10303, CKJEventLink>;
class CKJEventLinkUpdateFrom : public CKJEventT<0x10304, CKJEventLinkUpdate> {
public:
    IKJTask* m_pOldTaskFrom = nullptr;
    IKJTask* m_pNewTaskFrom = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventLinkUpdateFrom(*this); }
};
class CKJEventLinkUpdateTo : public CKJEventT<0x10305, CKJEventLinkUpdate> {
public:
    IKJTask* m_pOldTaskTo = nullptr;
    IKJTask* m_pNewTaskTo = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventLinkUpdateTo(*this); }
};
class CKJEventLinkUpdateLag : public CKJEventT<0x10306, CKJEventLinkUpdate> {
public:
    double m_dOldLag = 0.0;
    double m_dNewLag = 0.0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventLinkUpdateLag(*this); }
};
class CKJEventLinkUpdateType : public CKJEventT<0x10307, CKJEventLinkUpdate> {
public:
    EVJLinkType m_eOldType{};
    EVJLinkType m_eNewType{};
    CQKKernelEventBase* Duplicate() const override { return new CKJEventLinkUpdateType(*this); }
};

// Tasks. 0x10403 to 0x10407 are changes of the tree, not of the task's
// values, so they do not derive from the update class.
using CKJEventTaskAdd = CKJEventT<0x10401, CKJEventTask>;
using CKJEventTaskDel = CKJEventT<0x10402, CKJEventTask>;
class CKJEventTaskChangeParent : public CKJEventT<0x10403, CKJEventTask> {
public:
    IKJTask* m_pParent1 = nullptr;
    IKJTask* m_pParent2 = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTaskChangeParent(*this); }
};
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
class CKJEventProjectDel : public CKJEventT<0x10602, CKJEventProject> {
public:
    int m_nProjectID = -1;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventProjectDel(*this); }
};
using CKJEventProjectUpdate = CKJEventT<0x10603, CKJEventProject>;
class CKJEventProjectUpdateStartDate : public CKJEventT<0x10604, CKJEventProjectUpdate> {
public:
    double m_dOldDate = 0.0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventProjectUpdateStartDate(*this); }
};
class CKJEventProjectUpdateFinishDate : public CKJEventT<0x10605, CKJEventProjectUpdate> {
public:
    double m_dOldDate = 0.0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventProjectUpdateFinishDate(*this); }
};
using CKJEventProjectUpdateName = CKJEventT<0x10606, CKJEventProjectUpdate>;
using CKJEventProjectUpdateAutor = CKJEventT<0x10607, CKJEventProjectUpdate>;
using CKJEventProjectUpdateCompany = CKJEventT<0x10608, CKJEventProjectUpdate>;

// Tree items.
using CKJEventTreeItemAdd = CKJEventT<0x10701, CKJEventTreeItem>;
class CKJEventTreeItemDel : public CKJEventT<0x10702, CKJEventTreeItem> {
public:
    IKJTask* m_pTask = nullptr;
    IKJTreeItem* m_pParent = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTreeItemDel(*this); }
};
class CKJEventTreeItemChangeParent : public CKJEventT<0x10703, CKJEventTreeItem> {
public:
    IKJTreeItem* m_pOldParent = nullptr;
    IKJTreeItem* m_pNewParent = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTreeItemChangeParent(*this); }
};
using CKJEventTreeItemMoveUp = CKJEventT<0x10704, CKJEventTreeItem>;
using CKJEventTreeItemMoveDown = CKJEventT<0x10705, CKJEventTreeItem>;
using CKJEventTreeItemShiftLeft = CKJEventT<0x10706, CKJEventTreeItem>;
using CKJEventTreeItemShiftRight = CKJEventT<0x10707, CKJEventTreeItem>;
class CKJEventTreeItemChangeTreePos : public CKJEventT<0x10708, CKJEventTreeItem> {
public:
    int m_nOldTreePos = 0;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTreeItemChangeTreePos(*this); }
};
class CKJEventTreeItemLinksForDelTreeItems : public CKJEventT<0x10709, CKJEventTreeItem> {
public:
    std::vector<int> m_aLinkIDs;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTreeItemLinksForDelTreeItems(*this); }
};
class CKJEventTreeItemLinksForAddTreeItems : public CKJEventT<0x10710, CKJEventTreeItem> {
public:
    std::vector<int> m_aLinkIDs;
    CQKKernelEventBase* Duplicate() const override { return new CKJEventTreeItemLinksForAddTreeItems(*this); }
};
