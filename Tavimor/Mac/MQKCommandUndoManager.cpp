/*
 * Keeps the platform's undo stack in step with the command history of the base class. Undo and
 * Redo only pass the request to the platform manager; OnUndo and OnRedo move through the commands
 * and then register a platform action for the way back.
 */
#include "MQKCommandUndoManager.h"

#include <string>

#include "NQKUnicodeConversion.h"
#include "PlatformString.h"
#include "PlatformUndoManager.h"

MQKCommandUndoManager::MQKCommandUndoManager(platform::undo::PlatformUndoManager* platformManager,
                                             platform::undo::UndoTarget* target)
    : m_pPlatform(platformManager), m_pTarget(target)
{
}

bool MQKCommandUndoManager::SetDepth(QKULong count)
{
    bool const result = CQKCommandUndoManager::SetDepth(count);
    // The platform's limit follows only once the base class has accepted the depth, so that the
    // two do not drift apart.
    if (result)
        m_pPlatform->SetLevelsOfUndo(count);
    return result;
}

bool MQKCommandUndoManager::RegisterAction(wchar_t const* name)
{
    // The step is registered even when there is no name or the name cannot be converted; only its
    // label is then left out.
    m_pPlatform->RegisterPerformUndoRedo(m_pTarget, !IsUndoing());
    if (name != nullptr) {
        QKLong const length = static_cast<QKLong>(std::char_traits<wchar_t>::length(name));
        if (auto text = NQKUnicodeConversion::StringWithWideString(name, length))
            m_pPlatform->SetActionName(text->ToUtf8());
    }
    return true;
}

bool MQKCommandUndoManager::RegisterCommand(IQKCommand* c)
{
    if (c == nullptr)
        return false;
    // Only a registration that makes an undo step has a platform action; one
    // that joins an open group is part of the group's step.
    bool const makesStep = !IsWithinGroup();
    wchar_t const* const name = c->GetName();
    if (!CQKCommandUndoManager::RegisterCommand(c))
        return false;
    if (makesStep)
        RegisterAction(name);
    return true;
}

bool MQKCommandUndoManager::CanUndo() const
{
    // Both sides must have a step, since the platform's stack and the command history are kept
    // separately.
    return m_pPlatform->CanUndo() && CQKCommandUndoManager::CanUndo();
}

bool MQKCommandUndoManager::CanRedo() const
{
    return m_pPlatform->CanRedo() && CQKCommandUndoManager::CanRedo();
}

bool MQKCommandUndoManager::Undo()
{
    m_pPlatform->Undo();
    // True means that the request was passed on, not that a command was undone.
    return true;
}

bool MQKCommandUndoManager::Redo()
{
    m_pPlatform->Redo();
    return true;
}

bool MQKCommandUndoManager::OnUndo()
{
    ++m_nUndoing;
    // Looked up before the base class steps back, whereas OnRedo looks up its command after
    // stepping forward.
    IQKCommand* const command = GetCommand();
    bool const result = CQKCommandUndoManager::OnUndo();
    if (result && command != nullptr)
        RegisterAction(command->GetName());
    --m_nUndoing;
    return result;
}

bool MQKCommandUndoManager::OnRedo()
{
    ++m_nRedoing;
    bool const result = CQKCommandUndoManager::OnRedo();
    if (result)
        if (IQKCommand* const command = GetCommand())
            RegisterAction(command->GetName());
    --m_nRedoing;
    return result;
}

void MQKCommandUndoManager::ClearAll()
{
    CQKCommandUndoManager::ClearAll();
    // Without this the platform would go on offering steps whose commands have been cleared.
    m_pPlatform->RemoveAllActions();
}
