#pragma once
// Queue and dispatcher of events. Events posted into the manager wait in its
// newest array; a flush hands the oldest array to every listener as one batch
// (a pass), and further passes deliver what listeners posted meanwhile.
//
// No event is dropped silently: events still queued when a flush ends (a
// single-pass manager, or the pass limit reached) stay queued for the next
// flush, and reaching the pass limit is reported. The pass limit only guards
// against listeners that answer every event with another one.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "CQKEventContainerT.h"
#include "CQKEventListenerT.h"
#include "CQKEventT.h"
#include "QKEventOverrun.h"
#include "QKTypes.h"

template <class E>
class CQKEventManagerT {
public:
    using Event = CQKEventT<E>;
    using EventArray = std::vector<Event*>;
    using Listener = CQKEventListenerT<E>;

    static constexpr QKLong kDefaultPassLimit = 1000;

    explicit CQKEventManagerT(bool withPool = false)
    {
        m_arrays.push_back(std::make_unique<EventArray>());
        if (withPool)
            m_pool = std::make_unique<CQKEventContainerT<E>>();
    }
    CQKEventManagerT(CQKEventManagerT const&) = delete;
    CQKEventManagerT& operator=(CQKEventManagerT const&) = delete;

    virtual ~CQKEventManagerT()
    {
        for (Listener* l : m_listeners)
            l->GetManagers().erase(this);
        m_pool.reset();
        for (auto& array : m_arrays)
            ClearEvents(*array);
    }

    // Settings; they may be changed at any time.
    // Unbounded managers refuse events posted during a flush while this is set.
    QKULong m_bLockWhileFlushing = 1;
    // Unbounded managers run further passes while events arrive.
    QKULong m_bRepeat = 0;
    // The most passes of one flush; what is still queued then waits for the
    // next flush, and the overrun is reported.
    QKLong m_nPassLimit = kDefaultPassLimit;
    // Bounded managers accept every event during a flush and run further
    // passes while events arrive.
    QKULong m_bBounded = 0;

    void AddListener(Listener* l)
    {
        if (l == nullptr || IsListener(l))
            return;
        m_listeners.push_back(l);
        l->GetManagers().insert(this);
    }

    bool RemoveListener(Listener* l)
    {
        auto found = std::find(m_listeners.begin(), m_listeners.end(), l);
        if (found == m_listeners.end())
            return false;
        l->GetManagers().erase(this);
        m_listeners.erase(found);
        return true;
    }

    bool IsListener(Listener const* l) const
    {
        return std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end();
    }

    // Whether an event posted now would be queued.
    bool WouldAccept() const
    {
        if (!m_bFlushing || m_bBounded)
            return true;
        return m_bLockWhileFlushing == 0;
    }

    // Takes ownership of e (or of a share of it): queues it, or lets go of
    // it when the manager is locked while flushing. With flush set, flushes afterwards (no nested
    // flush starts while one runs).
    void AddEvent(Event* e, bool flush = false)
    {
        if (e != nullptr) {
            if (WouldAccept()) {
                GetCurrentEventArray().push_back(e);
            } else {
                ++m_nRefused;
                if (e->LetGo())
                    delete e;
            }
        }
        if (flush)
            FlushEvents();
    }

    void FlushEvents()
    {
        if (m_bFlushing)
            return;
        m_nPassesLeft = m_nPassLimit;
        m_bFlushing = 1;
        DoBeginFlushEvents();
        bool more = true;
        while (more) {
            --m_nPassesLeft;
            m_arrays.push_back(m_pSpare ? std::move(m_pSpare) : std::make_unique<EventArray>());
            ++m_nQueueGeneration;
            DoReciveEvents(*m_arrays.front());
            ClearEvents(*m_arrays.front());
            // The delivered array takes the next pass's events: a layout's
            // batch of ten thousand moves grew a fresh array step by step.
            if (m_arrays.front()->capacity() <= kSpareCapacity)
                m_pSpare = std::move(m_arrays.front());
            m_arrays.pop_front();
            bool const repeats = m_bBounded != 0 || m_bRepeat != 0;
            more = repeats && IsWaitingEvents() && m_nPassesLeft > 0;
        }
        // Only the pass limit is an overrun. Events that listeners post while
        // the flush ends (a tree renumbering its positions, say) wait for the
        // next flush, which the kernel starts before its update closes.
        bool const stoppedAtLimit = (m_bBounded != 0 || m_bRepeat != 0) && IsWaitingEvents();
        DoEndFlushEvents();
        if (stoppedAtLimit)
            ReportOverrun();
        m_bFlushing = 0;
    }

    // Drops the queued events without delivering them. During a flush that is
    // the events posted since its pass began: the batch being delivered stays
    // with the listeners that are reading it.
    void ClearEvents()
    {
        ClearEvents(*(m_bFlushing ? m_arrays.back() : m_arrays.front()));
        ++m_nQueueGeneration;
    }

    void ClearEvents(EventArray& array)
    {
        for (Event* e : array) {
            if (!e->LetGo())
                continue;
            if (m_pool)
                m_pool->Release(e);
            else
                delete e;
        }
        array.clear();
    }

    bool IsWaitingEvents() const { return !m_arrays.front()->empty(); }
    // Moves whenever the array that takes new events starts afresh (a pass
    // begins, the queued events are dropped): an event queued under the
    // same number still waits there, undelivered. Never 0.
    std::uint64_t GetQueueGeneration() const { return m_nQueueGeneration; }
    EventArray& GetCurrentEventArray() { return *m_arrays.back(); }
    bool IsFlushing() const { return m_bFlushing != 0; }
    QKLong GetPassesLeft() const { return m_nPassesLeft; }
    std::size_t GetListenerCount() const { return m_listeners.size(); }
    CQKEventContainerT<E>* GetPool() const { return m_pool.get(); }

    // Flushes that stopped at the pass limit, and events refused by the lock.
    QKULong GetOverrunCount() const { return m_nOverruns; }
    QKULong GetRefusedCount() const { return m_nRefused; }
    // Replaces the default report (a line on the standard error stream).
    void SetOverrunReporter(QKEventOverrunReporter reporter) { m_reporter = std::move(reporter); }

protected:
    void DoBeginFlushEvents()
    {
        for (auto const& [listener, life] : CopyListeners())
            if (!life.expired() && listener->IsTakingPart())
                listener->OnBeginFlushEvents();
    }

    void DoReciveEvents(EventArray& events)
    {
        auto const listeners = CopyListeners();
        bool const filtering = std::any_of(listeners.begin(), listeners.end(),
                                           [](auto const& entry) { return entry.first->IsFiltering(); });
        typename Listener::CodeRunArray const runs =
            filtering ? Listener::CodeRuns(events) : typename Listener::CodeRunArray{};
        for (auto const& [listener, life] : listeners)
            if (!life.expired() && listener->IsTakingPart())
                listener->ReciveEvents(events, runs);
    }

    void DoEndFlushEvents()
    {
        for (auto const& [listener, life] : CopyListeners()) {
            if (life.expired())
                continue;
            if (listener->IsTakingPart())
                listener->OnEndFlushEvents();
            if (!life.expired())
                listener->SetSuspended(false);
        }
    }

private:
    // A step works on the listeners registered when it starts; each is
    // skipped once it has been destroyed.
    std::vector<std::pair<Listener*, std::weak_ptr<void>>> CopyListeners() const
    {
        std::vector<std::pair<Listener*, std::weak_ptr<void>>> copy;
        copy.reserve(m_listeners.size());
        for (Listener* l : m_listeners)
            copy.emplace_back(l, l->GetLifeToken());
        return copy;
    }

    void ReportOverrun()
    {
        ++m_nOverruns;
        QKLong const passes = m_nPassLimit - m_nPassesLeft;
        std::size_t const waiting = m_arrays.front()->size();
        if (m_reporter)
            m_reporter(passes, waiting);
        else
            QKReportEventOverrun("CQKEventManagerT", passes, waiting);
    }

    QKLong m_nPassesLeft = kDefaultPassLimit;
    QKULong m_bFlushing = 0;
    std::uint64_t m_nQueueGeneration = 1;
    // Oldest first. One array outside a flush, two during a pass.
    std::deque<std::unique_ptr<EventArray>> m_arrays;
    // An emptied array kept for the next pass, unless it grew very large.
    static constexpr std::size_t kSpareCapacity = std::size_t{1} << 16;
    std::unique_ptr<EventArray> m_pSpare;
    std::vector<Listener*> m_listeners;
    std::unique_ptr<CQKEventContainerT<E>> m_pool;
    QKULong m_nOverruns = 0;
    QKULong m_nRefused = 0;
    QKEventOverrunReporter m_reporter;
};
