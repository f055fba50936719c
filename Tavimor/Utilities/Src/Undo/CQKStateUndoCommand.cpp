#include "CQKStateUndoCommand.h"

#include "CQKStateUndoManager.h"

#include <utility>

CQKStateUndoCommand::CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager,
                                         CQKStateUndoObjectData const* undoReference, CQKStateUndoObjectData const* undoWorking,
                                         CQKStateUndoObjectData const* redoReference, CQKStateUndoObjectData const* redoWorking)
    : CQKStateUndoCommand(object, manager, VersionOf(undoReference), VersionOf(undoWorking), VersionOf(redoReference),
                          VersionOf(redoWorking))
{
}

CQKStateUndoCommand::CQKStateUndoCommand(CQKStateUndoObject* object, CQKStateUndoManager* manager, QKLong undoReference,
                                         QKLong undoWorking, QKLong redoReference, QKLong redoWorking)
    : m_pManager(manager),
      m_nUndoReference(undoReference),
      m_nUndoWorking(undoWorking),
      m_nRedoReference(redoReference),
      m_nRedoWorking(redoWorking)
{
    if (object == nullptr)
        return;
    m_anchor = object->GetAnchor();
    // A committed state is one record named as reference and working: it
    // is looked up once for both.
    std::pair<QKLong, QKLong> const sides[] = {{m_nUndoReference, m_nUndoWorking}, {m_nRedoReference, m_nRedoWorking}};
    for (auto const& [reference, working] : sides) {
        auto const found = object->FindRecord(reference);
        if (found != object->m_records.end())
            found->uses += working == reference ? 2 : 1;
        if (working != reference)
            object->Retain(working);
    }
}

CQKStateUndoCommand::~CQKStateUndoCommand()
{
    CQKStateUndoObject* object = GetObject();
    if (object == nullptr)
        return;
    // A creation whose undo is being discarded with the redo history: the
    // object can never come back.
    if (m_pManager != nullptr && m_pManager->GetPhase() == CQKStateUndoManager::kClearingRedo && m_nUndoWorking < 0 &&
        m_nRedoWorking > 0)
        m_pManager->AddObjectForDelete(object);
    for (QKLong version : {m_nUndoReference, m_nUndoWorking, m_nRedoReference, m_nRedoWorking})
        object->Release(version);
}

CQKStateUndoObject* CQKStateUndoCommand::LiveObject() const
{
    CQKStateUndoObject* object = GetObject();
    return object != nullptr && object->GetUndoManager() != nullptr ? object : nullptr;
}

void CQKStateUndoCommand::Announce(CQKStateUndoObject* object, EQKUndoObjectEventType type)
{
    if (m_pManager != nullptr)
        m_pManager->AddObjectEvent(object, type);
    object->OnUndoRedo(type);
}

bool CQKStateUndoCommand::UnExecute()
{
    CQKStateUndoObject* object = LiveObject();
    if (object == nullptr)
        return true;
    object->SwitchTo(object->GetRecord(m_nUndoReference), object->GetRecord(m_nUndoWorking));
    QKLong const before = m_nUndoWorking;
    QKLong const after = m_nRedoWorking;
    EQKUndoObjectEventType type;
    if (before < 0) {
        if (after < 1)
            return true;
        type = kQKUndoObjectDeleted;
        object->m_bDeleted = 1;
    } else if (before == 0 || after == 0) {
        return true;
    } else if (after < 0) {
        type = kQKUndoObjectRestored;
        object->m_bDeleted = 0;
    } else {
        type = kQKUndoObjectChanged;
    }
    Announce(object, type);
    return true;
}

bool CQKStateUndoCommand::Execute()
{
    CQKStateUndoObject* object = LiveObject();
    if (object == nullptr)
        return true;
    object->SwitchTo(object->GetRecord(m_nRedoReference), object->GetRecord(m_nRedoWorking));
    QKLong const before = m_nUndoWorking;
    QKLong const after = m_nRedoWorking;
    EQKUndoObjectEventType type;
    if (before > 0 && after > 0) {
        type = kQKUndoObjectChanged;
    } else if (before > 0 && after < 0) {
        type = kQKUndoObjectDeleted;
        object->m_bDeleted = 1;
    } else if (before < 0 && after >= 1) {
        type = kQKUndoObjectRestored;
        object->m_bDeleted = 0;
    } else {
        return true;
    }
    Announce(object, type);
    return true;
}
