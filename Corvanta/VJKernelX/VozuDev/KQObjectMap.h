#pragma once
// A map from kernel objects to kernel objects, ordered by the keys' object
// IDs (so walks over it do not depend on memory layout), with a hash index
// beside it: the layout looks up the appearance of every tree item it
// visits, and a page holds thousands.

#include "CQKObjectPtrT.h"
#include "KQClassID.h"

#include <cstddef>
#include <map>
#include <unordered_map>

template <class TKey, class TValue>
class CKQObjectMap {
public:
    using KeyRef = CQKObjectPtrT<TKey, vj_ClassID>;
    using ValueRef = CQKObjectPtrT<TValue, vj_ClassID>;
    using Ordered = std::map<KeyRef, ValueRef>;

    TValue* Find(TKey* pKey) const
    {
        if (pKey == nullptr)
            return nullptr;
        auto const found = m_index.find(pKey->GetID());
        return found != m_index.end() ? found->second : nullptr;
    }
    void Set(TKey* pKey, TValue* pValue)
    {
        m_ordered[KeyRef(pKey)] = ValueRef(pValue);
        m_index[pKey->GetID()] = pValue;
    }
    void Erase(TKey* pKey)
    {
        m_ordered.erase(KeyRef(pKey));
        m_index.erase(pKey->GetID());
    }
    std::size_t size() const { return m_ordered.size(); }
    typename Ordered::const_iterator begin() const { return m_ordered.begin(); }
    typename Ordered::const_iterator end() const { return m_ordered.end(); }
    bool operator==(CKQObjectMap const& other) const { return m_ordered == other.m_ordered; }

private:
    Ordered m_ordered;
    std::unordered_map<QKLong, TValue*> m_index;
};
