#pragma once
// The list of objects a copy writes, which the managers may extend with
// objects that must travel along (a task's links and assignments, say).
// An object added twice is copied twice.

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

template <class TClassID>
class CQKObjectT;
template <class TClassID>
class CQKObjectManagerT;

template <class TClassID>
class CQKPreCopyObjectList {
public:
    using Position = std::vector<int>::const_iterator;

    // Neither the ID list nor the object manager is owned.
    CQKPreCopyObjectList(std::vector<int>* ids, CQKObjectManagerT<TClassID> const* objectManager)
        : m_ids(ids), m_objectManager(objectManager)
    {
    }

    // Appends the object's ID when it belongs to this object manager.
    bool AddObject(CQKObjectT<TClassID>* object)
    {
        if (!m_objectManager->IsMyObject(object))
            return false;
        m_ids->push_back(object->GetID());
        return true;
    }

    void PushBack(CQKPreCopyObjectList const& other)
    {
        // Copy first: the other list may be this one.
        std::vector<int> const added = *other.m_ids;
        m_ids->insert(m_ids->end(), added.begin(), added.end());
    }

    // Whether the object's ID is listed. The IDs are indexed as they come
    // (while managers add to it the list only grows), so a copy that asks
    // once per object of a long chain stays linear. IDs of this object
    // manager are a bit each (they come from one counter); any other number
    // a caller listed goes to a set.
    bool Holds(CQKObjectT<TClassID> const* object) const { return Holds(static_cast<int>(object->GetID())); }
    bool Holds(int id) const
    {
        if (m_indexed > m_ids->size()) {
            m_bits.assign(m_bits.size(), 0);
            m_others.clear();
            m_indexed = 0;
        }
        for (; m_indexed < m_ids->size(); ++m_indexed)
            Index((*m_ids)[m_indexed]);
        if (id >= 0 && static_cast<std::size_t>(id) / 64 < m_bits.size() &&
            (m_bits[static_cast<std::size_t>(id) / 64] & Bit(id)) != 0)
            return true;
        return !m_others.empty() && m_others.count(id) != 0;
    }

    Position CreateIterator() const { return m_ids->cbegin(); }
    bool IsEnd(Position position) const { return position == m_ids->cend(); }
    std::vector<int> const& GetIDs() const { return *m_ids; }

private:
    bool IsOwnID(int id) const { return id >= 0 && id < m_objectManager->GetNextID(); }
    static std::uint64_t Bit(int id) { return std::uint64_t{1} << (static_cast<unsigned>(id) % 64); }
    void Index(int id) const
    {
        if (!IsOwnID(id)) {
            m_others.insert(id);
            return;
        }
        std::size_t const word = static_cast<std::size_t>(id) / 64;
        if (word >= m_bits.size())
            m_bits.resize(static_cast<std::size_t>(m_objectManager->GetNextID()) / 64 + 1, 0);
        m_bits[word] |= Bit(id);
    }

    std::vector<int>* m_ids;
    CQKObjectManagerT<TClassID> const* m_objectManager;
    // The IDs of the first m_indexed entries.
    mutable std::vector<std::uint64_t> m_bits;
    mutable std::unordered_set<int> m_others;
    mutable std::size_t m_indexed = 0;
};
