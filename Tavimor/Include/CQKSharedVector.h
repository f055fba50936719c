#pragma once
// A vector with implicit sharing, for fields of undo records that hold lists
// growing with the document (every task, every link). The undo manager copies
// a record at every step, compares the working record with the last committed
// one and keeps one record per step in its history; with a plain vector each
// of these costs the whole list, so building a document one element at a time
// took quadratic time and memory.
//
// The elements lie in chunks listed by a spine; copies share the spine,
// spines share chunks. Copying is O(1); changing an element copies the spine
// (a pointer per chunk) and that one chunk, so each undo step keeps only what
// it changed. The first chunks are small (8, 8, 16, 32, 64 elements, then
// kChunkSize each): most lists hold a handful of elements (a drawing's
// children), and a whole chunk for each was a sixth of a large page's memory.
// A chunk is made with room for all it will hold: elements never move. Two
// vectors that share storage are equal at once; shared chunks are not compared.
//
// Reading never copies. Iterators are read-only, even on a non-const vector
// (so that searching a list does not copy it); elements are changed through
// the non-const operator[], at, front, back and the changing operations,
// which copy the spine and the chunk concerned when another vector still
// shares them. An iterator is a position: it stays valid across changes that
// leave its position in range. A reference to an element stays valid until
// the vector is changed at a lower position or its chunk is copied.

#include <algorithm>
#include <bit>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class CQKSharedVector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = T const&;

    // Elements per chunk (fewer in the first ones): a change copies at most this many.
    static constexpr size_type kChunkSize = 128;
    static constexpr size_type kFirstChunkSize = 8;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T const*;
        using reference = T const&;

        const_iterator() = default;
        const_iterator(CQKSharedVector const* pOwner, size_type n) : m_pOwner(pOwner), m_n(n) {}

        reference operator*() const { return (*m_pOwner)[m_n]; }
        pointer operator->() const { return &(*m_pOwner)[m_n]; }
        reference operator[](difference_type d) const { return (*m_pOwner)[Moved(d)]; }

        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) { return Step(1); }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) { return Step(-1); }
        const_iterator& operator+=(difference_type d)
        {
            m_n = Moved(d);
            return *this;
        }
        const_iterator& operator-=(difference_type d) { return *this += -d; }
        friend const_iterator operator+(const_iterator it, difference_type d) { return it += d; }
        friend const_iterator operator+(difference_type d, const_iterator it) { return it += d; }
        friend const_iterator operator-(const_iterator it, difference_type d) { return it -= d; }
        friend difference_type operator-(const_iterator const& a, const_iterator const& b)
        {
            return static_cast<difference_type>(a.m_n) - static_cast<difference_type>(b.m_n);
        }
        friend bool operator==(const_iterator const& a, const_iterator const& b) { return a.m_n == b.m_n; }
        friend auto operator<=>(const_iterator const& a, const_iterator const& b) { return a.m_n <=> b.m_n; }

        size_type Position() const { return m_n; }

    private:
        size_type Moved(difference_type d) const
        {
            return static_cast<size_type>(static_cast<difference_type>(m_n) + d);
        }
        const_iterator Step(difference_type d)
        {
            const_iterator const before = *this;
            *this += d;
            return before;
        }

        CQKSharedVector const* m_pOwner = nullptr;
        size_type m_n = 0;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    CQKSharedVector() = default;
    CQKSharedVector(std::initializer_list<T> values)
    {
        for (T const& value : values)
            push_back(value);
    }

    // --- Reading: never copies ------------------------------------------------

    size_type size() const { return m_pSpine ? m_pSpine->size : 0; }
    bool empty() const { return size() == 0; }
    const_reference operator[](size_type n) const
    {
        Place const place = PlaceOf(n);
        return (*m_pSpine->chunks[place.chunk])[place.offset];
    }
    const_reference at(size_type n) const
    {
        CheckRange(n);
        return (*this)[n];
    }
    const_reference front() const { return (*this)[0]; }
    const_reference back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    // The position below `limit` of the element the predicate names, sought
    // outwards from the hint, one step each way in turn; `limit` when none
    // is there. A batch removing neighbours one after the other finds each
    // near the last, where a search from the front read the whole list.
    template <class Pred>
    size_type FindNear(size_type hint, size_type limit, Pred pred) const
    {
        limit = std::min(limit, size());
        if (limit == 0)
            return limit;
        hint = std::min(hint, limit - 1);
        for (size_type step = 0; step <= hint || hint + step < limit; ++step) {
            if (hint + step < limit && pred((*this)[hint + step]))
                return hint + step;
            if (step != 0 && step <= hint && pred((*this)[hint - step]))
                return hint - step;
        }
        return limit;
    }

    // Whether the two vectors hold one storage (for tests and diagnostics).
    bool IsSharedWith(CQKSharedVector const& other) const { return m_pSpine && m_pSpine == other.m_pSpine; }
    // How many chunks the two vectors share (for tests and diagnostics).
    size_type SharedChunkCount(CQKSharedVector const& other) const
    {
        size_type nShared = 0;
        if (!m_pSpine || !other.m_pSpine)
            return 0;
        for (size_type c = 0; c < m_pSpine->chunks.size() && c < other.m_pSpine->chunks.size(); ++c)
            nShared += m_pSpine->chunks[c] == other.m_pSpine->chunks[c] ? 1 : 0;
        return nShared;
    }

    // --- Changing: copies what is shared first ----------------------------------

    reference operator[](size_type n)
    {
        Place const place = PlaceOf(n);
        return MutableChunk(place.chunk)[place.offset];
    }
    reference at(size_type n)
    {
        CheckRange(n);
        return (*this)[n];
    }
    reference front() { return (*this)[0]; }
    reference back() { return (*this)[size() - 1]; }

    void push_back(T const& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args>
    reference emplace_back(Args&&... args)
    {
        Spine& spine = MutableSpine();
        Chunk* pChunk = nullptr;
        if (spine.size == ChunkBegin(spine.chunks.size())) {
            spine.chunks.push_back(NewChunk(spine.chunks.size()));
            pChunk = spine.chunks.back().get();
        } else {
            pChunk = &MutableChunk(spine.chunks.size() - 1);
        }
        reference added = pChunk->emplace_back(std::forward<Args>(args)...);
        ++spine.size;
        return added;
    }
    void pop_back() { Truncate(size() - 1); }

    // One element goes in at the end and is moved into place: the elements
    // after it shift in their chunks instead of being copied out and back.
    iterator insert(const_iterator pos, T const& value)
    {
        push_back(value);
        Move(size() - 1, pos.Position());
        return iterator(this, pos.Position());
    }
    iterator insert(const_iterator pos, T&& value)
    {
        push_back(std::move(value));
        Move(size() - 1, pos.Position());
        return iterator(this, pos.Position());
    }
    template <class InputIt>
    iterator insert(const_iterator pos, InputIt first, InputIt last)
    {
        std::vector<T> const values(first, last);
        return Splice(pos.Position(), pos.Position(), values.begin(), values.end());
    }
    // One element is moved to the end and dropped there, as insert does
    // the other way round: removing thousands from a long list one by one
    // shifts them in place.
    iterator erase(const_iterator pos)
    {
        Move(pos.Position(), size() - 1);
        Truncate(size() - 1);
        return iterator(this, pos.Position());
    }
    iterator erase(const_iterator first, const_iterator last)
    {
        if (last - first == 1)
            return erase(first);
        std::vector<T> const none;
        return Splice(first.Position(), last.Position(), none.begin(), none.end());
    }
    // Takes the element out of position `from` and inserts it so that it ends
    // at `to` (both below size()). Only the chunks between the two positions
    // change, each copied at most once and shifted in place by one: a move to
    // the front of a long list costs a shift, not a copy per element.
    void Move(size_type from, size_type to)
    {
        if (from == to)
            return;
        Place const first = PlaceOf(std::min(from, to));
        Place const last = PlaceOf(std::max(from, to));
        T carried = std::move(MutableChunk(PlaceOf(from).chunk)[PlaceOf(from).offset]);
        if (from < to) {
            // Each chunk moves down by one and takes the next chunk's first
            // element (not yet moved) into its last slot.
            for (size_type c = first.chunk; c <= last.chunk; ++c) {
                Chunk& chunk = MutableChunk(c);
                auto const lo = chunk.begin() + static_cast<difference_type>(c == first.chunk ? first.offset : 0);
                auto const hi = chunk.begin() + static_cast<difference_type>(c == last.chunk ? last.offset : chunk.size() - 1);
                std::move(lo + 1, hi + 1, lo);
                *hi = c == last.chunk ? std::move(carried) : (*m_pSpine->chunks[c + 1])[0];
            }
        } else {
            for (size_type c = last.chunk + 1; c-- > first.chunk;) {
                Chunk& chunk = MutableChunk(c);
                auto const lo = chunk.begin() + static_cast<difference_type>(c == first.chunk ? first.offset : 0);
                auto const hi = chunk.begin() + static_cast<difference_type>(c == last.chunk ? last.offset : chunk.size() - 1);
                std::move_backward(lo, hi, hi + 1);
                *lo = c == first.chunk ? std::move(carried) : m_pSpine->chunks[c - 1]->back();
            }
        }
    }
    // Empties without touching what another vector still shares.
    void clear() { m_pSpine.reset(); }
    // Chunks never move their elements, so there is nothing to reserve.
    void reserve(size_type /*n*/) {}
    void swap(CQKSharedVector& other) noexcept { m_pSpine.swap(other.m_pSpine); }

    // Removes the elements for which pred holds, keeping the order of the
    // others; the number removed. Nothing is copied when none is removed.
    template <class Pred>
    size_type EraseIf(Pred pred)
    {
        size_type nFirst = 0;
        while (nFirst < size() && !pred((*this)[nFirst]))
            ++nFirst;
        if (nFirst == size())
            return 0;
        std::vector<T> kept;
        for (size_type n = nFirst + 1; n < size(); ++n)
            if (!pred((*this)[n]))
                kept.push_back((*this)[n]);
        size_type const nRemoved = size() - nFirst - kept.size();
        Truncate(nFirst);
        for (T& value : kept)
            push_back(std::move(value));
        return nRemoved;
    }

    friend bool operator==(CQKSharedVector const& a, CQKSharedVector const& b)
    {
        if (a.m_pSpine == b.m_pSpine)
            return true;
        if (a.size() != b.size())
            return false;
        if (a.empty())
            return true;
        auto const& aChunks = a.m_pSpine->chunks;
        auto const& bChunks = b.m_pSpine->chunks;
        for (size_type c = 0; c < aChunks.size(); ++c)
            if (aChunks[c] != bChunks[c] && *aChunks[c] != *bChunks[c])
                return false;
        return true;
    }

private:
    using Chunk = std::vector<T>;
    using ChunkPtr = std::shared_ptr<Chunk>;
    struct Spine {
        std::vector<ChunkPtr> chunks;
        size_type size = 0;
    };

    // Where position n lies: chunk and offset in it.
    struct Place {
        size_type chunk;
        size_type offset;
    };
    // Chunks below this one hold the first kChunkSize positions.
    static constexpr size_type kSmallChunks = std::bit_width(kChunkSize / kFirstChunkSize);
    static_assert(std::has_single_bit(kChunkSize) && std::has_single_bit(kFirstChunkSize) &&
                  kFirstChunkSize <= kChunkSize);

    static constexpr Place PlaceOf(size_type n)
    {
        if (n >= kChunkSize)
            return {n / kChunkSize + kSmallChunks - 1, n % kChunkSize};
        if (n < kFirstChunkSize)
            return {0, n};
        size_type const nBits = std::bit_width(n);
        size_type const nBegin = size_type(1) << (nBits - 1);
        return {nBits - std::bit_width(kFirstChunkSize) + 1, n - nBegin};
    }
    // The first position of chunk c.
    static constexpr size_type ChunkBegin(size_type c)
    {
        if (c == 0)
            return 0;
        if (c < kSmallChunks)
            return kFirstChunkSize << (c - 1);
        return (c - kSmallChunks + 1) * kChunkSize;
    }
    static constexpr size_type ChunkCapacity(size_type c) { return ChunkBegin(c + 1) - ChunkBegin(c); }

    static ChunkPtr NewChunk(size_type c)
    {
        auto pChunk = std::make_shared<Chunk>();
        pChunk->reserve(ChunkCapacity(c));
        return pChunk;
    }

    void CheckRange(size_type n) const
    {
        if (n >= size())
            throw std::out_of_range("CQKSharedVector::at");
    }

    Spine& MutableSpine()
    {
        if (!m_pSpine)
            m_pSpine = std::make_shared<Spine>();
        else if (m_pSpine.use_count() > 1)
            m_pSpine = std::make_shared<Spine>(*m_pSpine);
        return *m_pSpine;
    }

    Chunk& MutableChunk(size_type c)
    {
        ChunkPtr& pChunk = MutableSpine().chunks[c];
        if (pChunk.use_count() > 1) {
            ChunkPtr pCopy = NewChunk(c);
            pCopy->assign(pChunk->begin(), pChunk->end());
            pChunk = std::move(pCopy);
        }
        return *pChunk;
    }

    // Keeps the first n elements.
    void Truncate(size_type n)
    {
        if (n >= size())
            return;
        if (n == 0) {
            clear();
            return;
        }
        Spine& spine = MutableSpine();
        size_type const nChunks = PlaceOf(n - 1).chunk + 1;
        spine.chunks.resize(nChunks);
        Chunk& last = MutableChunk(nChunks - 1);
        size_type const nInLast = n - ChunkBegin(nChunks - 1);
        last.erase(last.begin() + static_cast<difference_type>(nInLast), last.end());
        spine.size = n;
    }

    // Replaces the elements [first, last) by the values; the position of the
    // first value (of the element after the removed ones when there is none).
    template <class It>
    iterator Splice(size_type first, size_type last, It valuesBegin, It valuesEnd)
    {
        std::vector<T> tail(begin() + static_cast<difference_type>(last), end());
        Truncate(first);
        for (It it = valuesBegin; it != valuesEnd; ++it)
            push_back(*it);
        for (T& value : tail)
            push_back(std::move(value));
        return iterator(this, first);
    }

    std::shared_ptr<Spine> m_pSpine;
};

// Found by argument-dependent lookup where code calls erase_if unqualified.
template <class T, class Pred>
typename CQKSharedVector<T>::size_type erase_if(CQKSharedVector<T>& values, Pred pred)
{
    return values.EraseIf(pred);
}
