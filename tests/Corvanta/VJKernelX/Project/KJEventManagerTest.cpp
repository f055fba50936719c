/*
 * Checks the event classes against a written table, then the payloads and the timing of events
 * sent through a live kernel. The table drives the first test: codes, names, parents, lookup,
 * creation and duplication are compared row by row. The later tests queue events through the event
 * manager inside an update and look at what a listener or the fixture's log received once the
 * update closed. The last test runs the manager on a bare context, where nothing can be delivered.
 */
#include "CQKKernelContext.h"
#include "KernelFixture.h"
#include "KJLinkType.h"
#include "KJEventCatalogue.h"
#include "KJEventManager.h"
#include "KJTaskManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace kernel_test;

namespace {

// The event catalogue as documented: code, class, and the code of the class
// it derives from (0 for a group).
struct DocumentedEvent {
    QKLong code;
    char const* name;
    // Must name another row of the table or be 0, because the family walk below follows it until
    // it reaches 0.
    QKLong parent;
};

// Rows are matched with the catalogue by position, so a new event has to be inserted at the same
// place in both. The last two digits count in decimal although the codes are hexadecimal: 0x10409
// is followed by 0x10410, and 0x1040A to 0x1040F are not used.
constexpr DocumentedEvent kDocumented[] = {
    {0x10100, "CKJEventResource", 0},
    {0x10101, "CKJEventResourceAdd", 0x10100},
    {0x10102, "CKJEventResourceDel", 0x10100},
    {0x10103, "CKJEventResourceUpdate", 0x10100},
    {0x10104, "CKJEventResourceUpdateStdCost", 0x10103},
    {0x10105, "CKJEventResourceUpdateType", 0x10103},
    {0x10106, "CKJEventResourceUpdateCostAccrual", 0x10103},
    {0x10200, "CKJEventAssignment", 0},
    {0x10201, "CKJEventAssignmentAdd", 0x10200},
    {0x10202, "CKJEventAssignmentDel", 0x10200},
    {0x10203, "CKJEventAssignmentUpdate", 0x10200},
    {0x10204, "CKJEventAssignmentUpdateTask", 0x10203},
    {0x10205, "CKJEventAssignmentUpdateResource", 0x10203},
    {0x10206, "CKJEventAssignmentUpdateUse", 0x10203},
    {0x10207, "CKJEventAssignmentUpdateManHour", 0x10203},
    {0x10208, "CKJEventAssignmentUpdateManHourPeriods", 0x10203},
    {0x10300, "CKJEventLink", 0},
    {0x10301, "CKJEventLinkAdd", 0x10300},
    {0x10302, "CKJEventLinkDel", 0x10300},
    {0x10303, "CKJEventLinkUpdate", 0x10300},
    {0x10304, "CKJEventLinkUpdateFrom", 0x10303},
    {0x10305, "CKJEventLinkUpdateTo", 0x10303},
    {0x10306, "CKJEventLinkUpdateLag", 0x10303},
    {0x10307, "CKJEventLinkUpdateType", 0x10303},
    {0x10400, "CKJEventTask", 0},
    {0x10401, "CKJEventTaskAdd", 0x10400},
    {0x10402, "CKJEventTaskDel", 0x10400},
    {0x10403, "CKJEventTaskChangeParent", 0x10400},
    {0x10404, "CKJEventTaskMoveUp", 0x10400},
    {0x10405, "CKJEventTaskMoveDown", 0x10400},
    {0x10406, "CKJEventTaskShiftLeft", 0x10400},
    {0x10407, "CKJEventTaskShiftRight", 0x10400},
    {0x10408, "CKJEventTaskUpdate", 0x10400},
    {0x10409, "CKJEventTaskUpdateName", 0x10408},
    {0x10410, "CKJEventTaskUpdateNote", 0x10408},
    {0x10411, "CKJEventTaskUpdateStartDate", 0x10408},
    {0x10412, "CKJEventTaskUpdateFinishDate", 0x10408},
    {0x10413, "CKJEventTaskUpdateDuration", 0x10408},
    {0x10414, "CKJEventTaskUpdateDesignStartDate", 0x10408},
    {0x10415, "CKJEventTaskUpdateDesignFinishDate", 0x10408},
    {0x10416, "CKJEventTaskUpdateDesignDuration", 0x10408},
    {0x10417, "CKJEventTaskUpdateComplete", 0x10408},
    {0x10418, "CKJEventTaskUpdateCost", 0x10408},
    {0x10419, "CKJEventTaskUpdateBaseCost", 0x10408},
    {0x10420, "CKJEventTaskUpdateSetMiletone", 0x10408},
    {0x10421, "CKJEventTaskUpdateResetMiletone", 0x10408},
    {0x10422, "CKJEventTaskUpdateDeadline", 0x10408},
    {0x10423, "CKJEventTaskUpdateHyperlink", 0x10408},
    {0x10424, "CKJEventTaskUpdateDesignEarlyStart", 0x10408},
    {0x10425, "CKJEventTaskUpdateDesignEarlyFinish", 0x10408},
    {0x10426, "CKJEventTaskUpdateDesignLateStart", 0x10408},
    {0x10427, "CKJEventTaskUpdateDesignLateFinish", 0x10408},
    {0x10428, "CKJEventTaskUpdateDesignESEFSlack", 0x10408},
    {0x10429, "CKJEventTaskUpdateDesignLSLFSlack", 0x10408},
    {0x10430, "CKJEventTaskUpdateDesignBackwardCheck", 0x10408},
    {0x10431, "CKJEventTaskUpdateDesignForwardCheck", 0x10408},
    {0x10432, "CKJEventTaskUpdateDesignIsCriticalPath", 0x10408},
    {0x10500, "CKJEventCalendarMS", 0},
    {0x10501, "CKJEventCalendarMSAdd", 0x10500},
    {0x10502, "CKJEventCalendarMSDel", 0x10500},
    {0x10503, "CKJEventCalendarMSUpdate", 0x10500},
    {0x10600, "CKJEventProject", 0},
    {0x10601, "CKJEventProjectAdd", 0x10600},
    {0x10602, "CKJEventProjectDel", 0x10600},
    {0x10603, "CKJEventProjectUpdate", 0x10600},
    {0x10604, "CKJEventProjectUpdateStartDate", 0x10603},
    {0x10605, "CKJEventProjectUpdateFinishDate", 0x10603},
    {0x10606, "CKJEventProjectUpdateName", 0x10603},
    {0x10607, "CKJEventProjectUpdateAutor", 0x10603},
    {0x10608, "CKJEventProjectUpdateCompany", 0x10603},
    {0x10700, "CKJEventTreeItem", 0},
    {0x10701, "CKJEventTreeItemAdd", 0x10700},
    {0x10702, "CKJEventTreeItemDel", 0x10700},
    {0x10703, "CKJEventTreeItemChangeParent", 0x10700},
    {0x10704, "CKJEventTreeItemMoveUp", 0x10700},
    {0x10705, "CKJEventTreeItemMoveDown", 0x10700},
    {0x10706, "CKJEventTreeItemShiftLeft", 0x10700},
    {0x10707, "CKJEventTreeItemShiftRight", 0x10700},
    {0x10708, "CKJEventTreeItemChangeTreePos", 0x10700},
    {0x10709, "CKJEventTreeItemLinksForDelTreeItems", 0x10700},
    {0x10710, "CKJEventTreeItemLinksForAddTreeItems", 0x10700},
};

// Collects a code together with all the codes above it by following the parent column. For 0x10306
// the result is {0x10306, 0x10303, 0x10300}. The code itself belongs to the set because an event
// is also of its own kind.
std::set<QKLong> AncestorsOf(QKLong code)
{
    std::set<QKLong> ancestors;
    for (QKLong walk = code; walk != 0;) {
        ancestors.insert(walk);
        auto const* row = std::find_if(std::begin(kDocumented), std::end(kDocumented),
                                       [walk](DocumentedEvent const& e) { return e.code == walk; });
        // A code without a row ends the walk just as a group does, so an unlisted code yields a
        // set holding just itself.
        walk = row != std::end(kDocumented) ? row->parent : 0;
    }
    return ancestors;
}

TEST(KJEventCatalogue, EveryClassAnswersItsCodeAndItsFamilies)
{
    auto const catalogue = KJEventCatalogue();
    // Sizes are compared first, and fatally, since the loop indexes the table with the catalogue's
    // positions.
    ASSERT_EQ(catalogue.size(), std::size(kDocumented));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        DocumentedEvent const& row = kDocumented[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(catalogue[i].m_nCode, row.code);
        EXPECT_STREQ(catalogue[i].m_szClassName, row.name);
        EXPECT_EQ(catalogue[i].m_nParentCode, row.parent);
        // This compares addresses, not contents: the lookup has to return the very entry that the
        // catalogue shows, so the catalogue must be a view of one shared table and not a fresh
        // copy.
        EXPECT_EQ(KJFindEventCatalogueEntry(row.code), &catalogue[i]);

        // The creator hands over ownership, and the pointer frees the event at the end of each
        // round.
        std::unique_ptr<CQKKernelEventBase> event(catalogue[i].m_pfnCreate());
        EXPECT_EQ(event->GetClassID(), row.code);
        std::set<QKLong> const ancestors = AncestorsOf(row.code);
        // All the codes are tried, not just the expected ones, so a class that claims a foreign
        // family fails too. A lag update, for example, must say yes to three codes and no to all
        // the others.
        for (DocumentedEvent const& other : kDocumented)
            EXPECT_EQ(event->IsKindOf(static_cast<CQKEventEnum>(other.code)), ancestors.count(other.code) != 0)
                << std::hex << other.code;
        // Duplicating through the base pointer has to give the derived class again. A class that
        // forgot to override it would answer with another code here.
        std::unique_ptr<CQKKernelEventBase> copy(event->Duplicate());
        EXPECT_EQ(copy->GetClassID(), row.code);
    }
    // 0x1040A lies between two codes that exist, so a lookup settling for the nearest entry would
    // be caught.
    EXPECT_EQ(KJFindEventCatalogueEntry(0x1040A), nullptr);
}

// Stand-ins for the objects an event names: only their addresses travel.
IKJTask* const kTaskA = reinterpret_cast<IKJTask*>(0x10);
// The addresses all differ, so two arguments passed on in the wrong order show up as a mismatch.
// They must never be dereferenced.
IKJTask* const kTaskB = reinterpret_cast<IKJTask*>(0x20);
IKJTreeItem* const kItem = reinterpret_cast<IKJTreeItem*>(0x30);
IKJTreeItem* const kParent = reinterpret_cast<IKJTreeItem*>(0x40);
IKJLink* const kLink = reinterpret_cast<IKJLink*>(0x50);
IKJAssignment* const kAssignment = reinterpret_cast<IKJAssignment*>(0x60);
IKJResource* const kResource = reinterpret_cast<IKJResource*>(0x70);

// Keeps a duplicate of each event delivered, so that the payloads can be examined after the update
// without relying on how long the delivered objects live.
class PayloadRecorder : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        // The cast is unchecked: the recorder may be attached just to a manager whose events
        // derive from CQKKernelEventBase.
        m_events.emplace_back(static_cast<CQKKernelEventBase*>(pEvent)->Duplicate());
        return 0;
    }
    // Owned duplicates in order of arrival; the payload test picks them by index.
    std::vector<std::unique_ptr<CQKKernelEventBase>> m_events;
};

TEST(KJEventManager, PayloadsKeepTheirDocumentedOrder)
{
    ProjectKernel kernel;
    PayloadRecorder recorder;
    // The recorder is a local declared after the kernel and so dies before it. That is why it is
    // taken off the listener list again once the edit is done.
    kernel.Kernel()->GetExternalEventManager()->AddListener(&recorder);
    auto* pEvents = kernel.Objects()->GetManager<CKJEventManager>();
    ASSERT_NE(pEvents, nullptr);
    // The payloads are made-up addresses: the task manager, which follows
    // the objects of the events it recalculates from, stays out of it.
    kernel.Objects()->GetManager<CKJTaskManager>()->SetEnabled(false);
    kernel.Edit([&] {
        // Lag takes the old value before the new one.
        pEvents->AddEventLinkUpdateLag(kLink, 2.0, 3.0);
        // Use runs the other way round from lag, new value first: 1.0 must arrive as the new use
        // and 0.5 as the old. Both parameters are plain doubles, so the compiler would not notice
        // a swap.
        pEvents->AddEventAssignmentUpdateUse(kAssignment, 1.0, 0.5);
        // The parent is passed before the task.
        pEvents->AddEventTreeItemDel(kItem, kParent, kTaskA);
        pEvents->AddEventAssignmentDel(kAssignment, kTaskB, kResource, 0.75);
        pEvents->AddEventLinkUpdateFrom(kLink, kTaskA, kTaskB);
        pEvents->AddEventProjectDel(nullptr, 12);
        pEvents->AddEventTreeItemLinksForDelTreeItems({4, 5});
    });
    kernel.Kernel()->GetExternalEventManager()->RemoveListener(&recorder);
    // The count must be exact before the indexed reads below; an extra event would shift them all.
    ASSERT_EQ(recorder.m_events.size(), 7u);

    // The dynamic cast checks class and position together: a null result means that another event
    // arrived in this place.
    auto* pLag = dynamic_cast<CKJEventLinkUpdateLag*>(recorder.m_events[0].get());
    ASSERT_NE(pLag, nullptr);
    EXPECT_EQ(pLag->m_pLink, kLink);
    EXPECT_EQ(pLag->m_dOldLag, 2.0);
    EXPECT_EQ(pLag->m_dNewLag, 3.0);
    auto* pUse = dynamic_cast<CKJEventAssignmentUpdateUse*>(recorder.m_events[1].get());
    ASSERT_NE(pUse, nullptr);
    EXPECT_EQ(pUse->m_dNewUse, 1.0);
    EXPECT_EQ(pUse->m_dOldUse, 0.5);
    auto* pDel = dynamic_cast<CKJEventTreeItemDel*>(recorder.m_events[2].get());
    ASSERT_NE(pDel, nullptr);
    EXPECT_EQ(pDel->m_pTreeItem, kItem);
    EXPECT_EQ(pDel->m_pTask, kTaskA);
    EXPECT_EQ(pDel->m_pParent, kParent);
    auto* pAssignmentDel = dynamic_cast<CKJEventAssignmentDel*>(recorder.m_events[3].get());
    ASSERT_NE(pAssignmentDel, nullptr);
    EXPECT_EQ(pAssignmentDel->m_pTask, kTaskB);
    EXPECT_EQ(pAssignmentDel->m_pResource, kResource);
    EXPECT_EQ(pAssignmentDel->m_dUse, 0.75);
    auto* pFrom = dynamic_cast<CKJEventLinkUpdateFrom*>(recorder.m_events[4].get());
    ASSERT_NE(pFrom, nullptr);
    EXPECT_EQ(pFrom->m_pOldTaskFrom, kTaskA);
    EXPECT_EQ(pFrom->m_pNewTaskFrom, kTaskB);
    auto* pProject = dynamic_cast<CKJEventProjectDel*>(recorder.m_events[5].get());
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pProject->m_nProjectID, 12);
    auto* pLinks = dynamic_cast<CKJEventTreeItemLinksForDelTreeItems*>(recorder.m_events[6].get());
    ASSERT_NE(pLinks, nullptr);
    EXPECT_EQ(pLinks->m_aLinkIDs, (std::vector<int>{4, 5}));
    // This event is built from link IDs alone, so its tree item stays null.
    EXPECT_EQ(pLinks->m_pTreeItem, nullptr);

    // A duplicate holds its own copy of the IDs.
    std::unique_ptr<CQKKernelEventBase> copy(pLinks->Duplicate());
    pLinks->m_aLinkIDs.clear();
    EXPECT_EQ(static_cast<CKJEventTreeItemLinksForDelTreeItems*>(copy.get())->m_aLinkIDs, (std::vector<int>{4, 5}));
}

TEST(KJEventManager, EventsWaitForTheOutermostUpdate)
{
    ProjectKernel kernel;
    auto* pEvents = kernel.Objects()->GetManager<CKJEventManager>();
    kernel.Kernel()->BeginUpdate();
    pEvents->AddEventTaskUpdateName(kTaskA);
    // This edit is nested in the open update. Closing it must not release anything, which the
    // empty log below confirms.
    kernel.Edit([&] { pEvents->AddEventTaskAdd(kTaskB); });
    EXPECT_TRUE(kernel.Events().Entries().empty());
    kernel.Kernel()->EndUpdate();
    // Delivery follows the order of the calls and not the codes: the rename, 0x10409, was queued
    // before the add, 0x10401.
    EXPECT_EQ(kernel.Events().Codes(), (std::vector<QKLong>{0x10409, 0x10401}));

    // A cancelled update drops what it queued.
    kernel.Events().Clear();
    kernel.Kernel()->BeginUpdate();
    pEvents->AddEventTaskDel(kTaskA);
    kernel.Kernel()->CancelUpdate();
    EXPECT_TRUE(kernel.Events().Entries().empty());
}

}  // namespace

// An event manager outside a kernel drops what it is given and hands none of
// it back: the caller would otherwise read a deleted event.
TEST(KJEventManagerAlone, EventsWithoutAKernelAreDroppedAndNotHandedBack)
{
    // The context is never attached to a kernel, so the manager finds nowhere to queue an event.
    // Callers have to expect null from the Add calls in that state.
    CQKKernelContext context;
    CKJEventManager events(&context);
    EXPECT_EQ(events.AddEventTaskAdd(nullptr), nullptr);
    EXPECT_EQ(events.AddEventLinkUpdateType(nullptr, eVJLinkStartToStart, eVJLinkFinishToStart), nullptr);
    EXPECT_EQ(events.AddEventTreeItemLinksForAddTreeItems({1, 2}), nullptr);
}
