#pragma once
// The IDs a read met in the stream and the IDs their objects got here, for
// rebinding references once the whole stream is read. One pair per object
// read: a store lists its objects by ascending ID, so the pairs append to a
// sorted array rather than make a node each. A stream ID that comes out of
// order (a paste, a damaged file) goes to a hash map beside it, so that no
// order of records costs more than a map would. The first pair of a stream
// ID is the one kept.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "QKIDTable.h"

class QKIDPairs {
public:
    using Pair = std::pair<int, int>;

    // Keeps the first new ID given for a stream ID.
    void Add(int streamID, int newID)
    {
        if (m_pairs.empty() || m_pairs.back().first < streamID)
            m_pairs.emplace_back(streamID, newID);
        else if (InOrder(streamID) == nullptr)
            m_others.Add(streamID, newID);
    }
    // The new ID of a stream ID; null when none was read.
    int const* Find(int streamID) const
    {
        if (int const* found = InOrder(streamID))
            return found;
        // Mostly there are none; hashing each reference's ID for nothing
        // cost a load as much as the search.
        return m_others.Find(streamID);
    }
    bool Contains(int streamID) const { return Find(streamID) != nullptr; }
    // Gives a stream ID that was read another new ID.
    void Replace(int streamID, int newID)
    {
        if (int const* found = Find(streamID))
            *const_cast<int*>(found) = newID;
    }
    bool empty() const { return m_pairs.empty() && m_others.empty(); }
    std::size_t size() const { return m_pairs.size() + m_others.size(); }
    void reserve(std::size_t count) { m_pairs.reserve(count); }
    // Frees the room too: a read of a big store should not keep it.
    void clear()
    {
        std::vector<Pair>().swap(m_pairs);
        m_others.clear();
    }
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (Pair const& pair : m_pairs)
            visit(pair.first, pair.second);
        m_others.ForEach(visit);
    }
    // Puts the pairs that came out of order into the sorted array, so that
    // every later search is one there (a paste meets most of its stream IDs
    // out of order, and its references look each of them up).
    void Sort()
    {
        if (!m_others.empty())
            m_pairs = TakeSorted();
    }
    // Every pair by ascending stream ID; none are left. The pairs in order
    // are taken as they are, and only those that came out of order sorted.
    std::vector<Pair> TakeSorted()
    {
        std::vector<Pair> sorted;
        sorted.swap(m_pairs);
        if (m_others.empty())
            return sorted;
        auto const inOrder = static_cast<std::ptrdiff_t>(sorted.size());
        sorted.reserve(sorted.size() + m_others.size());
        m_others.ForEach([&sorted](int streamID, int newID) { sorted.emplace_back(streamID, newID); });
        m_others.clear();
        // No stream ID is in both parts, nor twice in one.
        SortByStreamID(sorted.begin() + inOrder, sorted.end());
        std::inplace_merge(sorted.begin(), sorted.begin() + inOrder, sorted.end());
        return sorted;
    }

private:
    // Stream IDs mostly lie close together (those of one system): then each
    // pair goes straight to its place, in time linear in their span.
    static void SortByStreamID(std::vector<Pair>::iterator begin, std::vector<Pair>::iterator end)
    {
        auto const count = static_cast<std::size_t>(end - begin);
        if (count < 2)
            return;
        auto const [lowest, highest] = std::minmax_element(
            begin, end, [](Pair const& a, Pair const& b) { return a.first < b.first; });
        auto const span = static_cast<std::size_t>(static_cast<long long>(highest->first) - lowest->first) + 1;
        if (span > 4 * count) {
            std::sort(begin, end);
            return;
        }
        int const first = lowest->first;
        std::vector<int> at(span, -1);
        for (auto pair = begin; pair != end; ++pair)
            at[static_cast<std::size_t>(static_cast<long long>(pair->first) - first)] = static_cast<int>(pair - begin);
        std::vector<Pair> placed;
        placed.reserve(count);
        for (int const index : at)
            if (index >= 0)
                placed.push_back(begin[index]);
        std::copy(placed.begin(), placed.end(), begin);
    }
    int const* InOrder(int streamID) const
    {
        // A read asks for each record's stream ID before adding it: past
        // the last one is the common answer.
        if (m_pairs.empty() || streamID < m_pairs.front().first || streamID > m_pairs.back().first)
            return nullptr;
        // The stream IDs ascend by at least 1, so a stream ID lies no
        // further in than its distance from the first; a store written
        // without gaps is found there at once, one with gaps searched
        // only up to there.
        std::size_t const distance = static_cast<std::size_t>(static_cast<long long>(streamID) - m_pairs.front().first);
        if (distance < m_pairs.size() && m_pairs[distance].first == streamID)
            return &m_pairs[distance].second;
        auto const end = m_pairs.begin() + static_cast<std::ptrdiff_t>(std::min(distance + 1, m_pairs.size()));
        auto const at = std::lower_bound(m_pairs.begin(), end, streamID,
                                         [](Pair const& pair, int wanted) { return pair.first < wanted; });
        return at != end && at->first == streamID ? &at->second : nullptr;
    }

    std::vector<Pair> m_pairs;               // ascending stream IDs
    QKIDTable m_others;                      // those that came out of order
};
