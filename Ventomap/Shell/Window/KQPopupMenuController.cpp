/*
 * Shows a context menu and returns only after it has closed. PopupMenu looks up the ids, finds the
 * widget to attach to with HostOf, turns the ids into a menu with Model and runs a nested loop
 * until the popover reports that it closed. The constructor installs the object as the popup menu
 * controller, and the destructor removes it only if it is still the one installed.
 */
#include "KQPopupMenuController.h"

#include <giomm/menu.h>
#include <glibmm/main.h>
#include <gtkmm/popovermenu.h>

#include "CQKView.h"
#include "KQCommandTable.h"
#include "KQContextMenus.h"
#include "KQHostView.h"
#include "NestedLoop.h"
#include "Utf16Text.h"

namespace kq_popup_menu {

// The host widget a framework view is shown in: up its controllers to
// the host's canvas.
KQHostView* HostOf(CQKView* view)
{
    IQKViewController* controller = view != nullptr ? view->GetController() : nullptr;
    // A controller that is the host ends the search; one that is another view passes it on to its
    // own controller. Anything else gives null, as does a view that is its own controller, which
    // would otherwise loop forever.
    while (controller != nullptr) {
        if (auto* host = dynamic_cast<KQHostView*>(controller))
            return host;
        auto* parent = dynamic_cast<CQKView*>(controller);
        if (parent == nullptr || parent == view)
            return nullptr;
        view = parent;
        controller = parent->GetController();
    }
    return nullptr;
}

Glib::RefPtr<Gio::Menu> Model(std::span<int const> items)
{
    auto model = Gio::Menu::create();
    auto section = Gio::Menu::create();
    // Empty sections are left out: A, separator, separator, B gives two sections. Ids without a
    // command are skipped.
    for (int id : items) {
        if (id == kq_context_menu::kSeparator) {
            if (section->get_n_items() > 0)
                model->append_section(section);
            section = Gio::Menu::create();
            continue;
        }
        if (SKQCommand const* command = FindKQCommand(id))
            section->append(platform::text::WideToUtf8(CommandLabel(*command)), command->action);
    }
    if (section->get_n_items() > 0)
        model->append_section(section);
    return model;
}

}  // namespace kq_popup_menu

KQPopupMenuController::KQPopupMenuController()
{
    SetPopupMenuController(this);
}

KQPopupMenuController::~KQPopupMenuController()
{
    if (GetPopupMenuController() == this)
        SetPopupMenuController(nullptr);
}

void KQPopupMenuController::PopupMenu(int menuID, CQKView* view, TQKPoint<double>*)
{
    std::span<int const> const items = KQContextMenu(menuID);
    KQHostView* host = kq_popup_menu::HostOf(view);
    if (items.empty() || host == nullptr || host->get_root() == nullptr)
        return;
    Gtk::PopoverMenu popover(kq_popup_menu::Model(items));
    popover.set_parent(*host);
    popover.set_has_arrow(false);
    popover.set_position(Gtk::PositionType::BOTTOM);
    // At the pointer, whatever point the caller passed.
    popover.set_pointing_to(Gdk::Rectangle(static_cast<int>(host->PointerX()), static_cast<int>(host->PointerY()), 1, 1));
    bool closed = false;
    popover.signal_closed().connect([&closed] { closed = true; });
    popover.popup();
    platform::gtk::NestedLoop::Run([&closed] { return closed; });
    // The item's action runs as the menu closes; what it queued runs too.
    constexpr int kMostSteps = 100;
    // Runs only what is already pending, without blocking, and stops after 100 rounds even if more
    // keeps arriving.
    auto context = Glib::MainContext::get_default();
    for (int step = 0; step < kMostSteps && context->pending(); ++step)
        context->iteration(false);
    // The popover is a local parented to the host, so it is detached before it is destroyed.
    popover.unparent();
}
