#pragma once
// A map kept as its entries in key order in a vector with implicit sharing
// (CQKSharedVector), for undo records that map every topic of a page: the
// first write of a step copies the record, and a node-based map was copied
// whole, so a page built in twenty brackets held twenty copies of a map
// growing to all its topics (half a kilobyte a topic a map). Copies share
// the entries' chunks; a change copies the chunks it writes.
//
// Keys are ordered by std::less, as std::map orders them, so walks over the
// entries meet them in the same order. Iterators are read-only positions
// (those of the vector); values change through SetAt or Set.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>

#include "CQKSharedVector.h"

template <class TKey, class TValue>
class TQKSharedMap {
public:
    using Entry = std::pair<TKey, TValue>;
    using Entries = CQKSharedVector<Entry>;
    using const_iterator = typename Entries::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    // The first entry whose key is not before `key`.
    const_iterator lower_bound(TKey const& key) const
    {
        return std::lower_bound(begin(), end(), key,
                                [](Entry const& entry, TKey const& wanted) { return std::less<TKey>()(entry.first, wanted); });
    }
    const_iterator find(TKey const& key) const
    {
        const_iterator const place = lower_bound(key);
        return place != end() && !std::less<TKey>()(key, place->first) ? place : end();
    }
    size_type count(TKey const& key) const { return find(key) != end() ? 1 : 0; }
    TValue const& at(TKey const& key) const
    {
        const_iterator const found = find(key);
        if (found == end())
            throw std::out_of_range("TQKSharedMap::at");
        return found->second;
    }

    // The key's value, its entry made when missing.
    void Set(TKey const& key, TValue value)
    {
        const_iterator const place = lower_bound(key);
        if (place != end() && !std::less<TKey>()(key, place->first))
            SetAt(place, std::move(value));
        else
            insert(place, key, std::move(value));
    }
    // The value of the entry at `place`.
    void SetAt(const_iterator place, TValue value) { m_entries[place.Position()].second = std::move(value); }
    // A new entry at `place`, which must be the key's lower bound (as
    // std::map's emplace_hint with the exact hint).
    const_iterator insert(const_iterator place, TKey const& key, TValue value)
    {
        return m_entries.insert(place, Entry(key, std::move(value)));
    }
    const_iterator erase(const_iterator place) { return m_entries.erase(place); }
    size_type erase(TKey const& key)
    {
        const_iterator const found = find(key);
        if (found == end())
            return 0;
        erase(found);
        return 1;
    }
    void clear() { m_entries.clear(); }

    friend bool operator==(TQKSharedMap const& a, TQKSharedMap const& b) { return a.m_entries == b.m_entries; }

private:
    Entries m_entries;
};
