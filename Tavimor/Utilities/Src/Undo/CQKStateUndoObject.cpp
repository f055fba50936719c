#include "CQKStateUndoObject.h"

#include "CQKStateUndoManager.h"
#include "QKSmallBlockPool.h"

#include <algorithm>

// A new object holds no state a cache could have read: its registration, or
// the first read making its record, counts as its change. Counting it here
// would take the shared count (no manager yet) for every object a kernel
// makes.
CQKStateUndoObject::CQKStateUndoObject() = default;

CQKStateUndoObject::CQKStateUndoObject(CQKStateUndoManager* manager)
{
    if (manager != nullptr)
        manager->RegisterUndoObject(this);
}

// Every data access of a read or a layout passes here: the manager's count
// takes a plain store (see CQKStateGeneration). Used in this file only.
inline void CQKStateUndoObject::AdvanceGeneration() const
{
    if (m_pManager != nullptr)
        m_pManager->m_generation.Advance();
    else
        CQKStateGeneration::AdvanceShared();
}

void CQKStateUndoObject::NoteStateChanged() const
{
    AdvanceGeneration();
}

CQKStateUndoObject::~CQKStateUndoObject()
{
    AdvanceGeneration();
    if (m_pManager != nullptr)
        m_pManager->UnregisterUndoObject(this);
    if (m_anchor)
        *m_anchor = nullptr;
}

void CQKStateUndoObject::Delete()
{
    DoDelete();
    m_bDeleted = 1;
    AdvanceGeneration();
    Touch();
}

// The caller may write through the record, so the transaction must compare it.
// An unrecorded commit leaves a new object one record, both reference and
// working (most objects of a big page are never changed again): the first
// write gives the object its own working copy.
CQKStateUndoObjectData* CQKStateUndoObject::data_x()
{
    // Every class's read is this one's (the drawing classes only name it
    // again), so it is taken without the virtual call.
    auto* record = const_cast<CQKStateUndoObjectData*>(std::as_const(*this).CQKStateUndoObject::data_x());
    if (record != nullptr && record == m_pReference) {
        m_pWorking = MakeNewData();
        m_pWorking->assign(m_pReference);
        record = m_pWorking;
    }
    AdvanceGeneration();
    Touch();
    return record;
}

// A read leaves the object out of the transaction: a long computation that
// reads many objects would otherwise have every one of them compared at
// commit. Making the working record is a change, so it still touches.
CQKStateUndoObjectData const* CQKStateUndoObject::MakeWorkingRecord() const
{
    if (m_pNew == nullptr)
        m_pNew = MakeNewData();
    m_pWorking = m_pNew;
    AdvanceGeneration();
    Touch();
    return m_pWorking;
}

void CQKStateUndoObject::TouchFirst() const
{
    m_bTouched = 1;
    if (m_pManager != nullptr)
        m_pManager->NoteTouched(this);
}

CQKStateUndoObjectData* CQKStateUndoObject::MakeNewData() const
{
    QKLong const version = m_records.empty() ? 1 : m_records.back().Version() + 1;
    CQKStateUndoObjectData* record = CreateDataPrototype();
    record->SetVersion(version);
    m_records.push_back(Slot{std::unique_ptr<CQKStateUndoObjectData>(record)});
    return record;
}

// A commit names the newest records, and an object holds a few: they are
// looked for from the back before a longer history is searched by halves.
CQKStateUndoObject::Records::iterator CQKStateUndoObject::FindRecord(QKLong version) const
{
    constexpr std::size_t kScanned = 8;
    if (m_records.size() <= kScanned) {
        for (auto it = m_records.end(); it != m_records.begin();) {
            --it;
            QKLong const held = it->Version();
            if (held <= version)
                return held == version ? it : m_records.end();
        }
        return m_records.end();
    }
    auto const found = std::lower_bound(m_records.begin(), m_records.end(), version,
                                        [](Slot const& slot, QKLong wanted) { return slot.Version() < wanted; });
    return found != m_records.end() && found->Version() == version ? found : m_records.end();
}

CQKStateUndoObjectData* CQKStateUndoObject::GetRecord(QKLong version) const
{
    if (version <= 0)
        return nullptr;
    auto found = FindRecord(version);
    return found == m_records.end() ? nullptr : found->data.get();
}

bool CQKStateUndoObject::IsCurrent(CQKStateUndoObjectData const* record) const
{
    return record == m_pNew || record == m_pReference || record == m_pWorking;
}

void CQKStateUndoObject::Retain(QKLong version)
{
    auto found = FindRecord(version);
    if (found != m_records.end())
        found->SetUses(found->Uses() + 1);
}

void CQKStateUndoObject::Release(QKLong version)
{
    auto found = FindRecord(version);
    if (found == m_records.end())
        return;
    Slot& slot = *found;
    if (slot.Uses() > 0)
        slot.SetUses(slot.Uses() - 1);
    if (slot.Uses() == 0 && !IsCurrent(slot.data.get()))
        m_records.erase(found);
}

void CQKStateUndoObject::DropIfUnused(CQKStateUndoObjectData const* record)
{
    if (record == nullptr || IsCurrent(record))
        return;
    auto found = FindRecord(record->GetVersion());
    if (found != m_records.end() && found->Uses() == 0)
        m_records.erase(found);
}

void CQKStateUndoObject::SwitchTo(CQKStateUndoObjectData* reference, CQKStateUndoObjectData* working)
{
    CQKStateUndoObjectData const* const oldReference = m_pReference;
    CQKStateUndoObjectData const* const oldWorking = m_pWorking;
    m_pReference = reference;
    m_pWorking = working;
    AdvanceGeneration();
    DropIfUnused(oldReference);
    // A committed state is one record for both.
    if (oldWorking != oldReference)
        DropIfUnused(oldWorking);
}

void CQKStateUndoObject::ClearRedo()
{
    m_records.erase_if([this](Slot const& slot) { return slot.Uses() == 0 && !IsCurrent(slot.data.get()); });
}

CQKStateUndoObject::Anchor const& CQKStateUndoObject::GetAnchor()
{
    // Every object a step creates or changes takes one: a paste of
    // thousands of drawings makes a hundred thousand, from the pool that
    // holds the step's records and commands.
    if (!m_anchor)
        m_anchor = Anchor(this);
    return m_anchor;
}
