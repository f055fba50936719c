/*
 * Scans GTK's list of toplevels for a visible modal window transient for main, and stops at the
 * first match; a null main has none.
 */
#include "KQModalChildren.h"

namespace kq_modal_children {

bool HasModalChild(GtkWindow* main, bool countAlerts)
{
    if (main == nullptr)
        return false;
    GListModel* const toplevels = gtk_window_get_toplevels();
    guint const count = g_list_model_get_n_items(toplevels);
    for (guint n = 0; n < count; ++n) {
        auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, n));
        if (window == nullptr)
            continue;
        bool const child = window != main && gtk_widget_get_visible(GTK_WIDGET(window)) &&
                           gtk_window_get_modal(window) && gtk_window_get_transient_for(window) == main &&
                           (countAlerts || !GTK_IS_MESSAGE_DIALOG(window));
        // The list model gives out a reference with each item, so it is released here, before
        // either the return or the next round.
        g_object_unref(window);
        if (child)
            return true;
    }
    return false;
}

}  // namespace kq_modal_children
