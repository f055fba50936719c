#include "KJScheduleNetwork.h"

#include "KJDependencyGraph.h"
#include "KJLink.h"
#include "KJTask.h"

CKJScheduleNetwork::CKJScheduleNetwork(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph)
{
    m_aInBegin.reserve(aOrder.size() + 1);
    m_aOutBegin.reserve(aOrder.size() + 1);
    for (CKJTask* pTask : aOrder) {
        m_aInBegin.push_back(m_aIn.size());
        pGraph->ForEachEdgeTo(pTask, [&](CKJGraphItem const& edge) {
            if (edge.m_pMaster != pTask)
                Add(m_aIn, aOrder, edge.m_pMaster, edge.m_pLink);
        });
        m_aOutBegin.push_back(m_aOut.size());
        pGraph->ForEachEdgeFrom(pTask, [&](CKJGraphItem const& edge) {
            if (edge.m_pSlave != pTask)
                Add(m_aOut, aOrder, edge.m_pSlave, edge.m_pLink);
        });
    }
    m_aInBegin.push_back(m_aIn.size());
    m_aOutBegin.push_back(m_aOut.size());
}

int CKJScheduleNetwork::KindOf(CKJLink* pLink)
{
    if (pLink == nullptr)
        return kSubtaskEdge;
    if (pLink->IsDelete())
        return kNoConstraint;
    auto const eType = pLink->GetLinkType();
    bool const bKnown = eType == eVJLinkStartToStart || eType == eVJLinkStartToFinish ||
                        eType == eVJLinkFinishToStart || eType == eVJLinkFinishToFinish;
    return bKnown ? static_cast<int>(eType) : kNoConstraint;
}

void CKJScheduleNetwork::Add(std::vector<SEdge>& rEdges, std::vector<CKJTask*> const& aOrder, CKJTask* pOther,
                             CKJLink* pLink)
{
    int const nPlace = pOther->GetScheduleRank();
    bool const bPlaced = nPlace >= 0 && static_cast<std::size_t>(nPlace) < aOrder.size() && aOrder[nPlace] == pOther;
    rEdges.push_back({pOther, pLink, bPlaced ? nPlace : -1, kNoConstraint, 0.0});
    Refresh(rEdges.back());
}

void CKJScheduleNetwork::Refresh(SEdge& rEdge)
{
    rEdge.m_nKind = KindOf(rEdge.m_pLink);
    rEdge.m_dLag = rEdge.m_nKind >= 0 ? rEdge.m_pLink->GetLag() : 0.0;
}

void CKJScheduleNetwork::Refresh()
{
    for (SEdge& rEdge : m_aIn)
        Refresh(rEdge);
    for (SEdge& rEdge : m_aOut)
        Refresh(rEdge);
}
