#pragma once
// Base of every undoable object. The object's persistent fields live in a
// working record that edits change in place; at the end of a transaction the
// undo manager compares it with the reference record of the last commit and
// records a step that switches the object between numbered records.
//
// Records are kept while the object's current state or a command still held
// by the undo manager needs them, so the history an object carries is bounded
// by the undo depth.

#include <cstdint>
#include <memory>

#include "CQKStateGeneration.h"
#include "CQKStateUndoAnchor.h"
#include "CQKStateUndoObjectData.h"
#include "CQKStateUndoRecords.h"
#include "QKStateUndoTypes.h"
#include "QKTypes.h"

class CQKStateUndoManager;

class CQKStateUndoObject {
public:
    CQKStateUndoObject();
    // Registers with the manager (accepted only inside an open group).
    explicit CQKStateUndoObject(CQKStateUndoManager* manager);
    CQKStateUndoObject(CQKStateUndoObject const&) = delete;
    CQKStateUndoObject& operator=(CQKStateUndoObject const&) = delete;
    virtual ~CQKStateUndoObject();

    // Logical deletion: the object stays alive and registered; the end of the
    // transaction records it, and undo can bring it back.
    virtual void Delete();
    // Moves whenever any object's state may have changed (a write, a
    // deletion, an undo or redo, a cancelled transaction, an object
    // registered or destroyed, the first read making its record). Caches
    // derived from object state compare it to know they are current;
    // process-wide, so objects outside any manager and in other managers
    // count too (see CQKStateGeneration).
    static std::uint64_t StateGeneration() { return CQKStateGeneration::Current(); }
    // A change of this object's state that no record write shows.
    void NoteStateChanged() const;
    virtual bool IsDelete() const { return m_bDeleted != 0; }
    virtual void DoDelete() {}
    // Called after an undo or redo switched the object.
    virtual void OnUndoRedo(EQKUndoObjectEventType /*type*/) {}
    // Called after a cancelled transaction put the object's record back
    // (before the managers hear of it), for state kept beside the record.
    virtual void OnTransactionCancelled() {}
    // A new record of the object's class with default values.
    virtual CQKStateUndoObjectData* CreateDataPrototype() const = 0;
    // The working record (made on first use); null while the object is
    // deleted. The writable one marks the object as touched in this
    // transaction; the read-only one does not.
    virtual CQKStateUndoObjectData* data_x();
    // Reads outnumber every other step of making a topic (a thousand and
    // more per topic a bracket makes): once the record is made a read is
    // two tests here, which a qualified call or a class that only names
    // this one again takes without a call.
    virtual CQKStateUndoObjectData const* data_x() const
    {
        if (m_pWorking != nullptr || m_bDeleted != 0)
            return m_bDeleted != 0 ? nullptr : m_pWorking;
        return MakeWorkingRecord();
    }

    template <class T>
    T* data_t()
    {
        return static_cast<T*>(data_x());
    }
    // No class reads its record otherwise (every override of the read
    // names this one again), so the typed read takes it without the
    // virtual call: the kernel's busiest readers pass here.
    template <class T>
    T const* data_t() const
    {
        return static_cast<T const*>(CQKStateUndoObject::data_x());
    }

    // Drops every record that neither the current state nor a command of the
    // undo history still needs.
    void ClearRedo();

    CQKStateUndoManager* GetUndoManager() const { return m_pManager; }
    bool IsTouched() const { return m_bTouched != 0; }
    std::size_t GetRecordCount() const { return m_records.size(); }
    // Whether the records lie inside the object (one at most): what a page
    // read from a file and never written holds.
    bool HoldsRecordsInside() const { return m_records.IsInline(); }
    CQKStateUndoObjectData* GetRecord(QKLong version) const;
    CQKStateUndoObjectData const* GetReferenceRecord() const { return m_pReference; }
    CQKStateUndoObjectData const* GetWorkingRecord() const { return m_pWorking; }

private:
    friend class CQKStateUndoManager;
    friend class CQKStateUndoCommand;

    using Slot = CQKStateUndoRecords::Slot;
    // An object holds a few records (its state, the copy a write takes and
    // what the history names), so they lie in one array by ascending
    // version: an undo step over thousands of objects makes no tree node
    // per record, and an object with one record takes no block at all.
    using Records = CQKStateUndoRecords;
    // Shared with the commands, and cleared when the object dies, so that a
    // command outliving its object does nothing.
    using Anchor = CQKStateUndoAnchor;

    CQKStateUndoObjectData* MakeNewData() const;
    // The first read of a live object that has no working record yet.
    CQKStateUndoObjectData const* MakeWorkingRecord() const;
    // Every data access passes both: the common case (already touched, a
    // manager's count) takes no call.
    void Touch() const
    {
        if (!m_bTouched)
            TouchFirst();
    }
    void TouchFirst() const;
    void AdvanceGeneration() const;
    bool IsCurrent(CQKStateUndoObjectData const* record) const;
    void Retain(QKLong version);
    void Release(QKLong version);
    void DropIfUnused(CQKStateUndoObjectData const* record);
    void SwitchTo(CQKStateUndoObjectData* reference, CQKStateUndoObjectData* working);
    Anchor const& GetAnchor();

    CQKStateUndoManager* m_pManager = nullptr;
    mutable CQKStateUndoObjectData* m_pNew = nullptr;
    CQKStateUndoObjectData* m_pReference = nullptr;
    mutable CQKStateUndoObjectData* m_pWorking = nullptr;
    Records::iterator FindRecord(QKLong version) const;
    mutable Records m_records;

    Anchor m_anchor;
    // Book-keeping of the manager: registration order, the slot in its list
    // of objects touched since the last commit (-1 when not listed), and
    // whether the object was registered in the open transaction. The small
    // fields share the last word, every object of a page carries them, and
    // a derived class may put a flag of its own in the byte left over.
    std::uint64_t m_nSequence = 0;
    mutable std::int32_t m_nTouchedSlot = -1;
    std::uint8_t m_bDeleted = 0;
    mutable std::uint8_t m_bTouched = 0;
    bool m_bNewInTransaction = false;
};
