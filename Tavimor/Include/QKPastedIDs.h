#pragma once
// What a paste made of each ID its stream held: one pair (stream ID, new ID)
// per object read, by ascending stream ID. One sorted array rather than a
// node per pair: a paste of thousands of objects spent a tenth of its time
// building a tree it only searches afterwards.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class QKPastedIDs {
public:
    using Pair = std::pair<int, int>;  // stream ID, new ID
    using const_iterator = std::vector<Pair>::const_iterator;

    QKPastedIDs() = default;
    // The pairs must ascend by stream ID, each stream ID once.
    explicit QKPastedIDs(std::vector<Pair> sorted) : m_pairs(std::move(sorted)) {}
    QKPastedIDs(std::initializer_list<Pair> sorted) : m_pairs(sorted) {}

    // The new ID of a stream ID; null when the paste read none.
    int const* Find(int streamID) const
    {
        auto const at = std::lower_bound(m_pairs.begin(), m_pairs.end(), streamID,
                                         [](Pair const& pair, int wanted) { return pair.first < wanted; });
        return at != m_pairs.end() && at->first == streamID ? &at->second : nullptr;
    }
    std::optional<int> NewID(int streamID) const
    {
        int const* found = Find(streamID);
        return found != nullptr ? std::optional<int>(*found) : std::nullopt;
    }
    bool Contains(int streamID) const { return Find(streamID) != nullptr; }
    // As a map answers: throws when the paste read no such stream ID.
    int at(int streamID) const
    {
        int const* found = Find(streamID);
        if (found == nullptr)
            throw std::out_of_range("QKPastedIDs: no such stream ID");
        return *found;
    }
    std::size_t count(int streamID) const { return Contains(streamID) ? 1 : 0; }

    const_iterator begin() const { return m_pairs.begin(); }
    const_iterator end() const { return m_pairs.end(); }
    std::size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }
    void clear() { m_pairs.clear(); }
    bool operator==(QKPastedIDs const& other) const { return m_pairs == other.m_pairs; }

private:
    std::vector<Pair> m_pairs;
};
