#pragma once
// The dependency graph around the tasks of a schedule run, by their places
// in the run's order: the constraints into and out of each place in two
// flat lists. A subtask's edge to its phase is one constraint; a link edge
// stands for every valid link behind it (a link to the task itself, or to a
// phase around it, from the edge's predecessor), each a constraint of its
// own: the graph keeps one edge per pair of tasks, whichever link came
// first, and the passes must not lose the others.
//
// The constraints hold while the graph, the links and the order do; kinds
// and lags are read again before every run, since a link's type or lag
// changes without changing the graph. A change of links within the order
// patches the constraints into the places it touched and keeps the rest, so
// the network equals one built anew.

#include <cstddef>
#include <vector>

class CKJDependencyGraph;
class CKJDependencyManager;
class CKJLink;
class CKJTask;

class CKJScheduleNetwork {
public:
    // A subtask's edge to its phase.
    static constexpr int kSubtaskEdge = -1;
    // A deleted link, or a link of no known type: as if it were not there.
    static constexpr int kNoConstraint = -2;

    struct SEdge {
        CKJTask* m_pOther;
        CKJLink* m_pLink;
        // The task at the other end's place, or -1 when it has none.
        int m_nOther;
        int m_nKind;
        double m_dLag;
    };

    CKJScheduleNetwork(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph,
                       CKJDependencyManager* pDependencies);

    // Reads the constraints into the given places (ascending) again, and
    // every kind and lag; rNeighbours gets the places at the other end of
    // each constraint the places had or have (-1 for a task without one).
    // False, with the network unchanged, when an edge into one of them comes
    // from a later place: the order must be worked out anew.
    bool Patch(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph, CKJDependencyManager* pDependencies,
               std::vector<int> const& aPlaces, std::vector<int>& rNeighbours);

    // The link's type when it constrains, else one of the two kinds above.
    static int KindOf(CKJLink* pLink);
    // Reads every link's kind and lag again.
    void Refresh();

    std::size_t GetSize() const { return m_aInBegin.empty() ? 0 : m_aInBegin.size() - 1; }

    template <class F>
    void ForEachIn(std::size_t nPlace, F&& visit) const
    {
        Visit(m_aIn, m_aInBegin, nPlace, visit);
    }
    template <class F>
    void ForEachOut(std::size_t nPlace, F&& visit) const
    {
        Visit(m_aOut, m_aOutBegin, nPlace, visit);
    }
    // No constraint leaves the place: its early finish bounds the project.
    bool IsEnd(std::size_t nPlace) const;
    // Whether the constraints into (out of) the place are those into (out
    // of) a place of another network: the same tasks at their other ends,
    // links, kinds and lags, in any order. A network built anew after a
    // change of trees is compared with the last one this way, place by place.
    bool SameIn(std::size_t nPlace, CKJScheduleNetwork const& other, std::size_t nOtherPlace) const;
    bool SameOut(std::size_t nPlace, CKJScheduleNetwork const& other, std::size_t nOtherPlace) const;
    // Every constraint comes from or goes to a place of the run (none reads
    // a task's own stored dates).
    bool KeepsToPlaces() const;

    // What the runs computed and worked from, by place: complete runs fill
    // every place, runs over changes only the places they reach, so both
    // compute a place from the same values.
    struct SDates {
        double m_dStart;
        double m_dFinish;
        bool operator==(SDates const&) const = default;
    };
    std::vector<SDates> m_aEarly;
    std::vector<SDates> m_aLate;
    std::vector<double> m_aDuration;
    std::vector<double> m_aPhaseDuration;
    std::vector<char> m_aPhase;

private:
    class CReader;
    // One constraint between two places, before it is filed under both ends.
    // A constraint kept by a patch carries the kind and lag it had: its
    // link did not change (a change would have patched its place), and
    // reading every link again made each patch cost the whole network.
    struct SConstraint {
        CKJTask* m_pBefore;
        int m_nBefore;
        int m_nAfter;
        CKJLink* m_pLink;
        bool m_bRead = false;
        int m_nKind = kNoConstraint;
        double m_dLag = 0.0;
    };

    void File(std::vector<CKJTask*> const& aOrder, std::vector<SConstraint> const& aConstraints);
    static void Refresh(SEdge& rEdge);
    static bool SameEdges(std::vector<SEdge> const& aEdges, std::vector<std::size_t> const& aBegin, std::size_t nPlace,
                          std::vector<SEdge> const& aOtherEdges, std::vector<std::size_t> const& aOtherBegin,
                          std::size_t nOtherPlace);

    template <class F>
    static void Visit(std::vector<SEdge> const& aEdges, std::vector<std::size_t> const& aBegin, std::size_t nPlace,
                      F& visit)
    {
        for (std::size_t n = aBegin[nPlace]; n < aBegin[nPlace + 1]; ++n)
            if (aEdges[n].m_nKind != kNoConstraint)
                visit(aEdges[n]);
    }

    std::vector<SEdge> m_aIn;
    std::vector<SEdge> m_aOut;
    std::vector<std::size_t> m_aInBegin;
    std::vector<std::size_t> m_aOutBegin;
};
