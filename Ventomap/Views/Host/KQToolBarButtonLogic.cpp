/*
 * Combines a two-state picture button with the press gesture of a pop-up item. Without a menu the
 * button's own pressed flag decides what a click is; with one, the gesture decides and its answers
 * are translated into the button's. A click then toggles the state, which together with the size
 * mode selects the picture.
 */
#include "KQToolBarButtonLogic.h"

namespace kq_toolbar_button_logic {

void Keep(std::string& held, std::string const& given)
{
    if (!given.empty())
        held = given;
}

}  // namespace kq_toolbar_button_logic

KQToolBarButtonLogic::KQToolBarButtonLogic(double longPressTime) : m_longPressTime(longPressTime)
{
    // The gesture's action only tells a click from a held press.
    m_gesture.SetOwnAction("click");
    // Without an action of its own the gesture would answer Nothing to a short press, and no click
    // would be seen.
    m_gesture.SetDelay(longPressTime);
}

void KQToolBarButtonLogic::SetDeferred(bool deferred)
{
    // The delay is read when a press starts, so a change during a hold counts from the next press.
    m_gesture.SetDelay(deferred ? kDeferredDelay : m_longPressTime);
}

void KQToolBarButtonLogic::SetOnOffImage(std::string const& on, std::string const& off)
{
    kq_toolbar_button_logic::Keep(m_on, on);
    kq_toolbar_button_logic::Keep(m_off, off);
}

void KQToolBarButtonLogic::SetSmallOnOffImage(std::string const& on, std::string const& off)
{
    kq_toolbar_button_logic::Keep(m_smallOn, on);
    kq_toolbar_button_logic::Keep(m_smallOff, off);
}

bool KQToolBarButtonLogic::HasAllImages() const
{
    return !m_on.empty() && !m_off.empty() && !m_smallOn.empty() && !m_smallOff.empty();
}

void KQToolBarButtonLogic::SetButtonState(int state)
{
    // The state is only ever 0 or 1, so one toggle reaches the other value. While a picture is
    // missing the request is dropped, not remembered.
    if (state != m_state)
        ChangeState();
}

void KQToolBarButtonLogic::ChangeState()
{
    if (!HasAllImages())
        return;
    m_state = m_state != 0 ? 0 : 1;
}

bool KQToolBarButtonLogic::SetSizeMode(int mode)
{
    if (mode == m_sizeMode)
        return false;
    m_sizeMode = mode;
    return true;
}

std::string const& KQToolBarButtonLogic::CurrentImage() const
{
    bool const small = m_sizeMode == kSmallSize;
    if (m_state == 1)
        return small ? m_smallOn : m_on;
    return small ? m_smallOff : m_off;
}

KQToolBarButtonLogic::EAnswer KQToolBarButtonLogic::Press(bool inside)
{
    m_pressed = inside;
    if (!inside || !m_hasMenu)
        return EAnswer::Nothing;
    switch (m_gesture.Press(true)) {
    case KQPopUpItemLogic::EAnswer::StartTimer:
        return EAnswer::StartTimer;
    case KQPopUpItemLogic::EAnswer::OpenMenu:
        return EAnswer::OpenMenu;
    default:
        return EAnswer::Nothing;
    }
}

KQToolBarButtonLogic::EAnswer KQToolBarButtonLogic::TimerFired()
{
    return m_gesture.TimerFired() == KQPopUpItemLogic::EAnswer::OpenMenu ? EAnswer::OpenMenu : EAnswer::Nothing;
}

KQToolBarButtonLogic::EAnswer KQToolBarButtonLogic::Release(bool inside)
{
    bool const wasPressed = m_pressed;
    m_pressed = false;
    bool click = wasPressed && inside;
    // The gesture must hear of a release outside too, since that ends its press and cancels its
    // pending timer. A menu that has opened makes it answer Nothing, so the state stays.
    if (m_hasMenu)
        click = m_gesture.Release(inside) == KQPopUpItemLogic::EAnswer::SendAction;
    if (!click)
        return EAnswer::Nothing;
    ChangeState();
    return EAnswer::Clicked;
}
