#pragma once
// A toolbar button that toggles between its on and off pictures at each
// click and opens its menu under itself when held past the toolkit's
// long-press time (1 s when deferred); KQToolBarButtonLogic decides. The
// pictures come in two pairs, regular (32 x 32) and small (24 x 24); the
// toolbar's size mode is taken at the next redraw. Destroying the button
// cancels its pending timer.

#include <giomm/menumodel.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/widget.h>

#include "KQToolBarButtonLogic.h"

class KQToolBarButtonWithMenu : public Gtk::Widget {
public:
    static constexpr int kSize = 32;

    KQToolBarButtonWithMenu();
    ~KQToolBarButtonWithMenu() override;

    // Kept unless it is the one held already; none takes the menu away.
    void SetMenu(Glib::RefPtr<Gio::MenuModel> const& menu);
    // Picture names (KQControlPictures); empty leaves a picture as it is.
    void SetOnOffImage(std::string const& on, std::string const& off);
    void SetSmallOnOffImage(std::string const& on, std::string const& off);
    void SetDeferred(bool deferred) { m_logic.SetDeferred(deferred); }
    int GetState() const { return m_logic.GetState(); }
    void SetButtonState(int state);
    // KQToolBarButtonLogic::kRegularSize or kSmallSize.
    void SetToolbarSizeMode(int mode);

    // A click (after the state changed).
    sigc::signal<void()>& SignalClicked() { return m_clicked; }
    // Just before the menu shows.
    sigc::signal<void()>& SignalMenuOpens() { return m_menuOpens; }

    // The toolkit's long-press time in seconds.
    static double LongPressTime();

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                       int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;

private:
    void Do(KQToolBarButtonLogic::EAnswer answer);
    bool Inside(double x, double y) const;

    KQToolBarButtonLogic m_logic;
    Glib::RefPtr<Gtk::GestureClick> m_click;
    Glib::RefPtr<Gio::MenuModel> m_menuModel;
    Gtk::PopoverMenu m_menu;
    int m_toolbarMode = KQToolBarButtonLogic::kRegularSize;
    bool m_highlighted = false;
    sigc::connection m_timer;
    sigc::signal<void()> m_clicked;
    sigc::signal<void()> m_menuOpens;
};
