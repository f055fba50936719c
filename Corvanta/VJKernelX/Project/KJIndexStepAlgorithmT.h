#pragma once
// A walk over one of a manager's lists by index, forward or backward, over
// the entries a filter accepts (every entry without one). The list is read
// live at each step, so entries added or removed behind the walk are met as
// the list stands; past either end the walk stays at its end. One walk
// serves the kernel's element type and the interface's.
//
// TList names the list: Manager, Item and Interface, and the static
// Count(Manager*) and At(Manager*, int) that read it.

#include "IteratorAlgorithmBaseT.h"
#include "KJAssert.h"

#include <functional>
#include <utility>

template <class TList>
class CKJIndexStepAlgorithmT : public IteratorAlgorithmBaseT<typename TList::Item, typename TList::Interface> {
public:
    using Manager = typename TList::Manager;
    using Item = typename TList::Item;
    using Filter = std::function<bool(Item*)>;
    using Base = IteratorAlgorithmBaseT<Item, typename TList::Interface>;

    CKJIndexStepAlgorithmT(Manager* pManager, int nDirection, Filter filter = nullptr)
        : m_pManager(pManager), m_nStep(nDirection >= 0 ? 1 : -1), m_filter(std::move(filter))
    {
        KJ_ASSERT(pManager != nullptr);
        m_nIndex = m_nStep > 0 ? 0 : TList::Count(m_pManager) - 1;
        SkipToMatch(m_nStep);
    }

    using Base::Duplicate;
    using Base::GetData;
    using Base::IsEqual;

    void Duplicate(IteratorAlgorithmT<Item*>*& rCopy) override { rCopy = new CKJIndexStepAlgorithmT(*this); }
    void Next() override { Step(m_nStep); }
    void Prev() override { Step(-m_nStep); }
    bool IsEnd() override { return m_nIndex < 0 || m_nIndex >= TList::Count(m_pManager); }
    void GetData(Item*& rItem) override { rItem = IsEnd() ? nullptr : TList::At(m_pManager, m_nIndex); }
    bool IsEqual(IteratorAlgorithmT<Item*>* pOther) override
    {
        auto* pSame = dynamic_cast<CKJIndexStepAlgorithmT*>(pOther);
        return pSame != nullptr && pSame->m_pManager == m_pManager && pSame->m_nIndex == m_nIndex;
    }

private:
    void Step(int nDelta)
    {
        Clamp(m_nIndex + nDelta);
        SkipToMatch(nDelta);
    }

    void Clamp(int nIndex)
    {
        int const nCount = TList::Count(m_pManager);
        m_nIndex = nIndex >= nCount ? nCount : nIndex < 0 ? -1 : nIndex;
    }

    bool IsMatch()
    {
        if (!m_filter)
            return true;
        Item* pItem = TList::At(m_pManager, m_nIndex);
        return pItem != nullptr && m_filter(pItem);
    }

    void SkipToMatch(int nDelta)
    {
        int const nStep = nDelta >= 0 ? 1 : -1;
        while (!IsEnd() && !IsMatch())
            Clamp(m_nIndex + nStep);
    }

    Manager* m_pManager;
    int m_nStep;
    int m_nIndex = 0;
    Filter m_filter;
};
