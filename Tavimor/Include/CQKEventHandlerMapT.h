#pragma once
// The table of a listener that reacts to many event codes: from code to one
// of the listener's members. The listener writes its entries as a constant
// array and builds the map from it once, in its constructor
// (QKInitEventHandlersMap); OnEventHandler then answers Dispatch.

#include <algorithm>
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
    }

    Handler Find(E code) const
    {
        auto found = std::lower_bound(m_entries.begin(), m_entries.end(), code,
                                      [](Entry const& entry, E c) { return entry.code < c; });
        return found != m_entries.end() && found->code == code ? found->handler : nullptr;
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

private:
    std::vector<Entry> m_entries;
};
