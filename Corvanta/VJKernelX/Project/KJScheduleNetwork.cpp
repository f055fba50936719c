/*
 * Turns the edges of a dependency graph into flat adjacency lists: constraints are gathered place
 * by place, then distributed by a counting sort into one array keyed by the later task and one
 * keyed by the earlier. The constructor gathers all of them through CReader, while Patch rereads
 * only the named places and carries the rest over before File lays out both arrays again. The
 * begin arrays hold one offset more than there are places, so a place owns the half-open run from
 * its offset to the next. Both arrays carry their own copy of each kind and lag.
 */
#include "KJScheduleNetwork.h"

#include "KJDependencyGraph.h"
#include "KJDependencyManager.h"
#include "KJLink.h"
#include "KJTask.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// A stored rank counts only when the order holds this very task at that slot, so a rank left from
// another order gives -1. Rank 7 in an order of five tasks fails the size test before the vector
// is indexed.
int PlaceOf(std::vector<CKJTask*> const& aOrder, CKJTask* pTask)
{
    int const nPlace = pTask->GetScheduleRank();
    return nPlace >= 0 && static_cast<std::size_t>(nPlace) < aOrder.size() && aOrder[nPlace] == pTask ? nPlace : -1;
}

}  // namespace

// Reads the constraints into one place at a time from the graph and the
// links, the same way for a complete build and for a patch.
class CKJScheduleNetwork::CReader {
public:
    CReader(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph, CKJDependencyManager* pDependencies)
        : m_aOrder(aOrder), m_pGraph(pGraph), m_pDependencies(pDependencies)
    {
    }

    // False when an edge into the place comes from a later place: the order
    // no longer holds (the constraints read so far stay in the list).
    bool Read(std::size_t nAfter, std::vector<SConstraint>& rOut)
    {
        CKJTask* pTask = m_aOrder[nAfter];
        // The links are fetched at the first edge that needs them and reused for the rest of this
        // place, so a place with only subtask edges never asks the manager.
        bool bLinksRead = false;
        bool bOrdered = true;
        m_pGraph->ForEachEdgeTo(pTask, [&](CKJGraphItem const& edge) {
            CKJTask* pBefore = edge.m_pMaster;
            // An edge from the task to itself would fail the order test below, as its place is not
            // lower than itself.
            if (pBefore == pTask)
                return;
            int const nBefore = PlaceOf(m_aOrder, pBefore);
            int const nAt = static_cast<int>(nAfter);
            // A predecessor outside the order has place -1, which is below every place and so
            // never breaks the order. An edge from place 6 into place 4 clears the flag, yet
            // reading goes on.
            bOrdered = bOrdered && nBefore < nAt;
            if (edge.m_pLink == nullptr || m_pDependencies == nullptr) {
                rOut.push_back({pBefore, nBefore, nAt, edge.m_pLink});
                return;
            }
            if (!bLinksRead) {
                m_aLinksIn.clear();
                for (CKJTaskDependency const& master : m_pDependencies->MastersByTask(pTask))
                    m_aLinksIn.emplace_back(master.m_pMaster, master.m_pLink);
                // equal_range below needs this sort by the same comparison. Being stable, it keeps
                // several links from one predecessor in the order the manager gave them.
                std::stable_sort(m_aLinksIn.begin(), m_aLinksIn.end(), ByPredecessor);
                bLinksRead = true;
            }
            // The null link in the key plays no part in the comparison. An edge whose predecessor
            // has no link in the list gives an empty range and so no constraint.
            auto const range = std::equal_range(m_aLinksIn.begin(), m_aLinksIn.end(),
                                                std::pair<CKJTask*, CKJLink*>(pBefore, nullptr), ByPredecessor);
            for (auto it = range.first; it != range.second; ++it)
                rOut.push_back({pBefore, nBefore, nAt, it->second});
        });
        return bOrdered;
    }

private:
    // Links of one predecessor must compare as equal, or equal_range would not return them all.
    static bool ByPredecessor(std::pair<CKJTask*, CKJLink*> const& a, std::pair<CKJTask*, CKJLink*> const& b)
    {
        return a.first < b.first;
    }

    std::vector<CKJTask*> const& m_aOrder;
    CKJDependencyGraph* m_pGraph;
    CKJDependencyManager* m_pDependencies;
    // The valid links into a task and the phases around it, by predecessor.
    std::vector<std::pair<CKJTask*, CKJLink*>> m_aLinksIn;
};

CKJScheduleNetwork::CKJScheduleNetwork(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph,
                                       CKJDependencyManager* pDependencies)
{
    std::vector<SConstraint> aConstraints;
    CReader reader(aOrder, pGraph, pDependencies);
    // A constraint from a later place is filed here like the others; only Patch gives up on one.
    for (std::size_t nAfter = 0; nAfter < aOrder.size(); ++nAfter)
        reader.Read(nAfter, aConstraints);
    File(aOrder, aConstraints);
    std::size_t const nSize = aOrder.size();
    // Patch leaves these five arrays alone, so the values of earlier runs survive it.
    m_aEarly.assign(nSize, {0.0, 0.0});
    m_aLate.assign(nSize, {0.0, 0.0});
    m_aDuration.assign(nSize, 0.0);
    m_aPhaseDuration.assign(nSize, 0.0);
    m_aPhase.assign(nSize, 0);
}

bool CKJScheduleNetwork::Patch(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph,
                               CKJDependencyManager* pDependencies, std::vector<int> const& aPlaces,
                               std::vector<int>& rNeighbours)
{
    std::vector<SConstraint> aConstraints;
    aConstraints.reserve(m_aIn.size() + aPlaces.size());
    CReader reader(aOrder, pGraph, pDependencies);
    // One cursor walks aPlaces alongside the places, hence the ascending order. It also needs
    // distinct entries: with {3, 3, 5} the cursor would stay on the second 3 and place 5 would be
    // kept as it was.
    std::size_t nNext = 0;
    for (std::size_t nAfter = 0; nAfter < GetSize(); ++nAfter) {
        bool const bPatched = nNext < aPlaces.size() && static_cast<std::size_t>(aPlaces[nNext]) == nAfter;
        for (std::size_t n = m_aInBegin[nAfter]; n < m_aInBegin[nAfter + 1]; ++n) {
            SEdge const& edge = m_aIn[n];
            // The old predecessors are reported before the place is read again, because a removed
            // constraint shows up only here. The list may hold duplicates.
            if (bPatched)
                rNeighbours.push_back(edge.m_nOther);
            else
                aConstraints.push_back({edge.m_pOther, edge.m_nOther, static_cast<int>(nAfter), edge.m_pLink, true,
                                        edge.m_nKind, edge.m_dLag});
        }
        if (!bPatched)
            continue;
        ++nNext;
        std::size_t const nFirst = aConstraints.size();
        // Leaving before File keeps both arrays as they were, though rNeighbours may already have
        // grown.
        if (!reader.Read(nAfter, aConstraints))
            return false;
        for (std::size_t n = nFirst; n < aConstraints.size(); ++n)
            rNeighbours.push_back(aConstraints[n].m_nBefore);
    }
    File(aOrder, aConstraints);
    return true;
}

// Filed under the place after (in) and the place before (out), each list in
// the order the constraints were met.
void CKJScheduleNetwork::File(std::vector<CKJTask*> const& aOrder, std::vector<SConstraint> const& aConstraints)
{
    std::size_t const nSize = aOrder.size();
    m_aInBegin.assign(nSize + 1, 0);
    m_aOutBegin.assign(nSize + 1, 0);
    for (SConstraint const& c : aConstraints) {
        // Counts go one slot ahead so that the running sum turns them into offsets. Three places
        // with 2, 0 and 3 constraints give {0, 2, 0, 3}, then {0, 2, 2, 5}: place 1 is empty and
        // place 2 owns entries 2 to 4.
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
    // Write cursors start as copies of the offsets, which must stay intact for later lookups.
    std::vector<std::size_t> aInNext(m_aInBegin.begin(), m_aInBegin.end() - 1);
    std::vector<std::size_t> aOutNext(m_aOutBegin.begin(), m_aOutBegin.end() - 1);
    for (SConstraint const& c : aConstraints) {
        SEdge in{c.m_pBefore, c.m_pLink, c.m_nBefore, c.m_nKind, c.m_dLag};
        // A constraint fresh from the graph still has the default kind, so it is read from the
        // link here. The outgoing copy takes kind and lag from this refreshed edge, not from the
        // constraint.
        if (!c.m_bRead)
            Refresh(in);
        m_aIn[aInNext[c.m_nAfter]++] = in;
        if (c.m_nBefore >= 0)
            m_aOut[aOutNext[c.m_nBefore]++] = {aOrder[c.m_nAfter], c.m_pLink, c.m_nAfter, in.m_nKind, in.m_dLag};
    }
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
    // A deleted link keeps its slot in the list, so a non-empty run can still belong to an end.
    for (std::size_t n = m_aOutBegin[nPlace]; n < m_aOutBegin[nPlace + 1]; ++n)
        if (m_aOut[n].m_nKind != kNoConstraint)
            return false;
    return true;
}

bool CKJScheduleNetwork::SameIn(std::size_t nPlace, CKJScheduleNetwork const& other, std::size_t nOtherPlace) const
{
    return SameEdges(m_aIn, m_aInBegin, nPlace, other.m_aIn, other.m_aInBegin, nOtherPlace);
}

bool CKJScheduleNetwork::SameOut(std::size_t nPlace, CKJScheduleNetwork const& other, std::size_t nOtherPlace) const
{
    return SameEdges(m_aOut, m_aOutBegin, nPlace, other.m_aOut, other.m_aOutBegin, nOtherPlace);
}

bool CKJScheduleNetwork::KeepsToPlaces() const
{
    // Checking the incoming list is enough, since an entry in the outgoing list always leads to a
    // place of the order. Entries that do not constrain are checked too.
    return std::all_of(m_aIn.begin(), m_aIn.end(), [](SEdge const& edge) { return edge.m_nOther >= 0; });
}

// Most places keep their constraints in the order they were met; only
// lists that differ in that order are compared sorted.
bool CKJScheduleNetwork::SameEdges(std::vector<SEdge> const& aEdges, std::vector<std::size_t> const& aBegin,
                                   std::size_t nPlace, std::vector<SEdge> const& aOtherEdges,
                                   std::vector<std::size_t> const& aOtherBegin, std::size_t nOtherPlace)
{
    // The place at the other end is left out, because the same task may stand at different places
    // in the two networks.
    auto Same = [](SEdge const& a, SEdge const& b) {
        return a.m_pOther == b.m_pOther && a.m_pLink == b.m_pLink && a.m_nKind == b.m_nKind && a.m_dLag == b.m_dLag;
    };
    if (aBegin[nPlace + 1] - aBegin[nPlace] == aOtherBegin[nOtherPlace + 1] - aOtherBegin[nOtherPlace] &&
        std::equal(aEdges.begin() + static_cast<std::ptrdiff_t>(aBegin[nPlace]),
                   aEdges.begin() + static_cast<std::ptrdiff_t>(aBegin[nPlace + 1]),
                   aOtherEdges.begin() + static_cast<std::ptrdiff_t>(aOtherBegin[nOtherPlace]), Same))
        return true;
    using Key = std::tuple<CKJTask*, CKJLink*, int, double>;
    // Dropping entries that do not constrain makes a list with a deleted link equal to one without
    // it, even though their lengths differ.
    auto Keys = [](std::vector<SEdge> const& aFrom, std::size_t nBegin, std::size_t nEnd) {
        std::vector<Key> aKeys;
        for (std::size_t n = nBegin; n < nEnd; ++n)
            if (aFrom[n].m_nKind != kNoConstraint)
                aKeys.emplace_back(aFrom[n].m_pOther, aFrom[n].m_pLink, aFrom[n].m_nKind, aFrom[n].m_dLag);
        return aKeys;
    };
    std::vector<Key> aMine = Keys(aEdges, aBegin[nPlace], aBegin[nPlace + 1]);
    std::vector<Key> aTheirs = Keys(aOtherEdges, aOtherBegin[nOtherPlace], aOtherBegin[nOtherPlace + 1]);
    if (aMine.size() != aTheirs.size())
        return false;
    if (aMine == aTheirs)
        return true;
    // Sorting whole keys compares the lists as multisets, so two equal constraints on one side
    // need two on the other.
    std::sort(aMine.begin(), aMine.end());
    std::sort(aTheirs.begin(), aTheirs.end());
    return aMine == aTheirs;
}

void CKJScheduleNetwork::Refresh(SEdge& rEdge)
{
    rEdge.m_nKind = KindOf(rEdge.m_pLink);
    // A negative kind may come with a null link, as for a subtask's edge, so the lag is asked for
    // only when the kind is a link type.
    rEdge.m_dLag = rEdge.m_nKind >= 0 ? rEdge.m_pLink->GetLag() : 0.0;
}

void CKJScheduleNetwork::Refresh()
{
    for (SEdge& rEdge : m_aIn)
        Refresh(rEdge);
    for (SEdge& rEdge : m_aOut)
        Refresh(rEdge);
}
