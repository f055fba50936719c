// A window with a framework view for the context-menu tests:
//
//   PopupMenuProbe ID   Ctrl+P shows context menu ID over the view, asking
//                       for a point far outside it; the menu's commands
//                       say "ran: ID"; "returned" follows when PopupMenu
//                       returned, and "pointer: X Y" says where it was.
//
// Lines go to standard output, so the tests wait for lines, not time.

#include <gtkmm.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "CQKView.h"
#include "KQCommandTable.h"
#include "KQHostView.h"
#include "KQPopupMenuController.h"

namespace {

void Say(std::string const& line)
{
    std::cout << line << std::endl;
}

class ProbeWindow : public Gtk::Window {
public:
    explicit ProbeWindow(int menu) : m_menu(menu)
    {
        set_title("Popup probe");
        set_default_size(500, 400);
        m_host.set_expand(true);
        m_host.set_focusable(true);
        m_host.AddContent(&m_view);
        set_child(m_host);
        auto keys = Gtk::ShortcutController::create();
        keys->set_scope(Gtk::ShortcutScope::GLOBAL);
        keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("<Control>p"),
                                                 Gtk::CallbackAction::create([this](Gtk::Widget&, Glib::VariantBase const&) {
                                                     Show();
                                                     return true;
                                                 })));
        add_controller(keys);
        Say("ready");
    }
    ~ProbeWindow() override { m_host.RemoveContent(&m_view); }

private:
    void Show()
    {
        Say("pointer: " + std::to_string(static_cast<int>(m_host.PointerX())) + " " +
            std::to_string(static_cast<int>(m_host.PointerY())));
        TQKPoint<double> far(5000.0, 5000.0);
        IQKPopupMenuController::GetPopupMenuController()->PopupMenu(m_menu, &m_view, &far);
        Say("returned");
    }

    int m_menu;
    KQHostView m_host;
    CQKView m_view{&m_host};
    KQPopupMenuController m_controller;
};

}  // namespace

int main(int argc, char** argv)
{
    int const menu = argc > 1 ? std::atoi(argv[1]) : 0;
    // The menus are windows under this name.
    g_set_prgname("popupprobe");
    auto application = Gtk::Application::create("", Gio::Application::Flags::NON_UNIQUE);
    application->signal_startup().connect([&application] {
        // Every row of the table is an action saying it ran.
        for (SKQCommand const& command : KQCommands()) {
            std::string const name = std::string(command.action).substr(4);
            auto action = Gio::SimpleAction::create(name);
            action->signal_activate().connect(
                [id = command.id](Glib::VariantBase const&) { Say("ran: " + std::to_string(id)); });
            application->add_action(action);
        }
    });
    char* only[] = {argv[0], nullptr};
    return application->make_window_and_run<ProbeWindow>(1, only, menu);
}
