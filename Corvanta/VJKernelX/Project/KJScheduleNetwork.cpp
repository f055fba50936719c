#include "KJScheduleNetwork.h"

#include "KJDependencyGraph.h"
#include "KJDependencyManager.h"
#include "KJLink.h"
#include "KJTask.h"

#include <algorithm>
#include <utility>

namespace {

int PlaceOf(std::vector<CKJTask*> const& aOrder, CKJTask* pTask)
{
    int const nPlace = pTask->GetScheduleRank();
    return nPlace >= 0 && static_cast<std::size_t>(nPlace) < aOrder.size() && aOrder[nPlace] == pTask ? nPlace : -1;
}

// One constraint between two places, before it is filed under both ends.
struct SConstraint {
    CKJTask* m_pBefore;
    int m_nBefore;
    int m_nAfter;
    CKJLink* m_pLink;
};

}  // namespace

CKJScheduleNetwork::CKJScheduleNetwork(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph,
                                       CKJDependencyManager* pDependencies)
{
    std::vector<SConstraint> aConstraints;
    // The valid links into a task and the phases around it, by predecessor.
    std::vector<std::pair<CKJTask*, CKJLink*>> aLinksIn;
    auto const ByPredecessor = [](auto const& a, auto const& b) { return a.first < b.first; };
    for (std::size_t nAfter = 0; nAfter < aOrder.size(); ++nAfter) {
        CKJTask* pTask = aOrder[nAfter];
        bool bLinksRead = false;
        pGraph->ForEachEdgeTo(pTask, [&](CKJGraphItem const& edge) {
            CKJTask* pBefore = edge.m_pMaster;
            if (pBefore == pTask)
                return;
            int const nBefore = PlaceOf(aOrder, pBefore);
            int const nAt = static_cast<int>(nAfter);
            if (edge.m_pLink == nullptr || pDependencies == nullptr) {
                aConstraints.push_back({pBefore, nBefore, nAt, edge.m_pLink});
                return;
            }
            if (!bLinksRead) {
                aLinksIn.clear();
                for (CKJTaskDependency const& master : pDependencies->MastersByTask(pTask))
                    aLinksIn.emplace_back(master.m_pMaster, master.m_pLink);
                std::stable_sort(aLinksIn.begin(), aLinksIn.end(), ByPredecessor);
                bLinksRead = true;
            }
            auto const range = std::equal_range(aLinksIn.begin(), aLinksIn.end(),
                                                std::pair<CKJTask*, CKJLink*>(pBefore, nullptr), ByPredecessor);
            for (auto it = range.first; it != range.second; ++it)
                aConstraints.push_back({pBefore, nBefore, nAt, it->second});
        });
    }

    // Filed under the place after (in) and the place before (out), each list
    // in the order the constraints were met.
    std::size_t const nSize = aOrder.size();
    m_aInBegin.assign(nSize + 1, 0);
    m_aOutBegin.assign(nSize + 1, 0);
    for (SConstraint const& c : aConstraints) {
        ++m_aInBegin[static_cast<std::size_t>(c.m_nAfter) + 1];
        if (c.m_nBefore >= 0)
            ++m_aOutBegin[static_cast<std::size_t>(c.m_nBefore) + 1];
    }
    for (std::size_t n = 0; n < nSize; ++n) {
        m_aInBegin[n + 1] += m_aInBegin[n];
        m_aOutBegin[n + 1] += m_aOutBegin[n];
    }
    m_aIn.resize(m_aInBegin[nSize]);
    m_aOut.resize(m_aOutBegin[nSize]);
    std::vector<std::size_t> aInNext(m_aInBegin.begin(), m_aInBegin.end() - 1);
    std::vector<std::size_t> aOutNext(m_aOutBegin.begin(), m_aOutBegin.end() - 1);
    for (SConstraint const& c : aConstraints) {
        m_aIn[aInNext[c.m_nAfter]++] = {c.m_pBefore, c.m_pLink, c.m_nBefore, kNoConstraint, 0.0};
        if (c.m_nBefore >= 0)
            m_aOut[aOutNext[c.m_nBefore]++] = {aOrder[c.m_nAfter], c.m_pLink, c.m_nAfter, kNoConstraint, 0.0};
    }
    Refresh();
    m_aEarly.assign(nSize, {0.0, 0.0});
    m_aLate.assign(nSize, {0.0, 0.0});
    m_aDuration.assign(nSize, 0.0);
    m_aPhaseDuration.assign(nSize, 0.0);
    m_aPhase.assign(nSize, 0);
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

bool CKJScheduleNetwork::IsEnd(std::size_t nPlace) const
{
    for (std::size_t n = m_aOutBegin[nPlace]; n < m_aOutBegin[nPlace + 1]; ++n)
        if (m_aOut[n].m_nKind != kNoConstraint)
            return false;
    return true;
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
