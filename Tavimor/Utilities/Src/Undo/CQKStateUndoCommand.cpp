/*
 * Holds one undo step as a list of switches, each naming an object through its anchor and the
 * record versions that become its reference and working state on undo and on redo. Adding a switch
 * counts uses on the named records, and destroying the command gives them back. Undo walks the
 * list backward and redo forward; each puts the records in place, updates the deleted mark and
 * announces what happened.
 */
#include "CQKStateUndoCommand.h"

#include "CQKStateUndoManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

// The manager may be null: objects are still switched and their own hook still runs, but no event
// is collected and no object is queued for deletion.
CQKStateUndoCommand::CQKStateUndoCommand(CQKStateUndoManager* manager) : m_pManager(manager) {}

CQKStateUndoCommand::CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager,
                                         CQKStateUndoObjectData const* undoReference, CQKStateUndoObjectData const* undoWorking,
                                         CQKStateUndoObjectData const* redoReference, CQKStateUndoObjectData const* redoWorking)
    : m_pManager(manager)
{
    Add(object, undoReference, undoWorking, redoReference, redoWorking);
}

CQKStateUndoCommand::CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager, QKLong undoReference,
                                         QKLong undoWorking, QKLong redoReference, QKLong redoWorking)
    : m_pManager(manager)
{
    Add(object, undoReference, undoWorking, redoReference, redoWorking);
}

void CQKStateUndoCommand::Add(CQKStateUndoObject* object, CQKStateUndoObjectData const* undoReference,
                              CQKStateUndoObjectData const* undoWorking, CQKStateUndoObjectData const* redoReference,
                              CQKStateUndoObjectData const* redoWorking)
{
    Add(object, VersionOf(undoReference), VersionOf(undoWorking), VersionOf(redoReference), VersionOf(redoWorking));
}

void CQKStateUndoCommand::Add(CQKStateUndoObject* object, QKLong undoReference, QKLong undoWorking, QKLong redoReference,
                              QKLong redoWorking)
{
    if (object == nullptr)
        return;
    // When each side names one version for both roles, two numbers are enough: 3, 3, 4, 4 is kept
    // as 3 and 4. Otherwise kWide marks the switch and its last number is an index into m_wide: 3,
    // 5, -1, -1 added after two wide entries gets index 2.
    if (undoReference == undoWorking && redoReference == redoWorking) {
        m_switches.push_back({object->GetAnchor(), undoReference, redoReference});
    } else {
        m_switches.push_back({object->GetAnchor(), kWide, static_cast<QKLong>(m_wide.size())});
        m_wide.push_back({undoReference, undoWorking, redoReference, redoWorking});
    }
    // A committed state is one record named as reference and working: it
    // is looked up once for both.
    std::pair<QKLong, QKLong> const sides[] = {{undoReference, undoWorking}, {redoReference, redoWorking}};
    for (auto const& [reference, working] : sides) {
        auto const found = object->FindRecord(reference);
        // One record in both roles counts twice, because Release goes through all four versions
        // and gives each back separately.
        if (found != object->m_records.end())
            found->SetUses(found->Uses() + (working == reference ? 2 : 1));
        if (working != reference)
            object->Retain(working);
    }
}

// Oldest first, as separate commands of one step were destroyed.
void CQKStateUndoCommand::HandSwitchesTo(CQKStateUndoCommand& step)
{
    // Room kept between transactions: a layout's step of tens of thousands
    // of switches, not a read's of millions.
    constexpr std::size_t kKeptRoom = std::size_t{1} << 16;
    // The step must arrive empty: its wide entries are replaced below, and the switches handed
    // over keep indexes that count from the start of that table.
    std::size_t const count = m_switches.size();
    // A list at least three quarters full gives its buffer away; a sparser one is moved into a
    // list reserved to size. With a capacity of 1000, 750 switches are swapped and 749 are moved.
    if (count >= m_switches.capacity() - m_switches.capacity() / 4) {
        step.m_switches.swap(m_switches);
    } else {
        step.m_switches.reserve(count);
        std::move(m_switches.begin(), m_switches.end(), std::back_inserter(step.m_switches));
    }
    // Clearing gives no uses back, since that happens in the destructor's loop. The uses now
    // belong to the step, and a switch left here would return them a second time.
    m_switches.clear();
    if (m_switches.capacity() > kKeptRoom)
        std::vector<Switch>().swap(m_switches);
    // The side table is rarely more than a few entries: the step takes an
    // exact copy and the room stays here.
    step.m_wide.assign(m_wide.begin(), m_wide.end());
    m_wide.clear();
    if (m_wide.capacity() > kKeptRoom)
        std::vector<Versions>().swap(m_wide);
}

CQKStateUndoCommand::~CQKStateUndoCommand()
{
    for (Switch const& s : m_switches)
        Release(s);
}

void CQKStateUndoCommand::Release(Switch const& s)
{
    CQKStateUndoObject* object = *s.anchor;
    if (object == nullptr)
        return;
    Versions const v = VersionsOf(s);
    // A creation whose undo is being discarded with the redo history: the
    // object can never come back.
    if (m_pManager != nullptr && m_pManager->GetPhase() == CQKStateUndoManager::kClearingRedo && v.undoWorking < 0 &&
        v.redoWorking > 0)
        m_pManager->AddObjectForDelete(object);
    for (QKLong version : {v.undoReference, v.undoWorking, v.redoReference, v.redoWorking})
        object->Release(version);
}

// An object that still exists but has left its manager also counts as gone, so undo and redo pass
// it over.
CQKStateUndoObject* CQKStateUndoCommand::LiveObject(Switch const& s)
{
    CQKStateUndoObject* object = *s.anchor;
    return object != nullptr && object->GetUndoManager() != nullptr ? object : nullptr;
}

void CQKStateUndoCommand::Announce(CQKStateUndoObject* object, EQKUndoObjectEventType type)
{
    // The manager collects the event and tells its listeners once the whole step is done; the
    // object's hook runs at once, when other switches of the step may still be waiting.
    if (m_pManager != nullptr)
        m_pManager->AddObjectEvent(object, type);
    object->OnUndoRedo(type);
}

bool CQKStateUndoCommand::UnExecute()
{
    for (auto it = m_switches.rbegin(); it != m_switches.rend(); ++it)
        Undo(*it);
    return true;
}

bool CQKStateUndoCommand::Execute()
{
    for (Switch const& s : m_switches)
        Redo(s);
    return true;
}

void CQKStateUndoCommand::SwitchSide(CQKStateUndoObject& object, QKLong reference, QKLong working)
{
    // A committed state is one record: looked up once for both.
    CQKStateUndoObjectData* const record = object.GetRecord(reference);
    object.SwitchTo(record, working == reference ? record : object.GetRecord(working));
}

void CQKStateUndoCommand::Undo(Switch const& s)
{
    CQKStateUndoObject* object = LiveObject(s);
    if (object == nullptr)
        return;
    Versions const v = VersionsOf(s);
    SwitchSide(*object, v.undoReference, v.undoWorking);
    // A negative version stands for no state on that side. Undo -1 with redo 4 was a creation, so
    // the object is now deleted; undo 3 with redo -1 was a deletion, so it is restored; 3 with 4
    // is a change. A zero on either side sends no event, though the records have been switched by
    // then.
    QKLong const before = v.undoWorking;
    QKLong const after = v.redoWorking;
    EQKUndoObjectEventType type;
    if (before < 0) {
        if (after < 1)
            return;
        type = kQKUndoObjectDeleted;
        object->m_bDeleted = 1;
    } else if (before == 0 || after == 0) {
        return;
    } else if (after < 0) {
        type = kQKUndoObjectRestored;
        object->m_bDeleted = 0;
    } else {
        type = kQKUndoObjectChanged;
    }
    // The deleted mark is already set here, so the object's hook sees the new state.
    Announce(object, type);
}

void CQKStateUndoCommand::Redo(Switch const& s)
{
    CQKStateUndoObject* object = LiveObject(s);
    if (object == nullptr)
        return;
    Versions const v = VersionsOf(s);
    SwitchSide(*object, v.redoReference, v.redoWorking);
    QKLong const before = v.undoWorking;
    QKLong const after = v.redoWorking;
    EQKUndoObjectEventType type;
    // The same pairs read the other way: 3 to -1 deletes the object again and -1 to 4 brings it
    // back. A zero on either side, or two negatives, ends without an event.
    if (before > 0 && after > 0) {
        type = kQKUndoObjectChanged;
    } else if (before > 0 && after < 0) {
        type = kQKUndoObjectDeleted;
        object->m_bDeleted = 1;
    } else if (before < 0 && after >= 1) {
        type = kQKUndoObjectRestored;
        object->m_bDeleted = 0;
    } else {
        return;
    }
    Announce(object, type);
}
