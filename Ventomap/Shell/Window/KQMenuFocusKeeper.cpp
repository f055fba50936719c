/*
 * Watches the window's focus and hands it back to the last widget outside the menus once the bar's
 * menus are closed. Each focus change reaches OnFocusMoved, which either stores the widget in
 * m_contentFocus or, for an item of the bar, queues Restore for when the loop is idle. Restore
 * then asks again what is focused and open, since both can change before it runs.
 */
#include "KQMenuFocusKeeper.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>

namespace {

// A menu of the bar shows: some popover under the bar is visible.
bool AnyMenuOpen(GtkWidget* bar)
{
    for (GtkWidget* item = gtk_widget_get_first_child(bar); item != nullptr; item = gtk_widget_get_next_sibling(item))
        for (GtkWidget* child = gtk_widget_get_first_child(item); child != nullptr;
             child = gtk_widget_get_next_sibling(child))
            if (GTK_IS_POPOVER(child) && gtk_widget_get_visible(child))
                return true;
    return false;
}

}  // namespace

KQMenuFocusKeeper::KQMenuFocusKeeper(Gtk::Window& window) : m_window(window)
{
    // The weak reference must be ready before the watch is connected, because OnFocusMoved writes
    // to it.
    g_weak_ref_init(&m_contentFocus, nullptr);
    m_watch = m_window.property_focus_widget().signal_changed().connect([this] { OnFocusMoved(); });
}

KQMenuFocusKeeper::~KQMenuFocusKeeper()
{
    // Both handlers use this object, so they are disconnected before the weak reference is
    // cleared.
    m_watch.disconnect();
    m_restore.disconnect();
    g_weak_ref_clear(&m_contentFocus);
}

bool KQMenuFocusKeeper::IsMenuWidget(GtkWidget* widget)
{
    return widget != nullptr && (gtk_widget_get_ancestor(widget, GTK_TYPE_POPOVER_MENU_BAR) != nullptr ||
                                 gtk_widget_get_ancestor(widget, GTK_TYPE_POPOVER_MENU) != nullptr);
}

void KQMenuFocusKeeper::OnFocusMoved()
{
    // A newer focus change makes a waiting restore outdated, so at most one is queued.
    m_restore.disconnect();
    GtkWidget* focus = gtk_window_get_focus(m_window.gobj());
    if (focus == nullptr)
        return;
    if (!IsMenuWidget(focus)) {
        g_weak_ref_set(&m_contentFocus, focus);
        return;
    }
    // Back on the bar's item: the menu closed, or the next one is about
    // to open; which, the main loop tells once the switch is done.
    if (gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER_MENU) == nullptr)
        m_restore = Glib::signal_idle().connect([this] {
            Restore();
            return false;
        });
}

void KQMenuFocusKeeper::Restore()
{
    GtkWidget* focus = gtk_window_get_focus(m_window.gobj());
    GtkWidget* bar = focus != nullptr ? gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER_MENU_BAR) : nullptr;
    if (bar == nullptr || gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER_MENU) != nullptr || AnyMenuOpen(bar))
        return;
    // This yields a strong reference, or null once the widget is gone; it keeps the widget alive
    // through the grab and is dropped below.
    auto* widget = static_cast<GtkWidget*>(g_weak_ref_get(&m_contentFocus));
    if (widget == nullptr)
        return;
    if (gtk_widget_get_root(widget) == GTK_ROOT(m_window.gobj()) && gtk_widget_get_mapped(widget))
        gtk_widget_grab_focus(widget);
    g_object_unref(widget);
}
