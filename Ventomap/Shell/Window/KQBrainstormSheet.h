#pragma once
// The brainstorm's start sheet, modal over its document window: the
// theme (empty shows the placeholder "Enter Theme of Brainstorm"), the
// minutes (0 to 999) and seconds (0 to 59) as spin buttons, OK and
// Cancel. A time field holding a text that is no such number makes OK
// show "Invalid time value" and the sheet stays. Closing it any way but
// OK is Cancel.

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/window.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

class KQBrainstormSheet : public Gtk::Window {
public:
    struct SAnswer {
        std::wstring theme;
        int minutes = 0;
        int seconds = 0;
    };

    KQBrainstormSheet();

    // Shows the sheet over the owner with the theme; `ok` or `cancelled`
    // runs once it ends.
    void Begin(Gtk::Window& owner, std::wstring const& theme, std::function<void(SAnswer const&)> ok,
               std::function<void()> cancelled);

private:
    void OnOK();
    // The spin button's text read by our rules (not the toolkit's, which
    // takes "abc" for 0); an invalid text is kept for OK to report.
    int OnInput(int field, double* value);

    Gtk::Entry m_theme;
    Gtk::SpinButton m_minutes;
    Gtk::SpinButton m_seconds;
    Gtk::Button m_ok;
    Gtk::Button m_cancel;
    std::array<std::optional<std::string>, 2> m_invalid;
    std::function<void(SAnswer const&)> m_onOK;
    std::function<void()> m_onCancel;
    bool m_accepted = false;
};
