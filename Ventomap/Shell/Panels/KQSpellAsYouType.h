#pragma once
// Check Spelling as You Type: one switch for the process (on at start),
// which editors made from now on follow and the menu item's mark shows;
// an editor open when it changes is switched by its window.

class KQSpellAsYouType {
public:
    static bool IsOn() { return s_on; }
    // The switch's new setting.
    static bool Toggle()
    {
        s_on = !s_on;
        return s_on;
    }
    static void Set(bool on) { s_on = on; }

private:
    static inline bool s_on = true;
};
