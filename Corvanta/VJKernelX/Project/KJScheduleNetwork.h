#pragma once
// The dependency graph around the tasks of a schedule run, by their places
// in the run's order: the edges into and out of each place in two flat
// lists, each with the kind and lag of its link. The critical path's passes
// read these arrays instead of asking the graph's hashed indexes and the
// links' records for every task.
//
// The edges hold while the graph and the order do; kinds and lags are read
// again before every run, since a link's type or lag changes without
// changing the graph.

#include <cstddef>
#include <vector>

class CKJDependencyGraph;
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

    CKJScheduleNetwork(std::vector<CKJTask*> const& aOrder, CKJDependencyGraph* pGraph);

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

private:
    static void Add(std::vector<SEdge>& rEdges, std::vector<CKJTask*> const& aOrder, CKJTask* pOther, CKJLink* pLink);
    static void Refresh(SEdge& rEdge);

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
