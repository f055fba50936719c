#pragma once
// Which task depends on which: edges from a predecessor (master) to a
// dependent task (slave), one per link edge or parent edge, with indexes by
// both ends. Whether one task depends on another is answered by following
// the edges, so the answer stays exact whatever is added or removed (path
// counts would grow exponentially through chains of diamonds and go stale
// when a task's edges are dropped).

#include "CQKPointerMap.h"

#include <unordered_map>
#include <utility>
#include <vector>

class CKJLink;
class CKJTask;

struct CKJGraphItem {
    CKJTask* m_pMaster = nullptr;
    CKJTask* m_pSlave = nullptr;
    // Null for a parent edge.
    CKJLink* m_pLink = nullptr;
};

// Orders tasks by object ID, so that walks over sets of tasks do not depend
// on where the tasks lie in memory.
struct KJTaskByID {
    bool operator()(CKJTask const* pA, CKJTask const* pB) const;
};

// An edge as a task's index holds it: the schedule passes read every edge
// of every task, so the edge lies beside its number rather than behind a
// second look-up.
struct CKJGraphEntry {
    int m_nIndex = -1;
    CKJGraphItem m_item;
};

// Task -> its edges, in the order they were added. Hashed flat: the
// schedule passes look every task up once per pass.
using CKJGraphIndex = CQKPointerMap<CKJTask*, std::vector<CKJGraphEntry>>;

class CKJDependencyGraph {
public:
    virtual ~CKJDependencyGraph() = default;

    // Nothing when an edge from master to slave already exists.
    void AddDependency(CKJTask* pMaster, CKJTask* pSlave, CKJLink* pLink);
    void DelDependency(CKJTask* pMaster, CKJTask* pSlave);
    // Every edge that leaves or reaches the task.
    void DelDependency(CKJTask* pTask);
    // The index of the edge from master to slave; -1 when none.
    int FindDependency(CKJTask* pMaster, CKJTask* pSlave) const;
    // Non-zero when b can be reached from a along the edges (b depends on a);
    // with bSubTasks also when it can be reached from a task inside a.
    int FindIndirectDependency(CKJTask* pA, CKJTask* pB, bool bSubTasks) const;
    CKJGraphItem const* GetGraphItem(int nIndex) const;
    void Clear();

    // The edges that leave or reach a task, in index order.
    std::vector<CKJGraphItem const*> EdgesFrom(CKJTask* pTask) const;
    std::vector<CKJGraphItem const*> EdgesTo(CKJTask* pTask) const;
    // Every edge, in no particular order.
    template <class F>
    void ForEveryEdge(F&& visit) const
    {
        for (auto const& entry : m_mapItems)
            visit(entry.second);
    }
    bool HasEdgesFrom(CKJTask* pTask) const { return m_indexByMaster.Contains(pTask); }
    bool HasEdgesTo(CKJTask* pTask) const { return m_indexBySlave.Contains(pTask); }
    std::size_t GetEdgeCount() const { return m_mapItems.size(); }
    // Changes with every edge added or removed, so that orders worked out
    // from the graph can tell whether they still hold.
    unsigned long GetVersion() const { return m_nVersion; }
    // Visits the edges that leave or reach a task in index order without
    // building a list: the schedule passes call these once per task.
    template <class F>
    void ForEachEdgeFrom(CKJTask* pTask, F&& visit) const
    {
        ForEachEdge(m_indexByMaster, pTask, visit);
    }
    template <class F>
    void ForEachEdgeTo(CKJTask* pTask, F&& visit) const
    {
        ForEachEdge(m_indexBySlave, pTask, visit);
    }
    bool Reaches(CKJTask* pFrom, CKJTask* pTo) const;

    // The tasks in an order in which every edge between two of them points
    // forward (Kahn's method, linear in tasks and edges). Tasks come in the
    // order given wherever the edges leave a choice; tasks on a cycle, which
    // have no such place, follow at the end in the order given.
    std::vector<CKJTask*> TopologicalOrder(std::vector<CKJTask*> const& aTasks) const;
    // The tasks reachable from the starts along the edges, starts included,
    // in the order they are first met.
    std::vector<CKJTask*> ReachableFrom(std::vector<CKJTask*> const& aStarts) const;
    // The groups of two or more tasks that lie on a common cycle, among the
    // tasks reachable from the starts (Tarjan's method, with its own stack).
    std::vector<std::vector<CKJTask*>> CyclicGroups(std::vector<CKJTask*> const& aStarts) const;

    // The edges (master, slave) added since the last call, so that a caller
    // can look for cycles only where the graph grew.
    std::vector<std::pair<CKJTask*, CKJTask*>> TakeGrownEdges();

    // The slaves of the edges added or removed since the last MarkChanges,
    // for a caller that keeps what it worked out from the graph and patches
    // it; null once a Clear or more changes than a rebuild costs left the
    // record incomplete.
    std::vector<CKJTask*> const* ChangedSlaves() const { return m_bChangesComplete ? &m_aChangedSlaves : nullptr; }
    void MarkChanges();

private:
    static constexpr std::size_t kMaxRecordedChanges = 4096;
    void RecordChange(CKJTask* pSlave);

    // Entries of one task lie in insertion order, which is index order.
    template <class F>
    void ForEachEdge(CKJGraphIndex const& index, CKJTask* pTask, F& visit) const
    {
        if (std::vector<CKJGraphEntry> const* pEdges = index.Find(pTask))
            for (CKJGraphEntry const& edge : *pEdges)
                visit(edge.m_item);
    }
    static void EraseIndexEntry(CKJGraphIndex& index, CKJTask* pTask, int nIndex);
    std::vector<CKJGraphItem const*> Edges(CKJGraphIndex const& index, CKJTask* pTask) const;

    std::unordered_map<int, CKJGraphItem> m_mapItems;
    CKJGraphIndex m_indexByMaster;
    CKJGraphIndex m_indexBySlave;
    // Never reset, not even by Clear.
    int m_nNextIndex = 0;
    unsigned long m_nVersion = 0;
    std::vector<std::pair<CKJTask*, CKJTask*>> m_aGrownEdges;
    std::vector<CKJTask*> m_aChangedSlaves;
    bool m_bChangesComplete = false;
};
