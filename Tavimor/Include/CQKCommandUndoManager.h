/*
 * Owns the recorded commands through unique_ptr in three deques, so a command belongs to one stack
 * at a time. The queries for group depth, position and availability keep no counters of their own
 * but read the deques, so they follow each change at once.
 */
#pragma once
// The plain command undo manager: an undo stack, a redo stack and a stack of
// open groups; only the outermost group's end makes an undo step.

#include <deque>
#include <memory>

#include "CQKMacroCommand.h"
#include "CQKUndoManager.h"
#include "IQKCommandUndoManager.h"

class CQKCommandUndoManager : public virtual IQKCommandUndoManager, public CQKUndoManager {
public:
    CQKCommandUndoManager() = default;
    CQKCommandUndoManager(CQKCommandUndoManager const&) = delete;
    CQKCommandUndoManager& operator=(CQKCommandUndoManager const&) = delete;
    ~CQKCommandUndoManager() override;

    bool RegisterCommand(IQKCommand* c) override;
    IQKCommand* GetCommand() const override;
    QKULong GetGroupDepth() const override { return static_cast<QKULong>(m_groups.size()); }

    bool OnUndo() override;
    bool OnRedo() override;
    void BeginGroup(wchar_t const* name) override;
    void EndGroup() override;
    bool CancelGroup() override;
    bool IsWithinGroup() const override { return !m_groups.empty(); }
    bool SetDepth(QKULong count) override;
    // Counts the commands waiting for redo, not those left to undo: with five commands in m_undo
    // and two in m_redo the position is 2.
    QKULong GetPosition() const override { return static_cast<QKULong>(m_redo.size()); }
    bool CanUndo() const override { return !m_undo.empty(); }
    bool CanRedo() const override { return !m_redo.empty(); }
    wchar_t const* GetUndoTitle() const override;
    wchar_t const* GetRedoTitle() const override;
    void ClearAll() override;
    void ClearUndo() override;
    void ClearRedo() override;

    std::size_t GetUndoCount() const { return m_undo.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }

protected:
    using CommandStack = std::deque<std::unique_ptr<IQKCommand>>;
    // The standard does not specify the order in which a deque destroys its elements, so an order
    // that matters needs a helper.
    static void DestroyOldestFirst(CommandStack& stack);

    CommandStack m_undo;
    CommandStack m_redo;
    std::deque<std::unique_ptr<CQKMacroCommand>> m_groups;
};
