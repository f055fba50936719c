#pragma once
// The font window: the toolkit's font chooser (family and face), the size
// in points, underline and strikethrough marks, the text and text-background colours
// (each chosen in a colour dialog), Apply and Close. It is filled from the
// selection's common font and hands each Apply, as the plan of what the
// user changed since, to its owner; the owner decides whether the edited
// text or the selected topics take it. One window for the application.

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/fontchooserwidget.h>
#include <gtkmm/label.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/window.h>

#include <functional>
#include <optional>

#include "KQFontPanelPlan.h"
#include "KQSelectionFont.h"

class KQFontPanel : public Gtk::Window {
public:
    using ApplyHandler = std::function<void(SKQFontPanelPlan const&)>;

    KQFontPanel();

    void SetApply(ApplyHandler apply) { m_apply = std::move(apply); }
    // Shows the font the selection shares, or several; with nothing known
    // (no topic with text) the window stays as it was.
    void ShowSelectionFont(SKQSelectionFont const& font);
    // The size takes the keys once the window shows (the chooser gives its
    // search field the focus when it maps).
    void FocusSize();

private:
    void OnApply();
    void ChooseColour(bool background);
    // The window's state as the panel reads it: a family, size or face
    // the user left alone is the one the window was filled with.
    SKQFontPanelState Current() const;
    SKQPanelFont ChooserFont() const;
    // What the window shows from now on counts as unchanged.
    void TakeAsShown();

    Gtk::FontChooserWidget m_chooser;
    Gtk::Label m_sizeLabel;
    Gtk::SpinButton m_size;
    Gtk::CheckButton m_underline;
    Gtk::CheckButton m_strikethrough;
    Gtk::Button m_textColourButton;
    Gtk::Button m_backColourButton;
    Gtk::Button m_applyButton;
    Gtk::Button m_close;
    ApplyHandler m_apply;
    // As filled, and as the chooser read it back just after.
    SKQFontPanelState m_shown;
    SKQPanelFont m_chooserShown;
    bool m_single = false;
    std::optional<std::uint32_t> m_colour;
    std::optional<std::uint32_t> m_backColour;
};
