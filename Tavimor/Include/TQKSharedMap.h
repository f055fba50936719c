#pragma once
// An ordered map whose copies share their entries, for undo records that map
// every topic of a page: the first write of a step copies the record, and a
// node-based map was copied whole, so a page built in twenty brackets held
// twenty copies of a map growing to all its topics (half a kilobyte a topic
// a map).
//
// The entries lie in key order in chunks of at most kChunkMax, listed by a
// spine that holds each chunk's last key beside it. Copies share the spine;
// spines share chunks. The first write after a copy copies the spine (a key
// and a pointer a chunk), and a write copies the one chunk it changes, so an
// undo step keeps only the chunks its topics fell in. A look-up is a binary
// search over the spine's last keys, then one in the chunk. An entry made or
// erased moves the entries after it in its chunk alone: a full chunk is cut
// in two, an empty one dropped, and a small one merged with a small
// neighbour. (A single vector in key order was tried: topics' keys are
// pointers in no useful order, so every insertion moved half the map, and
// building a page of 100,000 topics took twice as long.)
//
// Keys are ordered by std::less, as std::map orders them, so walks over the
// entries meet them in the same order. Iterators are read-only positions
// (chunk and offset); values change through SetAt or Set. An iterator stays
// valid across SetAt; any other change may move the entries.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class TKey, class TValue, std::size_t kChunkMax = 128>
class TQKSharedMap {
public:
    using Entry = std::pair<TKey, TValue>;
    using value_type = Entry;
    using size_type = std::size_t;

    static_assert(kChunkMax >= 4, "a chunk cut in two must leave room in both halves");

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry const*;
        using reference = Entry const&;

        const_iterator() = default;

        reference operator*() const { return m_pOwner->EntryAt(m_chunk, m_offset); }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            if (++m_offset == m_pOwner->ChunkSize(m_chunk)) {
                ++m_chunk;
                m_offset = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator const before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--()
        {
            if (m_offset == 0) {
                --m_chunk;
                m_offset = m_pOwner->ChunkSize(m_chunk);
            }
            --m_offset;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator const before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const_iterator const& a, const_iterator const& b)
        {
            return a.m_chunk == b.m_chunk && a.m_offset == b.m_offset;
        }

    private:
        friend class TQKSharedMap;
        const_iterator(TQKSharedMap const* pOwner, size_type chunk, size_type offset)
            : m_pOwner(pOwner), m_chunk(chunk), m_offset(offset)
        {
        }

        TQKSharedMap const* m_pOwner = nullptr;
        size_type m_chunk = 0;
        size_type m_offset = 0;
    };
    using iterator = const_iterator;

    // --- Reading: never copies ------------------------------------------------

    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, ChunkCount(), 0); }
    size_type size() const { return m_pSpine ? m_pSpine->size : 0; }
    bool empty() const { return size() == 0; }

    // The first entry whose key is not before `key`.
    const_iterator lower_bound(TKey const& key) const
    {
        size_type const c = ChunkOf(key);
        if (c == ChunkCount())
            return end();
        Chunk const& chunk = *m_pSpine->slots[c].pChunk;
        auto const place = std::lower_bound(chunk.begin(), chunk.end(), key, EntryBefore);
        return const_iterator(this, c, static_cast<size_type>(place - chunk.begin()));
    }
    const_iterator find(TKey const& key) const
    {
        const_iterator const place = lower_bound(key);
        return place != end() && !Less(key, place->first) ? place : end();
    }
    size_type count(TKey const& key) const { return find(key) != end() ? 1 : 0; }
    TValue const& at(TKey const& key) const
    {
        const_iterator const found = find(key);
        if (found == end())
            throw std::out_of_range("TQKSharedMap::at");
        return found->second;
    }

    // How many chunks hold the entries, and how many of them the two maps
    // share (for tests and diagnostics).
    size_type ChunkCount() const { return m_pSpine ? m_pSpine->slots.size() : 0; }
    size_type SharedChunkCount(TQKSharedMap const& other) const
    {
        std::vector<Chunk const*> theirs;
        for (size_type c = 0; c < other.ChunkCount(); ++c)
            theirs.push_back(other.m_pSpine->slots[c].pChunk.get());
        std::sort(theirs.begin(), theirs.end(), std::less<Chunk const*>());
        size_type nShared = 0;
        for (size_type c = 0; c < ChunkCount(); ++c)
            nShared += std::binary_search(theirs.begin(), theirs.end(), m_pSpine->slots[c].pChunk.get(),
                                          std::less<Chunk const*>())
                           ? 1
                           : 0;
        return nShared;
    }

    // --- Changing: copies what is shared first ----------------------------------

    // The key's value, its entry made when missing.
    void Set(TKey const& key, TValue value)
    {
        const_iterator const place = lower_bound(key);
        if (place != end() && !Less(key, place->first))
            SetAt(place, std::move(value));
        else
            insert(place, key, std::move(value));
    }
    // The value of the entry at `place`.
    void SetAt(const_iterator place, TValue value)
    {
        MutableChunk(place.m_chunk, 0)[place.m_offset].second = std::move(value);
    }
    // A new entry at `place`, which must be the key's lower bound (as
    // std::map's emplace_hint with the exact hint).
    const_iterator insert(const_iterator place, TKey const& key, TValue value)
    {
        Place const at = InsertionPlace(place);
        Chunk& chunk = MutableChunk(at.chunk, 1);
        if (chunk.size() == chunk.capacity())
            chunk.reserve(std::min(kChunkMax, chunk.size() + kGrowth));
        chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(at.offset), Entry(key, std::move(value)));
        Spine& spine = *m_pSpine;
        spine.slots[at.chunk].last = chunk.back().first;
        ++spine.size;
        return const_iterator(this, at.chunk, at.offset);
    }
    // The entry after the erased one.
    const_iterator erase(const_iterator place)
    {
        Place at{place.m_chunk, place.m_offset};
        Chunk& chunk = MutableChunk(at.chunk, 0);
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(at.offset));
        Spine& spine = *m_pSpine;
        --spine.size;
        if (chunk.empty()) {
            spine.slots.erase(spine.slots.begin() + static_cast<std::ptrdiff_t>(at.chunk));
            return const_iterator(this, at.chunk, 0);
        }
        spine.slots[at.chunk].last = chunk.back().first;
        at = MergedIfSmall(at);
        if (at.offset == ChunkSize(at.chunk))
            return const_iterator(this, at.chunk + 1, 0);
        return const_iterator(this, at.chunk, at.offset);
    }
    size_type erase(TKey const& key)
    {
        const_iterator const found = find(key);
        if (found == end())
            return 0;
        erase(found);
        return 1;
    }
    // Empties without touching what another map still shares.
    void clear() { m_pSpine.reset(); }

    // Entry by entry; chunks the two maps share are not read.
    friend bool operator==(TQKSharedMap const& a, TQKSharedMap const& b)
    {
        if (a.m_pSpine == b.m_pSpine)
            return true;
        if (a.size() != b.size())
            return false;
        size_type aChunk = 0, aOffset = 0, bChunk = 0, bOffset = 0;
        while (aChunk < a.ChunkCount()) {
            Chunk const& aEntries = *a.m_pSpine->slots[aChunk].pChunk;
            Chunk const& bEntries = *b.m_pSpine->slots[bChunk].pChunk;
            if (aOffset == 0 && bOffset == 0 && &aEntries == &bEntries) {
                ++aChunk;
                ++bChunk;
                continue;
            }
            if (!(aEntries[aOffset] == bEntries[bOffset]))
                return false;
            if (++aOffset == aEntries.size()) {
                ++aChunk;
                aOffset = 0;
            }
            if (++bOffset == bEntries.size()) {
                ++bChunk;
                bOffset = 0;
            }
        }
        return true;
    }

private:
    using Chunk = std::vector<Entry>;
    using ChunkPtr = std::shared_ptr<Chunk>;
    // A chunk and its last key, read by look-ups without reaching the chunk.
    struct Slot {
        TKey last;
        ChunkPtr pChunk;
    };
    struct Spine {
        std::vector<Slot> slots;
        size_type size = 0;
    };
    struct Place {
        size_type chunk;
        size_type offset;
    };

    // A full chunk grows by this many entries at a time: the copies an undo
    // step keeps hold little room they never use.
    static constexpr size_type kGrowth = kChunkMax / 8 > 0 ? kChunkMax / 8 : 1;

    static bool Less(TKey const& a, TKey const& b) { return std::less<TKey>()(a, b); }
    static bool EntryBefore(Entry const& entry, TKey const& key) { return Less(entry.first, key); }

    Entry const& EntryAt(size_type c, size_type offset) const { return (*m_pSpine->slots[c].pChunk)[offset]; }
    size_type ChunkSize(size_type c) const { return m_pSpine->slots[c].pChunk->size(); }

    // The first chunk whose last key is not before `key` (ChunkCount() when none).
    size_type ChunkOf(TKey const& key) const
    {
        if (!m_pSpine)
            return 0;
        auto const& slots = m_pSpine->slots;
        auto const found = std::lower_bound(slots.begin(), slots.end(), key,
                                            [](Slot const& slot, TKey const& wanted) { return Less(slot.last, wanted); });
        return static_cast<size_type>(found - slots.begin());
    }

    static ChunkPtr NewChunk(size_type capacity)
    {
        auto pChunk = std::make_shared<Chunk>();
        pChunk->reserve(std::min(kChunkMax, capacity));
        return pChunk;
    }

    Spine& MutableSpine()
    {
        if (!m_pSpine)
            m_pSpine = std::make_shared<Spine>();
        else if (m_pSpine.use_count() > 1)
            m_pSpine = std::make_shared<Spine>(*m_pSpine);
        return *m_pSpine;
    }

    // Chunk c, copied first (with room for `extra` more entries) when
    // another map shares it.
    Chunk& MutableChunk(size_type c, size_type extra)
    {
        ChunkPtr& pChunk = MutableSpine().slots[c].pChunk;
        if (pChunk.use_count() > 1) {
            ChunkPtr pCopy = NewChunk(pChunk->size() + extra);
            pCopy->assign(pChunk->begin(), pChunk->end());
            pChunk = std::move(pCopy);
        }
        return *pChunk;
    }

    // Where an entry whose lower bound is `place` goes, with room made for
    // it. Past the last entry it joins the last chunk, before a chunk's first
    // entry it may end the chunk before. A full chunk gets a new one beside
    // it for an entry at either of its ends, and is cut in two for one
    // between: entries made in key order (or in the reverse order) thus
    // fill their chunks.
    Place InsertionPlace(const_iterator place)
    {
        Spine& spine = MutableSpine();
        Place at{place.m_chunk, place.m_offset};
        if (spine.slots.empty()) {
            spine.slots.push_back(Slot{TKey(), NewChunk(kGrowth)});
            return {0, 0};
        }
        if (at.chunk == spine.slots.size())
            at = {at.chunk - 1, ChunkSize(at.chunk - 1)};
        else if (at.offset == 0 && at.chunk > 0 && ChunkSize(at.chunk) == kChunkMax && ChunkSize(at.chunk - 1) < kChunkMax)
            at = {at.chunk - 1, ChunkSize(at.chunk - 1)};
        if (ChunkSize(at.chunk) < kChunkMax)
            return at;
        if (at.offset == ChunkSize(at.chunk) || at.offset == 0) {
            // The full chunk stays as it is.
            size_type const c = at.offset == 0 ? at.chunk : at.chunk + 1;
            spine.slots.insert(spine.slots.begin() + static_cast<std::ptrdiff_t>(c), Slot{TKey(), NewChunk(kGrowth)});
            return {c, 0};
        }
        return Split(at);
    }

    // Cuts the chunk at `at` into two halves made anew (a copy kept by an
    // undo step holds no room left empty); where `at` then lies.
    Place Split(Place at)
    {
        Spine& spine = *m_pSpine;
        ChunkPtr const pWhole = spine.slots[at.chunk].pChunk;
        size_type const half = pWhole->size() / 2;
        ChunkPtr pFirst = NewChunk(half + kGrowth);
        ChunkPtr pSecond = NewChunk(pWhole->size() - half + kGrowth);
        pFirst->assign(pWhole->begin(), pWhole->begin() + static_cast<std::ptrdiff_t>(half));
        pSecond->assign(pWhole->begin() + static_cast<std::ptrdiff_t>(half), pWhole->end());
        spine.slots[at.chunk] = Slot{pFirst->back().first, std::move(pFirst)};
        spine.slots.insert(spine.slots.begin() + static_cast<std::ptrdiff_t>(at.chunk) + 1,
                           Slot{pSecond->back().first, std::move(pSecond)});
        if (at.offset <= half)
            return at;
        return {at.chunk + 1, at.offset - half};
    }

    // Merges the chunk at `at`, when it holds a quarter of a chunk or less,
    // with its smaller neighbour when the two fill half a chunk at most (so
    // that erasing and making entries in turn does not merge and cut the
    // same chunk every time); where `at` then lies.
    Place MergedIfSmall(Place at)
    {
        Spine& spine = *m_pSpine;
        if (ChunkSize(at.chunk) > kChunkMax / 4 || spine.slots.size() < 2)
            return at;
        bool const hasNext = at.chunk + 1 < spine.slots.size();
        bool const withNext =
            hasNext && (at.chunk == 0 || ChunkSize(at.chunk + 1) <= ChunkSize(at.chunk - 1));
        size_type const first = withNext ? at.chunk : at.chunk - 1;
        size_type const nFirst = ChunkSize(first);
        size_type const nSecond = ChunkSize(first + 1);
        if (nFirst + nSecond > kChunkMax / 2)
            return at;
        ChunkPtr pMerged = NewChunk(nFirst + nSecond);
        pMerged->assign(spine.slots[first].pChunk->begin(), spine.slots[first].pChunk->end());
        pMerged->insert(pMerged->end(), spine.slots[first + 1].pChunk->begin(), spine.slots[first + 1].pChunk->end());
        spine.slots[first] = Slot{spine.slots[first + 1].last, std::move(pMerged)};
        spine.slots.erase(spine.slots.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        if (at.chunk == first)
            return at;
        return {first, nFirst + at.offset};
    }

    std::shared_ptr<Spine> m_pSpine;
};
