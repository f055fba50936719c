/*
 * Holds the fixed table that ties the code of a project event to its class name, the code of its
 * parent class and a function that makes one. The parent codes form a tree of at most three
 * levels, with 0 above the groups, so a caller can climb from a precise event to its group by
 * looking up one parent after another. The lookup is a binary search straight on the table, which
 * works only while the rows stay in ascending order of code. Nothing changes the table at run
 * time.
 */
#include "KJEventCatalogue.h"

#include "KJEvents.h"

#include <algorithm>

namespace {

// Gives each event class a plain function with one common signature, so its address can stand in a
// table row, which the address of a constructor cannot. Instantiating it asks three things of the
// class: it is not abstract, it can be made without arguments, and it converts to
// CQKKernelEventBase. A class that fails one of them stops the build at its row.
template <class TEvent>
CQKKernelEventBase* NewEvent()
{
    // The event comes from the heap as a raw pointer and no record of it is kept here, so whoever
    // calls through the table has to take charge of it.
    return new TEvent;
}

// Rows must stay sorted by code, since the lookup halves the table. The codes are hexadecimal but
// their last two digits count as if decimal: 0x10409 is followed by 0x10410, and 0x1040A to
// 0x1040F are not used. A new row goes in by its numeric value. The parent code has to name a row
// of the table, or be 0 for a group: 0x10104 leads to 0x10103, then to 0x10100, then to 0. The
// compiler checks neither the order nor that code, name and parent agree with the class given to
// NewEvent.
SKJEventCatalogueEntry const kCatalogue[] = {
    {0x10100, "CKJEventResource", 0, &NewEvent<CKJEventResource>},
    {0x10101, "CKJEventResourceAdd", 0x10100, &NewEvent<CKJEventResourceAdd>},
    {0x10102, "CKJEventResourceDel", 0x10100, &NewEvent<CKJEventResourceDel>},
    {0x10103, "CKJEventResourceUpdate", 0x10100, &NewEvent<CKJEventResourceUpdate>},
    {0x10104, "CKJEventResourceUpdateStdCost", 0x10103, &NewEvent<CKJEventResourceUpdateStdCost>},
    {0x10105, "CKJEventResourceUpdateType", 0x10103, &NewEvent<CKJEventResourceUpdateType>},
    {0x10106, "CKJEventResourceUpdateCostAccrual", 0x10103, &NewEvent<CKJEventResourceUpdateCostAccrual>},
    {0x10200, "CKJEventAssignment", 0, &NewEvent<CKJEventAssignment>},
    {0x10201, "CKJEventAssignmentAdd", 0x10200, &NewEvent<CKJEventAssignmentAdd>},
    {0x10202, "CKJEventAssignmentDel", 0x10200, &NewEvent<CKJEventAssignmentDel>},
    {0x10203, "CKJEventAssignmentUpdate", 0x10200, &NewEvent<CKJEventAssignmentUpdate>},
    {0x10204, "CKJEventAssignmentUpdateTask", 0x10203, &NewEvent<CKJEventAssignmentUpdateTask>},
    {0x10205, "CKJEventAssignmentUpdateResource", 0x10203, &NewEvent<CKJEventAssignmentUpdateResource>},
    {0x10206, "CKJEventAssignmentUpdateUse", 0x10203, &NewEvent<CKJEventAssignmentUpdateUse>},
    {0x10207, "CKJEventAssignmentUpdateManHour", 0x10203, &NewEvent<CKJEventAssignmentUpdateManHour>},
    {0x10208, "CKJEventAssignmentUpdateManHourPeriods", 0x10203, &NewEvent<CKJEventAssignmentUpdateManHourPeriods>},
    {0x10300, "CKJEventLink", 0, &NewEvent<CKJEventLink>},
    {0x10301, "CKJEventLinkAdd", 0x10300, &NewEvent<CKJEventLinkAdd>},
    {0x10302, "CKJEventLinkDel", 0x10300, &NewEvent<CKJEventLinkDel>},
    {0x10303, "CKJEventLinkUpdate", 0x10300, &NewEvent<CKJEventLinkUpdate>},
    {0x10304, "CKJEventLinkUpdateFrom", 0x10303, &NewEvent<CKJEventLinkUpdateFrom>},
    {0x10305, "CKJEventLinkUpdateTo", 0x10303, &NewEvent<CKJEventLinkUpdateTo>},
    {0x10306, "CKJEventLinkUpdateLag", 0x10303, &NewEvent<CKJEventLinkUpdateLag>},
    {0x10307, "CKJEventLinkUpdateType", 0x10303, &NewEvent<CKJEventLinkUpdateType>},
    {0x10400, "CKJEventTask", 0, &NewEvent<CKJEventTask>},
    {0x10401, "CKJEventTaskAdd", 0x10400, &NewEvent<CKJEventTaskAdd>},
    {0x10402, "CKJEventTaskDel", 0x10400, &NewEvent<CKJEventTaskDel>},
    {0x10403, "CKJEventTaskChangeParent", 0x10400, &NewEvent<CKJEventTaskChangeParent>},
    {0x10404, "CKJEventTaskMoveUp", 0x10400, &NewEvent<CKJEventTaskMoveUp>},
    {0x10405, "CKJEventTaskMoveDown", 0x10400, &NewEvent<CKJEventTaskMoveDown>},
    {0x10406, "CKJEventTaskShiftLeft", 0x10400, &NewEvent<CKJEventTaskShiftLeft>},
    {0x10407, "CKJEventTaskShiftRight", 0x10400, &NewEvent<CKJEventTaskShiftRight>},
    {0x10408, "CKJEventTaskUpdate", 0x10400, &NewEvent<CKJEventTaskUpdate>},
    {0x10409, "CKJEventTaskUpdateName", 0x10408, &NewEvent<CKJEventTaskUpdateName>},
    {0x10410, "CKJEventTaskUpdateNote", 0x10408, &NewEvent<CKJEventTaskUpdateNote>},
    {0x10411, "CKJEventTaskUpdateStartDate", 0x10408, &NewEvent<CKJEventTaskUpdateStartDate>},
    {0x10412, "CKJEventTaskUpdateFinishDate", 0x10408, &NewEvent<CKJEventTaskUpdateFinishDate>},
    {0x10413, "CKJEventTaskUpdateDuration", 0x10408, &NewEvent<CKJEventTaskUpdateDuration>},
    {0x10414, "CKJEventTaskUpdateDesignStartDate", 0x10408, &NewEvent<CKJEventTaskUpdateDesignStartDate>},
    {0x10415, "CKJEventTaskUpdateDesignFinishDate", 0x10408, &NewEvent<CKJEventTaskUpdateDesignFinishDate>},
    {0x10416, "CKJEventTaskUpdateDesignDuration", 0x10408, &NewEvent<CKJEventTaskUpdateDesignDuration>},
    {0x10417, "CKJEventTaskUpdateComplete", 0x10408, &NewEvent<CKJEventTaskUpdateComplete>},
    {0x10418, "CKJEventTaskUpdateCost", 0x10408, &NewEvent<CKJEventTaskUpdateCost>},
    {0x10419, "CKJEventTaskUpdateBaseCost", 0x10408, &NewEvent<CKJEventTaskUpdateBaseCost>},
    {0x10420, "CKJEventTaskUpdateSetMiletone", 0x10408, &NewEvent<CKJEventTaskUpdateSetMiletone>},
    {0x10421, "CKJEventTaskUpdateResetMiletone", 0x10408, &NewEvent<CKJEventTaskUpdateResetMiletone>},
    {0x10422, "CKJEventTaskUpdateDeadline", 0x10408, &NewEvent<CKJEventTaskUpdateDeadline>},
    {0x10423, "CKJEventTaskUpdateHyperlink", 0x10408, &NewEvent<CKJEventTaskUpdateHyperlink>},
    {0x10424, "CKJEventTaskUpdateDesignEarlyStart", 0x10408, &NewEvent<CKJEventTaskUpdateDesignEarlyStart>},
    {0x10425, "CKJEventTaskUpdateDesignEarlyFinish", 0x10408, &NewEvent<CKJEventTaskUpdateDesignEarlyFinish>},
    {0x10426, "CKJEventTaskUpdateDesignLateStart", 0x10408, &NewEvent<CKJEventTaskUpdateDesignLateStart>},
    {0x10427, "CKJEventTaskUpdateDesignLateFinish", 0x10408, &NewEvent<CKJEventTaskUpdateDesignLateFinish>},
    {0x10428, "CKJEventTaskUpdateDesignESEFSlack", 0x10408, &NewEvent<CKJEventTaskUpdateDesignESEFSlack>},
    {0x10429, "CKJEventTaskUpdateDesignLSLFSlack", 0x10408, &NewEvent<CKJEventTaskUpdateDesignLSLFSlack>},
    {0x10430, "CKJEventTaskUpdateDesignBackwardCheck", 0x10408, &NewEvent<CKJEventTaskUpdateDesignBackwardCheck>},
    {0x10431, "CKJEventTaskUpdateDesignForwardCheck", 0x10408, &NewEvent<CKJEventTaskUpdateDesignForwardCheck>},
    {0x10432, "CKJEventTaskUpdateDesignIsCriticalPath", 0x10408, &NewEvent<CKJEventTaskUpdateDesignIsCriticalPath>},
    {0x10500, "CKJEventCalendarMS", 0, &NewEvent<CKJEventCalendarMS>},
    {0x10501, "CKJEventCalendarMSAdd", 0x10500, &NewEvent<CKJEventCalendarMSAdd>},
    {0x10502, "CKJEventCalendarMSDel", 0x10500, &NewEvent<CKJEventCalendarMSDel>},
    {0x10503, "CKJEventCalendarMSUpdate", 0x10500, &NewEvent<CKJEventCalendarMSUpdate>},
    {0x10600, "CKJEventProject", 0, &NewEvent<CKJEventProject>},
    {0x10601, "CKJEventProjectAdd", 0x10600, &NewEvent<CKJEventProjectAdd>},
    {0x10602, "CKJEventProjectDel", 0x10600, &NewEvent<CKJEventProjectDel>},
    {0x10603, "CKJEventProjectUpdate", 0x10600, &NewEvent<CKJEventProjectUpdate>},
    {0x10604, "CKJEventProjectUpdateStartDate", 0x10603, &NewEvent<CKJEventProjectUpdateStartDate>},
    {0x10605, "CKJEventProjectUpdateFinishDate", 0x10603, &NewEvent<CKJEventProjectUpdateFinishDate>},
    {0x10606, "CKJEventProjectUpdateName", 0x10603, &NewEvent<CKJEventProjectUpdateName>},
    {0x10607, "CKJEventProjectUpdateAutor", 0x10603, &NewEvent<CKJEventProjectUpdateAutor>},
    {0x10608, "CKJEventProjectUpdateCompany", 0x10603, &NewEvent<CKJEventProjectUpdateCompany>},
    {0x10700, "CKJEventTreeItem", 0, &NewEvent<CKJEventTreeItem>},
    {0x10701, "CKJEventTreeItemAdd", 0x10700, &NewEvent<CKJEventTreeItemAdd>},
    {0x10702, "CKJEventTreeItemDel", 0x10700, &NewEvent<CKJEventTreeItemDel>},
    {0x10703, "CKJEventTreeItemChangeParent", 0x10700, &NewEvent<CKJEventTreeItemChangeParent>},
    {0x10704, "CKJEventTreeItemMoveUp", 0x10700, &NewEvent<CKJEventTreeItemMoveUp>},
    {0x10705, "CKJEventTreeItemMoveDown", 0x10700, &NewEvent<CKJEventTreeItemMoveDown>},
    {0x10706, "CKJEventTreeItemShiftLeft", 0x10700, &NewEvent<CKJEventTreeItemShiftLeft>},
    {0x10707, "CKJEventTreeItemShiftRight", 0x10700, &NewEvent<CKJEventTreeItemShiftRight>},
    {0x10708, "CKJEventTreeItemChangeTreePos", 0x10700, &NewEvent<CKJEventTreeItemChangeTreePos>},
    {0x10709, "CKJEventTreeItemLinksForDelTreeItems", 0x10700, &NewEvent<CKJEventTreeItemLinksForDelTreeItems>},
    {0x10710, "CKJEventTreeItemLinksForAddTreeItems", 0x10700, &NewEvent<CKJEventTreeItemLinksForAddTreeItems>},
};

}  // namespace

// The span looks directly at the static table and copies nothing, so it and pointers to its rows
// stay valid as long as the program runs. Walking it front to back meets a parent class before the
// classes derived from it.
std::span<SKJEventCatalogueEntry const> KJEventCatalogue() { return kCatalogue; }

// Takes a number of steps that grows with the logarithm of the table's size. The result points
// into the table itself, so it must not be freed, and two lookups of one code give the same
// pointer.
SKJEventCatalogueEntry const* KJFindEventCatalogueEntry(QKLong nCode)
{
    // Finds the first row whose code is not below nCode, which need not be a match: 0x1040A lands
    // on the row of 0x10410, and 0 lands on the first row, 0x10100.
    auto const found = std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), nCode,
                                        [](SKJEventCatalogueEntry const& entry, QKLong code) { return entry.m_nCode < code; });
    // The end test must come first, because a code above 0x10710 leaves found past the last row,
    // where there is nothing to read. The equality test then turns a near miss into null. Looking
    // up the parent code 0 of a group therefore gives null as well, which ends a climb through the
    // parents.
    return found != std::end(kCatalogue) && found->m_nCode == nCode ? found : nullptr;
}
