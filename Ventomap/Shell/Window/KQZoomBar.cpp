/*
 * Keeps a combo box and a slider in step with m_choices and passes what the user picks to the
 * request handler. Show and ShowFitted store the zoom, then Refresh sets both widgets from
 * m_choices. User input goes the other way: OnChosen and OnSlid have m_choices turn it into a
 * request.
 */
#include "KQZoomBar.h"

#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_zoom_bar {

constexpr int kSliderWidth = 100;
constexpr int kPopUpWidth = 90;

}  // namespace kq_zoom_bar

KQZoomBar::KQZoomBar()
    : Gtk::Box(Gtk::Orientation::HORIZONTAL),
      m_choices(WindowString(EWindowString::ZoomFitToSelection), WindowString(EWindowString::ZoomFitToMap))
{
    set_spacing(4);
    m_popUp.set_size_request(kq_zoom_bar::kPopUpWidth, -1);
    m_popUp.set_focusable(false);
    // An item with an empty title is drawn as a separator line.
    m_popUp.set_row_separator_func([](Glib::RefPtr<Gtk::TreeModel> const&, Gtk::TreeModel::const_iterator const& row) {
        Glib::ustring text;
        row->get_value(0, text);
        return text.empty();
    });
    m_slider.set_range(1, KQZoomChoices::kMostZoom);
    m_slider.set_increments(1, 10);
    m_slider.set_digits(0);
    m_slider.set_draw_value(false);
    m_slider.set_focusable(false);
    m_slider.set_size_request(kq_zoom_bar::kSliderWidth, -1);
    append(m_popUp);
    append(m_slider);
    Refresh();
    m_popUp.signal_changed().connect(sigc::mem_fun(*this, &KQZoomBar::OnChosen));
    m_slider.signal_value_changed().connect(sigc::mem_fun(*this, &KQZoomBar::OnSlid));
}

void KQZoomBar::Refresh()
{
    // Clearing, filling and setting the widgets emits the same signals as the user's input;
    // without the flag, Refresh would send requests of its own.
    m_refreshing = true;
    m_popUp.remove_all();
    for (KQZoomChoices::SItem const& item : m_choices.Items())
        m_popUp.append(platform::text::WideToUtf8(item.title));
    m_popUp.set_active(m_choices.Selected());
    m_slider.set_value(m_choices.SliderValue());
    m_refreshing = false;
}

void KQZoomBar::Show(int percent)
{
    m_choices.SetZoom(percent);
    Refresh();
}

void KQZoomBar::ShowFitted(int fit, int percent)
{
    m_choices.ShowFitted(fit, percent);
    Refresh();
}

void KQZoomBar::OnChosen()
{
    if (m_refreshing)
        return;
    KQZoomChoices::SRequest const request = m_choices.Choose(m_popUp.get_active_row_number());
    // A request with both fields 0 asks for nothing and is dropped.
    if (m_request && (request.percent != 0 || request.fit != 0))
        m_request(request);
}

void KQZoomBar::OnSlid()
{
    if (m_refreshing)
        return;
    // The cast drops any fraction: 149.8 becomes 149.
    if (m_request)
        m_request(m_choices.Slide(static_cast<int>(m_slider.get_value())));
}
