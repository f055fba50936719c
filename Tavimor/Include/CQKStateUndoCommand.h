#pragma once
// The objects' part of an undo step: for each object the record versions
// before and after the step (-1 = no record). Undo and redo switch each
// object to one pair, undo in the reverse order. One transaction's commit
// is one command, however many objects it changed: a layout changes
// thousands.
//
// Nearly every side of a switch is a committed state, one version named as
// reference and working (every change and creation a commit records), so a
// switch keeps one version a side beside its anchor, 16 bytes; the rare
// switch whose side names two versions (a deletion of a written object, a
// write over an undone deletion still waiting to be redone) keeps its four
// in a side table of the step.

#include "CQKStateUndoObject.h"
#include "IQKCommand.h"
#include "QKSmallBlockPool.h"

#include <cstddef>
#include <limits>
#include <vector>

class CQKStateUndoManager;

class CQKStateUndoCommand : public IQKCommand {
public:
    explicit CQKStateUndoCommand(CQKStateUndoManager* manager);
    CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager, CQKStateUndoObjectData const* undoReference,
                        CQKStateUndoObjectData const* undoWorking, CQKStateUndoObjectData const* redoReference,
                        CQKStateUndoObjectData const* redoWorking);
    CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager, QKLong undoReference, QKLong undoWorking,
                        QKLong redoReference, QKLong redoWorking);
    CQKStateUndoCommand(CQKStateUndoCommand const&) = delete;
    CQKStateUndoCommand& operator=(CQKStateUndoCommand const&) = delete;
    ~CQKStateUndoCommand() override;

    // Appends the object's switch; the records it names are kept for it.
    void Add(CQKStateUndoObject* object, CQKStateUndoObjectData const* undoReference, CQKStateUndoObjectData const* undoWorking,
             CQKStateUndoObjectData const* redoReference, CQKStateUndoObjectData const* redoWorking);
    void Add(CQKStateUndoObject* object, QKLong undoReference, QKLong undoWorking, QKLong redoReference, QKLong redoWorking);
    void Reserve(std::size_t count) { m_switches.reserve(count); }
    // Hands every switch to `step` (empty), which the history keeps for
    // good: room is reserved for every object a transaction touched, and a
    // layout touches about twice the objects it changes. With little room
    // to spare the list itself goes; otherwise `step` takes a list of
    // exactly the switches, and this command keeps its room for the next
    // transaction unless that room is large. Either way it is left empty.
    void HandSwitchesTo(CQKStateUndoCommand& step);
    std::size_t GetCapacity() const { return m_switches.capacity(); }

    wchar_t const* GetName() const override { return L""; }
    bool Execute() override;
    bool UnExecute() override;
    bool IsValid() override { return !m_switches.empty(); }

    std::size_t GetCount() const { return m_switches.size(); }
    // Null once the object has been destroyed.
    CQKStateUndoObject* GetObject(std::size_t n = 0) const { return *m_switches[n].anchor; }
    QKLong GetUndoReference(std::size_t n = 0) const { return VersionsOf(m_switches[n]).undoReference; }
    QKLong GetUndoWorking(std::size_t n = 0) const { return VersionsOf(m_switches[n]).undoWorking; }
    QKLong GetRedoReference(std::size_t n = 0) const { return VersionsOf(m_switches[n]).redoReference; }
    QKLong GetRedoWorking(std::size_t n = 0) const { return VersionsOf(m_switches[n]).redoWorking; }
    // Switches whose versions lie in the side table (two versions a side).
    std::size_t GetWideCount() const { return m_wide.size(); }

    QK_SMALL_BLOCK_POOLED

private:
    struct Versions {
        QKLong undoReference;
        QKLong undoWorking;
        QKLong redoReference;
        QKLong redoWorking;
    };
    // `undo` and `redo` are each side's one version; `undo` == kWide marks a
    // switch whose versions are m_wide[redo].
    struct Switch {
        CQKStateUndoObject::Anchor anchor;
        QKLong undo;
        QKLong redo;
    };
    static_assert(sizeof(Switch) == 16, "a committed switch is its anchor and two versions");
    static constexpr QKLong kWide = std::numeric_limits<QKLong>::min();

    static QKLong VersionOf(CQKStateUndoObjectData const* record) { return record ? record->GetVersion() : -1; }
    Versions VersionsOf(Switch const& s) const
    {
        if (s.undo == kWide)
            return m_wide[static_cast<std::size_t>(s.redo)];
        return {s.undo, s.undo, s.redo, s.redo};
    }
    static void SwitchSide(CQKStateUndoObject& object, QKLong reference, QKLong working);
    // The object while it is alive and still registered with the manager.
    static CQKStateUndoObject* LiveObject(Switch const& s);
    void Undo(Switch const& s);
    void Redo(Switch const& s);
    void Release(Switch const& s);
    void Announce(CQKStateUndoObject* object, EQKUndoObjectEventType type);

    CQKStateUndoManager* m_pManager;
    std::vector<Switch> m_switches;
    std::vector<Versions> m_wide;
};
