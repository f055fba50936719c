/*
 * A custom widget that parents, sizes and paints its own children. The measured size is fixed and
 * does not depend on icon or caption; size_allocate_vfunc places the children by the kq_flat_popup
 * rectangles, and snapshot_vfunc paints them over the background. A primary press opens the menu
 * if a model has been set.
 */
#include "KQFlatPopUpButton.h"

#include "KQControlPictures.h"
#include "KQFlatPopUpLayout.h"

namespace kq_flat_popup_button {

constexpr int kMinimumWidth = 60;
constexpr int kNaturalWidth = 200;

// Fractions of a pixel are cut off, and -1 means that no baseline is given.
void Place(Gtk::Widget& child, SKQHitRect const& rect)
{
    child.size_allocate(Gtk::Allocation(static_cast<int>(rect.x), static_cast<int>(rect.y),
                                        static_cast<int>(rect.width), static_cast<int>(rect.height)),
                        -1);
}

}  // namespace kq_flat_popup_button

KQFlatPopUpButton::KQFlatPopUpButton(std::string const& caption) : m_caption(caption)
{
    for (Gtk::Picture* picture : {&m_icon, &m_arrow}) {
        picture->set_can_shrink(true);
        // The pictures and the caption take no pointer events, so a press anywhere on the face
        // goes to the button itself.
        picture->set_can_target(false);
    }
    // A caption too long for its rectangle loses its middle and keeps both its start and its end.
    m_caption.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    m_caption.set_xalign(0.0F);
    m_caption.set_can_target(false);
    // Children attached by set_parent must be released by hand; each of these four calls has its
    // unparent in the destructor.
    m_icon.set_parent(*this);
    m_caption.set_parent(*this);
    m_arrow.set_parent(*this);
    m_menu.set_parent(*this);
    m_menu.set_has_arrow(false);
    m_menu.set_position(Gtk::PositionType::BOTTOM);
    m_click = Gtk::GestureClick::create();
    m_click->set_button(GDK_BUTTON_PRIMARY);
    m_click->signal_pressed().connect([this](int, double, double) {
        if (m_menu.get_menu_model())
            m_menu.popup();
    });
    add_controller(m_click);
}

// The toolkit expects a widget to have no children left when it is finalised, and the members are
// destroyed only after this body.
KQFlatPopUpButton::~KQFlatPopUpButton()
{
    m_icon.unparent();
    m_caption.unparent();
    m_arrow.unparent();
    m_menu.unparent();
}

void KQFlatPopUpButton::SetImage(std::string const& name)
{
    m_icon.set_paintable(kq_control_pictures::Picture(name));
}

void KQFlatPopUpButton::SetArrowImage(std::string const& name)
{
    m_arrow.set_paintable(kq_control_pictures::Picture(name));
}

void KQFlatPopUpButton::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                      int& minimumBaseline, int& naturalBaseline) const
{
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        minimum = kq_flat_popup_button::kMinimumWidth;
        natural = kq_flat_popup_button::kNaturalWidth;
    } else {
        minimum = natural = kHeight;
    }
    // -1 reports that the button has no baseline to align by.
    minimumBaseline = naturalBaseline = -1;
}

void KQFlatPopUpButton::size_allocate_vfunc(int width, int, int)
{
    kq_flat_popup_button::Place(m_icon, kq_flat_popup::IconRect());
    // The caption's height is its own, inside the layout's 20.
    SKQHitRect caption = kq_flat_popup::CaptionRect(width);
    int minimum = 0;
    int natural = 0;
    int ignored = 0;
    // The label is measured for the width it will get, and its baselines are not needed.
    // Allocating less than its minimum would draw a toolkit warning, so a label that needs 24 gets
    // 24 in place of the layout's 20.
    m_caption.measure(Gtk::Orientation::VERTICAL, static_cast<int>(caption.width), minimum, natural, ignored,
                      ignored);
    caption.height = std::max(caption.height, static_cast<double>(minimum));
    kq_flat_popup_button::Place(m_caption, caption);
    kq_flat_popup_button::Place(m_arrow, kq_flat_popup::ArrowRect(width));
    // A popover parented to a custom widget is not repositioned by itself; an open menu has to be
    // presented again after each allocation.
    if (m_menu.get_visible())
        m_menu.present();
}

void KQFlatPopUpButton::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot)
{
    auto context = snapshot->append_cairo(Gdk::Rectangle(0, 0, get_width(), get_height()));
    // Painted first, so that the children come out on top. The menu is not among them because a
    // popover has a surface of its own.
    kq_flat_popup::DrawBackground(context->cobj(), get_width(), get_height());
    snapshot_child(m_icon, snapshot);
    snapshot_child(m_caption, snapshot);
    snapshot_child(m_arrow, snapshot);
}
