#include "KQPalette.h"

#include "IKQPaletteWindow.h"

bool KQPalette::IsOnScreen() const
{
    return m_window != nullptr && m_window->IsOnScreen();
}

void KQPalette::Toggle()
{
    if (IsOnScreen()) {
        Close();
        m_visible = false;
    } else {
        Show();
        m_visible = true;
    }
}

void KQPalette::Show()
{
    if (m_window != nullptr && !m_window->IsOnScreen())
        m_window->ShowOnScreen();
}

void KQPalette::Close()
{
    if (m_window != nullptr && m_window->IsOnScreen())
        m_window->CloseWindow();
}
