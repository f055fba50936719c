#include "KQHostView.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/eventcontrollerscroll.h>

#include "CQKNotificationKey.h"
#include "CQKNotificationKeyMove.h"
#include "CQKNotificationMouse.h"
#include "CQKNotificationScroll.h"
#include "CursorPainter.h"
#include "Utf16Text.h"

namespace kq_host_view {

// One wheel step scrolls this many view units.
constexpr double kWheelStep = 40.0;

}  // namespace kq_host_view

KQHostView::KQHostView()
{
    set_focusable(true);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& context, int width, int height) {
        if (GetFrame().Width() != width || GetFrame().Height() != height)
            SetSize(width, height);
        Paint(context->cobj());
    });
    signal_resize().connect([this](int width, int height) { SetSize(width, height); });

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
}

KQHostView::~KQHostView()
{
    StopDrawing();
    m_tip.Hide();
}

bool KQHostView::IsVisible() const
{
    return get_visible() && (get_parent() == nullptr || get_mapped());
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
    m_tipFromRegion = false;
    if (text == nullptr || *text == 0)
        m_tip.Hide();
    else
        m_tip.Show(text, m_pointerX, m_pointerY);
}

void KQHostView::ToolTipsChanged()
{
    FollowToolTips();
}

void KQHostView::FollowToolTips()
{
    std::optional<std::wstring> const text =
        m_pointerInside ? ToolTips().TextAt(TQKPoint<double>(m_pointerX, m_pointerY)) : std::nullopt;
    if (text) {
        if (!m_tip.IsShown() || m_tip.Text() != *text)
            m_tip.Show(*text, m_pointerX, m_pointerY);
        m_tipFromRegion = true;
    } else if (m_tipFromRegion) {
        m_tip.Hide();
        m_tipFromRegion = false;
    }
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
    SendMouse(platform::gtk::TranslatePress(button, count, static_cast<unsigned>(m_click->get_current_event_state())), x, y);
}

void KQHostView::OnReleased(int, double x, double y)
{
    unsigned const button = m_click->get_current_button();
    m_heldButton = 0;
    SendMouse(platform::gtk::TranslateRelease(button, static_cast<unsigned>(m_click->get_current_event_state())), x, y);
}

void KQHostView::OnMotion(double x, double y)
{
    m_pointerInside = true;
    m_pointerX = x;
    m_pointerY = y;
    FollowToolTips();
    unsigned const state = static_cast<unsigned>(m_click->get_current_event_state());
    SendMouse(platform::gtk::TranslateMotion(m_heldButton, state), x, y);
}

void KQHostView::OnLeave()
{
    if (!m_pointerInside)
        return;
    m_pointerInside = false;
    FollowToolTips();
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
    TQKPoint<double> const before = GetScrollPos();
    TQKPoint<double> const after(before.x + dx * kq_host_view::kWheelStep, before.y + dy * kq_host_view::kWheelStep);
    ScrollTo(after, false, false);
    if (after.x != before.x) {
        CQKNotificationScroll scroll(qkScrollH, qkScrollingLine, after.x);
        Deliver(scroll);
    }
    if (after.y != before.y) {
        CQKNotificationScroll scroll(qkScrollV, qkScrollingLine, after.y);
        Deliver(scroll);
    }
    return true;
}
