/*
 * Builds a dialog window from a .ui resource, ties it to its controller through a bridge, and runs
 * it modally or as a sheet. The derived window is constructed first and then calls Bind; until
 * then Controller answers null. Both ways of running hold m_inModal true while the window is up:
 * RunModal clears it on return, BeginSheet in the callback it passes on.
 */
#include "KQDialogWindow.h"

#include <gtkmm/widget.h>

#include "CQKWindowDialog.h"
#include "ModalWindow.h"

// The resource bundle compiled from Resources/Ventomap.gresource.xml.
extern "C" void ventomap_ui_register_resource(void);

namespace kq_dialog_window {

constexpr char const* kResourceFolder = "/org/ventomap/Ventomap/ui/";

std::string ResourcePath(char const* resource)
{
    // A local static is initialised once, so the bundle is registered before the first path is
    // used and not again.
    static bool const registered = [] {
        ventomap_ui_register_resource();
        return true;
    }();
    (void)registered;
    return std::string(kResourceFolder) + resource;
}

}  // namespace kq_dialog_window

std::string KQDialogWindow::ResourcePath(char const* resource)
{
    return kq_dialog_window::ResourcePath(resource);
}

KQDialogWindow::KQDialogWindow(char const* resource)
    : m_builder(Gtk::Builder::create_from_resource(kq_dialog_window::ResourcePath(resource)))
{
    if (auto* content = m_builder->get_widget<Gtk::Widget>("content"))
        set_child(*content);
    set_resizable(false);
    // Closing only hides the window, so its owner can still read its parts or show it again.
    set_hide_on_close(true);
}

KQDialogWindow::~KQDialogWindow()
{
    // The controller forgets the window before any of it goes.
    m_bridge.reset();
}

CQKDialogController* KQDialogWindow::Controller() const
{
    return m_bridge ? m_bridge->GetController() : nullptr;
}

void KQDialogWindow::Bind(CQKDialogFactory& factory)
{
    m_bridge = std::make_unique<CQKWindowDialog>(*this, factory);
}

void KQDialogWindow::BeginSheet(Gtk::Window& owner)
{
    m_inModal = true;
    platform::gtk::BeginSheet(*this, owner, [this] { m_inModal = false; });
}

void KQDialogWindow::RunModal()
{
    m_inModal = true;
    platform::gtk::RunModalWindow(*this);
    m_inModal = false;
}
