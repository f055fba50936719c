#pragma once
// The link sets of broadcasters and listeners: each side keeps the other
// side's members ordered by their creation-order identity (QKIdentity.h).
//
// A page of drawings links every zone to its drawing and every drawing to
// its neighbours: hundreds of thousands of sets, nearly all of one to a
// dozen members. So a set is one sorted array of (identity, member) rather
// than a tree node per link, with room for one member inside the set
// itself: the member's pointer alone, which answers its identity when a
// second member comes (an entry of 16 bytes there would cost each of the
// two sets of every kernel object 8 bytes more).
// Members are nearly always added in identity order (the newer object
// links to the older one), which appends. A large set (a style that
// thousands of rows joined) leaves a hole where a member left, so that its
// members leaving one by one do not shift the array each time; holes go
// when they outnumber the members. The holes at the front are counted, so
// that a set emptied from the front (a dying broadcaster) does not search
// through them again for each member. Arrays come from the pool of small
// blocks, like the objects that hold the sets.
//
// Capacities are powers of two, kept as their exponent, and the room this
// leaves in the header holds one byte of the owner's (see GetOwnerByte):
// every kernel object is a listener and most are broadcasters too, and a
// flag word of their own beside each set would cost them 16 bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "QKIdentity.h"
#include "QKSmallBlockPool.h"

template <class T>
class TQKLinkSet {
    struct Entry {
        QKIdentity id;
        T* link;  // null: a hole left by a member that left
    };

public:
    class const_iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using reference = T* const&;
        using pointer = T* const*;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        T* const& operator*() const { return m_one != nullptr ? *m_one : m_at->link; }
        const_iterator& operator++()
        {
            if (m_one != nullptr) {
                m_one = nullptr;
                return *this;
            }
            ++m_at;
            Skip();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator const before = *this;
            ++*this;
            return before;
        }
        bool operator==(const_iterator const& other) const { return m_at == other.m_at && m_one == other.m_one; }

    private:
        friend class TQKLinkSet;
        const_iterator(Entry const* at, Entry const* end) : m_at(at), m_end(end) { Skip(); }
        // The member kept inside the set (null: past it).
        explicit const_iterator(T* const* one) : m_one(one) {}
        void Skip()
        {
            while (m_at != m_end && m_at->link == nullptr)
                ++m_at;
        }
        Entry const* m_at = nullptr;
        Entry const* m_end = nullptr;
        T* const* m_one = nullptr;
    };
    using iterator = const_iterator;
    using value_type = T*;
    using size_type = std::size_t;

    TQKLinkSet() = default;
    TQKLinkSet(TQKLinkSet const& other) { Assign(other); }
    TQKLinkSet(TQKLinkSet&& other) noexcept { Take(other); }
    TQKLinkSet& operator=(TQKLinkSet const& other)
    {
        if (this != &other) {
            Release();
            Assign(other);
        }
        return *this;
    }
    TQKLinkSet& operator=(TQKLinkSet&& other) noexcept
    {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~TQKLinkSet() { Release(); }

    const_iterator begin() const
    {
        if (IsInline())
            return const_iterator(m_used != 0 ? &m_one : nullptr);
        return const_iterator(m_heap + m_head, m_heap + m_used);
    }
    const_iterator end() const
    {
        if (IsInline())
            return const_iterator(nullptr);
        return const_iterator(m_heap + m_used, m_heap + m_used);
    }
    std::size_t size() const { return m_live; }
    bool empty() const { return m_live == 0; }

    // False for null and for a member already in the set.
    bool insert(T* link)
    {
        if (link == nullptr)
            return false;
        if (IsInline()) {
            if (m_used == 0) {
                m_one = link;
                m_used = 1;
                m_live = 1;
                return true;
            }
            if (m_one == link)
                return false;
            Grow();  // the member kept inside moves to an array
        }
        QKIdentity const id = link->GetIdentity();
        Entry* const first = Data();
        if (m_used == 0 || first[m_used - 1].id < id) {
            Grow();
            Data()[m_used++] = Entry{id, link};
            ++m_live;
            return true;
        }
        Entry* const at = Find(id);
        std::uint32_t index = static_cast<std::uint32_t>(at - first);
        m_head = std::min(m_head, index);
        if (at != first + m_used && at->id == id) {
            if (at->link != nullptr)
                return false;
            at->link = link;  // the hole it left
            ++m_live;
            return true;
        }
        ++m_live;
        // A hole just before takes the member without a shift.
        if (index > 0 && first[index - 1].link == nullptr) {
            first[index - 1] = Entry{id, link};
            m_head = std::min(m_head, index - 1);
            return true;
        }
        // Members coming back newest first (an undo) land before the ones
        // that came back just before them: the shorter side moves, towards
        // holes at the front opened for it.
        std::uint32_t const nAfter = m_used - index;
        if (nAfter >= kHoleFrom && index - m_head < nAfter) {
            if (m_head == 0)
                index += OpenFront();
            Entry* const data = Data();
            std::memmove(data + m_head - 1, data + m_head, (index - m_head) * sizeof(Entry));
            data[index - 1] = Entry{id, link};
            --m_head;
            return true;
        }
        Grow();
        Entry* const data = Data();
        std::memmove(data + index + 1, data + index, (m_used - index) * sizeof(Entry));
        data[index] = Entry{id, link};
        ++m_used;
        return true;
    }

    // The number of members removed (0 or 1).
    std::size_t erase(T const* link)
    {
        if (link == nullptr || m_live == 0)
            return 0;
        if (IsInline()) {
            if (m_one != link)
                return 0;
            m_used = 0;
            m_live = 0;
            return 1;
        }
        Entry* const at = Find(link->GetIdentity());
        if (at == Data() + m_used || at->link != link)
            return 0;
        Remove(at);
        return 1;
    }

    bool contains(T const* link) const
    {
        if (link == nullptr || m_live == 0)
            return false;
        if (IsInline())
            return m_one == link;
        Entry const* const at = const_cast<TQKLinkSet*>(this)->Find(link->GetIdentity());
        return at != Data() + m_used && at->link == link;
    }

    // A byte the owner of the set keeps in the set's header (a listener's
    // enabled flag, a broadcaster's delivery state): never copied or moved
    // with the members, so it stays with the object that holds the set.
    std::uint8_t GetOwnerByte() const { return m_ownerByte; }
    void SetOwnerByte(std::uint8_t value) const { m_ownerByte = value; }

    // The member of lowest identity; the set must not be empty.
    T* front() const { return *begin(); }
    // Removes the member of lowest identity and returns it.
    T* take_front()
    {
        if (IsInline()) {
            m_used = 0;
            m_live = 0;
            return m_one;
        }
        Entry* const at = Data() + m_head;
        T* const link = at->link;
        Remove(at);
        return link;
    }

private:
    static constexpr std::uint32_t kInline = 1;  // a capacity of 1 << 0
    // Below this many entries a leaving member is closed up at once.
    static constexpr std::uint32_t kHoleFrom = 32;

    std::uint32_t Capacity() const { return std::uint32_t{1} << m_capacityShift; }
    // The set holds at most one member, inside itself and without holes.
    bool IsInline() const { return m_capacityShift == 0; }
    // The array of entries of a set that is not inline.
    Entry* Data() { return m_heap; }
    Entry const* Data() const { return m_heap; }

    Entry* Find(QKIdentity id)
    {
        Entry* const first = Data();
        return std::lower_bound(first, first + m_used, id, [](Entry const& e, QKIdentity wanted) { return e.id < wanted; });
    }

    void Remove(Entry* at)
    {
        --m_live;
        Entry* const data = Data();
        if (m_used < kHoleFrom) {
            std::memmove(at, at + 1, static_cast<std::size_t>(data + m_used - (at + 1)) * sizeof(Entry));
            --m_used;
            return;
        }
        at->link = nullptr;
        while (m_head < m_used && data[m_head].link == nullptr)
            ++m_head;
        if (m_used - m_live > m_live) {
            Entry* const last = std::remove_if(data, data + m_used, [](Entry const& e) { return e.link == nullptr; });
            m_used = static_cast<std::uint32_t>(last - data);
            m_head = 0;
        }
    }

    // Room for one more entry.
    void Grow() { Reserve(m_used + 1); }
    void Reserve(std::uint32_t nEntries)
    {
        if (nEntries <= Capacity())
            return;
        std::uint8_t shift = m_capacityShift < 2 ? 2 : static_cast<std::uint8_t>(m_capacityShift + 1);
        while ((std::uint32_t{1} << shift) < nEntries)
            ++shift;
        std::uint32_t const capacity = std::uint32_t{1} << shift;
        auto* const bigger = static_cast<Entry*>(QKSmallBlockPool::Allocate(capacity * sizeof(Entry)));
        if (!IsInline())
            std::memcpy(bigger, m_heap, m_used * sizeof(Entry));
        else if (m_used != 0)
            bigger[0] = Entry{m_one->GetIdentity(), m_one};
        Release();
        m_heap = bigger;
        m_capacityShift = shift;
    }
    // Moves every entry back behind new holes at the front (half as many as
    // members, so that members added in falling order each take one) and
    // returns how many. Their identity 0 is below every member's: identities
    // start at 1.
    std::uint32_t OpenFront()
    {
        std::uint32_t const nOpened = std::max(kHoleFrom, m_live / 2);
        Reserve(m_used + nOpened);
        Entry* const data = Data();
        std::memmove(data + nOpened, data, m_used * sizeof(Entry));
        std::fill(data, data + nOpened, Entry{0, nullptr});
        m_used += nOpened;
        m_head = nOpened;
        return nOpened;
    }

    void Release()
    {
        if (!IsInline())
            QKSmallBlockPool::Release(m_heap, Capacity() * sizeof(Entry));
        m_capacityShift = 0;
    }

    // Into an empty set (capacity kInline, nothing owned).
    void Assign(TQKLinkSet const& other)
    {
        m_used = 0;
        m_live = 0;
        m_head = 0;
        for (T* link : other)
            insert(link);
    }

    void Take(TQKLinkSet& other)
    {
        m_used = other.m_used;
        m_live = other.m_live;
        m_head = other.m_head;
        m_capacityShift = other.m_capacityShift;
        if (other.IsInline())
            m_one = other.m_one;
        else
            m_heap = other.m_heap;
        other.m_capacityShift = 0;
        other.m_used = 0;
        other.m_live = 0;
        other.m_head = 0;
    }

    std::uint32_t m_used = 0;  // entries, holes included
    std::uint32_t m_live = 0;  // members
    std::uint32_t m_head = 0;  // holes before the first member
    std::uint8_t m_capacityShift = 0;  // capacity 1 << shift; 0: kInline
    mutable std::uint8_t m_ownerByte = 0;
    union {
        T* m_one = nullptr;  // inline: the member, when m_used is 1
        Entry* m_heap;
    };
};

class CQKListener;
class CQKBroadcaster;

using CQKListenerSet = TQKLinkSet<CQKListener>;
using CQKBroadcasterSet = TQKLinkSet<CQKBroadcaster>;
