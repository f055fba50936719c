/*
 * Turns a drag on a small widget into divider positions of a split view. The start of a drag
 * records where on the grip it was taken; later updates convert the pointer into the split's
 * coordinates, let the split rule work out a width and set it as the split's position. Until a
 * split is set, a drag moves nothing.
 */
#include "KQSplitterGrip.h"

#include "KQControlPictures.h"
#include "KQSplitView.h"

namespace kq_splitter_grip {

constexpr int kWidth = 12;
constexpr int kHeight = 20;

}  // namespace kq_splitter_grip

KQSplitterGrip::KQSplitterGrip()
{
    set_cursor(Gdk::Cursor::create("col-resize"));
    m_drag = Gtk::GestureDrag::create();
    m_drag->set_button(GDK_BUTTON_PRIMARY);
    m_drag->signal_drag_begin().connect(
        [this](double x, double) { m_offset = KQSplitRule::GripOffset(get_width(), x); });
    m_drag->signal_drag_update().connect([this](double, double) { Dragged(); });
    add_controller(m_drag);
}

void KQSplitterGrip::SetImage(std::string const& name)
{
    m_image = name;
    queue_draw();
}

void KQSplitterGrip::Dragged()
{
    if (m_split == nullptr)
        return;
    // The grip moves with the divider: the pointer is read where the grip
    // is now, in the split's coordinates.
    double x = 0;
    double y = 0;
    double splitX = 0;
    double splitY = 0;
    // Without a current point, or a common ancestor to translate through, the divider stays where
    // it is.
    if (!m_drag->get_point(m_drag->get_last_updated_sequence(), x, y) ||
        !translate_coordinates(*m_split, x, y, splitX, splitY))
        return;
    Gtk::Widget const* container = m_split->get_parent();
    double const limit = container != nullptr ? container->get_width() : m_split->get_width();
    // The split can also move by its own divider or a double click, so the rule gets the current
    // position before it calculates.
    m_rule.SetLeftWidth(m_split->get_position());
    m_split->set_position(static_cast<int>(m_rule.DragGrip(splitX, m_offset, m_minLeftWidth, limit)));
}

void KQSplitterGrip::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                   int& minimumBaseline, int& naturalBaseline) const
{
    // Both sizes are equal, so the grip asks for 12 by 20; -1 reports no baseline.
    minimum = natural =
        orientation == Gtk::Orientation::HORIZONTAL ? kq_splitter_grip::kWidth : kq_splitter_grip::kHeight;
    minimumBaseline = naturalBaseline = -1;
}

void KQSplitterGrip::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot)
{
    Glib::RefPtr<Gdk::Texture> const picture = kq_control_pictures::Picture(m_image);
    if (picture) {
        kq_control_pictures::Append(snapshot, picture, 0, 0, get_width(), get_height());
        return;
    }
    Gdk::RGBA grey;
    grey.set_rgba(0.5, 0.5, 0.5, 1.0);
    snapshot->append_color(grey, Gdk::Rectangle(0, 0, get_width(), get_height()));
}
