#pragma once
// The tip panel of a host view: a pale-yellow label shown at once beside
// the pointer, sized for its text by ToolTipSize. Hiding always hides, an
// empty text is not shown, and showing another text replaces the last.

#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <string>

class KQToolTipPanel {
public:
    explicit KQToolTipPanel(Gtk::Widget& owner);
    ~KQToolTipPanel();
    KQToolTipPanel(KQToolTipPanel const&) = delete;
    KQToolTipPanel& operator=(KQToolTipPanel const&) = delete;

    // At the point of the owner's coordinates.
    void Show(std::wstring const& text, double x, double y);
    void Hide();
    bool IsShown() const { return m_shown; }
    std::wstring const& Text() const { return m_text; }

private:
    float CharacterWidth();

    Gtk::Popover m_popover;
    Gtk::Label m_label;
    std::wstring m_text;
    bool m_shown = false;
};
