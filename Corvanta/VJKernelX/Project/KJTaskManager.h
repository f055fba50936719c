#pragma once
// The kernel's tasks (manager class 0x1006): the list of live tasks in the
// order they were entered, creating and deleting tasks with their tree
// items, showing a page under a task, and the archive, copy and paste of
// tasks.
//
// CalculateTask runs the task's strategy at once; the base setters call it
// when GetIsRecalcTasks() is on and copy the entered value into the computed
// one when it is off. As a listener of the kernel's events the manager
// queues the tasks a batch affects and recalculates them after the batch in
// dependency order (KJTaskManagerEventListener.cpp); at the end of a flush
// that changed the schedule it works out the critical path
// (KJTaskManagerCriticalPath.cpp).
// The base setters and OffsetTask let the assignment manager re-plan the
// task's worker assignments before the task is recalculated.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKEventManagerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKPointerMap.h"
#include "CQKSharedVector.h"
#include "CQKStateUndoObjectData.h"
#include "IKJTaskManager.h"
#include "KJClassID.h"
#include "QKStateUndoTypes.h"
#include "KJDependencyGraph.h"
#include "KJLinkRecalcSwitch.h"
#include "KJTask.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class CKJCalendarMS;
class CKJCalendarSnapshot;
class CKJScheduleNetwork;
class CKJDependencyManager;
class CKJEventManager;
class CKJProject;
class CKJTaskRecalcStrategyFactory;
class IVJMultiHyperLink;

// The task list. A deleted task waits beside the list until the list is
// next read or changed, and all that wait leave it in one pass: a selection
// of thousands is deleted one task at a time, and shifting the list's tail
// for each made the deletion quadratic.
class CKJTaskManagerProp : public CQKStateUndoObjectDataT<CKJTaskManagerProp> {
public:
    using TaskList = CQKSharedVector<CQKObjectPtrT<CKJTask, vj_ClassID>>;

    TaskList const& Tasks() const
    {
        DropLeaving();
        return m_aTasks;
    }
    TaskList& WritableTasks()
    {
        DropLeaving();
        return m_aTasks;
    }
    // The task leaves the list before its next read; it must be in it.
    void Leave(CKJTask* pTask) { m_aLeaving.push_back(pTask); }
    auto Fields() const { return std::tie(Tasks()); }

private:
    // Taking out the tasks that wait changes no value a reader sees, so a
    // const read may do it.
    void DropLeaving() const;

    mutable TaskList m_aTasks;
    mutable std::vector<CKJTask*> m_aLeaving;
};

class CKJTaskManager : public IKJTaskManager,
                       public CQKKernelManager,
                       public CQKEventListenerT<CQKEventEnum>,
                       public IKJRecalcSwitch {
public:
    explicit CKJTaskManager(CQKKernelContext* pContext);
    ~CKJTaskManager() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJTaskManager>(pContext);
    }

    // IKJTaskManager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    IteratorT<IKJTask*> CreateIterator(bool bTaskOnly) override;
    IteratorT<IKJTask*> CreateRIterator(bool bTaskOnly) override;

    // Kernel object and manager.
    vj_ClassID GetClassID() const override { return KJClassID::TaskManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::TaskManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJTaskManagerProp; }
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void PreCopy(CQKPreCopyObjectList<vj_ClassID>& list) override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams) override;
    void AfterLoading() override;

    IteratorT<CKJTask*> CreateIteratorIn(bool bTaskOnly);
    IteratorT<CKJTask*> CreateRIteratorIn(bool bTaskOnly);
    static IteratorAlgorithmT<CKJTask*>* CreateAlgorithm(CKJTaskManager* pManager, int nDirection, bool bTaskOnly);
    int GetTaskCount();
    CKJTask* GetTaskAt(int nIndex);

    bool GetIsRecalcTasks() const { return m_bIsRecalcTasks; }
    void SetIsRecalcTasks(bool bRecalc) { m_bIsRecalcTasks = bRecalc; }
    IVJMultiHyperLink* GetHyperlinkSaveLoadParser() const { return m_pHyperlinkSaveLoadParser; }
    void SetHyperlinkSaveLoadParser(IVJMultiHyperLink* pParser) { m_pHyperlinkSaveLoadParser = pParser; }

    // Creating and deleting.
    CKJTask* NewTask(CKJTreeItem* pItem);
    CKJTask* NewTask(CKJTask* pParent, int nPos);
    void DeleteTask(CKJTask* pTask);
    void DeleteTask(CKJTask* pParent, int nIndex);
    CKJTask* InsertProject(CKJTask* pTask, int nPos, CKJProject* pProject);
    void CalculateTask(CKJTask* pTask, bool bKeepAssignments);
    CKJTaskRecalcStrategyFactory* GetTaskRecalcStrategyFactory();

    // Setters of task values. Each does nothing when the value is already
    // there; the user-facing ones bracket their change in one update.
    void SetTask_Name(CKJTask* pTask, std::wstring sName);
    void SetTask_Note(CKJTask* pTask, std::wstring sNote);
    void SetTask_Hyperlink(CKJTask* pTask, std::wstring sText, int nTaskID);
    void SetTask_StartDate(CKJTask* pTask, double dDate);
    void SetTask_FinishDate(CKJTask* pTask, double dDate);
    void SetTask_Duration(CKJTask* pTask, double dDuration);
    void SetTask_EarlyStart(CKJTask* pTask, double dDate);
    void SetTask_EarlyFinish(CKJTask* pTask, double dDate);
    void SetTask_LateStart(CKJTask* pTask, double dDate);
    void SetTask_LateFinish(CKJTask* pTask, double dDate);
    void SetTask_ESEFSlack(CKJTask* pTask, double dSlack);
    void SetTask_LSLFSlack(CKJTask* pTask, double dSlack);
    void SetTask_IsCriticalPath(CKJTask* pTask, bool bCritical);
    void SetTask_Complete(CKJTask* pTask, double dComplete);
    void SetTask_CompleteDate(CKJTask* pTask, double dDate);
    double GetTask_CompleteDate(CKJTask* pTask);
    void SetTask_BaseCost(CKJTask* pTask, double dCost);
    void SetTask_Cost(CKJTask* pTask, double dCost);
    void SetTask_EnableDeadline(CKJTask* pTask, bool bEnable);
    void SetTask_SetDeadlineDate(CKJTask* pTask, double dDate);
    // False when refused: a phase cannot be a milestone.
    bool SetTask_SetMilestone(CKJTask* pTask, bool bMilestone);
    // True when the pair of the two last entered bases changed.
    bool SetTask_PrevBase(CKJTask* pTask, EKJTaskRecalcBase eBase);
    void SetTask_BaseStartDate(CKJTask* pTask, double dDate);
    void SetTask_BaseFinishDate(CKJTask* pTask, double dDate);
    void SetTask_BaseDuration(CKJTask* pTask, double dDuration, EVJStdTime eUnit);
    void SetTask_BaseDurationByMod(CKJTask* pTask, double dValue, EVJStdTime eUnit);
    void SetTask_BaseStartDuration(CKJTask* pTask, double dStart, double dDuration, EVJStdTime eUnit);
    void SetTask_BaseStartFinish(CKJTask* pTask, double dStart, double dFinish);
    void OffsetTask(CKJTask* pTask, double dOffset);

    // Costs, work rates and pages of a task (KJTaskManagerCosts.cpp).
    // Costs within a period; a phase sums the tasks below it, never its own.
    double GetCostByPeriod(CKJTask* pTask, double dFrom, double dTo);
    double GetBaseCostByPeriod(CKJTask* pTask, double dFrom, double dTo);
    double GetCostByPeriod(CKJTask* pTask, double dFrom, double dTo, bool bBase);
    // The change of the task's work rate (work per calendar day) at each
    // start and finish of its workers' periods; answers their total work.
    double BuildManHourPeriodMap(CKJTask* pTask, std::map<double, double>& rMap);
    static void AddValueToManHourPeriodMap(std::map<double, double>& rMap, double dDate, double dChange);
    // Appends the pages showing the task, its master's first.
    bool GetProjects(CKJTask* pTask, std::vector<CKJProject*>& rProjects);
    // The pages showing both tasks, in the second task's order.
    bool GetSharedProjects(CKJTask* pFirst, CKJTask* pSecond, std::vector<CKJProject*>& rProjects);

    CKJTaskManagerProp* Data();

    // --- Recalculation after event batches, and the critical path ----------
    void Init() override;
    QKLong OnBeginFlushEvents() override;
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;
    QKLong AfterEventProcess(EventArray& events) override;
    QKLong OnEndFlushEvents() override;

    // IKJRecalcSwitch. A request raised while runs are switched off waits
    // for the next flush that may run.
    bool GetEnableRecalcPM() const override { return m_bEnableRecalcPM; }
    void SetEnableRecalcPM(bool bEnable) override { m_bEnableRecalcPM = bEnable; }
    bool IsCriticalPathPending() const override { return m_bNeedRecalcPM || m_bRecalcPMDeferred; }
    void SetCriticalPathPending(bool bPending) override;

    // Start, finish, duration, cost, base cost and completion.
    using TaskOutputs = std::array<double, 6>;

    // A deleted task is not queued; a queued one keeps its first flag.
    void AddTaskToRecalc(CKJTask* pTask, bool bKeepAssignments, bool bWithSubTasks);
    // The queue in the order of object IDs, with the keep-assignments flags.
    std::vector<std::pair<CKJTask*, bool>> GetTasksToRecalc() const;
    void ProcessTaskUpdateEvent(Event* pEvent);
    void ProcessUpdateCalendar();

    // One complete run: early and late dates, slacks and critical flags of
    // every task. Nothing without a dependency manager.
    void RecalcTaskDataPM();
    void ResetTaskPMData(CKJTask* pTask);
    // After undo, redo or a cancelled change, outside any update: a run over
    // the switched tasks where the dependency manager followed the switch in
    // place, a complete run otherwise.
    void RecalcScheduleAfterStateSwitch(CQKStateUndoObjectEvents const* pSwitched = nullptr);
    // A run over what the tasks and links changed since the last run could
    // reach: early dates forward from them, late dates back to the tasks
    // before what moved, slacks of those tasks. Links that keep the last
    // order patch its network. The results are those of a complete run;
    // false (nothing done) when the last complete run no longer describes
    // the order, the tasks, the calendar or the project start.
    // Inside an update of its own unless bInUpdate is false.
    bool RecalcTaskDataPMFrom(std::vector<CKJTask*> const& aChanged, bool bInUpdate = true);
    // After an undo or redo that switched trees, pages or tasks made or
    // deleted (the graph was built anew): the network is built anew in a new
    // order, each place starting from the dates its task had in the last
    // run, and the passes run from the places whose inputs or constraints
    // differ from the last run's, as far as dates move. The results are
    // those of a complete run; false (a complete run is due) when the last
    // run no longer describes the calendar or the project start, or
    // something other than tasks, links, trees and pages switched.
    bool RecalcTaskDataPMOverNewNetwork(CQKStateUndoObjectEvents const& aSwitched);
    // How many complete runs there were: runs over changes count nothing.
    std::size_t GetCompleteRunCount() const { return m_nPMCompleteRuns; }

private:
    using EventHandler = QKLong (CKJTaskManager::*)(Event*);
    void InitEventHandlersMap();
    CKJDependencyManager* Dependencies() const;
    void RecalcQueuedTasks();
    void RecalcQueuedTasksByGraph(CKJDependencyGraph* pGraph);
    void CalculateQueued(CKJTask* pTask, bool bKeepAssignments);
    bool TakeAndCalculate(CKJTask* pTask);
    bool IsEchoOfCalculation(CKJTask* pTask) const;
    void RequestFullSchedule();
    void RequestScheduleFor(CKJTask* pTask);
    void RequestScheduleForLinksFrom(CKJTask* pFrom);
    bool PatchScheduleNetwork(CKJDependencyGraph* pGraph, CKJDependencyManager* pDependencies,
                              std::vector<int>& rPlaces, std::vector<int>& rNeighbours);
    double ProjectStartPM();
    int ScheduleRankOf(CKJTask* pTask) const;
    bool ScheduleOrderHolds(CKJDependencyGraph* pGraph) const;
    // The last complete run's order while it holds (rSame), else a new one.
    std::vector<CKJTask*> ScheduleOrder(std::vector<CKJTask*> const& aTasks, CKJDependencyGraph* pGraph, bool& rSame);
    bool RecalcQueuedTasksByRank();
    void RememberScheduleOrder(CKJDependencyGraph* pGraph, CKJCalendarMS* pCalendar);
    void RunCompleteSchedule(bool bInUpdate);
    bool WriteSlacks(CKJTask* pTask, double dESEF, double dLSLF, bool bCritical);
    // A place's values between the network's arrays and its task.
    void ReadTaskInputs(std::size_t nPlace);
    void WriteEarly(std::size_t nPlace);
    void WriteLate(std::size_t nPlace);
    void WriteSlacksAt(std::size_t nPlace, CKJCalendarSnapshot& calendar);
    void ForwardFrom(std::vector<int> const& aChanged, CKJCalendarSnapshot& calendar, std::vector<int>& rTouched);
    // The passes from the given places, the writes of what they touched.
    void RunFrom(std::vector<int> const& aForwardStarts, std::vector<int> const& aBackwardStarts,
                 CKJCalendarSnapshot& calendar, std::vector<int> const& aRewrite = {});
    void SeedsFromLastNetwork(CKJScheduleNetwork const& last, std::vector<int> const& aLastPlaces,
                              std::vector<char> const& aSwitched, std::vector<int>& rForward,
                              std::vector<int>& rBackward, std::vector<int>& rRewrite);
    void BackwardFrom(std::vector<int> const& aStarts, CKJCalendarSnapshot& calendar, std::vector<int>& rTouched);
    void QueueLinkTarget(CKJLink* pLink);
    QKLong OnEventTaskAdd(Event* pEvent);
    QKLong OnEventTaskDel(Event* pEvent);
    QKLong OnEventTaskUpdateName(Event* pEvent);
    QKLong OnEventTaskUpdateDefault(Event* pEvent);
    QKLong OnEventTreeItemChangeParent(Event* pEvent);
    QKLong OnEventAssignmentAdd(Event* pEvent);
    QKLong OnEventAssignmentDel(Event* pEvent);
    QKLong OnEventAssignmentUpdateTask(Event* pEvent);
    QKLong OnEventAssignmentUpdateResourceOrUse(Event* pEvent);
    QKLong OnEventResourceUpdateCosts(Event* pEvent);
    QKLong OnEventLinkAdd(Event* pEvent);
    QKLong OnEventLinkUpdateDefault(Event* pEvent);
    QKLong OnEventLinkUpdateTo(Event* pEvent);
    QKLong OnEventLinkDel(Event* pEvent);
    QKLong OnEventCalenedarMSUpdate(Event* pEvent);
    QKLong OnEventChgWorkspaceProperty(Event* pEvent);

    class CUndoWatcher;
    std::unique_ptr<CUndoWatcher> m_pUndoWatcher;
    std::map<CQKEventEnum, EventHandler> m_mapEventHandlers;
    // Hashed for the look-ups of every batch; wherever it is read in order it
    // is sorted by object ID, so the order of calculation is the same on
    // every run.
    CQKPointerMap<CKJTask*, bool> m_mapTasksToRecalc;
    // The tasks whose subtrees were queued in the batch being handled.
    CQKPointerMap<CKJTask*, bool> m_mapSubtreesQueued;
    bool m_bInEventBatch = false;
    // What each task calculated in the current flush handed on; keeps its
    // table from flush to flush.
    CQKPointerMap<CKJTask*, TaskOutputs> m_mapCalculatedInFlush;
    bool m_bWorkspaceCalendarChanged = false;
    bool m_bNeedRecalcPM = false;
    bool m_bEnableRecalcPM = true;
    bool m_bRecalcPMDeferred = false;
    // The bounds of the current critical-path run.
    double m_dProjectStartPM = 0.0;
    double m_dProjectFinishPM = 0.0;
    // What the last complete run worked from, for runs over changes only:
    // the order (each task's rank is its place in it), the tasks after
    // which nothing follows, and what the order was made for.
    std::vector<CKJTask*> m_aPMOrder;
    std::vector<std::size_t> m_aPMEnds;
    // The graph around m_aPMOrder and the last run's values, kept with it;
    // stale once links come, go or change ends.
    std::unique_ptr<CKJScheduleNetwork> m_pPMNetwork;
    bool m_bPMNetworkStale = true;
    unsigned long m_nPMGraphVersion = 0;
    int m_nPMTaskCount = -1;
    CKJCalendarMS* m_pPMCalendar = nullptr;
    // Tasks whose own values changed since the last run; anything else that
    // the schedule depends on asks for a complete run.
    std::vector<CKJTask*> m_aPMChanged;
    // Tasks whose leaving links came, went or changed since the last run.
    static constexpr std::size_t kMaxPatchedLinkSources = 4096;
    std::vector<CKJTask*> m_aPMLinkSources;
    bool m_bPMFullNeeded = true;
    std::size_t m_nPMCompleteRuns = 0;
    // --- end of the recalculation block -------------------------------------

private:
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    void EraseFromList(std::vector<CKJTask*> const& aGone);
    void ReportDropped(std::size_t nDropped, char const* sWhat);
    CKJCalendarMS* Workspace() const;
    // True: CalculateTask runs the strategies. The base setters still copy
    // entered values into the computed ones while recalculation is off.
    static constexpr bool HasRecalcStrategies() { return true; }
    double _GetCost(CKJTask* pTask, double dFrom, double dTo, bool bBase);
    template <class TValue, class TPost>
    void SetValue(CKJTask* pTask, TValue CKJTaskProp::*pField, TValue value, TPost post);
    template <class TValue, class TPost>
    void SetScheduleValue(CKJTask* pTask, TValue SKJTaskSchedule::*pField, TValue value, TPost post);

    bool m_bIsRecalcTasks = true;
    // Found once: a run that moves the project finish posts thousands of
    // events, and the look-up by class cost as much as posting one.
    mutable CKJEventManager* m_pEvents = nullptr;
    IVJMultiHyperLink* m_pHyperlinkSaveLoadParser = nullptr;
    std::unique_ptr<CKJTaskRecalcStrategyFactory> m_pStrategyFactory;
};

template <>
struct QKManagerClassID<CKJTaskManager> {
    static constexpr vj_ClassID value = KJClassID::TaskManager;
};
template <>
struct QKManagerClassID<IKJTaskManager> {
    static constexpr vj_ClassID value = KJClassID::TaskManager;
};
