#pragma once
// What a pop-up toolbar item does with a press: a click shorter than the
// delay sends the item's action once; held past it (or at once, with no
// delay) the menu opens and the press sends nothing. A command chosen
// from the menu becomes the action of later clicks, unless the item has an
// action of its own. The toolkit's widget feeds it presses, releases and
// its one pending timer, and does what it answers.

#include <string>

class KQPopUpItemLogic {
public:
    enum class EAnswer { Nothing, StartTimer, OpenMenu, SendAction };

    // An own action stays whatever is chosen.
    void SetOwnAction(std::string action);
    // The first command of a new menu is the action until one is chosen.
    void SetMenuFirstAction(std::string const& action);
    void SetDelay(double seconds) { m_delay = seconds; }
    double Delay() const { return m_delay; }
    std::string const& Action() const { return m_action; }

    // Presses outside the item are ignored.
    EAnswer Press(bool inside);
    // The pending timer fired.
    EAnswer TimerFired();
    EAnswer Release(bool inside);
    void Choose(std::string const& action);
    bool TimerPending() const { return m_timerPending; }

private:
    std::string m_action;
    bool m_ownAction = false;
    double m_delay = 0;
    bool m_pressed = false;
    bool m_timerPending = false;
    bool m_menuOpened = false;
};
