#pragma once
// Walks a calendar's own excepted days in ascending order, yielding each
// day number as a date at midnight.

#include "IteratorAlgorithmT.h"
#include "KJCalendarDayData.h"

#include <map>

class CKJExceptedDayIteratorAlgorithm : public IteratorAlgorithmT<double> {
public:
    using Map = std::map<int, CKJCalendarDayData>;

    CKJExceptedDayIteratorAlgorithm(Map const* pMap, Map::const_iterator position) : m_pMap(pMap), m_position(position) {}

    void Duplicate(IteratorAlgorithmT<double>*& rCopy) override { rCopy = new CKJExceptedDayIteratorAlgorithm(*this); }
    void Next() override
    {
        if (m_position != m_pMap->end())
            ++m_position;
    }
    // Before the first day the walk is at its end.
    void Prev() override
    {
        if (m_position == m_pMap->begin())
            m_position = m_pMap->end();
        else
            --m_position;
    }
    bool IsEnd() override { return m_position == m_pMap->end(); }
    void GetData(double& rDate) override
    {
        if (m_position != m_pMap->end())
            rDate = m_position->first;
    }
    bool IsEqual(IteratorAlgorithmT<double>* pOther) override
    {
        auto* pSame = dynamic_cast<CKJExceptedDayIteratorAlgorithm*>(pOther);
        return pSame != nullptr && pSame->m_pMap == m_pMap && pSame->m_position == m_position;
    }

private:
    Map const* m_pMap;
    Map::const_iterator m_position;
};
