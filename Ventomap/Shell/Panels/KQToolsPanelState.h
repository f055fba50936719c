#pragma once
// What the tools panel shows: the active tool button (the interaction
// state it stands for), the freehand and floating-topic buttons and which
// of the two placement buttons is on. The panel's window draws it once it
// has its buttons; until then the state is kept so that they start right.

#include <functional>

#include "IKQToolsPanel.h"

class KQToolsPanelState : public IKQToolsPanel {
public:
    static constexpr int kNoState = -1;

    void ChangeFreehandMode(bool on) override
    {
        if (m_follower != nullptr)
            m_follower->ChangeFreehandMode(on);
        Change(m_freehand, on);
    }
    void ChangeFloatingMode(bool on) override
    {
        if (m_follower != nullptr)
            m_follower->ChangeFloatingMode(on);
        Change(m_floating, on);
    }
    void ResetToolbar(int state) override
    {
        if (m_follower != nullptr)
            m_follower->ResetToolbar(state);
        if (m_activeState == state)
            Change(m_activeState, kNoState);
    }
    void UpdateToolbar(int state) override
    {
        if (m_follower != nullptr)
            m_follower->UpdateToolbar(state);
        Change(m_activeState, state);
    }
    // Automatic placement (true) or free placement (false) is on.
    void ChangePlacementMode(bool automatic) override
    {
        if (m_follower != nullptr)
            m_follower->ChangePlacementMode(automatic);
        Change(m_automatic, automatic);
    }
    // The palette's buttons, told every report as it comes (null: none).
    void SetFollower(IKQToolsPanel* follower) { m_follower = follower; }

    bool IsFreehand() const { return m_freehand; }
    bool IsFloating() const { return m_floating; }
    bool IsAutomaticPlacement() const { return m_automatic; }
    int ActiveState() const { return m_activeState; }
    // Told after every change, so the buttons follow.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    template <class T>
    void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (m_changed)
            m_changed();
    }

    bool m_freehand = false;
    bool m_floating = false;
    bool m_automatic = true;
    int m_activeState = 0;
    std::function<void()> m_changed;
    IKQToolsPanel* m_follower = nullptr;
};
