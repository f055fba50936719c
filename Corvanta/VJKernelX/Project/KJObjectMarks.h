#pragma once
// A small number per kernel object, kept by the object's ID, for walks over
// every object of a load: a load makes its objects with a run of IDs, so a
// flat array over that run answers without a node or a hash per object. An
// object outside the run (met through a reference) falls back to a map.
// Every object starts at 0.

#include "QKTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class CKJObjectMarks {
public:
    // Flat over the IDs from the lowest to the highest of the objects given.
    template <class Objects>
    static CKJObjectMarks OverIDsOf(Objects const& aObjects)
    {
        if (aObjects.empty())
            return CKJObjectMarks(0, -1);
        auto const [itLow, itHigh] = std::minmax_element(aObjects.begin(), aObjects.end(),
                                                         [](auto* a, auto* b) { return a->GetID() < b->GetID(); });
        return CKJObjectMarks((*itLow)->GetID(), (*itHigh)->GetID());
    }

    std::uint32_t Get(QKLong nID) const
    {
        if (std::size_t const n = Flat(nID); n < m_aFlat.size())
            return m_aFlat[n];
        auto const it = m_mapOutside.find(nID);
        return it != m_mapOutside.end() ? it->second : 0;
    }
    void Set(QKLong nID, std::uint32_t nValue)
    {
        if (std::size_t const n = Flat(nID); n < m_aFlat.size())
            m_aFlat[n] = nValue;
        else
            m_mapOutside[nID] = nValue;
    }

private:
    CKJObjectMarks(QKLong nFirst, QKLong nLast)
        : m_nFirst(nFirst), m_aFlat(nLast >= nFirst ? static_cast<std::size_t>(nLast - nFirst) + 1 : 0)
    {
    }
    // An ID below the run wraps to a large index and so lies outside too.
    std::size_t Flat(QKLong nID) const
    {
        return static_cast<std::size_t>(static_cast<std::int64_t>(nID) - static_cast<std::int64_t>(m_nFirst));
    }

    QKLong m_nFirst = 0;
    std::vector<std::uint32_t> m_aFlat;
    std::map<QKLong, std::uint32_t> m_mapOutside;
};
