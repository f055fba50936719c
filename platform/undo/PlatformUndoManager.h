#pragma once
// The platform's undo manager: what the Undo and Redo menu items and the
// document's edited state follow. Each registered action names a target and
// the argument its PerformUndoRedo receives when the action is undone (or
// redone). An action registered while an undo runs becomes the redo of that
// step; one registered while a redo runs becomes its undo; any other
// registration starts a new step and forgets what could be redone.

#include <cstddef>
#include <deque>
#include <string>

namespace platform::undo {

class UndoTarget {
public:
    virtual ~UndoTarget() = default;
    virtual void PerformUndoRedo(bool argument) = 0;
};

class PlatformUndoManager {
public:
    PlatformUndoManager() = default;
    PlatformUndoManager(PlatformUndoManager const&) = delete;
    PlatformUndoManager& operator=(PlatformUndoManager const&) = delete;

    // The most undo steps kept (0 = unlimited); older ones are forgotten.
    void SetLevelsOfUndo(std::size_t levels);
    std::size_t GetLevelsOfUndo() const { return m_levels; }

    void RegisterPerformUndoRedo(UndoTarget* target, bool argument);
    // Names the action registered last (UTF-8).
    void SetActionName(std::string name);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Each runs the newest action of its stack: it invokes the action's target.
    void Undo();
    void Redo();
    bool IsUndoing() const { return m_undoing; }
    bool IsRedoing() const { return m_redoing; }

    std::string UndoActionName() const { return m_undo.empty() ? std::string() : m_undo.back().name; }
    std::string RedoActionName() const { return m_redo.empty() ? std::string() : m_redo.back().name; }
    std::size_t GetUndoCount() const { return m_undo.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }

    void RemoveAllActions();
    // Forgets every action of a target that is going away.
    void RemoveAllActionsWithTarget(UndoTarget const* target);

private:
    struct Action {
        UndoTarget* target;
        bool argument;
        std::string name;
        std::size_t serial;
    };
    using Stack = std::deque<Action>;

    Stack& RegistrationStack() { return m_undoing ? m_redo : m_undo; }
    void TrimUndo();
    // Runs the newest action of the stack; it stays there while it runs (so
    // the target still sees something to undo) and is removed afterwards.
    void RunNewest(Stack& stack);

    Stack m_undo;
    Stack m_redo;
    std::size_t m_levels = 0;
    bool m_undoing = false;
    bool m_redoing = false;
    std::size_t m_nextSerial = 1;
};

}  // namespace platform::undo
