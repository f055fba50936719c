#pragma once
// A dark, half-transparent floating panel: no toolkit decoration, a frame
// of its own (kq_dark_frame: a thin title bar with the title in white,
// rounded corners) and a close button 3 from the left whose bottom stays
// 16 below the top however the panel grows. The close button hides the
// panel, contents and all, to be shown again as it was. The panel never
// takes the keyboard: after a click on it, typed keys still reach the
// window that had them. It moves when dragged by its background.

#include <gtkmm/drawingarea.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/picture.h>
#include <gtkmm/window.h>

class KQDarkPanel : public Gtk::Window {
public:
    explicit KQDarkPanel(std::string const& title);

    // The panel's contents, below the title bar; not owned.
    void SetContent(Gtk::Widget& content);
    // Asks the close handler (its answer is not used), then hides.
    void PerformClose();
    // Asked before the close button hides the panel.
    sigc::signal<void()>& SignalShouldClose() { return m_shouldClose; }

protected:
    void on_map() override;

private:
    void DrawFrame(Cairo::RefPtr<Cairo::Context> const& context, int width, int height);

    Gtk::Overlay m_overlay;
    Gtk::DrawingArea m_frame;
    Gtk::Label m_title;
    Gtk::Picture m_close;
    Glib::RefPtr<Gtk::GestureClick> m_closeClick;
    Glib::RefPtr<Gtk::GestureClick> m_move;
    sigc::signal<void()> m_shouldClose;
};
