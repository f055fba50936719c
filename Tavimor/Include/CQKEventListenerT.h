#pragma once
// A receiver of queued events. It takes part in a flush only while it is
// enabled and not suspended; each pass hands it the whole batch at once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    // Whether a listener that declared its codes has nothing to do with
    // events of this handled code in the batch about to be handed to it
    // (asked before BeforeEventProcess, for each stretch of the code): a
    // layout posts thousands of moves that a listener may follow only
    // while it holds something to move.
    virtual bool PassesOver(E /*code*/) const { return false; }
    virtual QKLong OnEndFlushEvents() { return 0; }

    // The batch: before, then each event in order, then after. Stops at once
    // when one of the calls destroyed the listener, before it reads any of
    // its members again.
    // Each listener works on its own copy of the batch, which it may change.
    // The copy is kept from batch to batch: a large batch copied afresh for
    // every listener spent more in the allocator than the listeners spent on
    // the events. A delivery nested in one of the calls (another manager
    // flushing) takes a copy of its own.
    // A listener that declared the codes it handles gets only events of
    // those codes (before and after still run, also for an empty batch):
    // a layout posts thousands of moves that most listeners have no handler
    // for, and offering each one to each listener cost more than the moves.
    bool ReciveEvents(EventArray const& events)
    {
        return ReciveEvents(events, m_bFiltered ? CodeRuns(events) : CodeRunArray{});
    }

    // One entry per stretch of events of the same code: the code and where
    // the stretch ends. The manager works them out once per pass, for all
    // its listeners.
    struct CodeRun {
        E code;
        std::size_t end;
    };
    using CodeRunArray = std::vector<CodeRun>;

    static CodeRunArray CodeRuns(EventArray const& events)
    {
        CodeRunArray runs;
        for (std::size_t n = 0; n < events.size(); ++n) {
            E const code = events[n]->GetClassID();
            if (runs.empty() || runs.back().code != code)
                runs.push_back({code, n + 1});
            else
                runs.back().end = n + 1;
        }
        return runs;
    }

    bool ReciveEvents(EventArray const& events, CodeRunArray const& runs)
    {
        std::weak_ptr<void> const life = GetLifeToken();
        EventArray nested;
        BatchLease const lease(this, life);
        EventArray& batch = lease.m_bOwns ? m_batch : nested;
        if (m_bFiltered)
            CopyHandled(events, runs, batch);
        else
            batch.assign(events.begin(), events.end());
        BeforeEventProcess(batch);
        for (std::size_t n = 0;; ++n) {
            if (life.expired())
                return true;
            if (n >= batch.size())
                break;
            OnEventHandler(batch[n]);
        }
        AfterEventProcess(batch);
        return true;
    }

    bool IsTakingPart() const { return m_bEnabled != 0 && m_bSuspended == 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled ? 1 : 0; }
    bool IsSuspended() const { return m_bSuspended != 0; }
    // Lasts until the end of the next flush, which clears it.
    void SetSuspended(bool suspended) { m_bSuspended = suspended ? 1 : 0; }

    // Whether it declared the codes it handles.
    bool IsFiltering() const { return m_bFiltered; }

    // Whether the listener gets events of this code.
    bool IsHandledCode(E code) const
    {
        return !m_bFiltered || std::binary_search(m_handledCodes.begin(), m_handledCodes.end(), code);
    }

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

protected:
    // Declares that OnEventHandler does nothing with events of any other
    // code; a listener whose handlers are a table by code passes its keys.
    void SetHandledCodes(std::vector<E> codes)
    {
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        m_handledCodes = std::move(codes);
        m_bFiltered = true;
    }

    // The keys of a handler table by code.
    template <class TMap>
    void SetHandledCodesOf(TMap const& handlers)
    {
        std::vector<E> codes;
        codes.reserve(handlers.size());
        for (auto const& entry : handlers)
            codes.push_back(entry.first);
        SetHandledCodes(std::move(codes));
    }

    // Every event again, as before any codes were declared.
    void ClearHandledCodes()
    {
        m_handledCodes.clear();
        m_bFiltered = false;
    }

private:
    // A large batch is counted before it is copied: a bracket's batch
    // interleaves the codes in hundreds of thousands of short runs, and
    // growing the copy run by run took fresh pages for every doubling of a
    // list of millions. Each run is judged once; the verdicts wait in the
    // thread's scratch list, which no other copy uses meanwhile (a copy
    // calls no listener). A small batch (each topic a bracket makes flushes
    // one) is copied as it is judged.
    void CopyHandled(EventArray const& events, CodeRunArray const& runs, EventArray& batch) const
    {
        constexpr std::size_t kCountedFrom = 4096;
        batch.clear();
        if (events.size() < kCountedFrom) {
            std::size_t begin = 0;
            for (CodeRun const& run : runs) {
                if (IsTaken(run.code))
                    batch.insert(batch.end(), events.begin() + static_cast<std::ptrdiff_t>(begin),
                                 events.begin() + static_cast<std::ptrdiff_t>(run.end));
                begin = run.end;
            }
            return;
        }
        thread_local std::vector<std::uint8_t> taken;
        taken.assign(runs.size(), 0);
        std::size_t handled = 0;
        std::size_t begin = 0;
        for (std::size_t n = 0; n < runs.size(); ++n) {
            if (IsTaken(runs[n].code)) {
                taken[n] = 1;
                handled += runs[n].end - begin;
            }
            begin = runs[n].end;
        }
        batch.reserve(handled);
        begin = 0;
        for (std::size_t n = 0; n < runs.size(); ++n) {
            if (taken[n] != 0)
                batch.insert(batch.end(), events.begin() + static_cast<std::ptrdiff_t>(begin),
                             events.begin() + static_cast<std::ptrdiff_t>(runs[n].end));
            begin = runs[n].end;
        }
    }

    bool IsTaken(E code) const
    {
        return std::binary_search(m_handledCodes.begin(), m_handledCodes.end(), code) && !PassesOver(code);
    }

    // Holds the kept copy for one delivery, also when a call throws, and
    // leaves it alone once the listener is gone.
    struct BatchLease {
        BatchLease(CQKEventListenerT* pListener, std::weak_ptr<void> const& life)
            : m_pListener(pListener), m_life(life), m_bOwns(!pListener->m_bBatchInUse)
        {
            if (m_bOwns)
                m_pListener->m_bBatchInUse = true;
        }
        BatchLease(BatchLease const&) = delete;
        BatchLease& operator=(BatchLease const&) = delete;
        ~BatchLease()
        {
            if (!m_bOwns || m_life.expired())
                return;
            m_pListener->m_batch.clear();
            m_pListener->m_bBatchInUse = false;
        }
        CQKEventListenerT* m_pListener;
        std::weak_ptr<void> const& m_life;
        bool const m_bOwns;
    };

    QKULong m_bSuspended = 0;
    QKULong m_bEnabled = 1;
    std::set<Manager*> m_managers;
    mutable std::shared_ptr<void> m_life;
    EventArray m_batch;
    bool m_bBatchInUse = false;
    // Sorted; used only when m_bFiltered.
    std::vector<E> m_handledCodes;
    bool m_bFiltered = false;
};
