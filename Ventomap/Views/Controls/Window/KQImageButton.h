#pragma once
// A picture that acts as a button inside a click area of its own (an
// ellipse, a circle or a rectangle; kq_hit_shape): a press inside shows
// the pressed picture, and a release inside sends the action once. A
// press outside the area leaves it alone, and so does the release that
// ends it, wherever it lands.

#include <gtkmm/gestureclick.h>
#include <gtkmm/widget.h>

#include "KQHitShape.h"

class KQImageButton : public Gtk::Widget {
public:
    KQImageButton();

    // Picture names (KQControlPictures) or resource paths.
    void SetImage(std::string const& name);
    void SetClickedImage(std::string const& name);
    // 1 ellipse, 2 circle, 3 rectangle, anything else every point.
    void SetClickArea(int area) { m_area = area; }
    int ClickArea() const { return m_area; }
    // In the button's own coordinates.
    void SetClickBoundingRect(SKQHitRect const& rect) { m_rect = rect; }
    SKQHitRect const& ClickBoundingRect() const { return m_rect; }
    bool IsDown() const { return m_down; }

    sigc::signal<void()>& SignalAction() { return m_action; }
    // The press took (the pressed picture shows).
    sigc::signal<void()>& SignalPressed() { return m_pressed; }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                       int& naturalBaseline) const override;
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;

private:
    void Press(double x, double y);
    void Release(double x, double y);

    Glib::RefPtr<Gtk::GestureClick> m_click;
    std::string m_image;
    std::string m_clickedImage;
    int m_area = 0;
    SKQHitRect m_rect;
    bool m_down = false;
    sigc::signal<void()> m_action;
    sigc::signal<void()> m_pressed;
};
