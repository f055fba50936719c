#pragma once
// The one toolkit widget in which a framework view lives (the map of a
// page, the outline beside it): it owns a root framework view whose
// controller it is, and turns the toolkit's drawing, pointer, key, scroll
// and size events into the framework's notifications, delivered
// synchronously to the root and on to the views added to it (a page's
// draw manager, its outline grid).
//
// The widget is the visible area. Its scroll position is its own (in view
// units, the content's origin at (0, 0)); drawing translates by it, so the
// framework draws in content coordinates as it does into a larger
// document view. GTK redraws the whole widget; the area being drawn is
// kept for the framework's IsInUpdate.

#include <gtkmm/drawingarea.h>
#include <gtkmm/gestureclick.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "CursorCache.h"
#include "HostInput.h"
#include "IQKViewController.h"

namespace Gdk {
class Cursor;
}

class CQKNotification;
class CQKView;
class IQKDocument;

class KQHostView : public Gtk::DrawingArea, public IQKViewController {
public:
    KQHostView();
    ~KQHostView() override;
    KQHostView(KQHostView const&) = delete;
    KQHostView& operator=(KQHostView const&) = delete;

    // The root framework view; views added to it share this controller.
    CQKView& GetRootView() const { return *m_root; }
    void AddContent(CQKView* view);
    void RemoveContent(CQKView* view);
    void SetDocument(IQKDocument* document) { m_document = document; }
    // Drawing stops for good once the application is going.
    void StopDrawing() { m_alive = false; }
    // Paints the view's area into a Cairo context (the widget's draw
    // function; benchmarks call it on an image surface).
    void Paint(cairo_t* context, int width, int height);

    // IQKViewController.
    IQKDocument* GetDocument() const override { return m_document; }
    IQKViewService* GetViewService() const override { return nullptr; }
    IGYGraphics* GetGraphics() const override { return m_graphics; }
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    TQKRect<double> GetFrame() const override;
    void SetFrame(TQKRect<double> frame) override;
    TQKRect<double> GetContentFrame() const override { return m_contentFrame; }
    void SetContentFrame(TQKRect<double> frame) override;
    void SetVisibleScrollbars(bool, bool) override {}
    void ScrollTo(TQKPoint<double> position, bool first, bool second) override;
    TQKPoint<double> GetScrollPos() const override { return m_scroll; }
    void SetScrollRangeH(QKLong, QKLong) override {}
    void SetScrollRangeV(QKLong, QKLong) override {}
    void SetScrollPageSizeH(QKLong) override {}
    void SetScrollPageSizeV(QKLong) override {}
    void MoveCursorTo(TQKPoint<double>) override {}
    QKULong GetCursor() const override;
    void SetCursor(QKULong cursor) override;
    void SetToolTip(wchar_t const* text) override;
    int AddToolTip(TQKRect<double> const& rect, wchar_t const* text) override;
    void UpdateToolTip(int, TQKRect<double> const&, wchar_t const*) override {}
    void RemoveToolTip(int) override {}
    void RemoveAllToolTips() override {}
    void Invalidate() override { queue_draw(); }
    void Invalidate(TQKRect<double> const&) override { queue_draw(); }
    void Redraw() override { queue_draw(); }
    void Redraw(TQKRect<double> const&) override { queue_draw(); }
    bool CanDraw() const override { return m_alive; }
    bool IsInUpdate(TQKRect<double> const& rect) const override;
    bool IsInUpdate(TQKPoint<double> const& point) const override;
    int DoStartDrag(unsigned const*, unsigned, TQKPoint<double>&) override { return 2; }

private:
    void Deliver(CQKNotification& n) const;
    void OnPressed(int count, double x, double y);
    void OnReleased(int count, double x, double y);
    void OnMotion(double x, double y);
    void OnLeave();
    bool OnKeyPressed(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    void OnKeyReleased(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    bool OnScroll(double dx, double dy);
    void OnResized(int width, int height);
    void SendMouse(std::vector<platform::gtk::SMouseReport> const& reports, double x, double y);
    unsigned CurrentState() const;

    std::unique_ptr<CQKView> m_root;
    Glib::RefPtr<Gtk::GestureClick> m_click;
    IQKDocument* m_document = nullptr;
    IGYGraphics* m_graphics = nullptr;
    TQKRect<double> m_contentFrame;
    TQKPoint<double> m_scroll;
    // The area being drawn (view units) while a draw runs.
    std::optional<TQKRect<double>> m_updating;
    unsigned m_heldButton = 0;
    bool m_alive = true;
    bool m_pointerInside = false;
    platform::gtk::CursorSelection<Glib::RefPtr<Gdk::Cursor>> m_cursor;
    int m_nextToolTip = 1;
};
