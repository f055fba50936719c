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

    CQKStateUndoManager() = default;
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
    // The objects touched since the last commit, in registration order; the
    // list is emptied.
    std::vector<CQKStateUndoObject*> TakeTouched();
    // The touched list when all but a few of its objects registered in the
    // transaction (and so stand in order, after every older object).
    std::vector<CQKStateUndoObject*> TakeTouchedAfterFewOlder(std::size_t nOlder);
    // Adds the object's switch to the transaction's step.
    void CommitObject(CQKStateUndoObject* o, CQKStateUndoCommand& step);
    // The index of the first registry entry of at least this sequence.
    std::size_t FindRegistered(std::uint64_t sequence) const;
    void CancelObject(CQKStateUndoObject* o);
    void Record(CQKStateUndoCommand* command);
    void AnnounceSwitched(EQKStateUndoCommand id);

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
    // by one cost no shifting.
    std::deque<std::pair<std::uint64_t, CQKStateUndoObject*>> m_registered;
    std::size_t m_nRegisteredLive = 0;
    // Where the last object to leave was; where the next search starts.
    std::size_t m_nLeftAt = 0;
    std::uint64_t m_nNextSequence = 1;
    // Not const: a list already in registration order is handed out whole.
    std::vector<CQKStateUndoObject*> m_touched;
    std::size_t m_nTouchedLive = 0;
    std::vector<std::shared_ptr<CQKStateUndoObject*>> m_forDelete;
    CQKStateUndoObjectEvents m_objectEvents;
};
