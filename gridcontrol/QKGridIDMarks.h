#pragma once
// Which objects a walk over the grid's tree met already, one bit per object
// ID. A set of pointers costs a node allocation and a cache miss per object,
// and the walks after a page was read meet every node and row; the IDs of
// live objects are small and distinct, so a bit vector sized by the object
// manager's next ID serves. An object without an ID (never registered) is
// kept by its address instead.

#include <cstddef>
#include <unordered_set>
#include <vector>

class QKGridIDMarks {
public:
    // `idBound`: the IDs expected lie below it (the manager's next ID); a
    // larger one grows the marks.
    explicit QKGridIDMarks(long idBound) : m_bits(idBound > 0 ? static_cast<std::size_t>(idBound) : 0) {}
    // Sized for the objects of the manager that `member` belongs to.
    template <class Object>
    static QKGridIDMarks For(Object const* member)
    {
        auto* objects = member != nullptr ? member->GetObjectManager() : nullptr;
        return QKGridIDMarks(objects != nullptr ? static_cast<long>(objects->GetNextID()) : 0);
    }

    // True when the object was not marked before (and marks it now).
    template <class Object>
    bool Mark(Object const* object)
    {
        long const id = static_cast<long>(object->GetID());
        if (id < 0)
            return m_unnumbered.insert(object).second;
        auto const at = static_cast<std::size_t>(id);
        if (at >= m_bits.size())
            m_bits.resize(at + 1);
        if (m_bits[at])
            return false;
        m_bits[at] = true;
        return true;
    }

private:
    std::vector<bool> m_bits;
    std::unordered_set<void const*> m_unnumbered;
};
