#pragma once
// The kernel's links (manager class 0x1004): the ordered list of links,
// their validation, creation, changes and deletion with link events, walks
// over the links of one task, and the links cut by deleting or moving tasks.
// Beside the ordered list the manager keeps per-task indexes so that finding
// a link and listing one does not scan the whole list; the indexes are rebuilt
// after anything that changes the list behind the manager's back (undo, redo,
// loading, pasting). Links deleted while the manager handles an event batch
// leave the ordered list together at the end of the batch, in one pass.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKPointerMap.h"
#include "CQKSharedVector.h"
#include "CQKStateUndoObjectData.h"
#include "IKJLinkManager.h"
#include "KJClassID.h"
#include "KJLink.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class CKJEventManager;
class CKJProject;
class CKJTreeItem;
class IKJLinkCycleChecker;

class CKJLinkManagerProp : public CQKStateUndoObjectDataT<CKJLinkManagerProp> {
public:
    CQKSharedVector<CQKObjectPtrT<CKJLink, vj_ClassID>> m_aLinks;
    auto Fields() const { return std::tie(m_aLinks); }
};

// Which links of a task a walk gives.
enum EKJLinkIteratorType : int {
    litByMasterTask = 0,
    litBySlaveTask = 1,
    litByBothTasks = 2,
};

class CKJLinkManager : public IKJLinkManager, public CQKKernelManager, public CQKEventListenerT<CQKEventEnum> {
public:
    explicit CKJLinkManager(CQKKernelContext* pContext);
    ~CKJLinkManager() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJLinkManager>(pContext);
    }

    // IKJLinkManager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    int NewLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit,
                bool bByMod) override;
    void DeleteLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType) override;
    IKJLink* FindLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType) override;
    IteratorT<IKJLink*> CreateIterator() override;
    IteratorT<IKJLink*> CreateRIterator() override;
    IteratorT<IKJLink*> CreateIteratorByMasterTask(IKJTask* pTask) override;
    IteratorT<IKJLink*> CreateRIteratorByMasterTask(IKJTask* pTask) override;
    IteratorT<IKJLink*> CreateIteratorBySlaveTask(IKJTask* pTask) override;
    IteratorT<IKJLink*> CreateRIteratorBySlaveTask(IKJTask* pTask) override;
    IteratorT<IKJLink*> CreateIteratorByBothTasks(IKJTask* pTask) override;
    IteratorT<IKJLink*> CreateRIteratorByBothTasks(IKJTask* pTask) override;

    // Kernel object and manager.
    vj_ClassID GetClassID() const override { return KJClassID::LinkManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::LinkManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJLinkManagerProp; }
    void Init() override;
    void InitManager() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams) override;

    // Events.
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;
    QKLong AfterEventProcess(EventArray& events) override;

    // The kernel's own forms.
    int CheckNewLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, CKJLink* pLink);
    int NewLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit, bool bByMod);
    // Enters a link as a load does, without the cycle check that needs the
    // dependency graph (a map kernel has none): for copying the links of
    // another kernel, whose tasks were checked there. Refused only for a
    // missing task, a task linked to itself or two tasks linked already.
    int EnterLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit);
    void DeleteLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType);
    CKJLink* FindLink(CKJTask* pFrom, CKJTask* pTo);
    int SetTaskFrom(CKJLink* pLink, CKJTask* pTask);
    int SetTaskTo(CKJLink* pLink, CKJTask* pTask);
    int SetLinkType(CKJLink* pLink, EVJLinkType eType);
    void SetLag(CKJLink* pLink, double dLag, EVJStdTime eUnit);
    void SetLagByMod(CKJLink* pLink, double dValue, EVJStdTime eUnit);
    void AddToList(CKJLink* pLink);
    bool IsLinkValid(CKJLink* pLink);
    int CheckCycle(CKJProject* pProject, CKJTask* pTask, int nPos);
    IKJLinkCycleChecker* GetCycleChecker() const { return m_pCycleChecker; }

    // The earliest start and finish that the task's incoming links allow on
    // the workspace calendar; a bound whose flag stays false is left as given.
    bool GetBorderValueForTask(double& dStart, bool& bHasStart, double& dFinish, bool& bHasFinish,
                               CKJTask* pTask);

    // The list.
    int GetLinkCount();
    CKJLink* GetLinkAt(int nIndex);
    IteratorT<CKJLink*> CreateIteratorIn();
    IteratorT<CKJLink*> CreateRIteratorIn();
    IteratorT<CKJLink*> CreateIteratorByMasterTaskIn(CKJTask* pTask);
    IteratorT<CKJLink*> CreateRIteratorByMasterTaskIn(CKJTask* pTask);
    IteratorT<CKJLink*> CreateIteratorBySlaveTaskIn(CKJTask* pTask);
    IteratorT<CKJLink*> CreateRIteratorBySlaveTaskIn(CKJTask* pTask);
    IteratorT<CKJLink*> CreateIteratorByBothTasksIn(CKJTask* pTask);
    IteratorT<CKJLink*> CreateRIteratorByBothTasksIn(CKJTask* pTask);
    // The links that leave or reach a task, in list order.
    std::vector<CKJLink*> LinksFrom(CKJTask* pTask);
    std::vector<CKJLink*> LinksTo(CKJTask* pTask);
    // The links that reach any of the tasks, each once, in list order.
    std::vector<CKJLink*> LinksTo(std::vector<CKJTask*> const& aTasks);
    bool HasLinksTo(CKJTask* pTask) { return Find(m_mapBySlave, pTask) != nullptr; }
    // The object IDs of the links whose two tasks are both in the set, in
    // list order; read through the per-task indexes, not the whole list.
    std::vector<int> LinkIDsAmong(std::set<CKJTask*> const& setTasks);

    // A link's place in the ordered list: increasing along the list, so the
    // per-task indexes keep list order and merge by it.
    using LinkOrder = std::uint64_t;
    // The links of one task by place, in list order.
    using PlacedLinks = std::vector<std::pair<LinkOrder, CKJLink*>>;
    // The links into a task read in place, for callers that ask for every
    // task in turn; null when none. Valid until the links or the list change.
    PlacedLinks const* FindLinksTo(CKJTask* pTask) { return Find(m_mapBySlave, pTask); }

    CKJLinkManagerProp* Data() { return static_cast<CKJLinkManagerProp*>(data_x()); }
    // Marks the indexes stale; the next look-up rebuilds them from the list.
    void InvalidateIndex() { m_bListedValid = false; }

private:
    class CUndoWatcher;
    using Handler = QKLong (CKJLinkManager::*)(Event*);
    using TaskSet = std::set<CKJTask*>;

    IteratorT<CKJLink*> MakeIterator(int nDirection, CKJTask* pTask, EKJLinkIteratorType eType);
    IteratorT<IKJLink*> MakeInterfaceIterator(int nDirection, IKJTask* pTask, EKJLinkIteratorType eType);
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    // A task's links lie in one sorted vector: a task has few, and they are
    // mostly added at the end of the list.
    using TaskLinks = PlacedLinks;
    using TaskIndex = CQKPointerMap<CKJTask*, TaskLinks>;

    void AddLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit);
    void RebuildIndex();
    void EnsureIndex();
    void EnsureListed();
    void IndexLink(CKJLink* pLink);
    void UnindexLink(CKJLink* pLink);
    void EraseFromList(CKJLink* pLink);
    void CompactList();
    void DropPendingErase();
    bool HasLinks() const;
    TaskLinks const* Find(TaskIndex const& index, CKJTask* pTask);
    std::vector<CKJLink*> LinksOf(CKJTask* pTask);
    void DeleteLinksOf(CKJTask* pTask, bool bOnlyInvalid);
    void DeleteLinks(std::vector<CKJLink*> const& aLinks);

    QKLong OnEventTaskDel(Event* pEvent);
    QKLong OnEventTreeItemDel(Event* pEvent);
    QKLong OnEventTreeItemShift(Event* pEvent);
    QKLong OnEventTreeItemChangeParent(Event* pEvent);
    void CutMovedLinks();
    static void AddMovedItem(CKJTreeItem* pItem, TaskSet& setMoved, TaskSet& setBelow);

    IKJLinkCycleChecker* m_pCycleChecker = nullptr;
    std::map<CQKEventEnum, Handler> m_mapEventHandlers;
    TaskSet m_setShiftedTasks;
    TaskSet m_setShiftedSubTasks;
    TaskSet m_setReparentedTasks;
    TaskSet m_setReparentedSubTasks;

    // Beside the ordered list: the listed links with their places, and the
    // links of each task by place. A loaded or pasted link leaves the list
    // valid but the per-task indexes stale until its tasks are bound.
    bool m_bListedValid = true;
    bool m_bIndexValid = true;
    bool m_bCreating = false;
    CQKPointerMap<CKJLink*, LinkOrder> m_mapListed;
    TaskIndex m_mapByMaster;
    TaskIndex m_mapBySlave;
    LinkOrder m_nNextOrder = 0;
    // While a batch is handled, deleted links wait here for one pass over the
    // list instead of one shift of the list each.
    bool m_bDeferErase = false;
    CQKPointerMap<CKJLink*, bool> m_setPendingErase;
    std::unique_ptr<CUndoWatcher> m_pUndoWatcher;
};

template <>
struct QKManagerClassID<CKJLinkManager> {
    static constexpr vj_ClassID value = KJClassID::LinkManager;
};
