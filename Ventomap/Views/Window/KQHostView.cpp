/*
 * Joins a GTK drawing widget to the framework views: pointer, key, scroll and drop events are
 * translated into notifications and handed to Deliver, and drawing goes to Paint. Deliver may
 * start a drag, and DoStartDrag then waits in a nested loop, so other handlers of this view run
 * before it returns. The held button, the pointer's whereabouts and the drag flags are the state
 * those handlers share, and they are set before anything is delivered.
 */
#include "KQHostView.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/eventcontrollerscroll.h>
#include <gtkmm/native.h>
#include <gdkmm/seat.h>
#include <gdkmm/surface.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "ClipboardFormats.h"
#include "CQKClipboardController.h"
#include "CQKClpBrdFormatManager.h"
#include "CQKNotificationDragNDrop.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationKeyMove.h"
#include "CQKNotificationMouse.h"
#include "CQKNotificationScroll.h"
#include "CursorPainter.h"
#include "GYBMContext.h"
#include "KQDropPasteboard.h"
#include "KQMemoryPasteboard.h"
#include "NestedLoop.h"
#include "Utf16Text.h"

namespace kq_host_view {

// One wheel step scrolls this many view units.
constexpr double kWheelStep = 40.0;
// How often a view held during a progress pump looks whether it may draw.
constexpr unsigned kDrawAfterPumpDelay = 100;

}  // namespace kq_host_view

// Sets up drawing and the event controllers. The click gesture is kept as a member because the
// motion handler, too, asks it for the modifier state of the current event.
KQHostView::KQHostView()
{
    set_focusable(true);
    set_draw_func([this](Cairo::RefPtr<Cairo::Context> const& context, int width, int height) {
        // While a long operation shows its progress the model is in the
        // middle of a change: the view draws once the operation is over.
        if (platform::gtk::NestedLoop::IsPumping()) {
            // One timer serves however many draws are put off. It looks again every 100 ms, and
            // the first look after the pump asks for a draw and ends the timer.
            if (!m_drawAfterPump.connected())
                m_drawAfterPump = Glib::signal_timeout().connect(
                    [this] {
                        if (platform::gtk::NestedLoop::IsPumping())
                            return true;
                        queue_draw();
                        return false;
                    },
                    kq_host_view::kDrawAfterPumpDelay);
            return;
        }
        // A draw may come with a size the frame does not have yet; the frame is brought to it
        // before painting.
        if (GetFrame().Width() != width || GetFrame().Height() != height)
            SetSize(width, height);
        Paint(context->cobj());
    });
    signal_resize().connect([this](int width, int height) { SetSize(width, height); });

    m_click = Gtk::GestureClick::create();
    // 0 listens to every button; by default the gesture takes the primary one only.
    m_click->set_button(0);
    m_click->signal_pressed().connect(sigc::mem_fun(*this, &KQHostView::OnPressed));
    m_click->signal_released().connect(sigc::mem_fun(*this, &KQHostView::OnReleased));
    add_controller(m_click);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_motion().connect(sigc::mem_fun(*this, &KQHostView::OnMotion));
    motion->signal_leave().connect(sigc::mem_fun(*this, &KQHostView::OnLeave));
    add_controller(motion);

    auto keys = Gtk::EventControllerKey::create();
    // False runs the handler before the default one, so that its answer decides whether the key
    // goes on.
    keys->signal_key_pressed().connect(sigc::mem_fun(*this, &KQHostView::OnKeyPressed), false);
    keys->signal_key_released().connect(sigc::mem_fun(*this, &KQHostView::OnKeyReleased));
    add_controller(keys);

    auto scroll = Gtk::EventControllerScroll::create();
    scroll->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    scroll->signal_scroll().connect(sigc::mem_fun(*this, &KQHostView::OnScroll), false);
    add_controller(scroll);

    // Null formats let every drag through to the handlers, where Formats sorts out those with
    // nothing the framework knows.
    m_dropTarget = Gtk::DropTargetAsync::create(Glib::RefPtr<Gdk::ContentFormats>(),
                                                Gdk::DragAction::COPY | Gdk::DragAction::MOVE);
    m_dropTarget->signal_drag_enter().connect(
        [this](Glib::RefPtr<Gdk::Drop> const& drop, double x, double y) { return OnDragOver(drop, x, y, true); },
        false);
    m_dropTarget->signal_drag_motion().connect(
        [this](Glib::RefPtr<Gdk::Drop> const& drop, double x, double y) { return OnDragOver(drop, x, y, false); },
        false);
    m_dropTarget->signal_drag_leave().connect(sigc::mem_fun(*this, &KQHostView::OnDragLeave), false);
    m_dropTarget->signal_drop().connect(sigc::mem_fun(*this, &KQHostView::OnDrop), false);
    add_controller(m_dropTarget);
}

KQHostView::~KQHostView()
{
    // The timer's callback holds this view's address and must not fire once the view is gone.
    m_drawAfterPump.disconnect();
    StopDrawing();
    m_tip.Hide();
}

// A view without a parent goes by its own flag alone, since it cannot be mapped yet. Under a
// parent it must also be mapped, so a view inside a hidden container is not visible.
bool KQHostView::IsVisible() const
{
    return get_visible() && (get_parent() == nullptr || get_mapped());
}

// Answers 1 while no cursor ID is selected.
QKULong KQHostView::GetCursor() const
{
    return m_cursor.Id().value_or(1);
}

void KQHostView::SetCursor(QKULong cursor)
{
    // The widget's cursor is touched only when Select reports success, and only then is Current
    // dereferenced.
    if (m_cursor.Select(platform::gtk::SharedCursors(), static_cast<std::uint32_t>(cursor)))
        set_cursor(*m_cursor.Current());
}

void KQHostView::SetToolTip(wchar_t const* text)
{
    // Marks the tip as set by hand, so FollowToolTips leaves it alone while the pointer is over no
    // region. Null and empty text both hide it.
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

// Fits the tip to the region under the pointer. A region's text replaces whatever is shown; where
// there is no region, or the pointer is outside, only a tip that came from a region is hidden.
void KQHostView::FollowToolTips()
{
    std::optional<std::wstring> const text =
        m_pointerInside ? ToolTips().TextAt(TQKPoint<double>(m_pointerX, m_pointerY)) : std::nullopt;
    if (text) {
        // Moving within one region asks for the same text again and again; the tip is left where
        // it first appeared instead of being shown anew.
        if (!m_tip.IsShown() || m_tip.Text() != *text)
            m_tip.Show(*text, m_pointerX, m_pointerY);
        m_tipFromRegion = true;
    } else if (m_tipFromRegion) {
        m_tip.Hide();
        m_tipFromRegion = false;
    }
}

// Delivers the reports in order, all at one point, and afterwards the release a returned drag
// still owes. Such a drag runs inside Deliver in the loop: DoStartDrag leaves m_returnedRelease
// behind, and when the loop ends the release goes out at the point where the drag came back. It is
// taken out of the member before delivery, so a SendMouse called from within does not send it
// twice.
void KQHostView::SendMouse(std::vector<platform::gtk::SMouseReport> const& reports, double x, double y)
{
    for (auto const& report : reports) {
        CQKNotificationMouse mouse(static_cast<EQKMouseCommand>(report.command), TQKPoint<double>(x, y),
                                   report.modifiers, 0);
        Deliver(mouse);
    }
    // A drag brought back and let go over this view took the button's
    // release, which the framework views, going on with their own drag from
    // where it came back, still wait for.
    if (std::optional<SReturnedRelease> const release = std::exchange(m_returnedRelease, std::nullopt)) {
        for (auto const& report : platform::gtk::TranslateRelease(release->button, 0)) {
            CQKNotificationMouse up(static_cast<EQKMouseCommand>(report.command), release->point, report.modifiers, 0);
            Deliver(up);
        }
    }
}

void KQHostView::OnPressed(int count, double x, double y)
{
    grab_focus();
    unsigned const button = m_click->get_current_button();
    // Set before SendMouse, because a drag started by the press reads it in DoStartDrag.
    m_heldButton = button;
    SendMouse(platform::gtk::TranslatePress(button, count, static_cast<unsigned>(m_click->get_current_event_state())), x, y);
}

void KQHostView::OnReleased(int, double x, double y)
{
    unsigned const button = m_click->get_current_button();
    // Cleared first, so that what the release sets off already finds no button held.
    m_heldButton = 0;
    SendMouse(platform::gtk::TranslateRelease(button, static_cast<unsigned>(m_click->get_current_event_state())), x, y);
}

void KQHostView::OnMotion(double x, double y)
{
    // While a button is held the toolkit keeps the pointer on this view and
    // tells of its leaving only when the button is let go, too late for a
    // drag that starts where the pointer leaves: the first move outside is
    // the leave. The framework views may run a whole drag then, which takes
    // the button.
    if (m_heldButton != 0 && !IsOver(x, y)) {
        // Does something on the first move outside only: OnLeave returns at once when the pointer
        // is already marked as gone.
        OnLeave();
        // A drag run during the leave has cleared the button, and its own return has been dealt
        // with; a motion sent now would have no button to belong to.
        if (m_heldButton == 0)
            return;
        unsigned const state = static_cast<unsigned>(m_click->get_current_event_state());
        // Without such a drag the views go on getting positions beyond the edges, such as x = -5.
        // The stored pointer position and the tips stay as they were.
        SendMouse(platform::gtk::TranslateMotion(m_heldButton, state), x, y);
        return;
    }
    m_pointerInside = true;
    m_pointerX = x;
    m_pointerY = y;
    FollowToolTips();
    unsigned const state = static_cast<unsigned>(m_click->get_current_event_state());
    SendMouse(platform::gtk::TranslateMotion(m_heldButton, state), x, y);
}

// The far edges are outside: in a view 100 wide, x = 99.5 is over it and x = 100 is not.
bool KQHostView::IsOver(double x, double y) const
{
    return x >= 0 && y >= 0 && x < get_width() && y < get_height();
}

// Tells the views where the pointer stands now, without waiting for it to move. Nothing is sent
// when the view is unmapped or the pointer is not over the window's surface. The stored pointer
// state is left for OnMotion to set.
void KQHostView::AnnouncePointer()
{
    Gtk::Native* native = get_native();
    Glib::RefPtr<Gdk::Seat> const seat = get_display()->get_default_seat();
    if (!get_mapped() || native == nullptr || !seat)
        return;
    Glib::RefPtr<Gdk::Device> const pointer = seat->get_pointer();
    Glib::RefPtr<Gdk::Surface> const surface = native->get_surface();
    if (!pointer || !surface)
        return;
    double surfaceX = 0.0;
    double surfaceY = 0.0;
    Gdk::ModifierType state{};
    if (!surface->get_device_position(pointer, surfaceX, surfaceY, state))
        return;
    // The surface's origin lies outside the window's widget by its
    // decorations' shadow.
    double shadowX = 0.0;
    double shadowY = 0.0;
    native->get_surface_transform(shadowX, shadowY);
    double x = 0.0;
    double y = 0.0;
    // With the pointer at (130, 90) on the surface and a shadow of 20 on each side, the window's
    // widget has it at (110, 70); from there it is translated into this view.
    if (!dynamic_cast<Gtk::Widget&>(*native).translate_coordinates(*this, surfaceX - shadowX, surfaceY - shadowY, x, y))
        return;
    CQKNotificationMouse enter(qkMouseEnter, TQKPoint<double>(x, y), 0, 0);
    Deliver(enter);
}

// Also called by OnMotion ahead of the toolkit's own leave, which then finds m_pointerInside false
// and is dropped, so the views get one exit for each stay.
void KQHostView::OnLeave()
{
    if (!m_pointerInside)
        return;
    // Cleared before the rest: FollowToolTips then hides a region's tip, and a drag started by the
    // exit knows it has already left its source.
    m_pointerInside = false;
    FollowToolTips();
    SendMouse({{platform::gtk::EMouseCommand::Exit, 0}}, 0.0, 0.0);
}

// One key press may give several reports, each either a caret move or a key command; they are
// delivered in order.
bool KQHostView::OnKeyPressed(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    // Shortcuts (Ctrl, which plays Command) belong to the menus' actions.
    bool const shortcut = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    // 0 for keys that stand for no character, such as the arrows.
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
    // With Ctrl the press is reported as not handled, whatever was delivered, so it can travel on
    // to the shortcuts. Any other key stops here.
    return !shortcut;
}

// Every report of a release goes out as qkKeyUp; there is no counterpart to the moves of a press.
void KQHostView::OnKeyReleased(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    for (auto const& report : platform::gtk::TranslateKeyRelease(keyValue, static_cast<unsigned>(state))) {
        CQKNotificationKey key(qkKeyUp, report.code, report.modifiers);
        Deliver(key);
    }
}

// Scrolls first and then tells the views, once for each axis that changes. With a step of 40, dy =
// 1 at y = 100 asks for y = 140, and a touchpad's dy = 0.25 for y = 110.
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
    // Claims the event even when nothing moved, so a scrolling parent does not act on it as well.
    return true;
}

namespace kq_host_view {

// The framework's numbers for the types a drop offers, ascending and each once, as the set keeps
// them. Empty when the source offers nothing the registry can convert.
std::vector<unsigned> Formats(Glib::RefPtr<Gdk::Drop> const& drop)
{
    std::vector<std::string> types;
    if (auto const formats = drop->get_formats())
        for (Glib::ustring const& type : formats->get_mime_types())
            types.push_back(type);
    std::set<unsigned> formats;
    CQKClpBrdFormatManager::GetInstance().ConvertSysFmts2Our(types, formats);
    return {formats.begin(), formats.end()};
}

// What the framework views put for a drag, gathered in memory.
bool PutDragData(KQViewCanvas const& canvas, CQKClipboardController& controller, unsigned format)
{
    // The format's kind decides which question the views are asked: text, image or raw data. A
    // zero m_Result or missing data puts nothing, and the drag then simply does not offer that
    // format.
    CQKClpBrdFormatManager const& registry = CQKClpBrdFormatManager::GetInstance();
    if (registry.IsRtfText(format))
        return false;
    if (registry.IsUnicodeString(format)) {
        CQKNotificationDragNDrop text(qkDDDragText);
        canvas.Deliver(text);
        return text.m_Result != 0 && controller.PutUnicodeString(text.m_Text.c_str());
    }
    if (registry.IsImage(format)) {
        CQKNotificationDragNDrop image(qkDDDragImage);
        canvas.Deliver(image);
        return image.m_Result != 0 && image.m_DraggedBitmap != nullptr && controller.PutBitmap(*image.m_DraggedBitmap);
    }
    CQKNotificationDragNDrop data(qkDDDragOurFmt);
    canvas.Deliver(data);
    return data.m_Result != 0 && data.m_DraggedData != nullptr && data.m_DataSize != 0 &&
           controller.PutData(format, data.m_DraggedData, data.m_DataSize);
}

// The drag's picture: the image being dragged, when there is one, at 0.4
// opacity, held by its centre.
void ShowDragImage(GdkDrag* drag, KQMemoryPasteboard& pasteboard)
{
    // Only a PNG put by PutDragData gives a picture; without one the drag keeps the toolkit's
    // default icon.
    std::optional<std::string> const png = pasteboard.Read("image/png");
    if (!png || png->empty())
        return;
    GBytes* bytes = g_bytes_new(png->data(), png->size());
    GdkTexture* texture = gdk_texture_new_from_bytes(bytes, nullptr);
    // The texture holds what it needs of the bytes, so this reference can go whether or not
    // loading succeeded.
    g_bytes_unref(bytes);
    if (texture == nullptr)
        return;
    GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
    // Keeps the picture at its full size, which the hotspot below relies on.
    gtk_picture_set_can_shrink(GTK_PICTURE(picture), FALSE);
    gtk_widget_set_opacity(picture, 0.4);
    gtk_drag_icon_set_child(GTK_DRAG_ICON(gtk_drag_icon_get_for_drag(drag)), picture);
    // Whole pixels: a picture 101 wide is held at 50.
    gdk_drag_set_hotspot(drag, gdk_texture_get_width(texture) / 2, gdk_texture_get_height(texture) / 2);
    g_object_unref(texture);
}

// How the drag ended, shared by the signal handlers and the waiting DoStartDrag. A cancelled drag
// is done as well, so waiting on `done` covers both ends.
struct SDragEnd {
    bool done = false;
    bool cancelled = false;
};

}  // namespace kq_host_view

// Runs a whole drag and returns once it is over: 0 when it finished, 1 when it was cancelled, 2
// when it could not start, 3 when it came back to this view. `point` is the place of return for 3
// and (0, 0) otherwise. A second call from within the nested loop finds m_drag set and gets 2.
int KQHostView::DoStartDrag(unsigned const* formats, unsigned count, TQKPoint<double>& point)
{
    point = TQKPoint<double>(0, 0);
    if (formats == nullptr || count == 0 || m_drag != nullptr || get_native() == nullptr)
        return 2;
    KQMemoryPasteboard pasteboard;
    CQKClipboardController controller(pasteboard);
    if (!controller.Open(IQKClipboardController::kOpenWrite))
        return 2;
    // All data is gathered before the drag begins, so the target is served from memory and the
    // views are not asked again while it runs. A format that yields nothing is passed over.
    for (unsigned i = 0; i < count; ++i)
        kq_host_view::PutDragData(*this, controller, formats[i]);
    controller.Close();
    std::vector<GdkContentProvider*> providers;
    for (std::string const& type : pasteboard.Types()) {
        std::string const bytes = pasteboard.Read(type).value_or(std::string());
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        providers.push_back(gdk_content_provider_new_for_bytes(type.c_str(), data));
        g_bytes_unref(data);
    }
    // The union takes over the references to the providers, so they are not released here;
    // `content` itself is, once the drag holds it.
    GdkContentProvider* content = gdk_content_provider_new_union(providers.data(), providers.size());
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(get_display()->gobj()));
    m_drag = gdk_drag_begin(get_native()->get_surface()->gobj(), pointer, content,
                            static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE), 0, 0);
    g_object_unref(content);
    if (m_drag == nullptr)
        return 2;
    kq_host_view::ShowDragImage(m_drag, pasteboard);
    // Must be reset before the loop runs, since the drop handlers set both flags from inside it.
    m_dragReturned = false;
    // A drag begun where the pointer left the view has left its source.
    m_dragLeftSource = !m_pointerInside;
    auto end = std::make_shared<kq_host_view::SDragEnd>();
    // The handlers' share of the result lives on the heap and is deleted along with the drag
    // object it is attached to. `end` is this function's own share, which can still be read after
    // the drag has been released below.
    auto* state = new std::shared_ptr<kq_host_view::SDragEnd>(end);
    auto finished = +[](GdkDrag*, gpointer data) { (*static_cast<std::shared_ptr<kq_host_view::SDragEnd>*>(data))->done = true; };
    auto cancelled = +[](GdkDrag*, GdkDragCancelReason, gpointer data) {
        auto& drag = *static_cast<std::shared_ptr<kq_host_view::SDragEnd>*>(data);
        drag->cancelled = true;
        drag->done = true;
    };
    g_signal_connect(m_drag, "dnd-finished", G_CALLBACK(finished), state);
    g_signal_connect(m_drag, "cancel", G_CALLBACK(cancelled), state);
    g_object_set_data_full(G_OBJECT(m_drag), "ventomap-drag-end", state,
                           +[](gpointer data) { delete static_cast<std::shared_ptr<kq_host_view::SDragEnd>*>(data); });
    // Remembered now, because a release handled inside the loop sets m_heldButton to 0.
    unsigned const button = m_heldButton;
    platform::gtk::NestedLoop::Run([&] { return end->done; });
    // Until here m_drag marks the drag as running and lets IsOwnDrag recognise it; it must not
    // outlive the reference.
    g_object_unref(m_drag);
    m_drag = nullptr;
    // The drag took the button's release.
    m_heldButton = 0;
    // Asked before the cancelled flag: a drag that ended over this view after leaving it counts as
    // returned, however the toolkit ended it.
    if (m_dragReturned) {
        point = m_dragReturnPoint;
        m_dragReturned = false;
        // SendMouse delivers this when the notification that started the drag returns. With button
        // 1 held at the start, the views get the release of button 1 at the return point; with
        // none held, none is owed.
        if (button != 0)
            m_returnedRelease = SReturnedRelease{button, m_dragReturnPoint};
        return 3;
    }
    return end->cancelled ? 1 : 0;
}

// A drop from another program has no GdkDrag here and gives null, so m_drag is tested first: two
// nulls would otherwise match.
bool KQHostView::IsOwnDrag(Glib::RefPtr<Gdk::Drop> const& drop) const
{
    return m_drag != nullptr && gdk_drop_get_drag(drop->gobj()) == m_drag;
}

// Asked on every enter, move and drop. For this view's own drag, once it has left, it notes the
// return and its latest point, then lets the views decide whether the drag stops. The note stays
// whatever they answer, until the drag leaves again.
bool KQHostView::StopsReturnedDrag(Glib::RefPtr<Gdk::Drop> const& drop, TQKPoint<double> const& point)
{
    // A drag begun over its source returns once it has left.
    if (!IsOwnDrag(drop) || !m_dragLeftSource)
        return false;
    m_dragReturned = true;
    m_dragReturnPoint = point;
    CQKNotificationDragNDrop query(qkDDQueryStopDragOnReturn);
    Deliver(query);
    // A view that stops its drag on return takes no drop of it.
    return query.m_Result != 0;
}

// Answers the toolkit with the action the drop would have, 0 refusing it. Only the enter carries
// the formats; a source with none the framework knows is refused there without the views hearing
// of it.
Gdk::DragAction KQHostView::OnDragOver(Glib::RefPtr<Gdk::Drop> const& drop, double x, double y, bool entering)
{
    TQKPoint<double> const point(x, y);
    if (StopsReturnedDrag(drop, point))
        return static_cast<Gdk::DragAction>(0);
    QKLong answer = 0;
    if (entering) {
        std::vector<unsigned> const formats = kq_host_view::Formats(drop);
        if (formats.empty())
            return static_cast<Gdk::DragAction>(0);
        // The notification is given a pointer into `formats`, which therefore has to live until
        // Deliver is done.
        CQKNotificationDragNDrop enter(qkDDDragEnter, formats.data(), static_cast<unsigned>(formats.size()), point,
                                       &GetRootView());
        Deliver(enter);
        answer = enter.m_Result;
    } else {
        CQKNotificationDragNDrop over(qkDDDragOver, point, &GetRootView());
        Deliver(over);
        answer = over.m_Result;
    }
    // Any consent is answered with a copy, also when the source allows a move.
    return answer != 0 ? Gdk::DragAction::COPY : static_cast<Gdk::DragAction>(0);
}

void KQHostView::OnDragLeave(Glib::RefPtr<Gdk::Drop> const& drop)
{
    // The first leave of an own drag is what lets a later enter count as a return. Leaving again
    // takes the return back, so a drag that then ends elsewhere is not reported as 3.
    if (IsOwnDrag(drop)) {
        m_dragLeftSource = true;
        m_dragReturned = false;
    }
    CQKNotificationDragNDrop leave(qkDDDragLeave);
    Deliver(leave);
}

// Puts the drop to the views first and fetches its data only when they accept; false refuses it.
bool KQHostView::OnDrop(Glib::RefPtr<Gdk::Drop> const& drop, double x, double y)
{
    TQKPoint<double> const point(x, y);
    if (StopsReturnedDrag(drop, point))
        return false;
    std::vector<unsigned> const formats = kq_host_view::Formats(drop);
    if (formats.empty())
        return false;
    CQKNotificationDragNDrop dropped(qkDDDrop, formats.data(), static_cast<unsigned>(formats.size()), point,
                                     &GetRootView());
    Deliver(dropped);
    if (dropped.m_Result == 0)
        return false;
    // The data is read through the drop, so it has to be delivered before finish closes the
    // exchange.
    DeliverDroppedData(drop, point);
    drop->finish(Gdk::DragAction::COPY);
    return true;
}

// Asks the views which formats they take, picks one that the drop offers and delivers it as text,
// picture or raw data. When nothing matches or the read fails, no data notification is sent.
void KQHostView::DeliverDroppedData(Glib::RefPtr<Gdk::Drop> const& drop, TQKPoint<double> const& point)
{
    CQKNotificationDragNDrop accepted(qkDDEnumAcceptedTypes, std::vector<unsigned>(), &GetRootView());
    Deliver(accepted);
    // Clipart IDs number this process's pictures: another program's
    // clipart item is taken by the picture that comes with it.
    if (gdk_drop_get_drag(drop->gobj()) == nullptr)
        std::erase(accepted.m_AcceptedFormats, cbdf_id_CBF_KQ_CLIPART);
    if (accepted.m_AcceptedFormats.empty())
        return;
    KQDropPasteboard pasteboard(drop);
    CQKClipboardController controller(pasteboard);
    unsigned const format = controller.GetPriorityFormat(accepted.m_AcceptedFormats.data(),
                                                         static_cast<unsigned>(accepted.m_AcceptedFormats.size()));
    CQKClpBrdFormatManager const& registry = CQKClpBrdFormatManager::GetInstance();
    if (format == 0)
        return;
    // Focus moves only once there is a format to deliver.
    grab_focus();
    if (registry.IsUnicodeString(format)) {
        if (std::optional<std::wstring> const text = controller.GetText()) {
            CQKNotificationDragNDrop n(qkDDDropText, *text, false, point, &GetRootView());
            Deliver(n);
        }
    } else if (registry.IsImage(format)) {
        GYBMContext* read = nullptr;
        if (controller.GetBitmap(&read)) {
            // Takes over the bitmap that GetBitmap hands out. It is freed right after Deliver, so
            // a view that keeps the picture needs its own copy.
            std::unique_ptr<GYBMContext> const bitmap(read);
            CQKNotificationDragNDrop n(qkDDDropImage, bitmap.get(), point, &GetRootView());
            Deliver(n);
        }
    } else if (unsigned long const size = controller.GetDataSize(format); size != 0) {
        // Reached only for a size other than 0. The buffer, like the bitmap above, lasts no longer
        // than the delivery.
        std::vector<char> data(size);
        if (controller.GetData(format, data.data(), size)) {
            CQKNotificationDragNDrop n(qkDDDropOurFmt, data.data(), size, format, point, &GetRootView());
            Deliver(n);
        }
    }
}
