#pragma once
// What a toolbar button with a press-and-hold menu does, without a
// toolkit: an on/off button with two pairs of pictures (regular and small
// toolbar size) that toggles once per click, and opens its menu when held
// past the delay. The press gesture is the pop-up toolbar item's
// (KQPopUpItemLogic): a press that opened the menu ends with it, neither
// toggling nor sending the button's action. A release outside the button
// is no click. The state only changes while all four pictures are set.

#include <string>

#include "KQPopUpItemLogic.h"

class KQToolBarButtonLogic {
public:
    enum class EAnswer { Nothing, StartTimer, OpenMenu, Clicked };
    static constexpr int kRegularSize = 1;
    static constexpr int kSmallSize = 2;
    // The delay when deferred.
    static constexpr double kDeferredDelay = 1.0;

    // The toolkit's long-press time, in seconds: the delay unless deferred.
    explicit KQToolBarButtonLogic(double longPressTime);

    void SetHasMenu(bool hasMenu) { m_hasMenu = hasMenu; }
    bool HasMenu() const { return m_hasMenu; }
    void SetDeferred(bool deferred);
    double Delay() const { return m_gesture.Delay(); }

    // Pictures by name; an empty name leaves that picture as it is.
    void SetOnOffImage(std::string const& on, std::string const& off);
    void SetSmallOnOffImage(std::string const& on, std::string const& off);
    bool HasAllImages() const;

    int GetState() const { return m_state; }
    void SetButtonState(int state);
    // From any non-zero state to 0, from 0 to 1; only with all four
    // pictures.
    void ChangeState();

    // The toolbar's size mode at a redraw; true when the picture changes.
    bool SetSizeMode(int mode);
    int SizeMode() const { return m_sizeMode; }
    // The picture for the state and size mode; empty while it is not set.
    std::string const& CurrentImage() const;

    EAnswer Press(bool inside);
    EAnswer TimerFired();
    // A click (Clicked) toggles the state before it answers.
    EAnswer Release(bool inside);
    bool TimerPending() const { return m_gesture.TimerPending(); }

private:
    KQPopUpItemLogic m_gesture;
    double m_longPressTime;
    bool m_hasMenu = false;
    bool m_pressed = false;
    int m_state = 1;
    int m_sizeMode = kRegularSize;
    std::string m_on;
    std::string m_off;
    std::string m_smallOn;
    std::string m_smallOff;
};
