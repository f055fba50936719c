#pragma once
// A toolbar button that does its action on a click and opens its menu when
// held (KQPopUpItemLogic decides); a command chosen from the menu becomes
// the action of later clicks unless the item has its own. Actions are the
// toolkit's detailed action names ("win.insert-topic"), looked up from the
// button up. Destroying the button cancels its pending timer.

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <string>
#include <vector>

#include "KQPopUpItemLogic.h"

class KQPopUpToolbarItem : public Gtk::Box {
public:
    struct SMenuItem {
        std::string label;
        std::string action;
    };

    explicit KQPopUpToolbarItem(std::string const& label);
    ~KQPopUpToolbarItem() override;

    // Before the menu: an action that choices never replace.
    void SetOwnAction(std::string action) { m_logic.SetOwnAction(std::move(action)); }
    void SetDelay(double seconds) { m_logic.SetDelay(seconds); }
    // The first menu stays: a later one is ignored.
    void SetMenu(std::vector<SMenuItem> const& items);
    std::string const& Action() const { return m_logic.Action(); }
    // Just before the menu shows (enabled states are decided then).
    sigc::signal<void()>& SignalMenuOpens() { return m_menuOpens; }

private:
    void Do(KQPopUpItemLogic::EAnswer answer);
    void OpenMenu();
    bool Inside(double x, double y) const;

    KQPopUpItemLogic m_logic;
    Gtk::Label m_label;
    Gtk::Label m_arrow;
    Glib::RefPtr<Gtk::GestureClick> m_click;
    Glib::RefPtr<Gio::SimpleActionGroup> m_choices;
    Gtk::PopoverMenu m_menu;
    bool m_hasMenu = false;
    sigc::connection m_timer;
    sigc::signal<void()> m_menuOpens;
};
