#pragma once
// The command undo manager kept in step with the platform's undo manager, so
// that the platform's Undo and Redo items and the document's edited state
// follow it. Every undo step registers one platform action whose target (the
// document bridge) calls back into OnUndo or OnRedo.

#include "CQKCommandUndoManager.h"

namespace platform::undo {
class PlatformUndoManager;
class UndoTarget;
}  // namespace platform::undo

class MQKCommandUndoManager : public CQKCommandUndoManager {
public:
    // Neither is owned.
    MQKCommandUndoManager(platform::undo::PlatformUndoManager* platformManager, platform::undo::UndoTarget* target);

    bool SetDepth(QKULong count) override;
    // Registers the platform action of one step: its undo while the manager
    // undoes (the argument tells the target which of the two to run), named
    // after the command.
    virtual bool RegisterAction(wchar_t const* name);
    bool RegisterCommand(IQKCommand* c) override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    // Through the platform, which invokes the target, which calls back.
    bool Undo() override;
    bool Redo() override;
    bool OnUndo() override;
    bool OnRedo() override;
    void ClearAll() override;

    platform::undo::PlatformUndoManager* GetPlatformUndoManager() const { return m_pPlatform; }

private:
    platform::undo::PlatformUndoManager* m_pPlatform;
    platform::undo::UndoTarget* m_pTarget;
};
