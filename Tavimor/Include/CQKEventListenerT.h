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
        FillCodeRuns(events, runs);
        return runs;
    }

    // The same into a list the manager keeps from pass to pass.
    static void FillCodeRuns(EventArray const& events, CodeRunArray& runs)
    {
        runs.clear();
        for (std::size_t n = 0; n < events.size(); ++n) {
            E const code = events[n]->GetClassID();
            if (runs.empty() || runs.back().code != code)
                runs.push_back({code, n + 1});
            else
                runs.back().end = n + 1;
        }
    }

    // Which stretches of a batch a listener declared, judged by the manager
    // once per pass for all its listeners: a stretch's mask holds the bit
    // of every listener that declared its code. Good while the listener's
    // codes are those the manager judged by (their version then);
    // otherwise, or without masks, the listener looks its codes up.
    // Each topic made in a bracket flushes a batch of a few stretches, and
    // nine listeners each seeking every stretch among their codes cost
    // more than the manager finding each stretch's listeners once.
    struct JudgedRuns {
        std::uint64_t const* masks = nullptr;
        // The listener's bit, and the masks of all stretches together.
        std::uint64_t bit = 0;
        std::uint64_t all = 0;
        std::uint64_t codesVersion = 0;
    };

    std::vector<E> const& GetHandledCodes() const { return m_handledCodes; }
    // Moves whenever the listener declares or clears its codes.
    std::uint64_t GetCodesVersion() const { return m_nCodesVersion; }

    bool ReciveEvents(EventArray const& events, CodeRunArray const& runs, JudgedRuns const& judged = {})
    {
        std::weak_ptr<void> const life = GetLifeToken();
        EventArray nested;
        BatchLease const lease(this, life);
        EventArray& batch = lease.m_bOwns ? m_batch : nested;
        if (m_bFiltered)
            CopyHandled(events, runs, judged, batch);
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
        ++m_nCodesVersion;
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
        ++m_nCodesVersion;
    }

private:
    // A large batch is counted before it is copied: a bracket's batch
    // interleaves the codes in hundreds of thousands of short runs, and
    // growing the copy run by run took fresh pages for every doubling of a
    // list of millions. Each run is judged once; the verdicts wait in the
    // thread's scratch list, which no other copy uses meanwhile (a copy
    // calls no listener). A small batch (each topic a bracket makes flushes
    // one) is copied as it is judged.
    void CopyHandled(EventArray const& events, CodeRunArray const& runs, JudgedRuns const& judged,
                     EventArray& batch) const
    {
        batch.clear();
        if (judged.masks == nullptr || judged.codesVersion != m_nCodesVersion) {
            CopyTaken(events, runs, batch, [this](std::size_t, E code) { return IsTaken(code); });
            return;
        }
        // None of the batch's codes is declared: nothing to copy or ask.
        if ((judged.all & judged.bit) == 0)
            return;
        // The masks answer whether the code is declared; passing over it
        // is asked, as without them, only of a declared code.
        std::uint64_t const* const masks = judged.masks;
        std::uint64_t const bit = judged.bit;
        CopyTaken(events, runs, batch,
                  [this, masks, bit](std::size_t n, E code) { return (masks[n] & bit) != 0 && !PassesOver(code); });
    }

    template <class Taken>
    static void CopyTaken(EventArray const& events, CodeRunArray const& runs, EventArray& batch, Taken const& taken)
    {
        constexpr std::size_t kCountedFrom = 4096;
        if (events.size() < kCountedFrom) {
            std::size_t begin = 0;
            for (std::size_t n = 0; n < runs.size(); ++n) {
                if (taken(n, runs[n].code))
                    batch.insert(batch.end(), events.begin() + static_cast<std::ptrdiff_t>(begin),
                                 events.begin() + static_cast<std::ptrdiff_t>(runs[n].end));
                begin = runs[n].end;
            }
            return;
        }
        thread_local std::vector<std::uint8_t> verdicts;
        verdicts.assign(runs.size(), 0);
        std::size_t handled = 0;
        std::size_t begin = 0;
        for (std::size_t n = 0; n < runs.size(); ++n) {
            if (taken(n, runs[n].code)) {
                verdicts[n] = 1;
                handled += runs[n].end - begin;
            }
            begin = runs[n].end;
        }
        batch.reserve(handled);
        begin = 0;
        for (std::size_t n = 0; n < runs.size(); ++n) {
            if (verdicts[n] != 0)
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
    std::uint64_t m_nCodesVersion = 0;
};
