#pragma once
// The table of a listener that reacts to many event codes: from code to one
// of the listener's members. The listener writes its entries as a constant
// array and builds the map from it once, in its constructor
// (QKInitEventHandlersMap); OnEventHandler then answers Dispatch.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "CQKEventT.h"
#include "QKTypes.h"

template <class TListener, class E>
class CQKEventHandlerMapT {
public:
    using Event = CQKEventT<E>;
    using Handler = QKLong (TListener::*)(Event* event);

    struct Entry {
        E code;
        Handler handler;
    };

    CQKEventHandlerMapT() = default;
    explicit CQKEventHandlerMapT(std::span<Entry const> entries) { Assign(entries); }

    // Replaces the table; for a code listed twice the first entry counts.
    void Assign(std::span<Entry const> entries)
    {
        m_entries.assign(entries.begin(), entries.end());
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](Entry const& a, Entry const& b) { return a.code < b.code; });
        auto last = std::unique(m_entries.begin(), m_entries.end(),
                                [](Entry const& a, Entry const& b) { return a.code == b.code; });
        m_entries.erase(last, m_entries.end());
        BuildSlots();
    }

    // Every listener of a kernel is asked about every event, thousands per
    // layout: one probe of an open-addressed table, at most half full, in
    // place of a binary search over the entries.
    Handler Find(E code) const
    {
        if (m_slots.empty())
            return nullptr;
        std::size_t const mask = m_slots.size() - 1;
        for (std::size_t n = SlotOf(code, mask);; n = (n + 1) & mask) {
            std::int32_t const index = m_slots[n];
            if (index < 0)
                return nullptr;
            Entry const& entry = m_entries[static_cast<std::size_t>(index)];
            if (entry.code == code)
                return entry.handler;
        }
    }

    // The handler's answer for the event's code, or -1 when none is listed
    // (also for a null event).
    QKLong Dispatch(TListener* self, Event* event) const
    {
        if (event == nullptr)
            return -1;
        Handler const handler = Find(event->GetClassID());
        return handler == nullptr ? -1 : (self->*handler)(event);
    }

    std::size_t GetCount() const { return m_entries.size(); }

    // The codes listed, for the listener to declare as the ones it handles.
    std::vector<E> GetCodes() const
    {
        std::vector<E> codes;
        codes.reserve(m_entries.size());
        for (Entry const& entry : m_entries)
            codes.push_back(entry.code);
        return codes;
    }

private:
    static std::size_t SlotOf(E code, std::size_t mask)
    {
        auto const key = static_cast<std::uint64_t>(code);
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    }

    void BuildSlots()
    {
        m_slots.clear();
        if (m_entries.empty())
            return;
        std::size_t size = 8;
        while (size < 2 * m_entries.size())
            size *= 2;
        m_slots.assign(size, -1);
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            std::size_t n = SlotOf(m_entries[index].code, size - 1);
            while (m_slots[n] >= 0)
                n = (n + 1) & (size - 1);
            m_slots[n] = static_cast<std::int32_t>(index);
        }
    }

    std::vector<Entry> m_entries;
    // Indexes into the entries by the code's hash, -1 where free.
    std::vector<std::int32_t> m_slots;
};
