/*
 * Declares the screen side of a view as an abstract interface, so that view code can scroll,
 * invalidate, show tips and start drags without knowing the toolkit. Nearly all of it is pure and
 * must be supplied by the implementer; only the view lookup and the drag hooks have neutral
 * defaults.
 */
#pragma once
// Everything of a framework view that touches the screen: frames,
// scrolling, cursor, tool tips, invalidation and the graphics device. The
// toolkit's host view implements it; a view can also serve as another
// view's controller.

#include "QKTypes.h"
#include "RTTIObject.h"
#include "TQKPoint.h"
#include "TQKRect.h"

class CQKView;
class IGYGraphics;
class IQKDocument;
class IQKDragNDropDelegate;
class IQKView;
class IQKViewService;

// RTTIObject is a virtual base because IQKView also reaches it through IQKViewDelegate: the two
// paths then share one RTTIObject, and a conversion to it is not ambiguous.
class IQKViewController : public virtual RTTIObject {
    QK_DECLARE_RTTI(IQKViewController);

public:
    ~IQKViewController() override = default;

    virtual IQKDocument* GetDocument() const = 0;
    // Null for a controller that is not itself a view. IQKView overrides this and the GetView of
    // its delegate part with one function returning itself.
    virtual IQKView* GetView() { return nullptr; }
    virtual IQKViewService* GetViewService() const = 0;
    virtual IGYGraphics* GetGraphics() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetFocus() = 0;
    // The visible area, origin (0, 0).
    virtual TQKRect<double> GetFrame() const = 0;
    virtual void SetFrame(TQKRect<double> frame) = 0;
    virtual TQKRect<double> GetContentFrame() const = 0;
    virtual void SetContentFrame(TQKRect<double> frame) = 0;
    virtual void SetVisibleScrollbars(bool first, bool second) = 0;
    virtual void ScrollTo(TQKPoint<double> position, bool first, bool second) = 0;
    virtual TQKPoint<double> GetScrollPos() const = 0;
    virtual void SetScrollRangeH(QKLong minimum, QKLong maximum) = 0;
    virtual void SetScrollRangeV(QKLong minimum, QKLong maximum) = 0;
    virtual void SetScrollPageSizeH(QKLong size) = 0;
    virtual void SetScrollPageSizeV(QKLong size) = 0;
    virtual void MoveCursorTo(TQKPoint<double> point) = 0;
    virtual QKULong GetCursor() const = 0;
    virtual void SetCursor(QKULong cursor) = 0;
    virtual void SetToolTip(wchar_t const* text) = 0;
    // The returned number is the id that UpdateToolTip and RemoveToolTip take, so a caller that
    // means to move or drop a single tip must keep it.
    virtual int AddToolTip(TQKRect<double> const& rect, wchar_t const* text) = 0;
    virtual void UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text) = 0;
    virtual void RemoveToolTip(int id) = 0;
    virtual void RemoveAllToolTips() = 0;
    // A derived class that overrides just one overload of Invalidate, Redraw or IsInUpdate hides
    // the other from calls through its own type, unless it adds a using declaration.
    virtual void Invalidate() = 0;
    // View coordinates.
    virtual void Invalidate(TQKRect<double> const& rect) = 0;
    virtual void Redraw() = 0;
    virtual void Redraw(TQKRect<double> const& rect) = 0;
    virtual bool CanDraw() const = 0;
    virtual bool IsInUpdate(TQKRect<double> const& rect) const = 0;
    virtual bool IsInUpdate(TQKPoint<double> const& point) const = 0;
    virtual int DoStartDrag(unsigned const* formats, unsigned count, TQKPoint<double>& point) = 0;
    virtual void SetDragNDropDelegate(IQKDragNDropDelegate* /*delegate*/, CQKView* /*view*/) {}
    virtual void OnDragBeginRedraw() {}
    virtual void OnDragEndRedraw() {}
};
