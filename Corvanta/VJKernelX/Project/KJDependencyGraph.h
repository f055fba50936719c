#pragma once
// Which task depends on which: edges from a predecessor (master) to a
// dependent task (slave), one per link edge or parent edge, with indexes by
// both ends. Whether one task depends on another is answered by following
// the edges, so the answer stays exact whatever is added or removed (path
// counts would grow exponentially through chains of diamonds and go stale
// when a task's edges are dropped).

#include <map>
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

// Task -> indices of its edges, in the order they were added.
using CKJGraphIndex = std::multimap<CKJTask*, int>;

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
    bool HasEdgesFrom(CKJTask* pTask) const { return m_indexByMaster.count(pTask) > 0; }
    bool HasEdgesTo(CKJTask* pTask) const { return m_indexBySlave.count(pTask) > 0; }
    std::size_t GetEdgeCount() const { return m_mapItems.size(); }

private:
    bool Reaches(CKJTask* pFrom, CKJTask* pTo) const;
    static void EraseIndexEntry(CKJGraphIndex& index, CKJTask* pTask, int nIndex);
    std::vector<CKJGraphItem const*> Edges(CKJGraphIndex const& index, CKJTask* pTask) const;

    std::map<int, CKJGraphItem> m_mapItems;
    CKJGraphIndex m_indexByMaster;
    CKJGraphIndex m_indexBySlave;
    // Never reset, not even by Clear.
    int m_nNextIndex = 0;
};
