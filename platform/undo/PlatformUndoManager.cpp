/*
 * Keeps undo and redo steps in two deques, oldest at the front, and runs the newest by calling its
 * target back. The m_undoing and m_redoing flags steer what a target registers during that call
 * and turn a nested Undo or Redo into a no-op. Targets are held as plain pointers, so their
 * actions must be removed before they are destroyed.
 */
#include "PlatformUndoManager.h"

#include <algorithm>
#include <utility>

namespace platform::undo {

void PlatformUndoManager::SetLevelsOfUndo(std::size_t levels)
{
    m_levels = levels;
    TrimUndo();
}

void PlatformUndoManager::RegisterPerformUndoRedo(UndoTarget* target, bool argument)
{
    if (target == nullptr)
        return;
    if (!m_undoing && !m_redoing)
        m_redo.clear();
    RegistrationStack().push_back(Action{target, argument, {}, m_nextSerial++});
    // During an undo the new action went to m_redo, so m_undo has not grown.
    if (!m_undoing)
        TrimUndo();
}

void PlatformUndoManager::SetActionName(std::string name)
{
    Stack& stack = RegistrationStack();
    if (!stack.empty())
        stack.back().name = std::move(name);
}

void PlatformUndoManager::Undo()
{
    if (m_undo.empty() || m_undoing || m_redoing)
        return;
    m_undoing = true;
    RunNewest(m_undo);
    m_undoing = false;
}

void PlatformUndoManager::Redo()
{
    if (m_redo.empty() || m_undoing || m_redoing)
        return;
    m_redoing = true;
    RunNewest(m_redo);
    m_redoing = false;
}

void PlatformUndoManager::RemoveAllActions()
{
    m_undo.clear();
    m_redo.clear();
}

void PlatformUndoManager::RemoveAllActionsWithTarget(UndoTarget const* target)
{
    auto ofTarget = [target](Action const& action) { return action.target == target; };
    std::erase_if(m_undo, ofTarget);
    std::erase_if(m_redo, ofTarget);
}

void PlatformUndoManager::TrimUndo()
{
    while (m_levels != 0 && m_undo.size() > m_levels)
        m_undo.pop_front();
}

void PlatformUndoManager::RunNewest(Stack& stack)
{
    Action const action = stack.back();
    action.target->PerformUndoRedo(action.argument);
    // The callback may have cleared or trimmed this stack, so the action is found by its serial;
    // pop_back could drop another step or hit an empty deque.
    std::erase_if(stack, [&action](Action const& a) { return a.serial == action.serial; });
}

}  // namespace platform::undo
