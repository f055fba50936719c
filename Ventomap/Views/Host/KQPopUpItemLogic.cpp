/*
 * Reduces presses, timer firings and releases to one answer each through three flags. A press sets
 * them, and the timer or the release, whichever comes first, decides between menu and action.
 */
#include "KQPopUpItemLogic.h"

void KQPopUpItemLogic::SetOwnAction(std::string action)
{
    m_action = std::move(action);
    // An empty action hands the item back to the menu, whose commands replace it again.
    m_ownAction = !m_action.empty();
}

void KQPopUpItemLogic::SetMenuFirstAction(std::string const& action)
{
    if (!m_ownAction)
        m_action = action;
}

KQPopUpItemLogic::EAnswer KQPopUpItemLogic::Press(bool inside)
{
    if (!inside)
        return EAnswer::Nothing;
    m_pressed = true;
    m_menuOpened = false;
    if (m_delay <= 0) {
        m_menuOpened = true;
        return EAnswer::OpenMenu;
    }
    m_timerPending = true;
    return EAnswer::StartTimer;
}

KQPopUpItemLogic::EAnswer KQPopUpItemLogic::TimerFired()
{
    // A timer firing after the release finds both flags cleared and opens nothing.
    if (!m_timerPending || !m_pressed)
        return EAnswer::Nothing;
    m_timerPending = false;
    m_menuOpened = true;
    return EAnswer::OpenMenu;
}

KQPopUpItemLogic::EAnswer KQPopUpItemLogic::Release(bool inside)
{
    bool const wasPressed = m_pressed;
    m_pressed = false;
    m_timerPending = false;
    if (!wasPressed || m_menuOpened || !inside || m_action.empty())
        return EAnswer::Nothing;
    return EAnswer::SendAction;
}

void KQPopUpItemLogic::Choose(std::string const& action)
{
    if (!m_ownAction)
        m_action = action;
}
