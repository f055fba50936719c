#pragma once
// The numbered records of one undoable object, by ascending version.
//
// A page read from a file makes a hundred thousand objects that hold one
// record each and are never written again, so the first record lies inside
// the array itself: such an object takes no block for its array. An object
// that gets a second record (a write, a step of the history) moves them to
// a block from the pool of small blocks, with room for a few steps.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "CQKStateUndoObjectData.h"
#include "QKSmallBlockPool.h"
#include "QKTypes.h"

class CQKStateUndoRecords {
public:
    // The record and, kept in it, the count of commands that name its
    // version.
    struct Slot {
        Slot() = default;
        explicit Slot(std::unique_ptr<CQKStateUndoObjectData> record, QKULong uses = 0) : data(std::move(record))
        {
            data->SetUses(uses);
        }
        QKLong Version() const { return data->GetVersion(); }
        QKULong Uses() const { return data->GetUses(); }
        void SetUses(QKULong uses) { data->SetUses(uses); }

        std::unique_ptr<CQKStateUndoObjectData> data;
    };
    using iterator = Slot*;

    CQKStateUndoRecords() = default;
    CQKStateUndoRecords(CQKStateUndoRecords const&) = delete;
    CQKStateUndoRecords& operator=(CQKStateUndoRecords const&) = delete;
    ~CQKStateUndoRecords()
    {
        DestroyAll();
        ReleaseBlock();
    }

    Slot* begin() const { return Data(); }
    Slot* end() const { return Data() + m_size; }
    Slot& back() const { return Data()[m_size - 1]; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool IsInline() const { return m_capacity == kInline; }

    void push_back(Slot&& slot)
    {
        if (m_size == m_capacity)
            Grow();
        new (Data() + m_size) Slot(std::move(slot));
        ++m_size;
    }

    iterator erase(iterator at)
    {
        Slot* const last = end() - 1;
        for (Slot* it = at; it != last; ++it)
            *it = std::move(it[1]);
        last->~Slot();
        --m_size;
        return at;
    }

    template <class Pred>
    void erase_if(Pred pred)
    {
        Slot* kept = begin();
        for (Slot* it = begin(); it != end(); ++it) {
            if (pred(*it))
                continue;
            if (kept != it)
                *kept = std::move(*it);
            ++kept;
        }
        while (end() != kept) {
            end()[-1].~Slot();
            --m_size;
        }
    }

private:
    static constexpr std::uint32_t kInline = 1;
    // The first block: the state, the copy a write takes and a few steps.
    static constexpr std::uint32_t kFirstBlock = 4;

    Slot* Data() const
    {
        return m_capacity > kInline ? m_heap : std::launder(reinterpret_cast<Slot*>(const_cast<unsigned char*>(m_inline)));
    }

    // By half again rather than double: an object moved in each of a
    // build's brackets holds seven to nine records, which a doubled block
    // of sixteen left half empty, for as long as the history keeps them.
    void Grow()
    {
        std::uint32_t const capacity = m_capacity < kFirstBlock ? kFirstBlock : m_capacity + m_capacity / 2;
        auto* const bigger = static_cast<Slot*>(QKSmallBlockPool::Allocate(capacity * sizeof(Slot)));
        Slot* const old = Data();
        for (std::uint32_t n = 0; n < m_size; ++n) {
            new (bigger + n) Slot(std::move(old[n]));
            old[n].~Slot();
        }
        ReleaseBlock();
        m_heap = bigger;
        m_capacity = capacity;
    }

    void DestroyAll()
    {
        Slot* const data = Data();
        for (std::uint32_t n = 0; n < m_size; ++n)
            data[n].~Slot();
        m_size = 0;
    }

    void ReleaseBlock()
    {
        if (m_capacity > kInline)
            QKSmallBlockPool::Release(m_heap, m_capacity * sizeof(Slot));
        m_capacity = kInline;
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
    union {
        alignas(Slot) unsigned char m_inline[sizeof(Slot)];
        Slot* m_heap;
    };
};
