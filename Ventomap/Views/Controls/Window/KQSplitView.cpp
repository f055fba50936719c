#include "KQSplitView.h"

#include <cmath>

#include "KQControlStyle.h"

namespace kq_split_view {

// The separator's 1 of grey and 1 of border make the divider's 2; the
// theme's padding (a wider grab area beside it) goes.
constexpr char kStyle[] =
    "paned.kq-split > separator { min-width: 1px; background: rgb(185,185,185); background-image: none;"
    " padding: 0; margin: 0; border: none; border-right: 1px solid white; box-shadow: none; }";

}  // namespace kq_split_view

KQSplitView::KQSplitView() : Gtk::Paned(Gtk::Orientation::HORIZONTAL)
{
    AddControlStyle(kq_split_view::kStyle);
    add_css_class("kq-split");
    set_wide_handle(false);
    set_shrink_start_child(true);
    set_resize_start_child(false);
    m_click = Gtk::GestureClick::create();
    m_click->set_button(GDK_BUTTON_PRIMARY);
    m_click->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    m_click->signal_pressed().connect([this](int, double x, double) { OnPress(x); });
    add_controller(m_click);
}

bool KQSplitView::SecondOfTwo(double x)
{
    // The toolkit's own count starts again when the pane's drag takes a
    // press on the divider: presses are counted here, by the toolkit's
    // double-click time and distance.
    int time = 400;
    int distance = 5;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-double-click-time", &time, "gtk-double-click-distance", &distance, nullptr);
    guint32 const now = m_click->get_current_event_time();
    bool const second = m_pressCount == 1 && now - m_lastPressTime <= static_cast<guint32>(time) &&
                        std::abs(x - m_lastPressX) <= distance;
    m_pressCount = second ? 0 : 1;
    m_lastPressTime = now;
    m_lastPressX = x;
    return second;
}

void KQSplitView::OnPress(double x)
{
    m_rule.SetLeftWidth(get_position());
    if (!SecondOfTwo(x) || !m_rule.OnDivider(x))
        return;
    // The double click is the divider's own: the drag the pane would
    // start on its second press does not happen.
    m_click->set_state(Gtk::EventSequenceState::CLAIMED);
    int const width = static_cast<int>(m_rule.ToggleCollapse(get_width()));
    set_position(width);
    m_toggled.emit(width);
}
