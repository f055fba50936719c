#pragma once
// Which document window is the main window: the one last active. A
// palette, panel or dialog becoming active leaves it main, so commands
// chosen there reach the map behind; closing it leaves no main window
// until another document window becomes active.

template <typename Window>
class TKQMainWindow {
public:
    // A window became active; document says whether it shows a map.
    void Activated(Window* window, bool document)
    {
        if (document)
            m_main = window;
    }
    void Closed(Window const* window)
    {
        if (m_main == window)
            m_main = nullptr;
    }
    Window* Main() const { return m_main; }

private:
    Window* m_main = nullptr;
};
