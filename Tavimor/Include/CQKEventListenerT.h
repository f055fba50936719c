#pragma once
// A receiver of queued events. It takes part in a flush only while it is
// enabled and not suspended; each pass hands it the whole batch at once.

#include <memory>
#include <set>
#include <vector>

#include "CQKEventT.h"
#include "QKTypes.h"

template <class E>
class CQKEventManagerT;

template <class E>
class CQKEventListenerT {
public:
    using Event = CQKEventT<E>;
    using EventArray = std::vector<Event*>;
    using Manager = CQKEventManagerT<E>;

    CQKEventListenerT() = default;
    CQKEventListenerT(CQKEventListenerT const&) = delete;
    CQKEventListenerT& operator=(CQKEventListenerT const&) = delete;
    virtual ~CQKEventListenerT()
    {
        while (!m_managers.empty())
            (*m_managers.begin())->RemoveListener(this);
    }

    virtual QKLong BeforeEventProcess(EventArray& /*events*/) { return 0; }
    virtual QKLong AfterEventProcess(EventArray& /*events*/) { return 0; }
    virtual QKLong OnEventHandler(Event* /*event*/) { return 0; }
    virtual QKLong OnBeginFlushEvents() { return 0; }
    virtual QKLong OnEndFlushEvents() { return 0; }

    // The batch: before, then each event in order, then after. Stops at once
    // when one of the calls destroyed the listener.
    bool ReciveEvents(EventArray const& events)
    {
        EventArray batch(events);
        std::weak_ptr<void> const life = GetLifeToken();
        BeforeEventProcess(batch);
        for (Event* event : batch) {
            if (life.expired())
                return true;
            OnEventHandler(event);
        }
        if (!life.expired())
            AfterEventProcess(batch);
        return true;
    }

    bool IsTakingPart() const { return m_bEnabled != 0 && m_bSuspended == 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled ? 1 : 0; }
    bool IsSuspended() const { return m_bSuspended != 0; }
    // Lasts until the end of the next flush, which clears it.
    void SetSuspended(bool suspended) { m_bSuspended = suspended ? 1 : 0; }

    std::set<Manager*> const& GetManagers() const { return m_managers; }
    std::set<Manager*>& GetManagers() { return m_managers; }

    // Expires when the listener is destroyed; a flush holds it so that a
    // listener destroyed during the flush is not called afterwards.
    std::weak_ptr<void> GetLifeToken() const
    {
        if (!m_life)
            m_life = std::make_shared<char>(0);
        return m_life;
    }

private:
    QKULong m_bSuspended = 0;
    QKULong m_bEnabled = 1;
    std::set<Manager*> m_managers;
    mutable std::shared_ptr<void> m_life;
};
