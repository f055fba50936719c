#pragma once
// The toolkit-free half of a host view: the root framework view whose
// controller it is, the visible area's size, the scroll position (view
// units, the content's origin at (0, 0)), the area being painted, and the
// painting of that area through our Cairo device. The toolkit's widget
// derives from it, tells it its size and hands it the context to paint;
// without a widget (benchmarks, tests) it paints into any Cairo context.
//
// The framework draws in content coordinates, as into a document view as
// large as the content: painting translates by the scroll position.

#include <cairo.h>

#include <memory>
#include <optional>

#include "IQKViewController.h"
#include "KQToolTipRegions.h"

class CQKNotification;
class CQKView;

class KQViewCanvas : public IQKViewController {
public:
    KQViewCanvas();
    ~KQViewCanvas() override;
    KQViewCanvas(KQViewCanvas const&) = delete;
    KQViewCanvas& operator=(KQViewCanvas const&) = delete;

    // The root framework view; views added to it share this controller.
    CQKView& GetRootView() const { return *m_root; }
    void AddContent(CQKView* view);
    void RemoveContent(CQKView* view);
    void SetDocument(IQKDocument* document) { m_document = document; }
    // Painting stops for good once the application is going.
    void StopDrawing() { m_alive = false; }
    // The visible area's new size, told to the framework.
    void SetSize(int width, int height);
    // Paints the part of the view inside the context's clip.
    void Paint(cairo_t* context);
    // Hands the notification to the root and on to its views.
    void Deliver(CQKNotification& n) const;

    IQKDocument* GetDocument() const override { return m_document; }
    IQKViewService* GetViewService() const override { return nullptr; }
    IGYGraphics* GetGraphics() const override { return m_graphics; }
    bool IsVisible() const override { return true; }
    void SetVisible(bool) override {}
    void SetFocus() override {}
    TQKRect<double> GetFrame() const override;
    void SetFrame(TQKRect<double>) override {}
    TQKRect<double> GetContentFrame() const override { return m_contentFrame; }
    void SetContentFrame(TQKRect<double> frame) override { m_contentFrame = frame; }
    void SetVisibleScrollbars(bool, bool) override {}
    void ScrollTo(TQKPoint<double> position, bool first, bool second) override;
    TQKPoint<double> GetScrollPos() const override { return m_scroll; }
    void SetScrollRangeH(QKLong, QKLong) override {}
    void SetScrollRangeV(QKLong, QKLong) override {}
    void SetScrollPageSizeH(QKLong) override {}
    void SetScrollPageSizeV(QKLong) override {}
    void MoveCursorTo(TQKPoint<double>) override {}
    QKULong GetCursor() const override { return 1; }
    void SetCursor(QKULong) override {}
    void SetToolTip(wchar_t const*) override {}
    int AddToolTip(TQKRect<double> const& rect, wchar_t const* text) override;
    void UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text) override;
    void RemoveToolTip(int id) override;
    void RemoveAllToolTips() override;
    KQToolTipRegions const& ToolTips() const { return m_toolTips; }
    void Invalidate() override { RequestRedraw(); }
    void Invalidate(TQKRect<double> const&) override { RequestRedraw(); }
    void Redraw() override { RequestRedraw(); }
    void Redraw(TQKRect<double> const&) override { RequestRedraw(); }
    bool CanDraw() const override { return m_alive; }
    // View coordinates (the framework view converts) against the area
    // being painted; outside a paint everything is in the update.
    bool IsInUpdate(TQKRect<double> const& rect) const override;
    bool IsInUpdate(TQKPoint<double> const& point) const override;
    int DoStartDrag(unsigned const*, unsigned, TQKPoint<double>&) override { return 2; }

protected:
    // The widget repaints itself soon; nothing without one.
    virtual void RequestRedraw() {}
    // The rectangles changed: a tip shown for an old one goes.
    virtual void ToolTipsChanged() {}

private:
    std::unique_ptr<CQKView> m_root;
    IQKDocument* m_document = nullptr;
    IGYGraphics* m_graphics = nullptr;
    TQKRect<double> m_contentFrame;
    TQKPoint<double> m_scroll;
    int m_width = 0;
    int m_height = 0;
    // The area being painted (view units) while a paint runs.
    std::optional<TQKRect<double>> m_painting;
    bool m_alive = true;
    KQToolTipRegions m_toolTips;
};
