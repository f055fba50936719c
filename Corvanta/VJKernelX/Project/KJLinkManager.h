#pragma once
// The kernel's links (manager class 0x1004): the ordered list of links,
// their validation, creation, changes and deletion with link events, walks
// over the links of one task, and the links cut by deleting or moving tasks.
// Beside the ordered list the manager keeps per-task indexes so that finding
// a link and listing one does not scan the whole list; the indexes are rebuilt
// after anything that changes the list behind the manager's back (undo, redo,
// loading, pasting).

#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKSharedVector.h"
#include "CQKStateUndoObjectData.h"
#include "IKJLinkManager.h"
#include "KJClassID.h"
#include "KJLink.h"

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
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
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext);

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

    CKJLinkManagerProp* Data() { return static_cast<CKJLinkManagerProp*>(data_x()); }
    // Marks the per-task indexes stale; the next look-up rebuilds them.
    void InvalidateIndex() { m_bIndexValid = false; }

private:
    class CUndoWatcher;
    using Handler = QKLong (CKJLinkManager::*)(Event*);
    using TaskSet = std::set<CKJTask*>;

    IteratorT<CKJLink*> MakeIterator(int nDirection, CKJTask* pTask, EKJLinkIteratorType eType);
    IteratorT<IKJLink*> MakeInterfaceIterator(int nDirection, IKJTask* pTask, EKJLinkIteratorType eType);
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    void EnsureIndex();
    void IndexLink(CKJLink* pLink);
    void UnindexLink(CKJLink* pLink);
    void EraseFromList(CKJLink* pLink);
    void DeleteFirstLinkOf(CKJTask* pTask, bool bOnlyInvalid);

    QKLong OnEventTaskDel(Event* pEvent);
    QKLong OnEventTreeItemDel(Event* pEvent);
    QKLong OnEventTreeItemShift(Event* pEvent);
    QKLong OnEventTreeItemChangeParent(Event* pEvent);
    static void AddMovedItem(CKJTreeItem* pItem, TaskSet& setMoved, TaskSet& setBelow);

    IKJLinkCycleChecker* m_pCycleChecker = nullptr;
    std::map<CQKEventEnum, Handler> m_mapEventHandlers;
    TaskSet m_setShiftedTasks;
    TaskSet m_setShiftedSubTasks;
    TaskSet m_setReparentedTasks;
    TaskSet m_setReparentedSubTasks;

    // Per-task indexes beside the ordered list, in list order.
    bool m_bIndexValid = true;
    bool m_bCreating = false;
    std::unordered_set<CKJLink*> m_setListed;
    std::unordered_map<CKJTask*, std::vector<CKJLink*>> m_mapByMaster;
    std::unordered_map<CKJTask*, std::vector<CKJLink*>> m_mapBySlave;
    std::unique_ptr<CUndoWatcher> m_pUndoWatcher;
};

template <>
struct QKManagerClassID<CKJLinkManager> {
    static constexpr vj_ClassID value = KJClassID::LinkManager;
};
