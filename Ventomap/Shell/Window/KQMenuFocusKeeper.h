#pragma once
// Gives the keyboard back to the widget that had it before a menu of the
// window's bar took it. Once a menu closes, GTK leaves the window's focus
// on the bar's item: what the user types next, after Deselect All during
// an edit say, would reach neither the open topic editor nor the map. The
// keeper remembers the last widget outside the bar and its menus and, when
// the focus comes back to a bar item with no menu of the bar open (the
// menu closed, rather than moved to the next), focuses that widget again.

#include <gtkmm/window.h>

#include <glib-object.h>

class KQMenuFocusKeeper {
public:
    explicit KQMenuFocusKeeper(Gtk::Window& window);
    ~KQMenuFocusKeeper();
    KQMenuFocusKeeper(KQMenuFocusKeeper const&) = delete;
    KQMenuFocusKeeper& operator=(KQMenuFocusKeeper const&) = delete;

    // In the menu bar or one of its menus.
    static bool IsMenuWidget(GtkWidget* widget);

private:
    void OnFocusMoved();
    void Restore();

    Gtk::Window& m_window;
    // The last focus outside the menus; it may go (an editor closing).
    GWeakRef m_contentFocus;
    sigc::connection m_watch;
    sigc::connection m_restore;
};
