/*
 * A picture button whose active state lives in its KQGroupMember. A press goes to the member first
 * and is then announced by the action signal; the member's state decides which picture is drawn.
 */
#include "KQGroupButton.h"

#include "KQControlPictures.h"

namespace kq_group_button {

constexpr int kSize = 32;

}  // namespace kq_group_button

KQGroupButton::KQGroupButton()
{
    // The state can also change without a press on this button, so the redraw hangs on the member
    // and not on the click.
    m_member.SetChanged([this] { queue_draw(); });
    m_click = Gtk::GestureClick::create();
    m_click->set_button(GDK_BUTTON_PRIMARY);
    m_click->signal_pressed().connect([this](int, double, double) {
        // The member handles the click before the action is sent, so handlers see the state it
        // left.
        m_member.Click();
        m_action.emit();
    });
    add_controller(m_click);
}

void KQGroupButton::SetImage(std::string const& name)
{
    m_image = name;
    queue_draw();
}

void KQGroupButton::SetAlternateImage(std::string const& name)
{
    m_altImage = name;
    queue_draw();
}

void KQGroupButton::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                                  int& naturalBaseline) const
{
    // The size is fixed in both directions, and the picture is stretched to whatever size the
    // button is given.
    minimum = natural = kq_group_button::kSize;
    minimumBaseline = naturalBaseline = -1;
}

void KQGroupButton::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot)
{
    std::string const& shown = m_member.IsActive() ? m_altImage : m_image;
    kq_control_pictures::Append(snapshot, kq_control_pictures::Picture(shown), 0, 0, get_width(), get_height());
}
