#include "CQKStateUndoManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "CQKStateUndoCommand.h"
#include "CQKStateUndoNotification.h"

CQKStateUndoManager::CQKStateUndoManager() = default;

CQKStateUndoManager::~CQKStateUndoManager()
{
    m_nPhase = kDestroying;
    // The history goes first, while its objects still live, so that the
    // commands hand their records back.
    m_groups.clear();
    CQKCommandUndoManager::ClearUndo();
    CQKCommandUndoManager::ClearRedo();
    // Objects still registered are handed over: the manager destroys them,
    // in registration order. One that leaves meanwhile leaves a hole, and
    // nothing moves while the manager is destroying.
    for (std::size_t n = 0; n < m_registered.size(); ++n) {
        std::uintptr_t const entry = m_registered[n];
        CQKStateUndoObject* const o = RegisteredObject(entry);
        if (o == nullptr)
            continue;
        std::uint64_t const sequence = o->m_nSequence;
        delete o;
        if (m_registered[n] == entry) {
            m_registered[n] = RegistryHole(sequence);
            --m_nRegisteredLive;
        }
    }
    m_registered.clear();
    m_nRegisteredLive = 0;
    m_forDelete.clear();
    m_nPhase = kIdle;
}

// Every object a commit takes passes here: defined before its users, used in
// this file only.
inline void CQKStateUndoManager::Untouch(CQKStateUndoObject* o)
{
    o->m_nTouchedSlot = -1;
    o->m_bNewInTransaction = false;
    o->m_bTouched = 0;
}

bool CQKStateUndoManager::OnUndo()
{
    m_objectEvents.clear();
    bool const result = CQKCommandUndoManager::OnUndo();
    if (!m_objectEvents.empty())
        AnnounceSwitched(kQKStateUndoDone);
    return result;
}

bool CQKStateUndoManager::OnRedo()
{
    m_objectEvents.clear();
    bool const result = CQKCommandUndoManager::OnRedo();
    if (!m_objectEvents.empty())
        AnnounceSwitched(kQKStateRedoDone);
    return result;
}

void CQKStateUndoManager::AnnounceSwitched(EQKStateUndoCommand id)
{
    CQKStateUndoNotification n(id, &m_objectEvents);
    NotifyAll(&n);
}

void CQKStateUndoManager::BeginGroup(wchar_t const* name)
{
    CQKCommandUndoManager::BeginGroup(name);
    BeginUpdate();
}

void CQKStateUndoManager::EndGroup()
{
    // The bracket closes first: its commands join the group's macro, which
    // the command manager's EndGroup then makes one undo step.
    EndUpdate();
    CQKCommandUndoManager::EndGroup();
}

bool CQKStateUndoManager::CancelGroup()
{
    CancelUpdate();
    return CQKCommandUndoManager::CancelGroup();
}

void CQKStateUndoManager::ClearRedo()
{
    // Destroyed redo commands hand back the records only they needed; a
    // creation among them queues its object.
    m_nPhase = kClearingRedo;
    CQKCommandUndoManager::ClearRedo();
    m_nPhase = kIdle;
}

void CQKStateUndoManager::OnBeginUpdate()
{
    if (m_bAnnounce) {
        CQKStateUndoNotification n(kQKStateUpdateBegins, nullptr);
        NotifyAll(&n);
    }
    if (m_bTracking)
        m_forDelete.clear();
}

void CQKStateUndoManager::OnEndUpdate()
{
    if (!m_bTracking)
        return;
    m_nPhase = kEnding;
    bool const recording = IsEnabled();
    std::vector<CQKStateUndoObject*> const objects = TakeTouched();
    // One command holds the whole transaction's switches; they gather in a
    // list the manager keeps, reserved for every touched object, and the
    // step takes room for those recorded alone.
    if (m_pGathering == nullptr)
        m_pGathering = std::make_unique<CQKStateUndoCommand>(this);
    CQKStateUndoCommand& gathering = *m_pGathering;
    if (recording)
        gathering.Reserve(objects.size());
    // Nothing reads the state while the commits run: one change for all.
    m_generation.Advance();
    for (CQKStateUndoObject* o : objects) {
        CommitObject(o, gathering, recording);
        // With recording off no step can bring a deleted object back, and
        // nothing else would ever free it.
        if (!recording && o->m_bDeleted)
            AddObjectForDelete(o);
    }
    if (gathering.GetCount() > 0) {
        auto step = std::make_unique<CQKStateUndoCommand>(this);
        gathering.HandSwitchesTo(*step);
        Record(step.release());
    }
    m_nPhase = kIdle;
    DeleteObjectsForDelete();
}

void CQKStateUndoManager::OnCancelUpdate()
{
    m_objectEvents.clear();
    m_nPhase = kCancelling;
    m_generation.Advance();
    for (CQKStateUndoObject* o : TakeTouched())
        CancelObject(o);
    m_nPhase = kIdle;
    DeleteObjectsForDelete();
    // Managers keep indexes beside their records; the records went back
    // without them.
    if (!m_objectEvents.empty())
        AnnounceSwitched(kQKStateCancelDone);
}

void CQKStateUndoManager::CommitObject(CQKStateUndoObject* o, CQKStateUndoCommand& step, bool recording)
{
    // With recording off no command would be kept: the records only the
    // step would have named go at once, and no command (nor the object's
    // anchor) is made, which a kernel that never records would otherwise
    // pay for every object it creates.
    auto const recordStep = [o, &step, recording](CQKStateUndoObjectData* undoReference, CQKStateUndoObjectData* undoWorking,
                                                  CQKStateUndoObjectData* redoReference, CQKStateUndoObjectData* redoWorking) {
        if (!recording) {
            for (CQKStateUndoObjectData* record : {undoReference, undoWorking, redoReference, redoWorking})
                o->DropIfUnused(record);
            return;
        }
        step.Add(o, undoReference, undoWorking, redoReference, redoWorking);
    };
    Untouch(o);

    CQKStateUndoObjectData* const reference = o->m_pReference;
    CQKStateUndoObjectData* const working = o->m_pWorking;

    if (o->m_bDeleted) {
        if (working == nullptr)
            return;
        if (reference == nullptr) {
            // Created and deleted in this transaction: there is no state to
            // go back to, and undoing the step must not make it appear.
            o->m_pWorking = nullptr;
            o->m_pNew = nullptr;
            o->DropIfUnused(working);
            return;
        }
        working->assign(reference);
        o->m_pWorking = nullptr;
        recordStep(reference, working, nullptr, nullptr);
        return;
    }

    if (reference != nullptr && working != nullptr) {
        // One shared record: nothing wrote since the last commit (a write
        // takes its own copy first).
        if (working == reference || working->equal(reference))
            return;
        // An undone deletion's step, still waiting to be redone, names the
        // working record it restored: that record keeps the state the step
        // goes back to, and the new state takes a record of its own.
        auto const found = o->FindRecord(working->GetVersion());
        if (found != o->m_records.end() && found->Uses() > 0) {
            CQKStateUndoObjectData* const after = o->MakeNewData();
            after->assign(working);
            working->assign(reference);
            o->m_pReference = o->m_pWorking = after;
            recordStep(reference, working, after, after);
            return;
        }
        // The written record becomes the state, reference and working
        // alike (the next write takes a copy, as after a creation), and the
        // step goes back to the reference, which it names for both: a layout
        // that moves thousands of topics copies no record at its commit.
        o->m_pReference = working;
        if (!recording) {
            o->DropIfUnused(reference);
            return;
        }
        step.Add(o, reference, reference, working, working);
        return;
    }

    if (o->m_pNew != working)
        return;
    bool const hadWorking = working != nullptr;
    o->m_pNew = nullptr;
    // A new object has no state before this step, so no copy is needed to
    // go back to: it shares one record as reference and working until its
    // first write (which takes a copy), and the step's redo names that record
    // for both. A big batch of new objects would otherwise copy each record.
    CQKStateUndoObjectData* const record = hadWorking ? working : o->MakeNewData();
    o->m_pReference = o->m_pWorking = record;
    if (recording)
        recordStep(nullptr, nullptr, record, record);
}

void CQKStateUndoManager::CancelObject(CQKStateUndoObject* o)
{
    bool const isNew = o->m_bNewInTransaction;
    Untouch(o);

    CQKStateUndoObjectData* const reference = o->m_pReference;
    CQKStateUndoObjectData* const working = o->m_pWorking;
    bool const createdHere = o->m_pNew != nullptr && working != nullptr && (o->m_bDeleted || reference == nullptr);
    // Everything registered in the cancelled transaction goes, also what was
    // never accessed and so has no record yet.
    if (isNew || createdHere) {
        AddObjectForDelete(o);
        return;
    }
    if (o->m_bDeleted) {
        if (working != nullptr && o->m_pNew == nullptr) {
            o->m_bDeleted = 0;
            if (reference != nullptr)
                working->assign(reference);
            m_objectEvents.emplace_back(kQKUndoObjectRestored, o);
            o->OnTransactionCancelled();
        }
        return;
    }
    if (reference != nullptr && working != nullptr && !working->equal(reference)) {
        working->assign(reference);
        m_objectEvents.emplace_back(kQKUndoObjectChanged, o);
        o->OnTransactionCancelled();
    }
}

void CQKStateUndoManager::Record(CQKStateUndoCommand* command)
{
    if (!RegisterCommand(command))
        delete command;
}

bool CQKStateUndoManager::RegisterUndoObject(CQKStateUndoObject* o)
{
    // A disabled manager opens no group but still brackets the transaction,
    // so that what is deleted in it can be freed at its end.
    bool const inTransaction = IsWithinGroup() || (!IsEnabled() && GetUpdateDepth() > 0);
    if (o == nullptr || !inTransaction)
        return false;
    if (o->m_pManager == this)
        return true;
    if (o->m_pManager != nullptr)
        o->m_pManager->UnregisterUndoObject(o);
    o->m_nSequence = m_nNextSequence++;
    // Sequences only grow: the new entry goes last.
    m_registered.push_back(reinterpret_cast<std::uintptr_t>(o));
    ++m_nRegisteredLive;
    o->m_pManager = this;
    o->m_bNewInTransaction = true;
    o->m_bTouched = 0;
    o->Touch();
    m_generation.Advance();
    return true;
}

void CQKStateUndoManager::UnregisterUndoObject(CQKStateUndoObject* o)
{
    if (!IsRegistered(o))
        return;
    m_generation.Advance();
    if (o->m_nTouchedSlot >= 0) {
        // A slot of an object taken by a commit still running is stale: the
        // list it indexed was handed out.
        std::vector<CQKStateUndoObject*>& list = TouchedListOf(o);
        auto const slot = static_cast<std::size_t>(o->m_nTouchedSlot);
        if (slot < list.size() && list[slot] == o) {
            list[slot] = nullptr;
            --m_nTouchedLive;
        }
        o->m_nTouchedSlot = -1;
    }
    std::size_t const index = FindRegistered(o->m_nSequence);
    if (index < m_registered.size() && m_registered[index] == reinterpret_cast<std::uintptr_t>(o)) {
        m_registered[index] = RegistryHole(o->m_nSequence);
        m_nLeftAt = index;
        --m_nRegisteredLive;
        std::size_t const holes = m_registered.size() - m_nRegisteredLive;
        if (m_nPhase != kDestroying && holes > m_nRegisteredLive) {
            std::erase_if(m_registered, [](std::uintptr_t entry) { return RegisteredObject(entry) == nullptr; });
            m_nLeftAt = 0;
        }
    }
    o->m_pManager = nullptr;
}

CQKStateUndoObject* CQKStateUndoManager::RegisteredObject(std::uintptr_t entry)
{
    return (entry & 1U) != 0 ? nullptr : reinterpret_cast<CQKStateUndoObject*>(entry);
}

std::uint64_t CQKStateUndoManager::RegisteredSequence(std::uintptr_t entry)
{
    CQKStateUndoObject const* const o = RegisteredObject(entry);
    return o != nullptr ? o->m_nSequence : entry >> 1;
}

std::size_t CQKStateUndoManager::FindRegistered(std::uint64_t sequence) const
{
    // A kernel destroys its objects in the order it made them, which is the
    // order they registered in: the next one to leave is found a few entries
    // past the last, so the search gallops forward from there. A search
    // over the whole registry for each object missed the cache at nearly
    // every step once a page held millions of objects.
    auto const before = [](std::uintptr_t entry, std::uint64_t wanted) { return RegisteredSequence(entry) < wanted; };
    auto const first = m_registered.begin();
    std::size_t const size = m_registered.size();
    std::size_t const from = std::min(m_nLeftAt, size);
    if (from == size || sequence < RegisteredSequence(m_registered[from]))
        return static_cast<std::size_t>(std::lower_bound(first, first + from, sequence, before) - first);
    std::size_t low = from;
    std::size_t step = 1;
    while (low + step < size && RegisteredSequence(m_registered[low + step]) < sequence) {
        low += step;
        step *= 2;
    }
    std::size_t const high = std::min(low + step + 1, size);
    return static_cast<std::size_t>(std::lower_bound(first + low, first + high, sequence, before) - first);
}

void CQKStateUndoManager::NoteTouched(CQKStateUndoObject const* o)
{
    if (o->m_nTouchedSlot >= 0)
        return;
    std::vector<CQKStateUndoObject*>& list = TouchedListOf(o);
    o->m_nTouchedSlot = static_cast<std::int32_t>(list.size());
    list.push_back(const_cast<CQKStateUndoObject*>(o));
    ++m_nTouchedLive;
}

std::vector<CQKStateUndoObject*> CQKStateUndoManager::TakeTouched()
{
    std::vector<CQKStateUndoObject*> made;
    std::vector<CQKStateUndoObject*> older;
    made.swap(m_touched);
    older.swap(m_touchedOlder);
    // Holes are closed over the pointers alone, and only when an object left.
    if (made.size() + older.size() != m_nTouchedLive)
        for (auto* list : {&made, &older})
            std::erase(*list, nullptr);
    m_nTouchedLive = 0;
    if (older.empty())
        return made;
    SortOlder(older);
    // Every older object registered before every object made in the
    // transaction: the older ones go first, with no merge.
    if (older.size() < made.size()) {
        made.insert(made.begin(), older.begin(), older.end());
        return made;
    }
    older.insert(older.end(), made.begin(), made.end());
    return older;
}

void CQKStateUndoManager::SortOlder(std::vector<CQKStateUndoObject*>& older) const
{
    auto const earlier = [](CQKStateUndoObject const* a, CQKStateUndoObject const* b) { return a->m_nSequence < b->m_nSequence; };
    // A layout touches a good part of the document, in the order it moves
    // things: each touched object goes straight to its place among the
    // registered sequences, read once from it, in place of a sort that
    // reads the key from both objects at every comparison.
    std::uint64_t const nFirst = m_registered.empty() ? m_nNextSequence : RegisteredSequence(m_registered.front());
    constexpr std::uint64_t kPlacedShare = 16;
    if (older.size() * kPlacedShare >= m_nNextSequence - nFirst) {
        std::vector<CQKStateUndoObject*> aPlaces(m_nNextSequence - nFirst, nullptr);
        for (CQKStateUndoObject* o : older)
            aPlaces[o->m_nSequence - nFirst] = o;
        older.clear();
        for (CQKStateUndoObject* o : aPlaces)
            if (o != nullptr)
                older.push_back(o);
        return;
    }
    if (!std::is_sorted(older.begin(), older.end(), earlier))
        std::sort(older.begin(), older.end(), earlier);
}

void CQKStateUndoManager::AddObjectEvent(CQKStateUndoObject* o, EQKUndoObjectEventType type)
{
    m_objectEvents.emplace_back(type, o);
}

void CQKStateUndoManager::AddObjectForDelete(CQKStateUndoObject* o)
{
    if (o != nullptr)
        m_forDelete.push_back(o->GetAnchor());
}

void CQKStateUndoManager::DeleteObjectsForDelete()
{
    // An object may own others that are queued too: each is looked up
    // through its anchor and passed over once it is gone.
    std::vector<CQKStateUndoAnchor> doomed;
    doomed.swap(m_forDelete);
    for (auto const& anchor : doomed)
        if (CQKStateUndoObject* o = *anchor)
            delete o;
}
