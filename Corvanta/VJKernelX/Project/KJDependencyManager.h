#pragma once
// The dependency manager (class 0x1015, only in the kernel made for reading
// project documents): keeps the dependency graph of all pages in step with
// the link and tree events, rebuilds it after loading, undo and redo, and
// answers which tasks precede which.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoObjectData.h"
#include "KJClassID.h"
#include "KJDependencyGraph.h"
#include "KJLinkType.h"
#include "QKStateUndoTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class CKJTreeItem;
class IKJLink;
class IKJTask;

class IKJDependencyManager {
public:
    virtual ~IKJDependencyManager() = default;
    using TaskLinks = std::vector<std::pair<IKJTask*, IKJLink*>>;
    virtual bool GetSlavesByMaster(IKJTask* pTask, TaskLinks& rOut) = 0;
    virtual bool GetMastersBySlave(IKJTask* pTask, TaskLinks& rOut) = 0;
    virtual bool GetInputTasks(std::vector<IKJTask*>& rOut) = 0;
    virtual bool GetOutputTasks(std::vector<IKJTask*>& rOut) = 0;
};

// One predecessor of a task for its link bounds.
struct CKJTaskDependency {
    CKJTask* m_pMaster = nullptr;
    EVJLinkType m_eLinkType = eVJLinkStartToStart;
    double m_dLag = 0.0;
    CKJLink* m_pLink = nullptr;
};

class CKJDependencyManagerProp : public CQKStateUndoObjectDataT<CKJDependencyManagerProp> {
public:
    auto Fields() const { return std::tuple<>(); }
};

class CKJDependencyManager : public CQKKernelManager,
                             public CQKEventListenerT<CQKEventEnum>,
                             public IKJDependencyManager {
public:
    enum EProcessLinkType : int { pltAdd = 0, pltRemove = 1 };

    explicit CKJDependencyManager(CQKKernelContext* pContext);
    ~CKJDependencyManager() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJDependencyManager>(pContext);
    }

    // Kernel object and manager.
    vj_ClassID GetClassID() const override { return KJClassID::DependencyManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::DependencyManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJDependencyManagerProp; }
    void Serialize(CQKArch*) override {}
    void Init() override;
    void AfterLoading() override;

    // Events.
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;
    QKLong AfterEventProcess(EventArray& events) override;

    // IKJDependencyManager.
    bool GetSlavesByMaster(IKJTask* pTask, TaskLinks& rOut) override;
    bool GetMastersBySlave(IKJTask* pTask, TaskLinks& rOut) override;
    bool GetInputTasks(std::vector<IKJTask*>& rOut) override;
    bool GetOutputTasks(std::vector<IKJTask*>& rOut) override;

    CKJDependencyGraph* GetGraph();
    bool CheckIndirectDependency(CKJTask* pA, CKJTask* pB, bool bSubTasks);
    int GetMastersByTask(CKJTask* pTask, std::vector<CKJTaskDependency>& rOut);
    // The same entries in a buffer of the manager, valid until the next
    // call: the link bounds ask for them for every task they plan.
    std::vector<CKJTaskDependency> const& MastersByTask(CKJTask* pTask);
    // b is an ancestor of a on some page.
    static bool IsParentTask(CKJTask* pA, CKJTask* pB);
    bool BuildLinkGraph(bool bForce);
    // After an undo, redo or cancel that switched only links, tasks that
    // stay and the link list: the edges of those links taken out and
    // entered again as an edit would, so the graph equals a rebuild and the
    // graph's changes say where. False, touching nothing, for any other
    // switch (a tree, a task made or deleted, a link set aside): the
    // caller rebuilds.
    bool SwitchLinksInPlace(CQKStateUndoObjectEvents const& aSwitched);
    // Whether the last undo, redo or cancel was followed in place.
    bool WasSwitchedInPlace() const { return m_bSwitchedInPlace; }

    void AddDependencyTT(CKJTask* pFrom, CKJTask* pTo, CKJLink* pLink);
    void RemoveDependencyTT(CKJTask* pFrom, CKJTask* pTo);
    void AddDependencyTP(CKJTask* pChild, CKJTask* pParent);
    void RemoveDependencyTP(CKJTask* pChild, CKJTask* pParent);
    void RemoveDependency(CKJTask* pTask);
    void ProcessLinkEvent(IKJTask* pFrom, IKJTask* pTo, EProcessLinkType eType, IKJLink* pLink);
    void DoTaskAdd(CKJTask* pTask);
    void CheckOldParent(CKJTreeItem* pItem);
    void CheckNewParent(CKJTreeItem* pItem);

    // Links from a file or a paste are not checked as they arrive: a link
    // that joins a task with itself or with a task containing it, or that
    // closes a cycle, is set aside. It stays in the document but gets no
    // edge and bounds nothing, so the schedule stays finite; a full rebuild
    // (loading, undo, redo, a change of parent) looks at it again.
    std::vector<CKJLink*> GetSetAsideLinks() const;
    bool IsLinkSetAside(CKJLink* pLink) const { return m_setSetAside.count(pLink) != 0; }
    // How many times a link has been set aside since the manager was made.
    QKULong GetSetAsideCount() const { return m_nSetAsideCount; }

private:
    class CUndoRedoListener;
    using Handler = QKLong (CKJDependencyManager::*)(Event*);
    struct SLinkChange {
        int m_nFlags = 0;
        IKJTask* m_pFrom = nullptr;
        IKJTask* m_pTo = nullptr;
    };
    enum : int { lcAdd = 1, lcDel = 2, lcFrom = 4, lcTo = 8 };

    CQKObjectManager_RTTITyped* Objects() const;
    QKLong OnEventTaskAdd(Event* pEvent);
    QKLong OnEventTaskDel(Event* pEvent);
    QKLong OnEventTreeItemDel(Event* pEvent);
    QKLong OnEventTreeItemChangeParent(Event* pEvent);
    QKLong OnEventLink(Event* pEvent);
    void ExpandPhaseLinks();
    bool AdmitLink(CKJLink* pLink);
    void RestoreEdgesFrom(std::set<CKJTask*, KJTaskByID> const& setFrom);
    void SetAside(CKJLink* pLink);
    void BreakCycles(std::vector<CKJTask*> const& aStarts);
    struct LinkByID {
        bool operator()(CKJLink const* pA, CKJLink const* pB) const;
    };

    CKJDependencyGraph m_graph;
    bool m_bGraphBuilt = false;
    bool m_bSwitchedInPlace = false;
    std::map<CQKEventEnum, Handler> m_mapEventHandlers;
    std::set<CKJTask*, KJTaskByID> m_setTasksToExpand;
    // In the order the links first changed in the batch, so that the batch
    // is replayed in a fixed order.
    std::vector<std::pair<IKJLink*, SLinkChange>> m_aLinkChanges;
    std::map<IKJLink*, std::size_t> m_mapLinkChanges;
    std::unique_ptr<CUndoRedoListener> m_pUndoRedoListener;
    std::set<CKJLink*, LinkByID> m_setSetAside;
    QKULong m_nSetAsideCount = 0;
    // Reused by MastersByTask, so that asking for every task allocates once.
    std::vector<CKJTaskDependency> m_aMasters;
    std::vector<std::pair<std::uint64_t, CKJLink*>> m_aMasterLinks;
};

template <>
struct QKManagerClassID<CKJDependencyManager> {
    static constexpr vj_ClassID value = KJClassID::DependencyManager;
};
