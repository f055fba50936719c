/*
 * Builds a floating window from an overlay: the drawn frame lies at the bottom, with the title,
 * the close button and the caller's content above it. Presses that reach the frame start a window
 * move, and the close button leads to PerformClose, which hides the window without destroying it.
 * Once the window is mapped under X11, on_map marks it as taking no keyboard input.
 */
#include "KQDarkPanel.h"

#include <gdkmm/toplevel.h>

#ifdef GDK_WINDOWING_X11
#include <X11/Xutil.h>
#include <gdk/x11/gdkx.h>
#endif

#include "KQControlStyle.h"
#include "KQControlPictures.h"
#include "KQDarkFrame.h"

namespace kq_dark_panel {

// The selectors rely on the class names the constructor adds to the window and to the title label.
constexpr char kStyle[] =
    "window.kq-dark-panel, window.kq-dark-panel > overlay { background: none; box-shadow: none; }"
    " label.kq-dark-title { color: white; font-size: 9pt; }";

}  // namespace kq_dark_panel

KQDarkPanel::KQDarkPanel(std::string const& title) : m_title(title)
{
    AddControlStyle(kq_dark_panel::kStyle);
    set_title(title);
    set_decorated(false);
    set_focusable(false);
    add_css_class("kq-dark-panel");
    // The toolkit's own "background" class would paint the theme's backdrop behind the
    // half-transparent frame.
    remove_css_class("background");

    m_frame.set_draw_func(sigc::mem_fun(*this, &KQDarkPanel::DrawFrame));
    m_frame.set_hexpand(true);
    m_frame.set_vexpand(true);
    m_overlay.set_child(m_frame);

    m_title.add_css_class("kq-dark-title");
    m_title.set_halign(Gtk::Align::CENTER);
    m_title.set_valign(Gtk::Align::START);
    m_title.set_size_request(-1, static_cast<int>(kq_dark_frame::kTitleBarHeight));
    // Presses on the title pass through to the frame below, so the panel can be dragged by its
    // title bar as well.
    m_title.set_can_target(false);
    m_overlay.add_overlay(m_title);

    SKQHitRect const close = kq_dark_frame::CloseButtonRect();
    m_close.set_paintable(kq_control_pictures::Picture("btnCloseBlack"));
    m_close.set_can_shrink(false);
    // Aligned to the top left and placed by margins, the button keeps its distance from that
    // corner when the panel grows.
    m_close.set_halign(Gtk::Align::START);
    m_close.set_valign(Gtk::Align::START);
    m_close.set_margin_start(static_cast<int>(close.x));
    m_close.set_margin_top(static_cast<int>(close.y));
    m_close.set_size_request(static_cast<int>(close.width), static_cast<int>(close.height));
    m_closeClick = Gtk::GestureClick::create();
    m_closeClick->signal_released().connect([this](int, double x, double y) {
        // A release outside the button's bounds does not close the panel, so a press can be taken
        // back by moving away first.
        if (x >= 0 && y >= 0 && x <= m_close.get_width() && y <= m_close.get_height())
            PerformClose();
    });
    m_close.add_controller(m_closeClick);
    m_overlay.add_overlay(m_close);

    // Dragged by its background (the frame), as a panel without a title
    // bar of the toolkit's.
    m_move = Gtk::GestureClick::create();
    m_move->set_button(GDK_BUTTON_PRIMARY);
    m_move->signal_pressed().connect([this](int, double x, double y) {
        auto toplevel = std::dynamic_pointer_cast<Gdk::Toplevel>(get_surface());
        // The window system carries on the move from here, and it needs the device and time of the
        // press that started it.
        if (toplevel && m_move->get_device())
            toplevel->begin_move(m_move->get_device(), GDK_BUTTON_PRIMARY, x, y, m_move->get_current_event_time());
    });
    m_frame.add_controller(m_move);
    set_child(m_overlay);
}

void KQDarkPanel::SetContent(Gtk::Widget& content)
{
    // For an empty frame only the x and y of the result matter: they serve as insets, and x is
    // used for the right side too.
    SKQHitRect const inside = kq_dark_frame::ContentRectForFrame({0, 0, 0, 0});
    content.set_margin_top(static_cast<int>(inside.y));
    content.set_margin_start(static_cast<int>(inside.x));
    content.set_margin_end(static_cast<int>(inside.x));
    m_overlay.add_overlay(content);
    // An overlay child does not count towards the size by default; with this the panel becomes
    // large enough for its content.
    m_overlay.set_measure_overlay(content, true);
}

void KQDarkPanel::PerformClose()
{
    // Handlers run while the panel is still visible, and they cannot stop it from being hidden.
    m_shouldClose.emit();
    set_visible(false);
}

void KQDarkPanel::on_map()
{
    Gtk::Window::on_map();
#ifdef GDK_WINDOWING_X11
    // A window manager gives the keyboard only to windows that take input:
    // the panel takes none. The toolkit writes its own hints as it maps
    // the window, so these follow.
    if (auto* surface = get_surface() ? get_surface()->gobj() : nullptr; surface != nullptr && GDK_IS_X11_SURFACE(surface)) {
        Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
        XWMHints* hints = XGetWMHints(display, gdk_x11_surface_get_xid(surface));
        // XGetWMHints gives null when the window has no hints yet; a zeroed set stands in then,
        // and it is not passed to XFree.
        XWMHints fresh{};
        XWMHints* use = hints != nullptr ? hints : &fresh;
        // Adding the flag keeps the hints already set. Without InputHint the input field would be
        // ignored.
        use->flags |= InputHint;
        use->input = False;
        XSetWMHints(display, gdk_x11_surface_get_xid(surface), use);
        if (hints != nullptr)
            XFree(hints);
    }
#endif
}

void KQDarkPanel::DrawFrame(Cairo::RefPtr<Cairo::Context> const& context, int width, int height)
{
    kq_dark_frame::Draw(context->cobj(), width, height);
}
