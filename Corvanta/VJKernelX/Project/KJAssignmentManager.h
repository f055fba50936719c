#pragma once
// The project kernel's assignments (manager class 0x1014): the list of
// assignments, their creation and deletion, every change of an assignment
// as an undoable step with an assignment event followed by its re-planning
// through the recalculation strategies, walks over the assignments, the
// re-planning of a task's assignments when its dates are entered, and the
// work and cost of an assignment within a period.
//
// Events: a deleted resource or task takes its assignments with it, a
// resource that changes type gets its assignments re-initialised, and a
// changed calendar re-plans the worker assignments that run by it.
//
// Beside the ordered list the manager keeps each listed assignment's place
// in it, and the assignments of each task and of each resource in list
// order, so that finding and deleting assignments costs what those
// assignments cost, not a walk over them all. These are rebuilt after
// undo, redo, a cancelled change, loading and pasting. Assignments deleted
// while the manager handles an event batch leave the ordered list together
// at the end of the batch, in one pass.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKEventManagerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKSharedVector.h"
#include "IKJAssignmentManager.h"
#include "KJAssignment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CKJAssignmentRecalcStrategy;
class CKJAssignmentRecalcStrategyFactory;
class CKJCalendarManagerMS;
class CKJEventManager;
class CKJProject;
class IKJCalendarMS;

class CKJAssignmentManagerProp : public CQKStateUndoObjectDataT<CKJAssignmentManagerProp> {
public:
    CQKSharedVector<CQKObjectPtrT<CKJAssignment, vj_ClassID>> m_aAssignments;
    auto Fields() const { return std::tie(m_aAssignments); }
};

class CKJAssignmentManager : public IKJAssignmentManager,
                             public CQKKernelManager,
                             public CQKEventListenerT<CQKEventEnum> {
public:
    explicit CKJAssignmentManager(CQKKernelContext* pContext);
    ~CKJAssignmentManager() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJAssignmentManager>(pContext);
    }

    // IKJAssignmentManager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    IKJAssignment* NewAssignment(IKJResource* pResource, IKJTask* pTask, double dUse) override;
    void DeleteAssignment(IKJResource* pResource, IKJTask* pTask) override;
    IKJAssignment* FindAssignment(IKJResource* pResource, IKJTask* pTask) override;
    IteratorT<IKJAssignment*> CreateIterator() override;
    IteratorT<IKJAssignment*> CreateRIterator() override;
    IteratorT<IKJAssignment*> CreateIteratorByTask(IKJTask* pTask) override;
    IteratorT<IKJAssignment*> CreateRIteratorByTask(IKJTask* pTask) override;
    IteratorT<IKJAssignment*> CreateIteratorByResource(IKJResource* pResource) override;
    IteratorT<IKJAssignment*> CreateRIteratorByResource(IKJResource* pResource) override;
    IteratorT<IKJAssignment*> CreateIteratorByProject(IKJProject* pProject, bool bWithSlaves) override;
    IteratorT<IKJAssignment*> CreateRIteratorByProject(IKJProject* pProject, bool bWithSlaves) override;

    // Kernel object and manager.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJAssignmentManagerProp; }
    void Init() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;
    void DropUnbound(std::vector<int> const* pOnly);
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapOldToNew) override;
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong AfterEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;
    vj_ClassID GetClassID() const override { return KJClassID::AssignmentManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::AssignmentManager; }

    // The resource's assignment to the task, made when there is none.
    CKJAssignment* NewAssignment(CKJResAssignObject* pResource, CKJTask* pTask, double dUse);
    void DeleteAssignment(CKJAssignment* pAssignment);
    void DeleteAssignment(CKJResAssignObject* pResource, CKJTask* pTask);
    CKJAssignment* FindAssignmentIn(CKJResAssignObject* pResource, CKJTask* pTask);

    // Changes; each does nothing when the value is already there, and
    // re-plans the assignment after it.
    void SetUse(CKJAssignment* pAssignment, double dUse);
    void SetTask(CKJAssignment* pAssignment, CKJTask* pTask);
    void SetResource(CKJAssignment* pAssignment, CKJResAssignObject* pResource);
    // A worker's amount is converted from the unit (a day is hours-per-day
    // working hours); a material's quantity is stored as it is.
    void SetManHour(CKJAssignment* pAssignment, double dValue, EVJStdTime eUnit);
    // Replaces the periods and the amount with their sum.
    void SetManHourPeriods(CKJAssignment* pAssignment, KJManHourPeriodMap const& mapPeriods);
    // The amount a new or re-typed assignment starts from: a material's
    // use, a worker's share of the task's duration. A worker gets a
    // calendar first when it has none.
    void InitManHour(CKJAssignment* pAssignment);

    // Re-planning one assignment through its strategy.
    void RecalcAssignment(CKJAssignment* pAssignment, bool bNotify, bool bGeneral);
    void RecalcBySet_SFD(CKJAssignment* pAssignment, bool bS, double dS, bool bF, double dF);
    // False for an assignment that is not a worker's.
    bool RecalcWorkers(CKJAssignment* pAssignment, bool bNotify, double dBorderStart, bool bBorderStart,
                       double dBorderFinish, bool bBorderFinish);
    // The materials at the end of a task's assignments (workers first).
    void RecalcMaterials(std::vector<CKJAssignment*>& rAssignments);
    CKJAssignmentRecalcStrategyFactory* GetRecalcFactory();

    // Re-planning the worker assignments of a task whose dates are entered
    // or moved; true when the task has any.
    bool RecalcBySet_SFD(CKJTask* pTask, bool bS, double dS, bool bF, double dF);
    bool OffsetTask(CKJTask* pTask, double dStart);
    bool SetTask_BaseStartDate(CKJTask* pTask, double dStart);
    bool SetTask_BaseFinishDate(CKJTask* pTask, double dFinish);
    bool SetTask_BaseStartFinish(CKJTask* pTask, double dStart, double dFinish);
    // Every worker ends where the earliest of them would finish the duration.
    void SetTask_BaseStartDuration(CKJTask* pTask, double dStart, double dDuration);
    void SetTask_BaseDuration(CKJTask* pTask, double dDuration);

    // The amount of the assignment's periods within [dFrom, dTo], in
    // proportion to calendar time; 0.0 for a phase.
    double CalcAssignmentManHourByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo);
    double CalcAssignmentCostByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo);

    // The list. GetIndex walks it: a place in the list is not kept as an
    // index, since a deletion would shift every place after it.
    void AddToList(CKJAssignment* pAssignment);
    int GetIndex(CKJAssignment* pAssignment);
    bool IsListed(CKJAssignment* pAssignment);
    int GetAssignmentCount();
    CKJAssignment* GetAssignmentAt(int nIndex);
    // The task's assignments in list order, from the per-task index.
    std::vector<CKJAssignment*> const& GetTaskAssignmentsIn(CKJTask* pTask);
    IteratorT<CKJAssignment*> CreateIteratorIn();
    IteratorT<CKJAssignment*> CreateRIteratorIn();
    IteratorT<CKJAssignment*> CreateIteratorByTaskIn(CKJTask* pTask);
    IteratorT<CKJAssignment*> CreateRIteratorByTaskIn(CKJTask* pTask);
    IteratorT<CKJAssignment*> CreateIteratorByResourceIn(CKJResAssignObject* pResource);
    // The resource's assignments in list order, from the index: a walk that
    // costs what the resource's assignments cost, whatever the plan's size.
    template <class F>
    void ForEachAssignmentOf(CKJResAssignObject* pResource, F&& visit)
    {
        EnsureIndex();
        if (auto const found = m_mapByResource.find(pResource); found != m_mapByResource.end())
            for (auto const& entry : found->second)
                visit(entry.second);
    }
    IteratorT<CKJAssignment*> CreateRIteratorByResourceIn(CKJResAssignObject* pResource);
    // The assignments of the page's tasks: those whose master tree item lies
    // in the page, and with bWithSlaves also those the page only shows
    // through an inserted sub-project. None for a null page.
    IteratorT<CKJAssignment*> CreateIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves);
    IteratorT<CKJAssignment*> CreateRIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves);

    CKJAssignmentManagerProp* Data() { return static_cast<CKJAssignmentManagerProp*>(data_x()); }
    CKJCalendarManagerMS* Calendars() const;
    // Marks the places and the indexes stale; the next look-up rebuilds
    // them from the list.
    void InvalidateIndex();

private:
    class CUndoWatcher;
    using Handler = QKLong (CKJAssignmentManager::*)(Event*);
    static std::map<QKLong, Handler> const& EventHandlers();
    struct ByID {
        bool operator()(CKJAssignment const* a, CKJAssignment const* b) const { return a->GetID() < b->GetID(); }
    };

    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    // The strategy for the assignment, reset; null without task or resource.
    CKJAssignmentRecalcStrategy* PrepareStrategy(CKJAssignment* pAssignment);
    void EnsureWorkerCalendar(CKJResAssignObject* pResource);
    // A listed assignment's place: increasing along the list, so the
    // indexes keep list order.
    using Order = std::uint64_t;
    using ResourceAssignments = std::map<Order, CKJAssignment*>;

    void RebuildIndex();
    void EnsureListed();
    void EnsureIndex();
    void IndexAssignment(CKJAssignment* pAssignment);
    void UnindexAssignment(CKJAssignment* pAssignment);
    void EraseFromList(CKJAssignment* pAssignment);
    void CompactList();
    void DropPendingErase();
    // Each given assignment with its own event, in the order given.
    void DeleteAssignments(std::vector<CKJAssignment*> const& aAssignments);

    QKLong OnEventResourceDel(Event* pEvent);
    QKLong OnEventResourceUpdateType(Event* pEvent);
    QKLong OnEventTaskDel(Event* pEvent);
    QKLong OnEventCalendarUpdate(Event* pEvent);
    void CollectCalendarAssignments();
    // Pasted resources equal to existing ones give their pasted assignments
    // to those and go.
    void MergePastedResources(std::vector<int> const& aNewIDs);

    std::unique_ptr<CKJAssignmentRecalcStrategyFactory> m_pRecalcFactory;
    std::set<IKJCalendarMS*> m_setUpdatedCalendars;
    std::set<CKJAssignment*, ByID> m_setRecalcAssignments;

    // The listed assignments with their places, and the assignments of each
    // task and each resource in list order, each valid or stale. A loaded or
    // pasted assignment leaves the places valid but the indexes stale until
    // its task and resource are bound.
    bool m_bListedValid = true;
    bool m_bIndexValid = true;
    bool m_bCreating = false;
    std::unordered_map<CKJAssignment*, Order> m_mapListed;
    std::unordered_map<CKJTask*, std::vector<CKJAssignment*>> m_mapByTask;
    std::unordered_map<CKJResAssignObject*, ResourceAssignments> m_mapByResource;
    Order m_nNextOrder = 0;
    // While a batch is handled, deleted assignments wait here for one pass
    // over the list instead of one shift of the list each.
    bool m_bDeferErase = false;
    std::unordered_set<CKJAssignment*> m_setPendingErase;
    std::unique_ptr<CUndoWatcher> m_pUndoWatcher;
};

template <>
struct QKManagerClassID<CKJAssignmentManager> {
    static constexpr vj_ClassID value = KJClassID::AssignmentManager;
};
template <>
struct QKManagerClassID<IKJAssignmentManager> {
    static constexpr vj_ClassID value = KJClassID::AssignmentManager;
};
