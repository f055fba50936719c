#pragma once
// The platform-neutral view: a responder that owns no window and draws
// nothing itself. Screen work goes through its controller; the host view's
// notifications arrive at OnNotify and are routed to the delegate
// operations. It adds zoom, the conversions between view coordinates (the
// visible area, zoomed and scrolled) and content coordinates (the
// drawings' units): content = (view + scroll) / zoom; autoscrolling while
// the left button drags near an edge; child views that share the parent's
// controller; replaceable print and drag-and-drop delegates. The responder
// base is shared, so a view that is also a responder by another path (a
// grid view is a grid object too) has one notification chain.

#include <memory>

#include "CQKResponder.h"
#include "CQKViewTool.h"
#include "IQKView.h"
#include "IQKViewTool.h"

class CQKNotification;
class IQKTimer;

class CQKView : public virtual CQKResponder, public IQKView, public IQKViewTool {
    QK_DECLARE_RTTI(CQKView);

public:
    // Autoscroll directions.
    static constexpr unsigned kScrollLeft = 1;
    static constexpr unsigned kScrollRight = 2;
    static constexpr unsigned kScrollUp = 4;
    static constexpr unsigned kScrollDown = 8;
    // The edge band, in view units, and the step of each autoscroll tick.
    static constexpr double kAutoscrollBand = 20.0;
    static constexpr double kAutoscrollStep = 10.0;
    static constexpr int kAutoscrollPeriod = 100;

    CQKView();
    explicit CQKView(IQKViewController* controller);
    ~CQKView() override;
    CQKView(CQKView const&) = delete;
    CQKView& operator=(CQKView const&) = delete;

    void AfterCreate() override {}
    void BeforeDestroy() override {}
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    // Controller side.
    IQKDocument* GetDocument() const override;
    IQKViewService* GetViewService() const override;
    IGYGraphics* GetGraphics() const override;
    CQKViewTool* GetViewTool() override { return m_viewTool.get(); }
    CQKViewTool const* GetViewTool() const { return m_viewTool.get(); }
    using CQKBroadcaster::AddListener;
    using CQKBroadcaster::RemoveListener;
    // A view added as a listener becomes a child: it takes this view's
    // controller and is attached.
    QKLong AddListener(CQKListener* listener) override;
    QKLong RemoveListener(CQKListener* listener) override;
    void Initialize() override {}
    void Cleanup() override {}
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void SetFocus() override;
    TQKRect<double> GetFrame() const override;
    void SetFrame(TQKRect<double> frame) override;
    TQKRect<double> GetContentFrame() const override;
    void SetContentFrame(TQKRect<double> frame) override;
    void ScrollTo(TQKPoint<double> position, bool first, bool second) override;
    TQKPoint<double> GetScrollPos() const override;
    void SetScrollRangeH(QKLong minimum, QKLong maximum) override;
    void SetScrollRangeV(QKLong minimum, QKLong maximum) override;
    void SetScrollPageSizeH(QKLong size) override;
    void SetScrollPageSizeV(QKLong size) override;

    virtual void ViewPoint2ContentPoint(TQKPoint<double>& point) const;
    virtual void ContentPoint2ViewPoint(TQKPoint<double>& point) const;
    virtual void ViewRect2ContentRect(TQKRect<double>& rect) const;
    virtual void ContentRect2ViewRect(TQKRect<double>& rect) const;
    // toContent divides by the zoom, otherwise multiplies.
    virtual void UpdateByZoom(TQKRect<double>& rect, bool toContent) const;
    virtual void UpdateByZoom(TQKPoint<double>& point, bool toContent) const;

    void MoveCursorTo(TQKPoint<double> point) override;
    QKULong GetCursor() const override;
    void SetCursor(QKULong cursor) override;
    void SetToolTip(wchar_t const* text) override;
    int AddToolTip(TQKRect<double> const& rect, wchar_t const* text) override;
    void UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text) override;
    void RemoveToolTip(int id) override;
    void RemoveAllToolTips() override;
    int DoStartDrag(unsigned const* formats, unsigned count, TQKPoint<double>& point) override;
    void OnDragBeginRedraw() override;
    void OnDragEndRedraw() override;
    void Invalidate() override;
    void Invalidate(TQKRect<double> const& rect) override;
    virtual void InvalidateContentRect(TQKRect<double> const& rect);
    void Redraw() override;
    void Redraw(TQKRect<double> const& rect) override;
    bool CanDraw() const override;
    // Content coordinates.
    bool IsInUpdate(TQKRect<double> const& rect) const override;
    bool IsInUpdate(TQKPoint<double> const& point) const override;
    void SetVisibleScrollbars(bool first, bool second) override;
    virtual void SetPrintDelegate(IQKPrintingDelegate* delegate) { m_printDelegate = delegate; }
    void SetDragNDropDelegate(IQKDragNDropDelegate* delegate, CQKView* view) override;

    // Delegate side.
    int OnMouseLBDragged(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseExit(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count) override;
    virtual void DoProcessAutoscroll();
    virtual void StartAutoscroll(unsigned directions);
    virtual void StopAutoscroll();
    void OnAttach() override;
    void OnDetach() override { Cleanup(); }
    void OnDraw(IGYGraphics* /*graphics*/, TQKRect<double> const& /*rect*/) override {}

    // Handlers, one per notification class.
    virtual void DoDraw(CQKNotification* n);
    virtual void DoPrint(CQKNotification* n);
    virtual void DoKey(CQKNotification* n);
    virtual void DoKeyMove(CQKNotification* n);
    virtual void DoMouse(CQKNotification* n);
    virtual void DoScroll(CQKNotification* n);
    virtual void DoDragNDrop(CQKNotification* n);
    virtual void DoViewDelegate(CQKNotification* n);

    // One autoscroll step: scrolls by the directions and reports a mouse
    // move at the last drag point over the newly shown content.
    void DoAutoscrollTick();

    IQKViewController* GetController() const { return m_controller; }
    IQKPrintingDelegate* GetPrintDelegate() const { return m_printDelegate; }
    IQKDragNDropDelegate* GetDragNDropDelegate() const { return m_dragNDropDelegate; }
    unsigned GetAutoscrollDirections() const { return m_autoscroll; }
    // View coordinates.
    TQKPoint<double> GetLastDragPoint() const { return m_lastDragPoint; }
    bool GetFirstScrollbarVisible() const { return m_firstScrollbar; }
    bool GetSecondScrollbarVisible() const { return m_secondScrollbar; }

private:
    static void AutoscrollTick(IQKTimer* timer);
    bool IsOwnController() const;
    IQKViewController* Forward() const;

    std::unique_ptr<CQKViewTool> m_viewTool;
    IQKViewController* m_controller = nullptr;
    bool m_firstScrollbar = true;
    bool m_secondScrollbar = true;
    IQKPrintingDelegate* m_printDelegate;
    IQKDragNDropDelegate* m_dragNDropDelegate;
    unsigned m_autoscroll = 0;
    std::unique_ptr<IQKTimer> m_autoscrollTimer;
    TQKPoint<double> m_lastDragPoint;
};
