#pragma once
// The undo of the model. Objects register while a group is open; the end of
// the outermost group compares each object touched in the transaction with
// its last committed state and records one command with a switch per
// changed, new or deleted object, in the group's undo step. Undo and redo announce the objects
// they switched through a CQKStateUndoNotification.
//
// The end of a transaction costs what the transaction touched: the manager
// keeps a list of the objects touched since the last commit instead of
// walking every registered object.

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "CQKCommandUndoManager.h"
#include "CQKStateGeneration.h"
#include "CQKStateUndoObject.h"
#include "CQKUpdaterBase.h"
#include "QKStateUndoTypes.h"

class CQKStateUndoCommand;

class CQKStateUndoManager : public CQKCommandUndoManager, private CQKUpdaterBase {
public:
    enum EPhase : QKLong {
        kIdle = 0,
        kDestroying = 1,
        kEnding = 2,
        kCancelling = 3,
        kClearingRedo = 4,
    };

    CQKStateUndoManager();
    ~CQKStateUndoManager() override;

    bool OnUndo() override;
    bool OnRedo() override;
    void BeginGroup(wchar_t const* name) override;
    void EndGroup() override;
    bool CancelGroup() override;
    void ClearRedo() override;

    void OnBeginUpdate() override;
    void OnEndUpdate() override;
    void OnCancelUpdate() override;
    // Accepted only inside an open group (or, while disabled, inside the
    // transaction bracket); false otherwise. A disabled manager frees the
    // objects deleted in a transaction when the transaction ends.
    virtual bool RegisterUndoObject(CQKStateUndoObject* o);
    virtual void UnregisterUndoObject(CQKStateUndoObject* o);

    void AddObjectEvent(CQKStateUndoObject* o, EQKUndoObjectEventType type);
    void AddObjectForDelete(CQKStateUndoObject* o);
    void DeleteObjectsForDelete();
    bool IsRegistered(CQKStateUndoObject const* o) const { return o != nullptr && o->m_pManager == this; }

    EPhase GetPhase() const { return m_nPhase; }
    std::size_t GetRegisteredCount() const { return m_nRegisteredLive; }
    std::size_t GetTouchedCount() const { return m_nTouchedLive; }

private:
    friend class CQKStateUndoObject;

    // Called by an object the first time it is touched after a commit.
    void NoteTouched(CQKStateUndoObject const* o);
    // The list of touched objects the object's slot indexes.
    std::vector<CQKStateUndoObject*>& TouchedListOf(CQKStateUndoObject const* o)
    {
        return o->m_bNewInTransaction ? m_touched : m_touchedOlder;
    }
    // The objects touched since the last commit, in registration order; the
    // lists are emptied. The objects' slots are left for CommitObject or
    // CancelObject to clear, which read the object anyway: the end of a read
    // of a big store makes no pass over its objects of its own.
    std::vector<CQKStateUndoObject*> TakeTouched();
    // The older touched objects by ascending sequence.
    void SortOlder(std::vector<CQKStateUndoObject*>& older) const;
    // Marks the object as out of the touched lists, as a commit or a cancel
    // takes it.
    static void Untouch(CQKStateUndoObject* o);
    // Adds the object's switch to the transaction's step (when recording:
    // asked once per commit, not per object).
    void CommitObject(CQKStateUndoObject* o, CQKStateUndoCommand& step, bool recording);
    // The index of the first registry entry of at least this sequence.
    std::size_t FindRegistered(std::uint64_t sequence) const;
    // A registry entry's object (null for a hole) and sequence.
    static CQKStateUndoObject* RegisteredObject(std::uintptr_t entry);
    static std::uint64_t RegisteredSequence(std::uintptr_t entry);
    static std::uintptr_t RegistryHole(std::uint64_t sequence) { return (sequence << 1) | 1U; }
    void CancelObject(CQKStateUndoObject* o);
    void Record(CQKStateUndoCommand* command);
    void AnnounceSwitched(EQKStateUndoCommand id);

    // Counts the changes of its objects' state, for the caches.
    CQKStateGeneration m_generation;
    EPhase m_nPhase = kIdle;
    QKULong m_bTracking = 1;
    QKULong m_bAnnounce = 1;
    // Registered objects by ascending sequence (deterministic, unlike their
    // addresses); not owned, except at destruction. Registration appends,
    // so a read of a big store makes no node per object, and the entries lie
    // in blocks of a fixed size, so that a read of a hundred thousand
    // objects neither copies the list as it grows nor touches fresh memory
    // twice its size; an object that leaves leaves a hole (null), and the
    // holes go when they outnumber the objects, so that objects leaving one
    // by one cost no shifting. An entry is one word: the object, whose
    // sequence it holds, or a hole, which keeps the sequence of the object
    // that left (shifted left, low bit set: an object's address has it
    // clear). A word of sequence beside every object was 8 bytes an object.
    std::deque<std::uintptr_t> m_registered;
    std::size_t m_nRegisteredLive = 0;
    // Where the last object to leave was; where the next search starts.
    std::size_t m_nLeftAt = 0;
    std::uint64_t m_nNextSequence = 1;
    // The objects touched since the last commit, in two lists: those
    // registered in the open transaction and the older ones. An object made
    // in the transaction is listed as it registers, so the first list stands
    // in registration order, after every older object, and is handed out
    // whole: a read of a big store sorts, counts or splits nothing at its
    // end. A slot whose object left holds null. Not const: handed out.
    std::vector<CQKStateUndoObject*> m_touched;
    std::vector<CQKStateUndoObject*> m_touchedOlder;
    std::size_t m_nTouchedLive = 0;
    std::vector<CQKStateUndoAnchor> m_forDelete;
    // Where a transaction's switches gather before its step takes them
    // (CQKStateUndoCommand::HandSwitchesTo); always empty between ends.
    std::unique_ptr<CQKStateUndoCommand> m_pGathering;
    CQKStateUndoObjectEvents m_objectEvents;
};
