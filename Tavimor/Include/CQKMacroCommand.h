#pragma once
// The commands of one user action, run as one: in order to do, in reverse
// order to undo; the first command that fails stops the run.

#include <memory>
#include <string>
#include <vector>

#include "IQKCommand.h"

class CQKMacroCommand : public IQKCommand {
public:
    // The name is not kept: macros have no name of their own.
    explicit CQKMacroCommand(wchar_t const* name = nullptr);
    CQKMacroCommand(CQKMacroCommand const&) = delete;
    CQKMacroCommand& operator=(CQKMacroCommand const&) = delete;
    ~CQKMacroCommand() override;

    wchar_t const* GetName() const override { return nullptr; }
    bool Execute() override;
    bool UnExecute() override;
    bool IsValid() override { return !m_commands.empty(); }
    QKULong GetUID() override { return m_nUID; }

    // Takes ownership; null is ignored.
    virtual bool AddCommand(IQKCommand* c);
    // Gives the command back to the caller without destroying it.
    virtual bool RemoveCommand(IQKCommand* c);
    virtual bool RemoveAllCommands();
    virtual bool DeleteAllCommands();

    std::size_t GetCount() const { return m_commands.size(); }
    IQKCommand* GetAt(std::size_t index) const { return m_commands[index].get(); }

private:
    static inline QKULong s_nUID = 0;

    std::vector<std::unique_ptr<IQKCommand>> m_commands;
    QKULong m_nUID;
};
