#pragma once
// The base of the application's dialog windows: a window whose contents
// come from a .ui file of the application's resources, bound through its
// bridge to the controller registered under its dialog ID, and run
// modally until it closes, whichever way.

#include <gtkmm/builder.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>

#include "IKQDialogWindow.h"

class CQKDialogController;
class CQKDialogFactory;
class CQKWindowDialog;

class KQDialogWindow : public Gtk::Window, public IKQDialogWindow {
public:
    ~KQDialogWindow() override;

    // The window layer's resource of that name ("startup.ui"), the bundle
    // registered on first use.
    static std::string ResourcePath(char const* resource);

    // Null while the window has no controller.
    CQKDialogController* Controller() const;

protected:
    // resource: the .ui file's name in the application's resources; its
    // object "content" becomes the window's child.
    explicit KQDialogWindow(char const* resource);
    // Binds to the controller of GetDlgControllerID; called once the
    // derived window answers its ID.
    void Bind(CQKDialogFactory& factory);
    // Shows the window modally; returns once it closed.
    void RunModal();
    // Shows the window as a sheet over its owner and returns at once,
    // InModal while it stays up.
    void BeginSheet(Gtk::Window& owner);
    bool InModal() const { return m_inModal; }
    template <class Widget>
    Widget* Part(char const* id) const
    {
        return m_builder->get_widget<Widget>(id);
    }

private:
    Glib::RefPtr<Gtk::Builder> m_builder;
    std::unique_ptr<CQKWindowDialog> m_bridge;
    bool m_inModal = false;
};
