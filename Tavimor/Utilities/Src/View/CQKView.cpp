/*
 * Routes notifications to a view's virtual handlers and passes the view's own requests up to its
 * controller. OnNotify picks a Do method by the notification's class, and that method picks the
 * handler by command number; draw, mouse and drop positions are turned from view into content
 * coordinates on the way. Requests go through Forward(), which is null both without a controller
 * and for a view that is its own. A child view takes over its parent's controller when it is
 * added. A left drag close to the frame's edge starts a timer that scrolls the view until the
 * mouse leaves the edge, exits or is released.
 */
#include "CQKView.h"

#include <array>
#include <cstddef>

#include "CQKNotificationDragNDrop.h"
#include "CQKNotificationDraw.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationKeyMove.h"
#include "CQKNotificationMouse.h"
#include "CQKNotificationPrint.h"
#include "CQKNotificationScroll.h"
#include "CQKNotificationViewDelegate.h"
#include "IGYGraphics.h"
#include "IQKTimer.h"

// QKRttiCast works from these declarations: AddListener and RemoveListener use it to tell child
// views from other listeners.
QK_IMPLEMENT_RTTI(IQKViewDelegate, RTTIObject)
QK_IMPLEMENT_RTTI(IQKViewController, RTTIObject)
QK_IMPLEMENT_RTTI(IQKView, IQKViewDelegate, IQKViewController)
QK_IMPLEMENT_RTTI(CQKView, CQKResponder, IQKView)

namespace {

// The handler tables, in command order: each entry is a virtual member,
// so a derived view's override is the one called.
using DrawHandler = void (IQKDrawingDelegate::*)(IGYGraphics*, TQKRect<double> const&);
using MouseHandler = int (IQKMouseDelegate::*)(TQKPoint<double>, unsigned, int);
using KeyHandler = int (IQKKeyboardDelegate::*)(QKLong, unsigned);
using KeyMoveHandler = void (IQKKeyboardDelegate::*)(unsigned);
using PrintDocumentHandler = void (IQKPrintingDelegate::*)();
using PrintPageHandler = void (IQKPrintingDelegate::*)(QKLong, IGYGraphics*);
using ViewDelegateHandler = void (IQKViewDelegate::*)();

constexpr std::array<DrawHandler, 1> kDrawTable = {&IQKDrawingDelegate::OnDraw};

// The position in the table is the command number, so a new entry in the middle shifts the
// commands after it. The size is written out: with one entry too few the last slot is null, and
// Entry's callers ignore that command.
constexpr std::array<MouseHandler, 14> kMouseTable = {
    &IQKMouseDelegate::OnMouseEnter,   &IQKMouseDelegate::OnMouseExit,      &IQKMouseDelegate::OnMouseMove,
    &IQKMouseDelegate::OnMouseDblClick, &IQKMouseDelegate::OnMouseLBDown,   &IQKMouseDelegate::OnMouseLBDragged,
    &IQKMouseDelegate::OnMouseLBUp,    &IQKMouseDelegate::OnMouseRBDown,    &IQKMouseDelegate::OnMouseRBDragged,
    &IQKMouseDelegate::OnMouseRBUp,    &IQKMouseDelegate::OnMouseMBDown,    &IQKMouseDelegate::OnMouseMBDragged,
    &IQKMouseDelegate::OnMouseMBUp,    &IQKMouseDelegate::OnMouseWheel,
};

constexpr std::array<KeyHandler, 3> kKeyTable = {
    &IQKKeyboardDelegate::OnKeyDown,
    &IQKKeyboardDelegate::OnKeyUp,
    &IQKKeyboardDelegate::OnChar,
};

constexpr std::array<KeyMoveHandler, 4> kKeyMoveTable = {
    &IQKKeyboardDelegate::OnMoveLeft,
    &IQKKeyboardDelegate::OnMoveRight,
    &IQKKeyboardDelegate::OnMoveUp,
    &IQKKeyboardDelegate::OnMoveDown,
};

// Commands 0 and 1 only. The page commands have a table of their own because their handlers take a
// page and a device.
constexpr std::array<PrintDocumentHandler, 2> kPrintDocumentTable = {
    &IQKPrintingDelegate::OnBeginPrintDocument,
    &IQKPrintingDelegate::OnEndPrintDocument,
};

constexpr std::array<PrintPageHandler, 3> kPrintPageTable = {
    &IQKPrintingDelegate::OnBeginPrintPage,
    &IQKPrintingDelegate::OnEndPrintPage,
    &IQKPrintingDelegate::OnPrint,
};

constexpr std::array<ViewDelegateHandler, 8> kViewDelegateTable = {
    &IQKViewDelegate::OnAttach, &IQKViewDelegate::OnDetach, &IQKViewDelegate::OnSelectAll,
    &IQKViewDelegate::OnDeselectAll, &IQKViewDelegate::OnCopy, &IQKViewDelegate::OnCut,
    &IQKViewDelegate::OnPaste, &IQKViewDelegate::OnDelete,
};

// The table entry for a command, or null outside the table.
template <class Table>
typename Table::value_type Entry(Table const& table, QKLong command)
{
    // With the three key handlers, commands 0 to 2 give an entry, while 3 and -1 give null.
    // Callers have to test for null before they call through the result.
    if (command < 0 || static_cast<std::size_t>(command) >= table.size())
        return nullptr;
    return table[static_cast<std::size_t>(command)];
}

}  // namespace

CQKView::CQKView() : CQKView(nullptr) {}

// The view begins as its own print and drag-and-drop delegate. The controller is only stored here;
// OnAttach is what hands it the scrollbar settings.
CQKView::CQKView(IQKViewController* controller)
    : m_viewTool(std::make_unique<CQKViewTool>()),
      m_controller(controller),
      m_printDelegate(this),
      m_dragNDropDelegate(this)
{
}

CQKView::~CQKView() = default;

bool CQKView::IsOwnController() const
{
    // A view without a controller is not its own, so callers that treat the two cases differently
    // must test for null as well.
    return m_controller == static_cast<IQKViewController const*>(this);
}

IQKViewController* CQKView::Forward() const
{
    // A view serving as its own controller would only call itself again:
    // it answers as a view without one, unless it overrides the operation.
    return IsOwnController() ? nullptr : m_controller;
}

// ---------------------------------------------------------------- routing

QKLong CQKView::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    using Handler = void (CQKView::*)(CQKNotification*);
    // Ties the class record of a notification to the method that unpacks it.
    struct Route {
        ClassID const* record;
        Handler handler;
    };
    static Route const routes[] = {
        {&class_CQKNotificationDraw, &CQKView::DoDraw},
        {&class_CQKNotificationPrint, &CQKView::DoPrint},
        {&class_CQKNotificationKey, &CQKView::DoKey},
        {&class_CQKNotificationKeyMove, &CQKView::DoKeyMove},
        {&class_CQKNotificationMouse, &CQKView::DoMouse},
        {&class_CQKNotificationScroll, &CQKView::DoScroll},
        {&class_CQKNotificationViewDelegate, &CQKView::DoViewDelegate},
        {&class_CQKNotificationDragNDrop, &CQKView::DoDragNDrop},
    };
    // A null notification skips the table and still goes through Dispatch and NotifyNext.
    if (n != nullptr) {
        ClassID const* const record = n->GetClassID();
        for (Route const& route : routes) {
            // The records are compared by address, so a derived notification class with a record
            // of its own matches no row and goes to Dispatch instead.
            if (route.record == record) {
                (this->*route.handler)(n);
                // A routed notification is passed on as handled, even if its command had no
                // handler.
                return NotifyNext(source, n, true) ? 1 : 0;
            }
        }
    }
    return NotifyNext(source, n, Dispatch(n)) ? 1 : 0;
}

void CQKView::DoDraw(CQKNotification* n)
{
    auto* draw = QKRttiCast<CQKNotificationDraw>(n);
    auto const handler = draw != nullptr ? Entry(kDrawTable, draw->m_Command) : nullptr;
    IGYGraphics* graphics = GetGraphics();
    // Without a device there is nothing to draw on.
    if (handler == nullptr || graphics == nullptr)
        return;
    // The device is scaled by the zoom so that OnDraw can work in content units; the rectangle is
    // divided by the same factors to match.
    graphics->Scale(m_viewTool->m_ZoomX, m_viewTool->m_ZoomY);
    // Converted in a copy: the notification goes on to NotifyNext and must keep its view
    // coordinates.
    TQKRect<double> rect = draw->m_Rect;
    ViewRect2ContentRect(rect);
    (static_cast<IQKDrawingDelegate*>(this)->*handler)(graphics, rect);
}

void CQKView::DoPrint(CQKNotification* n)
{
    auto* print = QKRttiCast<CQKNotificationPrint>(n);
    // Printing goes to the delegate, which need not be the view; with a null delegate the command
    // is ignored.
    if (print == nullptr || m_printDelegate == nullptr)
        return;
    QKLong const command = print->m_Command;
    // The two queries are compared by name, then commands 0 and 1 find the document table. The
    // page table counts from qkPrintBeginPage: that command itself gives entry 0,
    // OnBeginPrintPage, and the one two above it gives entry 2, OnPrint.
    if (command == qkPrintGetMaxPages)
        m_printDelegate->OnGetMaxPages(print->m_Page);
    else if (command == qkPrintGetPreviewStartPage)
        m_printDelegate->OnGetPreviewStartPage(print->m_Page);
    else if (auto const document = Entry(kPrintDocumentTable, command))
        (m_printDelegate->*document)();
    else if (auto const page = Entry(kPrintPageTable, command - qkPrintBeginPage); command >= qkPrintBeginPage && page)
        (m_printDelegate->*page)(print->m_Page, print->m_Graphics);
}

void CQKView::DoKey(CQKNotification* n)
{
    auto* key = QKRttiCast<CQKNotificationKey>(n);
    if (key == nullptr)
        return;
    // The handler's int result is dropped: what a key handler returns has no effect on how the
    // notification travels on.
    if (auto const handler = Entry(kKeyTable, key->m_Command))
        (static_cast<IQKKeyboardDelegate*>(this)->*handler)(key->m_Key, key->m_Flags);
}

void CQKView::DoKeyMove(CQKNotification* n)
{
    auto* move = QKRttiCast<CQKNotificationKeyMove>(n);
    if (move == nullptr)
        return;
    if (auto const handler = Entry(kKeyMoveTable, move->m_Command))
        (static_cast<IQKKeyboardDelegate*>(this)->*handler)(move->m_Flags);
}

void CQKView::DoMouse(CQKNotification* n)
{
    auto* mouse = QKRttiCast<CQKNotificationMouse>(n);
    if (mouse == nullptr)
        return;
    auto const handler = Entry(kMouseTable, mouse->m_Command);
    if (handler == nullptr)
        return;
    // Handlers get content coordinates, while the notification keeps the view ones for its next
    // receiver. As with keys, the handler's result is dropped.
    TQKPoint<double> point = mouse->m_Point;
    ViewPoint2ContentPoint(point);
    (static_cast<IQKMouseDelegate*>(this)->*handler)(point, mouse->m_Flags, mouse->m_Count);
}

// Scroll commands either inform the view or ask it something; answers travel back to the sender in
// the notification's own fields.
void CQKView::DoScroll(CQKNotification* n)
{
    auto* scroll = QKRttiCast<CQKNotificationScroll>(n);
    if (scroll == nullptr)
        return;
    IQKScrollDelegate* delegate = this;
    switch (scroll->m_Command) {
    // Once m_Adjusted is set, the || skips the delegate, so a view reached later is not asked at
    // all.
    case qkScrollAdjustAutoscroll:
        // Every receiver may answer; one true answer is enough.
        scroll->m_Adjusted = (scroll->m_Adjusted != 0 || delegate->OnAdjustAutoscroll()) ? 1 : 0;
        break;
    case qkScrollAdjustH:
        // Here the answer is overwritten, not combined: a later receiver's position replaces an
        // earlier one.
        scroll->m_ResultPosition = delegate->OnAdjustHScroll(scroll->m_Code, scroll->m_Position);
        break;
    case qkScrollAdjustV:
        scroll->m_ResultPosition = delegate->OnAdjustVScroll(scroll->m_Code, scroll->m_Position);
        break;
    case qkScrollH:
        delegate->OnHScroll(scroll->m_Code, scroll->m_Position);
        break;
    case qkScrollV:
        delegate->OnVScroll(scroll->m_Code, scroll->m_Position);
        break;
    }
}

void CQKView::DoViewDelegate(CQKNotification* n)
{
    auto* request = QKRttiCast<CQKNotificationViewDelegate>(n);
    if (request == nullptr)
        return;
    IQKViewDelegate* delegate = this;
    // Commands 0 to 7 take no argument and come from the table. The rest are compared by name, and
    // a command that matches nothing is ignored.
    if (auto const handler = Entry(kViewDelegateTable, request->m_Command))
        (delegate->*handler)();
    else if (request->m_Command == qkViewKillFocus)
        delegate->OnKillFocus();
    else if (request->m_Command == qkViewUpdateMenuItem)
        delegate->OnUpdateMenuItem(request->m_Argument);
    else if (request->m_Command == qkViewSize)
        delegate->OnSize(request->m_Size);
}

// Serves both ends of a drag: the target's commands (enter, over, drop) and the source's (the drag
// data and its formats). The delegate may have been replaced through SetDragNDropDelegate, so the
// view passes itself along where the delegate needs to know it.
void CQKView::DoDragNDrop(CQKNotification* n)
{
    auto* dd = QKRttiCast<CQKNotificationDragNDrop>(n);
    IQKDragNDropDelegate* delegate = m_dragNDropDelegate;
    if (dd == nullptr || delegate == nullptr)
        return;
    // The delegate is given content coordinates; the copy leaves the notification's point in view
    // coordinates.
    TQKPoint<double> point = dd->m_Point;
    ViewPoint2ContentPoint(point);
    switch (dd->m_Command) {
    case qkDDQueryAcceptedTypes:
        dd->m_Format = delegate->OnQueryAcceptedDDTypes(dd->m_Formats, dd->m_FormatCount, this);
        break;
    case qkDDDragEnter:
        dd->m_Result = delegate->OnDragEnter(dd->m_Formats, dd->m_FormatCount, point, this);
        break;
    case qkDDDragOver:
        dd->m_Result = delegate->OnDragOver(point, this);
        break;
    case qkDDDragLeave:
        delegate->OnDragLeave();
        break;
    // The general drop only records its result. The three typed drops below leave m_Result alone
    // and call StopDelivery instead.
    case qkDDDrop:
        dd->m_Result = delegate->OnDrop(dd->m_Formats, dd->m_FormatCount, point, this);
        break;
    // A non-zero answer means the text was taken, and delivery stops so that the same drop is not
    // inserted twice. Zero lets the notification go on to another receiver. Images and the own
    // format follow the same rule.
    case qkDDDropText:
        if (delegate->DoDropText(dd->m_Text, point, this, dd->m_TextFlag) != 0)
            dd->StopDelivery();
        break;
    case qkDDDropImage:
        if (delegate->DoDropImage(dd->m_Bitmap, point, this) != 0)
            dd->StopDelivery();
        break;
    case qkDDDropOurFmt:
        if (delegate->DoDropOurFmt(dd->m_Data, dd->m_DataSize, dd->m_Format, point, this) != 0)
            dd->StopDelivery();
        break;
    case qkDDDragText:
        dd->m_Result = delegate->OnDragText(dd->m_Text);
        break;
    // On a null bitmap m_DraggedBitmap keeps its former value, so the sender has to look at
    // m_Result before it uses the pointer.
    case qkDDDragImage:
        if (GYBMContext* bitmap = delegate->OnDragImage()) {
            dd->m_DraggedBitmap = bitmap;
            dd->m_Result = 1;
        } else {
            dd->m_Result = 0;
        }
        break;
    // The same rule holds for m_DraggedData: it is set by this call only when m_Result is 1.
    case qkDDDragOurFmt:
        if (void* data = delegate->OnDragOurFmt(dd->m_DataSize)) {
            dd->m_DraggedData = data;
            dd->m_Result = 1;
        } else {
            dd->m_Result = 0;
        }
        break;
    case qkDDQueryStopDragOnReturn:
        dd->m_Result = delegate->QueryStopDragOnreturn2Src();
        break;
    case qkDDEnumAcceptedTypes:
        delegate->EnumAcceptedDragTypes(dd->m_AcceptedFormats, this);
        break;
    }
}

// ---------------------------------------------------------------- coordinates

void CQKView::UpdateByZoom(TQKPoint<double>& point, bool toContent) const
{
    // Neither factor may be 0, as the way to content divides by them.
    double const zx = m_viewTool->m_ZoomX;
    double const zy = m_viewTool->m_ZoomY;
    if (toContent) {
        point.x /= zx;
        point.y /= zy;
    } else {
        point.x *= zx;
        point.y *= zy;
    }
}

// Scales the edges about the origin, so position and size change together: at a zoom of 2, left
// 100 and right 300 become 50 and 150 in content units.
void CQKView::UpdateByZoom(TQKRect<double>& rect, bool toContent) const
{
    double const zx = m_viewTool->m_ZoomX;
    double const zy = m_viewTool->m_ZoomY;
    if (toContent) {
        rect.left /= zx;
        rect.right /= zx;
        rect.top /= zy;
        rect.bottom /= zy;
    } else {
        rect.left *= zx;
        rect.right *= zx;
        rect.top *= zy;
        rect.bottom *= zy;
    }
}

// The scroll position is in view units, so it is added before the zoom is divided out. With a zoom
// of 2 and a vertical scroll of 100, a view y of 50 becomes (50 + 100) / 2 = 75; dividing first
// would give 125.
void CQKView::ViewPoint2ContentPoint(TQKPoint<double>& point) const
{
    TQKPoint<double> const scroll = GetScrollPos();
    point.x += scroll.x;
    point.y += scroll.y;
    UpdateByZoom(point, true);
}

// The exact reverse, in reverse order: a content y of 75 at zoom 2 and scroll 100 becomes 75 * 2 -
// 100 = 50.
void CQKView::ContentPoint2ViewPoint(TQKPoint<double>& point) const
{
    UpdateByZoom(point, false);
    TQKPoint<double> const scroll = GetScrollPos();
    point.x -= scroll.x;
    point.y -= scroll.y;
}

// Same order as for a point: offset by the scroll first, then divide by the zoom.
void CQKView::ViewRect2ContentRect(TQKRect<double>& rect) const
{
    TQKPoint<double> const scroll = GetScrollPos();
    rect.OffsetRect(scroll.x, scroll.y);
    UpdateByZoom(rect, true);
}

// Undoes ViewRect2ContentRect, so the zoom comes first and the scroll offset last.
void CQKView::ContentRect2ViewRect(TQKRect<double>& rect) const
{
    UpdateByZoom(rect, false);
    TQKPoint<double> const scroll = GetScrollPos();
    rect.OffsetRect(-scroll.x, -scroll.y);
}

// ---------------------------------------------------------------- children

QKLong CQKView::AddListener(CQKListener* listener)
{
    QKLong const result = CQKBroadcaster::AddListener(listener);
    if (auto* child = QKRttiCast<CQKView>(listener)) {
        // Set before OnAttach, which hands the child's settings to this controller. The pointer is
        // taken as it stands now, null included. If the parent is its own controller, the child
        // forwards its requests to the parent.
        child->m_controller = m_controller;
        child->OnAttach();
    }
    return result;
}

QKLong CQKView::RemoveListener(CQKListener* listener)
{
    // The listener must be a child of this view, since it is detached before the base class is
    // asked to remove it.
    if (auto* child = QKRttiCast<CQKView>(listener)) {
        // OnDetach runs while the controller is still set, so that an override can reach it; only
        // then is the pointer cleared.
        child->OnDetach();
        child->m_controller = nullptr;
    }
    return CQKBroadcaster::RemoveListener(listener);
}

// Runs Initialize even when there is no controller yet, so Initialize cannot count on having one.
void CQKView::OnAttach()
{
    Initialize();
    if (m_controller == nullptr)
        return;
    // Called on m_controller directly. A view that is its own controller ends up in its own
    // SetVisibleScrollbars, which stores the same two values again and forwards them nowhere.
    m_controller->SetVisibleScrollbars(m_firstScrollbar, m_secondScrollbar);
    // A view that is still its own delegate is not announced. A null delegate differs from the
    // view too, so it is passed on.
    if (m_dragNDropDelegate != static_cast<IQKDragNDropDelegate*>(this))
        m_controller->SetDragNDropDelegate(m_dragNDropDelegate, this);
}

// ---------------------------------------------------------------- controller

IQKDocument* CQKView::GetDocument() const
{
    // This and the following getters give a fixed answer when there is no controller to ask;
    // callers must be ready for null here.
    return Forward() ? Forward()->GetDocument() : nullptr;
}

IQKViewService* CQKView::GetViewService() const
{
    return Forward() ? Forward()->GetViewService() : nullptr;
}

IGYGraphics* CQKView::GetGraphics() const
{
    // A null device makes DoDraw return before it touches the zoom or calls OnDraw.
    return Forward() ? Forward()->GetGraphics() : nullptr;
}

bool CQKView::IsVisible() const
{
    return Forward() && Forward()->IsVisible();
}

void CQKView::SetVisible(bool visible)
{
    if (IQKViewController* controller = Forward())
        controller->SetVisible(visible);
}

void CQKView::SetFocus()
{
    if (IQKViewController* controller = Forward())
        controller->SetFocus();
}

TQKRect<double> CQKView::GetFrame() const
{
    return Forward() ? Forward()->GetFrame() : TQKRect<double>();
}

void CQKView::SetFrame(TQKRect<double> frame)
{
    if (IQKViewController* controller = Forward())
        controller->SetFrame(frame);
}

TQKRect<double> CQKView::GetContentFrame() const
{
    return Forward() ? Forward()->GetContentFrame() : TQKRect<double>();
}

void CQKView::SetContentFrame(TQKRect<double> frame)
{
    if (IQKViewController* controller = Forward())
        controller->SetContentFrame(frame);
}

void CQKView::ScrollTo(TQKPoint<double> position, bool first, bool second)
{
    if (IQKViewController* controller = Forward())
        controller->ScrollTo(position, first, second);
}

TQKPoint<double> CQKView::GetScrollPos() const
{
    // The four coordinate conversions all read the scroll position here, which keeps drawing,
    // mouse and drop positions in step with each other.
    return Forward() ? Forward()->GetScrollPos() : TQKPoint<double>();
}

void CQKView::SetScrollRangeH(QKLong minimum, QKLong maximum)
{
    if (IQKViewController* controller = Forward())
        controller->SetScrollRangeH(minimum, maximum);
}

void CQKView::SetScrollRangeV(QKLong minimum, QKLong maximum)
{
    if (IQKViewController* controller = Forward())
        controller->SetScrollRangeV(minimum, maximum);
}

void CQKView::SetScrollPageSizeH(QKLong size)
{
    if (IQKViewController* controller = Forward())
        controller->SetScrollPageSizeH(size);
}

void CQKView::SetScrollPageSizeV(QKLong size)
{
    if (IQKViewController* controller = Forward())
        controller->SetScrollPageSizeV(size);
}

void CQKView::MoveCursorTo(TQKPoint<double> point)
{
    if (IQKViewController* controller = Forward())
        controller->MoveCursorTo(point);
}

QKULong CQKView::GetCursor() const
{
    return Forward() ? Forward()->GetCursor() : 1;
}

void CQKView::SetCursor(QKULong cursor)
{
    if (IQKViewController* controller = Forward())
        controller->SetCursor(cursor);
}

void CQKView::SetToolTip(wchar_t const* text)
{
    if (IQKViewController* controller = Forward())
        controller->SetToolTip(text);
}

int CQKView::AddToolTip(TQKRect<double> const& rect, wchar_t const* text)
{
    // No tip is made without a controller, and -1 says so. Any other id is the one to give
    // UpdateToolTip and RemoveToolTip later.
    return Forward() ? Forward()->AddToolTip(rect, text) : -1;
}

void CQKView::UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text)
{
    if (IQKViewController* controller = Forward())
        controller->UpdateToolTip(id, rect, text);
}

void CQKView::RemoveToolTip(int id)
{
    if (IQKViewController* controller = Forward())
        controller->RemoveToolTip(id);
}

void CQKView::RemoveAllToolTips()
{
    if (IQKViewController* controller = Forward())
        controller->RemoveAllToolTips();
}

int CQKView::DoStartDrag(unsigned const* formats, unsigned count, TQKPoint<double>& point)
{
    // Without a controller no drag starts: point stays as it was and the result is a fixed 2.
    return Forward() ? Forward()->DoStartDrag(formats, count, point) : 2;
}

void CQKView::OnDragBeginRedraw()
{
    if (IQKViewController* controller = Forward())
        controller->OnDragBeginRedraw();
}

void CQKView::OnDragEndRedraw()
{
    if (IQKViewController* controller = Forward())
        controller->OnDragEndRedraw();
}

void CQKView::Invalidate()
{
    if (IQKViewController* controller = Forward())
        controller->Invalidate();
}

// Expects view coordinates and passes them on unchanged; content coordinates go through
// InvalidateContentRect.
void CQKView::Invalidate(TQKRect<double> const& rect)
{
    if (IQKViewController* controller = Forward())
        controller->Invalidate(rect);
}

// For callers that know only where something lies in the content: at zoom 2 and a vertical scroll
// of 100, a content top of 75 is invalidated at 50.
void CQKView::InvalidateContentRect(TQKRect<double> const& rect)
{
    TQKRect<double> view = rect;
    ContentRect2ViewRect(view);
    Invalidate(view);
}

void CQKView::Redraw()
{
    if (IQKViewController* controller = Forward())
        controller->Redraw();
}

// Like Invalidate(rect), this does not convert the rectangle.
void CQKView::Redraw(TQKRect<double> const& rect)
{
    if (IQKViewController* controller = Forward())
        controller->Redraw(rect);
}

bool CQKView::CanDraw() const
{
    return Forward() && Forward()->CanDraw();
}

// Takes content coordinates. The two cases that Forward() merges get different answers here, so
// m_controller is tested directly: true without a controller, false for a view that is its own.
bool CQKView::IsInUpdate(TQKRect<double> const& rect) const
{
    if (m_controller == nullptr)
        return true;
    TQKRect<double> view = rect;
    ContentRect2ViewRect(view);
    // A view serving as its own controller would only ask itself again.
    if (IsOwnController())
        return false;
    return m_controller->IsInUpdate(view);
}

// Gives the same answers as the rectangle form, and likewise expects content coordinates.
bool CQKView::IsInUpdate(TQKPoint<double> const& point) const
{
    if (m_controller == nullptr)
        return true;
    if (IsOwnController())
        return false;
    TQKPoint<double> view = point;
    ContentPoint2ViewPoint(view);
    return m_controller->IsInUpdate(view);
}

void CQKView::SetVisibleScrollbars(bool first, bool second)
{
    // Kept even when there is no controller, because OnAttach hands both flags to the one the view
    // gets later.
    m_firstScrollbar = first;
    m_secondScrollbar = second;
    if (IQKViewController* controller = Forward())
        controller->SetVisibleScrollbars(first, second);
}

void CQKView::SetDragNDropDelegate(IQKDragNDropDelegate* delegate, CQKView* /*view*/)
{
    // Only the pointer is kept, so the delegate must stay alive while it is set here. DoDragNDrop
    // uses the new one from its next call, and null switches drag and drop off; the controller is
    // told in OnAttach.
    m_dragNDropDelegate = delegate;
}

// ---------------------------------------------------------------- autoscroll

int CQKView::OnMouseLBDragged(TQKPoint<double> point, unsigned /*flags*/, int /*count*/)
{
    // DoMouse has already turned the point into content coordinates; it is turned back because the
    // frame test needs view ones. A view point also stays true while the content scrolls under a
    // resting mouse.
    m_lastDragPoint = point;
    ContentPoint2ViewPoint(m_lastDragPoint);
    DoProcessAutoscroll();
    return 0;
}

int CQKView::OnMouseExit(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/)
{
    // An override of this method or of OnMouseLBUp has to call the base version, since a tick does
    // not check whether the drag is still going on.
    StopAutoscroll();
    return 0;
}

int CQKView::OnMouseLBUp(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/)
{
    StopAutoscroll();
    return 0;
}

// Works out from the last drag point which ways to scroll, then starts, changes or stops the
// scrolling to match.
void CQKView::DoProcessAutoscroll()
{
    TQKRect<double> const frame = GetFrame();
    double const x = m_lastDragPoint.x;
    double const y = m_lastDragPoint.y;
    unsigned directions = 0;
    // Past any edge nothing scrolls: dragging out of the view ends it.
    if (frame.left < x && x < frame.right && frame.top < y && y < frame.bottom) {
        // The tests are independent, so a corner sets two bits. With a frame from 0 to 200 and a
        // band of 10, x = 5 sets left, 195 sets right and 100 neither. In a frame narrower than
        // two bands both can be set, and their steps cancel out in the tick.
        if (x < frame.left + kAutoscrollBand)
            directions |= kScrollLeft;
        if (frame.right - kAutoscrollBand < x)
            directions |= kScrollRight;
        if (y < frame.top + kAutoscrollBand)
            directions |= kScrollUp;
        if (frame.bottom - kAutoscrollBand < y)
            directions |= kScrollDown;
    }
    if (directions == 0) {
        if (m_autoscroll != 0)
            StopAutoscroll();
        return;
    }
    // Drag events within the same band change nothing, so they neither ask again nor restart the
    // timer's period.
    if (directions != m_autoscroll)
        StartAutoscroll(directions);
}

void CQKView::StartAutoscroll(unsigned directions)
{
    // The receivers answer through DoScroll, which raises m_Adjusted if any OnAdjustAutoscroll
    // says yes.
    CQKNotificationScroll question(qkScrollAdjustAutoscroll);
    NotifyAll(&question);
    // After a refusal m_autoscroll is left as it was, so the next drag event in the band asks
    // again.
    if (question.m_Adjusted == 0)
        return;
    // Created on first use and kept for later drags. It carries this as its parameter, which
    // AutoscrollTick casts back to the same type.
    if (!m_autoscrollTimer)
        m_autoscrollTimer = IQKTimer::Create(&CQKView::AutoscrollTick, this);
    if (m_autoscrollTimer)
        m_autoscrollTimer->Start(kAutoscrollPeriod, true);
    // The tick reads its directions from here, so a change of direction can keep the same timer.
    m_autoscroll = directions;
}

void CQKView::StopAutoscroll()
{
    // Lets the mouse handlers call this on every exit and release, whether or not a scroll is
    // running.
    if (m_autoscroll == 0)
        return;
    m_autoscroll = 0;
    if (m_autoscrollTimer)
        m_autoscrollTimer->Stop();
}

// The timer takes a plain function, so this static one finds the view again and passes the tick
// on.
void CQKView::AutoscrollTick(IQKTimer* timer)
{
    static_cast<CQKView*>(timer->ParamObject())->DoAutoscrollTick();
}

void CQKView::DoAutoscrollTick()
{
    // The step is added to the scroll position, which is in view units, so the pace on screen is
    // the same at any zoom. The sum is not limited here: from y = 0 a step up gives a negative
    // position, and ScrollTo receives it as it is.
    TQKPoint<double> position = GetScrollPos();
    if (m_autoscroll & kScrollLeft)
        position.x -= kAutoscrollStep;
    if (m_autoscroll & kScrollRight)
        position.x += kAutoscrollStep;
    if (m_autoscroll & kScrollUp)
        position.y -= kAutoscrollStep;
    if (m_autoscroll & kScrollDown)
        position.y += kAutoscrollStep;
    ScrollTo(position, false, false);
    // The mouse may be resting, yet the content under it has moved, so receivers are sent a move.
    // It has to follow ScrollTo: DoMouse adds the new scroll position, and at zoom 1 a view y of
    // 30 means content 130 at scroll 100 but 150 at scroll 120. As a plain move it does not come
    // back through OnMouseLBDragged.
    CQKNotificationMouse move(qkMouseMove, m_lastDragPoint, 0, 0);
    NotifyAll(&move);
}
