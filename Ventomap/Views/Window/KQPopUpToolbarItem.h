#pragma once
// A toolbar button that does its action on a click and opens its menu when
// held (KQPopUpItemLogic decides); a command chosen from the menu becomes
// the action of later clicks unless the item has its own. Actions are the
// toolkit's detailed action names ("win.insert-topic"), looked up from the
// button up; a detailed name ("app.theme-item(45001)") carries its
// target. Destroying the button cancels its pending timer.

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>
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
    // A picture (a resource path) above the label.
    void SetPicture(std::string const& resource);
    // The first menu stays: a later one is ignored.
    void SetMenu(std::vector<SMenuItem> const& items);
    // A menu whose entries change (the themes): the command remembered
    // stays.
    void ReplaceMenu(std::vector<SMenuItem> const& items);
    // A command of the menu chosen elsewhere (the main menu) becomes the
    // click's, as a choice in the item's own menu does.
    void Remember(std::string const& action) { m_logic.Choose(action); }
    std::string const& Action() const { return m_logic.Action(); }
    // Just before the menu shows (enabled states are decided then).
    sigc::signal<void()>& SignalMenuOpens() { return m_menuOpens; }

private:
    void Do(KQPopUpItemLogic::EAnswer answer);
    // Runs a detailed action name ("app.theme-item(45001)" carries its
    // target).
    void Activate(std::string const& action);
    void OpenMenu();
    bool Inside(double x, double y) const;

    KQPopUpItemLogic m_logic;
    Gtk::Box m_face{Gtk::Orientation::VERTICAL};
    Gtk::Label m_label;
    Gtk::Label m_arrow;
    Glib::RefPtr<Gtk::GestureClick> m_click;
    Glib::RefPtr<Gio::SimpleActionGroup> m_choices;
    Gtk::PopoverMenu m_menu;
    bool m_hasMenu = false;
    sigc::connection m_timer;
    sigc::signal<void()> m_menuOpens;
};
