/*
 * Keeps the commands it owns on an undo and a redo stack, newest at the back, and moves a command
 * between them as it is undone or redone. While groups are open, a registered command joins the
 * innermost macro; closing a group registers its macro in turn, so nested groups end as one step.
 * A new step outside any group discards the redo stack.
 */
#include "CQKCommandUndoManager.h"

CQKCommandUndoManager::~CQKCommandUndoManager()
{
    CQKCommandUndoManager::ClearAll();
}

// Ownership passes only when this returns true; after false the caller still holds the command.
bool CQKCommandUndoManager::RegisterCommand(IQKCommand* c)
{
    if (!IsEnabled() || c == nullptr)
        return false;
    if (!m_groups.empty()) {
        m_groups.back()->AddCommand(c);
        return true;
    }
    ClearRedo();
    m_undo.emplace_back(c);
    // Depth 0 means no limit. With a depth of 3, a fourth step pushes out the oldest.
    if (m_nDepth != 0 && m_undo.size() > m_nDepth)
        m_undo.pop_front();
    return true;
}

IQKCommand* CQKCommandUndoManager::GetCommand() const
{
    return m_undo.empty() ? nullptr : m_undo.back().get();
}

bool CQKCommandUndoManager::OnUndo()
{
    if (!IsEnabled() || !CanUndo())
        return false;
    ++m_nUndoing;
    // Off the stack while it runs: what the command does cannot reach it
    // through the stacks.
    std::unique_ptr<IQKCommand> command = std::move(m_undo.back());
    m_undo.pop_back();
    bool const result = command->UnExecute();
    // The command changes stacks even if it failed; the result is only passed on to the caller.
    m_redo.push_back(std::move(command));
    CQKUndoManager::OnUndo();
    --m_nUndoing;
    return result;
}

bool CQKCommandUndoManager::OnRedo()
{
    if (!IsEnabled() || !CanRedo())
        return false;
    ++m_nRedoing;
    std::unique_ptr<IQKCommand> command = std::move(m_redo.back());
    m_redo.pop_back();
    bool const result = command->Execute();
    m_undo.push_back(std::move(command));
    CQKUndoManager::OnRedo();
    --m_nRedoing;
    return result;
}

void CQKCommandUndoManager::BeginGroup(wchar_t const* name)
{
    if (IsEnabled())
        m_groups.push_back(std::make_unique<CQKMacroCommand>(name));
}

void CQKCommandUndoManager::EndGroup()
{
    if (m_groups.empty())
        return;
    std::unique_ptr<CQKMacroCommand> group = std::move(m_groups.back());
    m_groups.pop_back();
    // The group has already left m_groups, so it lands in the enclosing group or on the undo
    // stack. If it is refused, it is still owned here and is destroyed with its commands.
    if (group->IsValid() && RegisterCommand(group.get()))
        group.release();
}

bool CQKCommandUndoManager::CancelGroup()
{
    if (m_groups.empty())
        return false;
    std::unique_ptr<CQKMacroCommand> group = std::move(m_groups.back());
    m_groups.pop_back();
    return true;
}

bool CQKCommandUndoManager::SetDepth(QKULong count)
{
    if (count == 0) {
        m_nDepth = 0;
        return true;
    }
    // The whole redo stack and at least one undo step must fit: with 3 redo steps, 3 is refused
    // and 4 accepted. The loop below therefore stops before it could pop an empty undo stack.
    if (count <= m_redo.size())
        return false;
    while (m_undo.size() + m_redo.size() > count)
        m_undo.pop_front();
    m_nDepth = count;
    return true;
}

wchar_t const* CQKCommandUndoManager::GetUndoTitle() const
{
    return CanUndo() ? m_undo.back()->GetName() : nullptr;
}

wchar_t const* CQKCommandUndoManager::GetRedoTitle() const
{
    return CanRedo() ? m_redo.back()->GetName() : nullptr;
}

void CQKCommandUndoManager::ClearAll()
{
    ClearUndo();
    ClearRedo();
}

void CQKCommandUndoManager::ClearUndo()
{
    DestroyOldestFirst(m_undo);
}

void CQKCommandUndoManager::ClearRedo()
{
    DestroyOldestFirst(m_redo);
}

void CQKCommandUndoManager::DestroyOldestFirst(CommandStack& stack)
{
    // Take the stack first: a command's destructor may reach the manager.
    CommandStack doomed;
    doomed.swap(stack);
    while (!doomed.empty())
        doomed.pop_front();
}
