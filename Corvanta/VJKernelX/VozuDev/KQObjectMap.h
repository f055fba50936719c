#pragma once
// A map from kernel objects to kernel objects, ordered by the keys' object
// IDs (so walks over it do not depend on memory layout), with a hash index
// beside it: the layout looks up the appearance of every tree item it
// visits, and a page holds thousands.
//
// Both live in chunked arrays that copies share: an undo step that adds a
// topic copies the chunks it changes, where copying whole arrays moved a
// megabyte per map on a page of 10,000 topics (and node-based containers
// allocated once per entry). New objects take the highest IDs, so entries
// are mostly appended. Changing members read through std::as_const, so that
// a look never copies a shared chunk.
//
// An erased key leaves the index at once but stays among the ordered
// entries until something reads them in order: deleting thousands of topics
// erases them one event at a time, and shifting the tail of the ordered
// entries for each made the deletion quadratic. The keys waiting are taken
// out together, in one pass, before the first ordered read.

#include "CQKObjectPtrT.h"
#include "CQKSharedVector.h"
#include "KQClassID.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class TKey, class TValue>
class CKQObjectMap {
public:
    using KeyRef = CQKObjectPtrT<TKey, vj_ClassID>;
    using ValueRef = CQKObjectPtrT<TValue, vj_ClassID>;
    using Entry = std::pair<KeyRef, ValueRef>;
    using Ordered = CQKSharedVector<Entry>;

    TValue* Find(TKey* pKey) const
    {
        if (pKey == nullptr || m_index.empty())
            return nullptr;
        QKLong const nID = pKey->GetID();
        for (std::size_t n = Home(nID);; n = (n + 1) & Mask()) {
            Slot const& slot = m_index[n];
            if (slot.pValue == nullptr)
                return nullptr;
            if (slot.nID == nID)
                return slot.pValue;
        }
    }
    void Set(TKey* pKey, TValue* pValue)
    {
        QKLong const nID = pKey->GetID();
        DropErased();
        auto const place = LowerBound(nID);
        if (place != std::as_const(m_ordered).end() && place->first.GetID() == nID)
            m_ordered[place.Position()].second = ValueRef(pValue);
        else
            m_ordered.insert(place, Entry(KeyRef(pKey), ValueRef(pValue)));
        IndexSet(nID, pValue);
    }
    // Fills the map at once, for a load that finds its pairs in any order:
    // of the pairs with one key the first stays, as with Set guarded by Find.
    // One sort and one index build, where a Set per pair searched and
    // shifted the ordered entries and grew the index step by step.
    void Assign(std::vector<std::pair<TKey*, TValue*>> const& aPairs)
    {
        struct Keyed {
            QKLong nID;
            TKey* pKey;
            TValue* pValue;
        };
        std::vector<Keyed> aKeyed;
        aKeyed.reserve(aPairs.size());
        for (auto const& [pKey, pValue] : aPairs)
            if (pValue != nullptr)
                aKeyed.push_back(Keyed{pKey->GetID(), pKey, pValue});
        auto const byID = [](Keyed const& a, Keyed const& b) { return a.nID < b.nID; };
        // A load finds the values in ID order, and they were mostly made in
        // the order of their keys: the pairs often come sorted already.
        if (!std::is_sorted(aKeyed.begin(), aKeyed.end(), byID))
            std::stable_sort(aKeyed.begin(), aKeyed.end(), byID);
        aKeyed.erase(std::unique(aKeyed.begin(), aKeyed.end(),
                                 [](Keyed const& a, Keyed const& b) { return a.nID == b.nID; }),
                     aKeyed.end());
        // Appended one by one: a range insert copies its range into a
        // vector of its own first, another pass over every entry.
        m_ordered.clear();
        m_aErased.clear();
        std::vector<Slot> aIndex(IndexSizeFor(aKeyed.size()));
        for (Keyed const& keyed : aKeyed) {
            m_ordered.emplace_back(KeyRef(keyed.pKey), ValueRef(keyed.pValue));
            PlaceIn(aIndex, Slot{keyed.nID, keyed.pValue});
        }
        m_index.clear();
        if (!aKeyed.empty())
            for (Slot const& slot : aIndex)
                m_index.emplace_back(slot);
        m_nIndexed = aKeyed.size();
    }
    // A key the index holds waits to leave the ordered entries; one it does
    // not hold (never set, or set without a value) is sought there at once.
    void Erase(TKey* pKey)
    {
        QKLong const nID = pKey->GetID();
        if (IndexErase(nID)) {
            m_aErased.push_back(nID);
            return;
        }
        DropErased();
        auto const place = LowerBound(nID);
        if (place != std::as_const(m_ordered).end() && place->first.GetID() == nID)
            m_ordered.erase(place);
    }
    std::size_t size() const { return Entries().size(); }
    typename Ordered::const_iterator begin() const { return Entries().begin(); }
    typename Ordered::const_iterator end() const { return Entries().end(); }
    bool operator==(CKQObjectMap const& other) const { return Entries() == other.Entries(); }

private:
    // Open addressing with linear probing; a null value marks a free slot
    // (a value is never null: a key without one is erased).
    struct Slot {
        QKLong nID = -1;
        TValue* pValue = nullptr;
    };

    // The ordered entries without the erased keys. Taking those out changes
    // no value a reader sees, so a const read may do it.
    Ordered const& Entries() const
    {
        DropErased();
        return m_ordered;
    }
    // One pass over the ordered entries for all the keys waiting (a binary
    // search for a single one, whose shift is then the only cost).
    void DropErased() const
    {
        if (m_aErased.empty())
            return;
        if (m_aErased.size() == 1) {
            auto const place = LowerBound(m_aErased.front());
            if (place != std::as_const(m_ordered).end() && place->first.GetID() == m_aErased.front())
                m_ordered.erase(place);
        } else {
            std::sort(m_aErased.begin(), m_aErased.end());
            m_ordered.EraseIf([this](Entry const& entry) {
                return std::binary_search(m_aErased.begin(), m_aErased.end(), entry.first.GetID());
            });
        }
        m_aErased.clear();
    }
    typename Ordered::const_iterator LowerBound(QKLong nID) const
    {
        return std::lower_bound(m_ordered.begin(), m_ordered.end(), nID,
                                [](Entry const& entry, QKLong nKey) { return entry.first.GetID() < nKey; });
    }
    std::size_t Mask() const { return m_index.size() - 1; }
    // Object IDs are handed out in sequence, so the ID itself spreads the
    // keys, and a walk over objects made together (a subtree) reads
    // neighbouring slots instead of one cache line per look-up.
    std::size_t Home(QKLong nID) const { return HomeIn(nID, Mask()); }
    static std::size_t HomeIn(QKLong nID, std::size_t nMask)
    {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(nID)) & nMask;
    }
    void IndexSet(QKLong nID, TValue* pValue)
    {
        if (pValue == nullptr) {
            IndexErase(nID);
            return;
        }
        if (2 * (m_nIndexed + 1) > m_index.size())
            Rehash(std::max<std::size_t>(16, 4 * (m_nIndexed + 1)));
        auto const& aIndex = std::as_const(m_index);
        std::size_t n = Home(nID);
        while (aIndex[n].pValue != nullptr && aIndex[n].nID != nID)
            n = (n + 1) & Mask();
        if (aIndex[n].pValue == nullptr)
            ++m_nIndexed;
        m_index[n] = Slot{nID, pValue};
    }
    // Backward-shift deletion keeps every probe chain unbroken without
    // tombstones.
    // Whether the index held the key.
    bool IndexErase(QKLong nID)
    {
        if (m_index.empty())
            return false;
        auto const& aIndex = std::as_const(m_index);
        std::size_t n = Home(nID);
        while (aIndex[n].pValue != nullptr && aIndex[n].nID != nID)
            n = (n + 1) & Mask();
        if (aIndex[n].pValue == nullptr)
            return false;
        --m_nIndexed;
        std::size_t nHole = n;
        for (std::size_t nNext = (n + 1) & Mask(); aIndex[nNext].pValue != nullptr; nNext = (nNext + 1) & Mask()) {
            std::size_t const nHome = Home(aIndex[nNext].nID);
            // The entry may fill the hole unless its home lies cyclically
            // in (hole, next].
            bool const bStays = nHole <= nNext ? (nHole < nHome && nHome <= nNext) : (nHole < nHome || nHome <= nNext);
            if (bStays)
                continue;
            m_index[nHole] = aIndex[nNext];
            nHole = nNext;
        }
        m_index[nHole] = Slot{};
        return true;
    }
    // At most half full, as Set keeps it.
    static std::size_t IndexSizeFor(std::size_t nEntries)
    {
        return PowerOfTwoFrom(std::max<std::size_t>(16, 2 * (nEntries + 1)));
    }
    static std::size_t PowerOfTwoFrom(std::size_t nAtLeast)
    {
        std::size_t nSize = 16;
        while (nSize < nAtLeast)
            nSize *= 2;
        return nSize;
    }
    // Into the first free slot from the key's home, in a new index that
    // holds no slot of that key yet (its size a power of two).
    static void PlaceIn(std::vector<Slot>& aIndex, Slot const& slot)
    {
        std::size_t const nMask = aIndex.size() - 1;
        std::size_t n = HomeIn(slot.nID, nMask);
        while (aIndex[n].pValue != nullptr)
            n = (n + 1) & nMask;
        aIndex[n] = slot;
    }
    void Rehash(std::size_t nAtLeast)
    {
        std::size_t const nSize = PowerOfTwoFrom(nAtLeast);
        std::vector<Slot> aNew(nSize);
        for (Slot const& slot : std::as_const(m_index))
            if (slot.pValue != nullptr)
                PlaceIn(aNew, slot);
        m_index.clear();
        for (Slot const& slot : aNew)
            m_index.push_back(slot);
    }

    // Changed by const reads only to take out the erased keys (see Entries).
    mutable Ordered m_ordered;
    // IDs erased from the index and still among the ordered entries.
    mutable std::vector<QKLong> m_aErased;
    CQKSharedVector<Slot> m_index;
    std::size_t m_nIndexed = 0;
};
