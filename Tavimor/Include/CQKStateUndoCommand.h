#pragma once
// One object's part of an undo step: the record versions before and after
// the step (-1 = no record). Undo and redo switch the object to one pair.

#include "CQKStateUndoObject.h"
#include "IQKCommand.h"
#include "QKSmallBlockPool.h"

class CQKStateUndoManager;

class CQKStateUndoCommand : public IQKCommand {
public:
    CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager, CQKStateUndoObjectData const* undoReference,
                        CQKStateUndoObjectData const* undoWorking, CQKStateUndoObjectData const* redoReference,
                        CQKStateUndoObjectData const* redoWorking);
    CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager, QKLong undoReference, QKLong undoWorking,
                        QKLong redoReference, QKLong redoWorking);
    CQKStateUndoCommand(CQKStateUndoCommand const&) = delete;
    CQKStateUndoCommand& operator=(CQKStateUndoCommand const&) = delete;
    ~CQKStateUndoCommand() override;

    wchar_t const* GetName() const override { return L""; }
    bool Execute() override;
    bool UnExecute() override;

    // Null once the object has been destroyed.
    CQKStateUndoObject* GetObject() const { return m_anchor ? *m_anchor : nullptr; }
    QKLong GetUndoReference() const { return m_nUndoReference; }
    QKLong GetUndoWorking() const { return m_nUndoWorking; }
    QKLong GetRedoReference() const { return m_nRedoReference; }
    QKLong GetRedoWorking() const { return m_nRedoWorking; }

    // A layout's undo step holds one command per moved topic.
    QK_SMALL_BLOCK_POOLED

private:
    static QKLong VersionOf(CQKStateUndoObjectData const* record) { return record ? record->GetVersion() : -1; }
    // The object while it is alive and still registered with the manager.
    CQKStateUndoObject* LiveObject() const;
    void Announce(CQKStateUndoObject* object, EQKUndoObjectEventType type);

    CQKStateUndoObject::Anchor m_anchor;
    CQKStateUndoManager* m_pManager;
    QKLong m_nUndoReference;
    QKLong m_nUndoWorking;
    QKLong m_nRedoReference;
    QKLong m_nRedoWorking;
};
