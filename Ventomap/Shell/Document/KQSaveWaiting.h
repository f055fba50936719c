#pragma once
// What waits for a save to end before it runs (sending the file by
// e-mail, opening it in the planner). Each waiting action belongs to the
// one save it was set up for: it runs with the saved file's path only when
// that save wrote the file, and is dropped when the save ends, whatever
// its result, so a later save never runs it.

#include <functional>
#include <string>
#include <vector>

class KQSaveWaiting {
public:
    using Action = std::function<void(std::wstring const& savedPath)>;

    // Adds an action to the next save that ends.
    void Wait(Action action) { m_actions.push_back(std::move(action)); }
    bool IsWaiting() const { return !m_actions.empty(); }
    // Drops every waiting action (a save chosen from the menu waits for
    // nothing).
    void Clear() { m_actions.clear(); }
    // The save ended: runs the actions when it wrote the file, and drops
    // them either way.
    void SaveEnded(bool written, std::wstring const& savedPath);

private:
    std::vector<Action> m_actions;
};
