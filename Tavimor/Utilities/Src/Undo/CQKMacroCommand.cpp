/*
 * Bundles commands it owns so that they run as one: forward in the order added, backward in
 * reverse, so that each is undone from the state it left. Both directions stop at the first
 * failure and leave the commands already run as they are.
 */
#include "CQKMacroCommand.h"

#include <algorithm>

CQKMacroCommand::CQKMacroCommand(wchar_t const* /*name*/) : m_nUID(++s_nUID) {}

CQKMacroCommand::~CQKMacroCommand()
{
    CQKMacroCommand::DeleteAllCommands();
}

bool CQKMacroCommand::Execute()
{
    for (auto& command : m_commands)
        if (!command->Execute())
            return false;
    return true;
}

bool CQKMacroCommand::UnExecute()
{
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
        if (!(*it)->UnExecute())
            return false;
    return true;
}

bool CQKMacroCommand::AddCommand(IQKCommand* c)
{
    if (c != nullptr)
        m_commands.emplace_back(c);
    return true;
}

bool CQKMacroCommand::RemoveCommand(IQKCommand* c)
{
    if (c == nullptr)
        return false;
    auto found = std::find_if(m_commands.begin(), m_commands.end(), [c](auto const& held) { return held.get() == c; });
    if (found == m_commands.end())
        return false;
    // Releasing hands the command back to the caller; erasing alone would destroy it.
    found->release();
    m_commands.erase(found);
    return true;
}

bool CQKMacroCommand::RemoveAllCommands()
{
    // Ownership is given up without destroying anything, unlike DeleteAllCommands.
    for (auto& command : m_commands)
        command.release();
    m_commands.clear();
    return true;
}

bool CQKMacroCommand::DeleteAllCommands()
{
    // One at a time, oldest first, so that a command's destructor still sees
    // the later commands alive.
    for (auto& command : m_commands)
        command.reset();
    m_commands.clear();
    return true;
}
