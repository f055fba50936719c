#include "KJDependencyGraph.h"

#include "KJTask.h"

#include <algorithm>
#include <unordered_set>

bool KJTaskByID::operator()(CKJTask const* pA, CKJTask const* pB) const
{
    QKLong const nA = pA != nullptr ? pA->GetID() : -1;
    QKLong const nB = pB != nullptr ? pB->GetID() : -1;
    return nA != nB ? nA < nB : pA < pB;
}

void CKJDependencyGraph::AddDependency(CKJTask* pMaster, CKJTask* pSlave, CKJLink* pLink)
{
    if (pMaster == nullptr || pSlave == nullptr || FindDependency(pMaster, pSlave) >= 0)
        return;
    int const nIndex = m_nNextIndex++;
    m_mapItems.emplace(nIndex, CKJGraphItem{pMaster, pSlave, pLink});
    m_indexByMaster.emplace(pMaster, nIndex);
    m_indexBySlave.emplace(pSlave, nIndex);
}

void CKJDependencyGraph::EraseIndexEntry(CKJGraphIndex& index, CKJTask* pTask, int nIndex)
{
    auto [itBegin, itEnd] = index.equal_range(pTask);
    for (auto it = itBegin; it != itEnd; ++it) {
        if (it->second == nIndex) {
            index.erase(it);
            return;
        }
    }
}

void CKJDependencyGraph::DelDependency(CKJTask* pMaster, CKJTask* pSlave)
{
    int const nIndex = FindDependency(pMaster, pSlave);
    if (nIndex < 0)
        return;
    EraseIndexEntry(m_indexByMaster, pMaster, nIndex);
    EraseIndexEntry(m_indexBySlave, pSlave, nIndex);
    m_mapItems.erase(nIndex);
}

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
    auto [itBegin, itEnd] = m_indexByMaster.equal_range(pMaster);
    for (auto it = itBegin; it != itEnd; ++it) {
        auto const found = m_mapItems.find(it->second);
        if (found != m_mapItems.end() && found->second.m_pSlave == pSlave)
            return it->second;
    }
    return -1;
}

// A walk over the edges with its own stack, so that a long chain of links
// cannot exhaust the call stack.
bool CKJDependencyGraph::Reaches(CKJTask* pFrom, CKJTask* pTo) const
{
    if (pFrom == nullptr || pTo == nullptr || !HasEdgesTo(pTo))
        return false;
    std::unordered_set<CKJTask*> setSeen{pFrom};
    std::vector<CKJTask*> aStack{pFrom};
    while (!aStack.empty()) {
        CKJTask* pTask = aStack.back();
        aStack.pop_back();
        auto [itBegin, itEnd] = m_indexByMaster.equal_range(pTask);
        for (auto it = itBegin; it != itEnd; ++it) {
            auto const found = m_mapItems.find(it->second);
            if (found == m_mapItems.end())
                continue;
            CKJTask* pSlave = found->second.m_pSlave;
            if (pSlave == pTo)
                return true;
            if (setSeen.insert(pSlave).second)
                aStack.push_back(pSlave);
        }
    }
    return false;
}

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
    m_indexByMaster.clear();
    m_indexBySlave.clear();
}

std::vector<CKJGraphItem const*> CKJDependencyGraph::Edges(CKJGraphIndex const& index, CKJTask* pTask) const
{
    std::vector<int> aIndices;
    auto [itBegin, itEnd] = index.equal_range(pTask);
    for (auto it = itBegin; it != itEnd; ++it)
        aIndices.push_back(it->second);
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
