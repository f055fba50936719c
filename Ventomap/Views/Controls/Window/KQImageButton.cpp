/*
 * A push button made of pictures that acts on release. Press sets m_down if the point hits the
 * button's shape, and Release sends the action if that press took and the pointer is still on the
 * shape. m_down also selects the picture, so each change of it asks for a redraw.
 */
#include "KQImageButton.h"

#include "KQControlPictures.h"

KQImageButton::KQImageButton()
{
    m_click = Gtk::GestureClick::create();
    m_click->set_button(GDK_BUTTON_PRIMARY);
    m_click->signal_pressed().connect([this](int, double x, double y) { Press(x, y); });
    m_click->signal_released().connect([this](int, double x, double y) { Release(x, y); });
    // A drag out of the button ends its press without an action.
    m_click->signal_stopped().connect([this] {
        // The gesture can report a stop while the button is still held, for instance after a long
        // press; the press ends here only once the gesture is no longer active.
        if (m_down && !m_click->is_active()) {
            m_down = false;
            queue_draw();
        }
    });
    add_controller(m_click);
}

void KQImageButton::SetImage(std::string const& name)
{
    m_image = name;
    // The button's size comes from this picture, so a new one needs a new layout. The clicked
    // picture is not measured and only needs a redraw.
    queue_resize();
}

void KQImageButton::SetClickedImage(std::string const& name)
{
    m_clickedImage = name;
    queue_draw();
}

void KQImageButton::Press(double x, double y)
{
    // Cleared first, so that a press outside the shape cannot inherit an earlier press.
    m_down = false;
    if (!kq_hit_shape::Hits(m_area, x, y, m_rect))
        return;
    m_down = true;
    m_pressed.emit();
    queue_draw();
}

void KQImageButton::Release(double x, double y)
{
    // Copied and cleared before the action is sent, so handlers find the button already up.
    bool const wasDown = m_down;
    m_down = false;
    queue_draw();
    // Only the release of a press that took is a click.
    if (wasDown && kq_hit_shape::Hits(m_area, x, y, m_rect))
        m_action.emit();
}

void KQImageButton::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                  int& minimumBaseline, int& naturalBaseline) const
{
    Glib::RefPtr<Gdk::Texture> const picture = kq_control_pictures::Picture(m_image);
    // Without a picture the button asks for no space at all.
    minimum = natural = !picture ? 0
                        : orientation == Gtk::Orientation::HORIZONTAL ? picture->get_width()
                                                                      : picture->get_height();
    minimumBaseline = naturalBaseline = -1;
}

void KQImageButton::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot)
{
    // A button without a clicked picture keeps its normal one while held.
    std::string const& shown = m_down && !m_clickedImage.empty() ? m_clickedImage : m_image;
    kq_control_pictures::Append(snapshot, kq_control_pictures::Picture(shown), 0, 0, get_width(), get_height());
}
