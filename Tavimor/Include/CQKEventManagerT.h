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
        ++m_nListenersChanged;
    }

    bool RemoveListener(Listener* l)
    {
        auto found = std::find(m_listeners.begin(), m_listeners.end(), l);
        if (found == m_listeners.end())
            return false;
        l->GetManagers().erase(this);
        m_listeners.erase(found);
        ++m_nListenersChanged;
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
        ScratchLease const lease(this);
        ListenerCopy& listeners = lease.Get().listeners;
        CopyListeners(listeners);
        for (auto const& [listener, life] : listeners)
            if (!life.expired() && listener->IsTakingPart())
                listener->OnBeginFlushEvents();
    }

    void DoReciveEvents(EventArray& events)
    {
        ScratchLease const lease(this);
        PassScratch& pass = lease.Get();
        CopyListeners(pass.listeners);
        bool const filtering = std::any_of(pass.listeners.begin(), pass.listeners.end(),
                                           [](auto const& entry) { return entry.first->IsFiltering(); });
        pass.runs.clear();
        pass.masks.clear();
        std::uint64_t all = 0;
        if (filtering) {
            Listener::FillCodeRuns(events, pass.runs);
            // A bracket's closing batch has its few listeners seek its
            // stretches themselves, as it always did: judging its hundreds
            // of thousands of stretches for all gained nothing there.
            if (events.size() < kJudgedBelow)
                all = JudgeRuns(pass);
        }
        for (std::size_t n = 0; n < pass.listeners.size(); ++n) {
            auto const& [listener, life] = pass.listeners[n];
            if (life.expired() || !listener->IsTakingPart())
                continue;
            typename Listener::JudgedRuns judged;
            if (!pass.masks.empty() && n < pass.versions.size())
                judged = {pass.masks.data(), std::uint64_t{1} << n, all, pass.versions[n]};
            listener->ReciveEvents(events, pass.runs, judged);
        }
    }

    void DoEndFlushEvents()
    {
        ScratchLease const lease(this);
        ListenerCopy& listeners = lease.Get().listeners;
        CopyListeners(listeners);
        for (auto const& [listener, life] : listeners) {
            if (life.expired())
                continue;
            if (listener->IsTakingPart())
                listener->OnEndFlushEvents();
            if (!life.expired())
                listener->SetSuspended(false);
        }
    }

private:
    using ListenerCopy = std::vector<std::pair<Listener*, std::weak_ptr<void>>>;

    // What a step works on: the listeners registered when it starts, and
    // for a pass its stretches and which listeners declared each. Kept from
    // step to step (a bracket's topics each flush a small batch, and the
    // lists were made afresh for every step); a step nested in another
    // (the draw manager's veto) takes lists of its own.
    struct PassScratch {
        ListenerCopy listeners;
        typename Listener::CodeRunArray runs;
        std::vector<std::uint64_t> masks;
        // The version of each listener's codes the masks were judged by.
        std::vector<std::uint64_t> versions;
    };

    class ScratchLease {
    public:
        explicit ScratchLease(CQKEventManagerT* pManager)
            : m_pManager(pManager), m_bOwns(!pManager->m_bScratchInUse)
        {
            if (m_bOwns)
                m_pManager->m_bScratchInUse = true;
            else
                m_pNested = std::make_unique<PassScratch>();
        }
        ScratchLease(ScratchLease const&) = delete;
        ScratchLease& operator=(ScratchLease const&) = delete;
        ~ScratchLease()
        {
            if (!m_bOwns)
                return;
            PassScratch& kept = m_pManager->m_scratch;
            // The listeners' tokens are let go now, as a copy made per step
            // let them go; the long lists of a bracket's end are not kept
            // (what a topic's batch needs is a few dozen entries).
            kept.listeners.clear();
            if (kept.runs.capacity() > kKeptStretches)
                typename Listener::CodeRunArray().swap(kept.runs);
            if (kept.masks.capacity() > kKeptStretches)
                std::vector<std::uint64_t>().swap(kept.masks);
            m_pManager->m_bScratchInUse = false;
        }
        PassScratch& Get() const { return m_bOwns ? m_pManager->m_scratch : *m_pNested; }

    private:
        CQKEventManagerT* m_pManager;
        bool const m_bOwns;
        std::unique_ptr<PassScratch> m_pNested;
    };

    // A step works on the listeners registered when it starts; each is
    // skipped once it has been destroyed.
    void CopyListeners(ListenerCopy& copy) const
    {
        copy.clear();
        copy.reserve(m_listeners.size());
        for (Listener* l : m_listeners)
            copy.emplace_back(l, l->GetLifeToken());
    }

    // Each stretch's mask: the listeners (by their place in the list, as
    // the step copied it) that declared its code. Answers all masks
    // together. A stretch of the code before the last takes its mask
    // again: a layout's moves alternate with another code.
    std::uint64_t JudgeRuns(PassScratch& pass)
    {
        if (!IsCodeMapCurrent())
            MapDeclaredCodes();
        // The pass keeps the versions: a step nested in it may map the
        // codes again.
        pass.versions.assign(m_codeVersions.begin(), m_codeVersions.end());
        typename Listener::CodeRunArray const& runs = pass.runs;
        std::vector<std::uint64_t>& masks = pass.masks;
        masks.resize(runs.size());
        std::uint64_t all = 0;
        for (std::size_t n = 0; n < runs.size(); ++n) {
            E const code = runs[n].code;
            if (n >= 2 && runs[n - 2].code == code) {
                masks[n] = masks[n - 2];
                continue;
            }
            auto const found = std::lower_bound(m_codeListeners.begin(), m_codeListeners.end(), code,
                                                [](auto const& entry, E key) { return entry.first < key; });
            masks[n] = found != m_codeListeners.end() && found->first == code ? found->second : 0;
            all |= masks[n];
        }
        return all;
    }

    // Whether the table holds the list as it stands and each listener's
    // codes as it declares them now.
    bool IsCodeMapCurrent() const
    {
        if (m_nListenersMappedAt != m_nListenersChanged)
            return false;
        for (std::size_t n = 0; n < m_codeVersions.size(); ++n)
            if (m_listeners[n]->GetCodesVersion() != m_codeVersions[n])
                return false;
        return true;
    }

    // Every declared code with the listeners among the first 64 that
    // declared it, and the version of each one's codes; later ones look
    // their codes up themselves.
    void MapDeclaredCodes()
    {
        m_codeListeners.clear();
        m_codeVersions.clear();
        std::size_t const count = std::min(m_listeners.size(), kMaskedListeners);
        for (std::size_t n = 0; n < count; ++n) {
            m_codeVersions.push_back(m_listeners[n]->GetCodesVersion());
            if (m_listeners[n]->IsFiltering())
                for (E code : m_listeners[n]->GetHandledCodes())
                    m_codeListeners.emplace_back(code, std::uint64_t{1} << n);
        }
        std::sort(m_codeListeners.begin(), m_codeListeners.end(),
                  [](auto const& a, auto const& b) { return a.first < b.first; });
        std::size_t kept = 0;
        for (std::size_t n = 0; n < m_codeListeners.size(); ++n) {
            if (kept > 0 && m_codeListeners[kept - 1].first == m_codeListeners[n].first)
                m_codeListeners[kept - 1].second |= m_codeListeners[n].second;
            else
                m_codeListeners[kept++] = m_codeListeners[n];
        }
        m_codeListeners.resize(kept);
        m_nListenersMappedAt = m_nListenersChanged;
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
    // Moves whenever a listener joins or leaves.
    std::uint64_t m_nListenersChanged = 1;
    static constexpr std::size_t kMaskedListeners = 64;
    static constexpr std::size_t kJudgedBelow = 4096;
    static constexpr std::size_t kKeptStretches = 256;
    // Sorted by code: the listeners (bits by place) that declared it, as
    // the list and the codes stood when it was made (the version of each
    // listener's codes by place).
    std::vector<std::pair<E, std::uint64_t>> m_codeListeners;
    std::vector<std::uint64_t> m_codeVersions;
    std::uint64_t m_nListenersMappedAt = 0;
    PassScratch m_scratch;
    bool m_bScratchInUse = false;
    std::unique_ptr<CQKEventContainerT<E>> m_pool;
    QKULong m_nOverruns = 0;
    QKULong m_nRefused = 0;
    QKEventOverrunReporter m_reporter;
};
