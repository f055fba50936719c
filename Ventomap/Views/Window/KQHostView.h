#pragma once
// The one toolkit widget in which a framework view lives (the map of a
// page, the outline beside it): a drawing area over a view canvas. It
// tells the canvas its size, hands it the context to paint, and turns the
// toolkit's pointer, key and scroll events into the framework's
// notifications (HostInput), delivered synchronously to the root view and
// on to the views added to it (a page's draw manager, its outline grid).
// GTK repaints the whole widget; the canvas keeps the area being painted
// for the framework's IsInUpdate. Cursors are our own pictures.

#include <gtkmm/drawingarea.h>
#include <gtkmm/droptargetasync.h>
#include <gtkmm/gestureclick.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "CursorCache.h"
#include "HostInput.h"
#include "KQToolTipPanel.h"
#include "KQViewCanvas.h"

namespace Gdk {
class Cursor;
}
class KQEditorLayer;

class KQHostView : public Gtk::DrawingArea, public KQViewCanvas {
public:
    KQHostView();
    ~KQHostView() override;

    bool IsVisible() const override;
    void SetVisible(bool visible) override { set_visible(visible); }
    void SetFocus() override { grab_focus(); }
    QKULong GetCursor() const override;
    // An identifier without a cursor keeps the cursor shown.
    void SetCursor(QKULong cursor) override;
    // Shows the text at once beside the pointer; null or empty hides.
    void SetToolTip(wchar_t const* text) override;
    // Offers the formats the framework views put for it and returns when
    // the drag is over: 0 dropped elsewhere, 1 ended without a drop (the
    // toolkit cancelled it), 2 not started, 3 back on this view after it
    // had left it (the point is where it was last seen). The main loop
    // runs nested meanwhile.
    int DoStartDrag(unsigned const* formats, unsigned count, TQKPoint<double>& point) override;

    // The layer an in-place editor shows in over this view; null when the
    // view has none.
    KQEditorLayer* GetEditorLayer() const { return m_editorLayer; }
    // Where the pointer was last seen over the view, in widget pixels.
    double PointerX() const { return m_pointerX; }
    double PointerY() const { return m_pointerY; }
    void SetEditorLayer(KQEditorLayer* layer) { m_editorLayer = layer; }
    // Tells the framework views where the pointer is (an enter at that
    // point), as a window coming to the front does: hover feedback is right
    // before the pointer first moves. Nothing without a pointer or window.
    void AnnouncePointer();

protected:
    void RequestRedraw() override { queue_draw(); }
    void ToolTipsChanged() override;

private:
    void OnPressed(int count, double x, double y);
    void OnReleased(int count, double x, double y);
    void OnMotion(double x, double y);
    void OnLeave();
    // The point, in widget pixels, lies on the view.
    bool IsOver(double x, double y) const;
    bool OnKeyPressed(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    void OnKeyReleased(unsigned keyValue, unsigned keyCode, Gdk::ModifierType state);
    bool OnScroll(double dx, double dy);
    void SendMouse(std::vector<platform::gtk::SMouseReport> const& reports, double x, double y);
    // The tip of the rectangle under the pointer, or none.
    void FollowToolTips();
    // Drops: the framework views are asked and get the data.
    bool IsOwnDrag(Glib::RefPtr<Gdk::Drop> const& drop) const;
    // Notes a drag of this view come back over it; true when the framework
    // views stop it there.
    bool StopsReturnedDrag(Glib::RefPtr<Gdk::Drop> const& drop, TQKPoint<double> const& point);
    Gdk::DragAction OnDragOver(Glib::RefPtr<Gdk::Drop> const& drop, double x, double y, bool entering);
    void OnDragLeave(Glib::RefPtr<Gdk::Drop> const& drop);
    bool OnDrop(Glib::RefPtr<Gdk::Drop> const& drop, double x, double y);
    void DeliverDroppedData(Glib::RefPtr<Gdk::Drop> const& drop, TQKPoint<double> const& point);

    Glib::RefPtr<Gtk::GestureClick> m_click;
    unsigned m_heldButton = 0;
    bool m_pointerInside = false;
    platform::gtk::CursorSelection<Glib::RefPtr<Gdk::Cursor>> m_cursor;
    KQEditorLayer* m_editorLayer = nullptr;
    KQToolTipPanel m_tip{*this};
    double m_pointerX = 0;
    double m_pointerY = 0;
    // The panel shows a rectangle's tip (not one asked for by SetToolTip).
    bool m_tipFromRegion = false;
    Glib::RefPtr<Gtk::DropTargetAsync> m_dropTarget;
    // The drag this view started, while it runs.
    GdkDrag* m_drag = nullptr;
    bool m_dragLeftSource = false;
    bool m_dragReturned = false;
    TQKPoint<double> m_dragReturnPoint;
    // The release a drag that came back took, told the framework views once
    // the notification that ran the drag is over.
    struct SReturnedRelease {
        unsigned button = 0;
        TQKPoint<double> point;
    };
    std::optional<SReturnedRelease> m_returnedRelease;
    // A draw skipped while a progress pump ran, asked for again after it.
    sigc::connection m_drawAfterPump;
};
