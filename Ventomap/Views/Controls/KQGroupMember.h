#pragma once
// A button of a control group (KQControlGroup), without a toolkit: it
// starts inactive, activating it deactivates the group's others, and a
// click activates it when inactive (a click on the active one keeps it
// active). The widget shows the active or inactive picture when told.

#include <functional>

class KQControlGroup;

class KQGroupMember {
public:
    bool IsActive() const { return m_active; }
    int Index() const { return m_index; }
    KQControlGroup* Parent() const { return m_parent; }

    void Activate();
    void Deactivate();
    // A press on the button (its action is sent all the same).
    void Click();
    // Called after every change of the active state.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    friend class KQControlGroup;
    void Changed() const;

    bool m_active = false;
    int m_index = -1;
    KQControlGroup* m_parent = nullptr;
    std::function<void()> m_changed;
};
