#include "KQSaveWaiting.h"

#include <utility>

void KQSaveWaiting::SaveEnded(bool written, std::wstring const& savedPath)
{
    // Taken out first: an action may start another save, which waits for
    // its own actions only.
    std::vector<Action> const actions = std::exchange(m_actions, {});
    if (!written)
        return;
    for (Action const& action : actions)
        action(savedPath);
}
