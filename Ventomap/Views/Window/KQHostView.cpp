#include "KQHostView.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/eventcontrollerscroll.h>

#include <algorithm>

#include "CGYQuartzDraw.h"
#include "CQKNotificationDraw.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationKeyMove.h"
#include "CQKNotificationMouse.h"
#include "CQKNotificationScroll.h"
#include "CQKNotificationViewDelegate.h"
#include "CQKView.h"
#include "CursorPainter.h"
#include "Utf16Text.h"

namespace kq_host_view {

// One wheel step scrolls this many view units.
constexpr double kWheelStep = 40.0;

// Clears the device pointer however the draw ends.
class GraphicsScope {
public:
    GraphicsScope(IGYGraphics*& slot, IGYGraphics* graphics) : m_slot(slot) { m_slot = graphics; }
    ~GraphicsScope() { m_slot = nullptr; }
    GraphicsScope(GraphicsScope const&) = delete;
    GraphicsScope& operator=(GraphicsScope const&) = delete;

private:
    IGYGraphics*& m_slot;
};

}  // namespace kq_host_view

KQHostView::KQHostView() : m_root(std::make_unique<CQKView>(this))
{
    set_focusable(true);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& context, int width, int height) {
        Paint(context->cobj(), width, height);
    });
    signal_resize().connect(sigc::mem_fun(*this, &KQHostView::OnResized));

    m_click = Gtk::GestureClick::create();
    m_click->set_button(0);
    m_click->signal_pressed().connect(sigc::mem_fun(*this, &KQHostView::OnPressed));
    m_click->signal_released().connect(sigc::mem_fun(*this, &KQHostView::OnReleased));
    add_controller(m_click);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_motion().connect(sigc::mem_fun(*this, &KQHostView::OnMotion));
    motion->signal_leave().connect(sigc::mem_fun(*this, &KQHostView::OnLeave));
    add_controller(motion);

    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(sigc::mem_fun(*this, &KQHostView::OnKeyPressed), false);
    keys->signal_key_released().connect(sigc::mem_fun(*this, &KQHostView::OnKeyReleased));
    add_controller(keys);

    auto scroll = Gtk::EventControllerScroll::create();
    scroll->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    scroll->signal_scroll().connect(sigc::mem_fun(*this, &KQHostView::OnScroll), false);
    add_controller(scroll);

    CQKNotificationViewDelegate attach(qkViewAttach);
    Deliver(attach);
}

KQHostView::~KQHostView()
{
    CQKNotificationViewDelegate detach(qkViewDetach);
    Deliver(detach);
}

void KQHostView::AddContent(CQKView* view)
{
    if (view != nullptr)
        m_root->AddListener(view);
    queue_draw();
}

void KQHostView::RemoveContent(CQKView* view)
{
    if (view != nullptr)
        m_root->RemoveListener(view);
    queue_draw();
}

void KQHostView::Deliver(CQKNotification& n) const
{
    m_root->NotifyAll(&n);
}

void KQHostView::Paint(cairo_t* context, int width, int height)
{
    if (!m_alive || width <= 0 || height <= 0)
        return;
    double x1 = 0, y1 = 0, x2 = width, y2 = height;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    TQKRect<double> const area(std::max(0.0, x1), std::max(0.0, y1), std::min<double>(width, x2),
                               std::min<double>(height, y2));
    if (area.IsEmpty())
        return;
    cairo_save(context);
    {
        CGYQuartzDraw device(context, &area, true);
        device.SetAntialias(true);
        device.Translate(-m_scroll.x, -m_scroll.y);
        kq_host_view::GraphicsScope const scope(m_graphics, &device);
        m_updating = area;
        CQKNotificationDraw draw(qkDrawDraw, area);
        Deliver(draw);
        m_updating.reset();
    }
    cairo_restore(context);
}

bool KQHostView::IsVisible() const
{
    return get_visible() && (get_parent() == nullptr || get_mapped());
}

void KQHostView::SetVisible(bool visible)
{
    set_visible(visible);
}

void KQHostView::SetFocus()
{
    grab_focus();
}

TQKRect<double> KQHostView::GetFrame() const
{
    return TQKRect<double>(0.0, 0.0, get_width(), get_height());
}

void KQHostView::SetFrame(TQKRect<double> frame)
{
    set_size_request(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
}

void KQHostView::SetContentFrame(TQKRect<double> frame)
{
    m_contentFrame = frame;
}

void KQHostView::ScrollTo(TQKPoint<double> position, bool, bool)
{
    if (position == m_scroll)
        return;
    m_scroll = position;
    queue_draw();
}

QKULong KQHostView::GetCursor() const
{
    return m_cursor.Id().value_or(1);
}

void KQHostView::SetCursor(QKULong cursor)
{
    if (m_cursor.Select(platform::gtk::SharedCursors(), static_cast<std::uint32_t>(cursor)))
        set_cursor(*m_cursor.Current());
}

void KQHostView::SetToolTip(wchar_t const* text)
{
    set_tooltip_text(text != nullptr ? platform::text::WideToUtf8(text) : std::string());
}

int KQHostView::AddToolTip(TQKRect<double> const&, wchar_t const*)
{
    return m_nextToolTip++;
}

bool KQHostView::IsInUpdate(TQKRect<double> const& rect) const
{
    if (!m_updating)
        return true;
    TQKRect<double> shown = rect;
    shown.OffsetRect(-m_scroll.x, -m_scroll.y);
    return shown.left < m_updating->right && shown.right > m_updating->left && shown.top < m_updating->bottom &&
           shown.bottom > m_updating->top;
}

bool KQHostView::IsInUpdate(TQKPoint<double> const& point) const
{
    if (!m_updating)
        return true;
    double const x = point.x - m_scroll.x;
    double const y = point.y - m_scroll.y;
    return x >= m_updating->left && x < m_updating->right && y >= m_updating->top && y < m_updating->bottom;
}

unsigned KQHostView::CurrentState() const
{
    return static_cast<unsigned>(m_click->get_current_event_state());
}

void KQHostView::SendMouse(std::vector<platform::gtk::SMouseReport> const& reports, double x, double y)
{
    for (auto const& report : reports) {
        CQKNotificationMouse mouse(static_cast<EQKMouseCommand>(report.command), TQKPoint<double>(x, y),
                                   report.modifiers, 0);
        Deliver(mouse);
    }
}

void KQHostView::OnPressed(int count, double x, double y)
{
    grab_focus();
    unsigned const button = m_click->get_current_button();
    m_heldButton = button;
    SendMouse(platform::gtk::TranslatePress(button, count, CurrentState()), x, y);
}

void KQHostView::OnReleased(int, double x, double y)
{
    unsigned const button = m_click->get_current_button();
    m_heldButton = 0;
    SendMouse(platform::gtk::TranslateRelease(button, CurrentState()), x, y);
}

void KQHostView::OnMotion(double x, double y)
{
    m_pointerInside = true;
    unsigned const state = static_cast<unsigned>(m_click->get_current_event_state());
    SendMouse(platform::gtk::TranslateMotion(m_heldButton, state), x, y);
}

void KQHostView::OnLeave()
{
    if (!m_pointerInside)
        return;
    m_pointerInside = false;
    SendMouse({{platform::gtk::EMouseCommand::Exit, 0}}, 0.0, 0.0);
}

bool KQHostView::OnKeyPressed(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    // Shortcuts (Ctrl, which plays Command) belong to the menus' actions.
    bool const shortcut = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    char32_t const unicode = gdk_keyval_to_unicode(keyValue);
    for (auto const& report : platform::gtk::TranslateKeyPress(keyValue, unicode, static_cast<unsigned>(state))) {
        if (report.kind == platform::gtk::SKeyReport::EKind::Move) {
            CQKNotificationKeyMove move(static_cast<EQKKeyMoveCommand>(report.move), report.modifiers);
            Deliver(move);
        } else {
            CQKNotificationKey key(static_cast<EQKKeyboardCommand>(report.command), report.code, report.modifiers);
            Deliver(key);
        }
    }
    return !shortcut;
}

void KQHostView::OnKeyReleased(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    for (auto const& report : platform::gtk::TranslateKeyRelease(keyValue, static_cast<unsigned>(state))) {
        CQKNotificationKey key(qkKeyUp, report.code, report.modifiers);
        Deliver(key);
    }
}

bool KQHostView::OnScroll(double dx, double dy)
{
    TQKPoint<double> const before = m_scroll;
    ScrollTo(TQKPoint<double>(m_scroll.x + dx * kq_host_view::kWheelStep, m_scroll.y + dy * kq_host_view::kWheelStep),
             false, false);
    if (m_scroll.x != before.x) {
        CQKNotificationScroll scroll(qkScrollH, qkScrollingLine, m_scroll.x);
        Deliver(scroll);
    }
    if (m_scroll.y != before.y) {
        CQKNotificationScroll scroll(qkScrollV, qkScrollingLine, m_scroll.y);
        Deliver(scroll);
    }
    return true;
}

void KQHostView::OnResized(int width, int height)
{
    CQKNotificationViewDelegate size(qkViewSize, TQKSize<double>(width, height));
    Deliver(size);
}
