#pragma once
// One shared palette (the Format Inspector, the tools panel or the
// text-note palette): its window and the visibility it remembers, which is
// not whether the window is on screen now. A sheet or another window
// hides the window and leaves the flag; the user's Show and Hide, and the
// palette's own close button, change the flag. The flag is what the
// preferences keep ("FI_IsVisible", "TP_IsVisible", "TN_Visible").

#include <string>

class IKQPaletteWindow;

class KQPalette {
public:
    explicit KQPalette(wchar_t const* preferenceKey) : m_key(preferenceKey) {}

    void SetWindow(IKQPaletteWindow* window) { m_window = window; }
    IKQPaletteWindow* Window() const { return m_window; }
    wchar_t const* PreferenceKey() const { return m_key; }

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsOnScreen() const;

    // The menu's or toolbar's toggle: closes a palette on screen and
    // forgets it, shows a hidden one and remembers it.
    void Toggle();
    // Shows the window, the flag left as it is (showNotes).
    void Show();
    // Closes the window, the flag left as it is (hideNotes).
    void Close();
    // The user closed the window with its own button.
    void ClosedByUser() { m_visible = false; }

private:
    wchar_t const* m_key;
    IKQPaletteWindow* m_window = nullptr;
    bool m_visible = false;
};
