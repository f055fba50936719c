/*
 * Keeps the links between tasks as a directed graph from master to slave and answers questions
 * about reachability, order and cycles. Each edge has a number and is held in m_mapItems and in
 * two indexes, by master and by slave, which adding and deleting must keep in step. Changes also
 * raise m_nVersion and record the slave, until the record grows too long; added edges are
 * collected separately for TakeGrownEdges. The searches keep their own stacks or queues instead of
 * recursing.
 */
#include "KJDependencyGraph.h"

#include "KJTask.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// Orders by ID, with null counted as -1. The pointer comparison keeps two different tasks with
// equal IDs from being taken for the same one.
bool KJTaskByID::operator()(CKJTask const* pA, CKJTask const* pB) const
{
    QKLong const nA = pA != nullptr ? pA->GetID() : -1;
    QKLong const nB = pB != nullptr ? pB->GetID() : -1;
    return nA != nB ? nA < nB : pA < pB;
}

// Holds at most one edge for a master and slave in that direction: a second link between them is
// ignored and the first stays. The opposite direction is a separate edge.
void CKJDependencyGraph::AddDependency(CKJTask* pMaster, CKJTask* pSlave, CKJLink* pLink)
{
    if (pMaster == nullptr || pSlave == nullptr || FindDependency(pMaster, pSlave) >= 0)
        return;
    // Numbers only rise, even across Clear, so sorting by number gives the order in which edges
    // were added.
    int const nIndex = m_nNextIndex++;
    CKJGraphItem const item{pMaster, pSlave, pLink};
    m_mapItems.emplace(nIndex, item);
    m_indexByMaster[pMaster].push_back({nIndex, item});
    m_indexBySlave[pSlave].push_back({nIndex, item});
    // Deleting an edge does not take it out of this list, so whoever takes the list may find pairs
    // that are no longer linked.
    m_aGrownEdges.emplace_back(pMaster, pSlave);
    RecordChange(pSlave);
    ++m_nVersion;
}

// Past the limit the list is dropped and marked incomplete, and nothing more is recorded until
// MarkChanges starts afresh. A slave appears once for each change, so it can be listed repeatedly.
void CKJDependencyGraph::RecordChange(CKJTask* pSlave)
{
    if (!m_bChangesComplete)
        return;
    if (m_aChangedSlaves.size() >= kMaxRecordedChanges) {
        m_bChangesComplete = false;
        m_aChangedSlaves.clear();
        return;
    }
    m_aChangedSlaves.push_back(pSlave);
}

void CKJDependencyGraph::MarkChanges()
{
    m_aChangedSlaves.clear();
    m_bChangesComplete = true;
}

void CKJDependencyGraph::EraseIndexEntry(CKJGraphIndex& index, CKJTask* pTask, int nIndex)
{
    std::vector<CKJGraphEntry>* pEdges = index.Find(pTask);
    if (pEdges == nullptr)
        return;
    pEdges->erase(std::remove_if(pEdges->begin(), pEdges->end(),
                                 [nIndex](CKJGraphEntry const& edge) { return edge.m_nIndex == nIndex; }),
                  pEdges->end());
    // Erasing the entry ends the life of the vector pEdges points to, so this comes last.
    if (pEdges->empty())
        index.Erase(pTask);
}

void CKJDependencyGraph::DelDependency(CKJTask* pMaster, CKJTask* pSlave)
{
    int const nIndex = FindDependency(pMaster, pSlave);
    if (nIndex < 0)
        return;
    EraseIndexEntry(m_indexByMaster, pMaster, nIndex);
    EraseIndexEntry(m_indexBySlave, pSlave, nIndex);
    m_mapItems.erase(nIndex);
    RecordChange(pSlave);
    ++m_nVersion;
}

// EdgesFrom and EdgesTo return separate lists, so the deletions can change the indexes during the
// loops. The second list is fetched after the first loop, when an edge from the task to itself is
// already gone.
void CKJDependencyGraph::DelDependency(CKJTask* pTask)
{
    if (pTask == nullptr)
        return;
    for (CKJGraphItem const* pItem : EdgesFrom(pTask))
        DelDependency(pItem->m_pMaster, pItem->m_pSlave);
    for (CKJGraphItem const* pItem : EdgesTo(pTask))
        DelDependency(pItem->m_pMaster, pItem->m_pSlave);
}

int CKJDependencyGraph::FindDependency(CKJTask* pMaster, CKJTask* pSlave) const
{
    if (pMaster == nullptr || pSlave == nullptr)
        return -1;
    std::vector<CKJGraphEntry> const* pEdges = m_indexByMaster.Find(pMaster);
    if (pEdges == nullptr)
        return -1;
    for (CKJGraphEntry const& edge : *pEdges)
        if (edge.m_item.m_pSlave == pSlave)
            return edge.m_nIndex;
    return -1;
}

// A walk over the edges with its own stack, so that a long chain of links
// cannot exhaust the call stack.
bool CKJDependencyGraph::Reaches(CKJTask* pFrom, CKJTask* pTo) const
{
    // A task that no edge enters cannot be reached, which saves the walk.
    if (pFrom == nullptr || pTo == nullptr || !HasEdgesTo(pTo))
        return false;
    std::unordered_set<CKJTask*> setSeen{pFrom};
    std::vector<CKJTask*> aStack{pFrom};
    while (!aStack.empty()) {
        CKJTask* pTask = aStack.back();
        aStack.pop_back();
        bool bFound = false;
        ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
            // The target is tested before the seen set. With pFrom equal to pTo the answer is
            // therefore true exactly when a cycle leads back to the task.
            if (edge.m_pSlave == pTo)
                bFound = true;
            else if (setSeen.insert(edge.m_pSlave).second)
                aStack.push_back(edge.m_pSlave);
        });
        if (bFound)
            return true;
    }
    return false;
}

// Returns 1 or 0, and a direct edge counts too. If only a sub-task S of pA leads to pB, as in S to
// X to pB, the answer is 1 with bSubTasks and 0 without.
int CKJDependencyGraph::FindIndirectDependency(CKJTask* pA, CKJTask* pB, bool bSubTasks) const
{
    if (pA == nullptr || pB == nullptr || !HasEdgesTo(pB))
        return 0;
    if (Reaches(pA, pB))
        return 1;
    if (!bSubTasks)
        return 0;
    // Sub-tasks at any depth, each page's tree being finite.
    std::vector<CKJTask*> aStack{pA};
    std::unordered_set<CKJTask*> setSeen{pA};
    while (!aStack.empty()) {
        CKJTask* pTask = aStack.back();
        aStack.pop_back();
        for (int n = 0; n < pTask->GetSubTaskCount(); ++n) {
            CKJTask* pSub = pTask->GetSubTaskIn(n);
            if (pSub == nullptr || !setSeen.insert(pSub).second)
                continue;
            if (Reaches(pSub, pB))
                return 1;
            aStack.push_back(pSub);
        }
    }
    return 0;
}

CKJGraphItem const* CKJDependencyGraph::GetGraphItem(int nIndex) const
{
    auto const found = m_mapItems.find(nIndex);
    return found != m_mapItems.end() ? &found->second : nullptr;
}

void CKJDependencyGraph::Clear()
{
    m_mapItems.clear();
    m_indexByMaster.Clear();
    m_indexBySlave.Clear();
    m_aGrownEdges.clear();
    m_aChangedSlaves.clear();
    // The removed edges are not recorded one by one, so the record must count as incomplete until
    // the next MarkChanges.
    m_bChangesComplete = false;
    ++m_nVersion;
}

std::vector<CKJGraphItem const*> CKJDependencyGraph::Edges(CKJGraphIndex const& index, CKJTask* pTask) const
{
    std::vector<int> aIndices;
    if (std::vector<CKJGraphEntry> const* pEdges = index.Find(pTask))
        for (CKJGraphEntry const& edge : *pEdges)
            aIndices.push_back(edge.m_nIndex);
    // Puts the edges in the order they were added, whatever order the index holds them in.
    std::sort(aIndices.begin(), aIndices.end());
    std::vector<CKJGraphItem const*> aItems;
    for (int nIndex : aIndices)
        if (CKJGraphItem const* pItem = GetGraphItem(nIndex))
            aItems.push_back(pItem);
    return aItems;
}

std::vector<CKJGraphItem const*> CKJDependencyGraph::EdgesFrom(CKJTask* pTask) const
{
    return Edges(m_indexByMaster, pTask);
}

std::vector<CKJGraphItem const*> CKJDependencyGraph::EdgesTo(CKJTask* pTask) const
{
    return Edges(m_indexBySlave, pTask);
}

std::vector<std::pair<CKJTask*, CKJTask*>> CKJDependencyGraph::TakeGrownEdges()
{
    std::vector<std::pair<CKJTask*, CKJTask*>> aEdges;
    aEdges.swap(m_aGrownEdges);
    return aEdges;
}

// Places a task once all its masters in the list are placed. With A to B and B to C, the input C,
// B, A starts with waiting counts 1, 1, 0 and comes out as A, B, C.
std::vector<CKJTask*> CKJDependencyGraph::TopologicalOrder(std::vector<CKJTask*> const& aTasks) const
{
    CQKPointerMap<CKJTask*, std::size_t> mapPos;
    mapPos.Reserve(aTasks.size());
    for (std::size_t n = 0; n < aTasks.size(); ++n)
        if (aTasks[n] != nullptr)
            mapPos.Insert(aTasks[n], n);
    std::vector<int> aWaiting(aTasks.size(), 0);
    for (std::size_t n = 0; n < aTasks.size(); ++n)
        ForEachEdgeTo(aTasks[n], [&](CKJGraphItem const& edge) {
            // Masters outside the list would never be placed, and a task cannot wait for itself,
            // so neither counts.
            if (edge.m_pMaster != aTasks[n] && mapPos.Contains(edge.m_pMaster))
                ++aWaiting[n];
        });
    std::vector<CKJTask*> aOrder;
    aOrder.reserve(aTasks.size());
    std::vector<bool> aPlaced(aTasks.size(), false);
    for (std::size_t n = 0; n < aTasks.size(); ++n)
        if (aWaiting[n] == 0) {
            aOrder.push_back(aTasks[n]);
            aPlaced[n] = true;
        }
    // aOrder is also the queue and grows during the loop, hence the index instead of an iterator.
    for (std::size_t nNext = 0; nNext < aOrder.size(); ++nNext) {
        CKJTask* pTask = aOrder[nNext];
        ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
            std::size_t const* pPos = mapPos.Find(edge.m_pSlave);
            // Skips the self edges that were left out of the count above; subtracting them would
            // release a task too early.
            if (edge.m_pSlave == pTask || pPos == nullptr || aPlaced[*pPos])
                return;
            if (--aWaiting[*pPos] == 0) {
                aOrder.push_back(edge.m_pSlave);
                aPlaced[*pPos] = true;
            }
        });
    }
    // Tasks on a cycle or behind one never reach a count of zero. They follow in input order, so
    // that no task is lost from the result.
    for (std::size_t n = 0; n < aTasks.size(); ++n)
        if (!aPlaced[n])
            aOrder.push_back(aTasks[n]);
    return aOrder;
}

// The result includes the starts themselves, without nulls and duplicates, and then the tasks
// found breadth first.
std::vector<CKJTask*> CKJDependencyGraph::ReachableFrom(std::vector<CKJTask*> const& aStarts) const
{
    std::vector<CKJTask*> aFound;
    std::unordered_set<CKJTask*> setSeen;
    for (CKJTask* pStart : aStarts)
        if (pStart != nullptr && setSeen.insert(pStart).second)
            aFound.push_back(pStart);
    for (std::size_t nNext = 0; nNext < aFound.size(); ++nNext)
        ForEachEdgeFrom(aFound[nNext], [&](CKJGraphItem const& edge) {
            if (setSeen.insert(edge.m_pSlave).second)
                aFound.push_back(edge.m_pSlave);
        });
    return aFound;
}

// Tarjan's algorithm for strongly connected components, with explicit frames in place of
// recursion. For A to B to C to A the indexes are 0, 1, 2; C meets A on the stack and gets low 0,
// which passes back through B to A, and A then closes the group of three.
std::vector<std::vector<CKJTask*>> CKJDependencyGraph::CyclicGroups(std::vector<CKJTask*> const& aStarts) const
{
    // An index of -1 means not visited yet. m_nLow is the lowest index found so far that the task
    // leads back to.
    struct SState {
        int m_nIndex = -1;
        int m_nLow = 0;
        bool m_bOnStack = false;
    };
    struct SFrame {
        CKJTask* m_pTask;
        std::vector<CKJTask*> m_aNext;
        std::size_t m_nNext = 0;
    };
    std::unordered_map<CKJTask*, SState> mapState;
    std::vector<CKJTask*> aStack;
    std::vector<std::vector<CKJTask*>> aGroups;
    int nCounter = 0;
    auto Slaves = [this](CKJTask* pTask) {
        std::vector<CKJTask*> aNext;
        ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) { aNext.push_back(edge.m_pSlave); });
        return aNext;
    };
    auto Enter = [&](CKJTask* pTask, std::vector<SFrame>& aCalls) {
        SState& state = mapState[pTask];
        state.m_nIndex = state.m_nLow = nCounter++;
        state.m_bOnStack = true;
        aStack.push_back(pTask);
        aCalls.push_back({pTask, Slaves(pTask)});
    };
    for (CKJTask* pStart : aStarts) {
        if (pStart == nullptr || mapState[pStart].m_nIndex >= 0)
            continue;
        std::vector<SFrame> aCalls;
        Enter(pStart, aCalls);
        while (!aCalls.empty()) {
            // Enter appends to aCalls and may move the frames, so this reference must not be used
            // after that call in the same round.
            SFrame& frame = aCalls.back();
            if (frame.m_nNext < frame.m_aNext.size()) {
                CKJTask* pNext = frame.m_aNext[frame.m_nNext++];
                SState& next = mapState[pNext];
                // A visited task counts only while it is on the stack. One that has left it
                // belongs to a finished group, and lowering m_nLow for it would keep this task
                // from closing its own group.
                if (next.m_nIndex < 0)
                    Enter(pNext, aCalls);
                else if (next.m_bOnStack)
                    mapState[frame.m_pTask].m_nLow = std::min(mapState[frame.m_pTask].m_nLow, next.m_nIndex);
                continue;
            }
            CKJTask* pTask = frame.m_pTask;
            aCalls.pop_back();
            SState& state = mapState[pTask];
            if (!aCalls.empty()) {
                SState& caller = mapState[aCalls.back().m_pTask];
                caller.m_nLow = std::min(caller.m_nLow, state.m_nLow);
            }
            // Only the first task entered of a group keeps m_nLow equal to its index; the others
            // stay on aStack until that task takes them off.
            if (state.m_nLow != state.m_nIndex)
                continue;
            std::vector<CKJTask*> aGroup;
            CKJTask* pMember = nullptr;
            do {
                pMember = aStack.back();
                aStack.pop_back();
                mapState[pMember].m_bOnStack = false;
                aGroup.push_back(pMember);
            } while (pMember != pTask);
            // A single task is no group, so a task linked only to itself is not reported. Sorting
            // by ID makes the order within a group independent of the walk.
            if (aGroup.size() > 1) {
                std::sort(aGroup.begin(), aGroup.end(), KJTaskByID());
                aGroups.push_back(std::move(aGroup));
            }
        }
    }
    return aGroups;
}
