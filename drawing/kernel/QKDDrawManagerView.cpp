// The draw manager as a view: zoom, scrolling and the conversions, hit
// testing in painting order, painting, the rubber band, and its events.

#include <algorithm>
#include <cmath>
#include <utility>

#include "CGYBrush.h"
#include "CQKNotificationMessage.h"
#include "IGYGraphics.h"
#include "IQKDBackgroundDrawListener.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"
#include "QKDSelectionManager.h"
#include "QKDState.h"
#include "QKDStateManager.h"
#include "QKDWYSIWYGManager.h"

namespace qkd_view {

// The notification that tells the host a zoom has been applied.
constexpr QKLong kZoomChanged = 23;
constexpr double kZoomStep = 0.1;

// The band's repaint margin: a device pixel at least, wider when zoomed out.
double BandMargin(double zoom)
{
    // In content units, so it grows as the zoom shrinks: at 0.5 it is 2.5 units, or 1.25 pixels,
    // and at 0.25 it is 4.5 units. From zoom 1 upwards one unit covers at least a pixel.
    return zoom < 1.0 ? static_cast<double>(static_cast<float>(1.0 / zoom + 0.5)) : 1.0;
}

}  // namespace qkd_view

// --- Events -----------------------------------------------------------------

void CQKDDrawManager::AddEvent(CQKDDrawKernelEvent* event, bool flush)
{
    if (event != nullptr && event->GetClassID() == kDKBeforeEndMoving) {
        // Its sender reads the veto as soon as this returns. Inside a running
        // delivery the queue starts no nested flush, so the listeners hear
        // this one event now, as a batch of its own.
        if (IsFlushing()) {
            // The event goes only into this local batch and never into the queue, so the running
            // delivery does not hand it out a second time.
            EventArray batch{event};
            DoReciveEvents(batch);
            ClearEvents(batch);
            return;
        }
        // Overrides the caller's choice: outside a delivery the event must be flushed before this
        // returns, or the sender would read an answer nobody has given yet.
        flush = true;
    }
    CQKEventManagerT<CQKDDrawKernelEventEnum>::AddEvent(event, flush);
}

// --- Zoom and scrolling -------------------------------------------------------

void CQKDDrawManager::ZoomToRect(TQKRect<double> rect, unsigned flags)
{
    double const current = GetZoomY();
    bool const out = (flags & kZoomOut) != 0;
    double zoom = 0.0;
    if (rect.Width() == 0.0 && rect.Height() == 0.0) {
        zoom = out ? current - qkd_view::kZoomStep : current + qkd_view::kZoomStep;
    } else if (rect.Width() == 0.0 || rect.Height() == 0.0) {
        return;
    } else {
        TQKRect<double> const frame = GetFrame();
        double const fx = frame.Width() / rect.Width();
        double const fy = frame.Height() / rect.Height();
        // The smaller ratio keeps the whole rectangle visible. A frame of 800 by 600 and a
        // rectangle of 200 by 100 give 4 and 6, hence zoom 4. Zooming out divides the current zoom
        // instead, so the same rectangle at zoom 1 leads to 0.25.
        double const fit = fx <= fy ? fx : fy;
        zoom = out ? current / fit : fit;
    }
    if (!std::isfinite(zoom))
        return;
    // The zoom is set before anything else because the later steps read it: the content frame is
    // updated for it, and ScrollToRect multiplies the rectangle by it to find the centre.
    GetViewTool()->SetZoom(zoom, zoom);
    InvalidateRect(nullptr, false);
    CQKNotificationMessage message(qkd_view::kZoomChanged, 0, 0);
    Notify(&message);
    UpdateContentFrame();
    ScrollToRect(rect, true, false);
}

void CQKDDrawManager::ScrollToRect(TQKRect<double> rect, bool centre, bool animated)
{
    if (centre) {
        UpdateByZoom(rect, false);
        TQKRect<double> const frame = GetFrame();
        // At zoom 2 a rectangle from 100 to 300 becomes 200 to 600 with its centre at 400; in a
        // frame 800 wide the scroll position is then 0. The jump is made at once, the animated
        // flag serves only the other path.
        TQKPoint<double> const position((rect.left + rect.right) * 0.5 - frame.Width() * 0.5,
                                        (rect.top + rect.bottom) * 0.5 - frame.Height() * 0.5);
        ScrollTo(position, false, false);
        return;
    }
    // The rectangle and the visible area compared in content units; the
    // step is then zoomed into the scroll position's units.
    TQKRect<double> visible = GetFrame();
    ViewRect2ContentRect(visible);
    double const margin = kScrollMargin;
    // A positive step means the rectangle sticks out on the left, a negative one on the right;
    // zero means it is in view. If it sticks out on both sides the right edge wins, and the bottom
    // edge likewise.
    double dx = std::max(0.0, visible.left + margin - rect.left);
    if (double const right = visible.right - margin - rect.right; right < 0.0)
        dx = right;
    double dy = std::max(0.0, visible.top + margin - rect.top);
    if (double const bottom = visible.bottom - margin - rect.bottom; bottom < 0.0)
        dy = bottom;
    if (dx == 0.0 && dy == 0.0)
        return;
    TQKPoint<double> position = GetScrollPos();
    // The sign turns because the step says how far the content should move. With 0 to 500 visible,
    // a margin of 10 and a rectangle ending at 600, dx is -110, so the position grows by 110 times
    // the zoom.
    position.x += -dx * GetZoomX();
    position.y += -dy * GetZoomY();
    ScrollTo(position, false, animated);
}

// The second argument becomes the centre flag of ScrollToRect: true centres the drawing, false
// scrolls only as far as needed to show it. A drawing that FromInterface cannot resolve is
// ignored.
void CQKDDrawManager::iScrollToDrawing(IQKDDrawing* drawing, bool inViewUnits, bool animated)
{
    CQKDDrawing* target = CQKDDrawing::FromInterface(drawing);
    if (target == nullptr)
        return;
    // ScrollToRect takes content units both ways: it zooms the rectangle
    // itself to centre it, and compares it with the visible content
    // otherwise. Zooming it here as well put the drawing off screen at any
    // zoom but 1.
    ScrollToRect(target->GetBoundRect(), inViewUnits, animated);
}

// --- Conversions ----------------------------------------------------------------

void CQKDDrawManager::PixelsToUnits(TQKRect<double> const& /*frame*/, TQKPoint<double> const& point,
                                    TQKPoint<double>& out) const
{
    // Mouse points are handed on unchanged, so what PassButton gives a state is the same position
    // IsInVisibleContent has tested.
    out = point;
}

void CQKDDrawManager::UnitsToPixels(TQKRect<double> const& /*frame*/, TQKPoint<double> const& point,
                                    TQKPoint<double>& out) const
{
    out = point;
}

void CQKDDrawManager::PixelsToUnits(TQKRect<double> const& /*frame*/, TQKRect<double> const& rect,
                                    TQKRect<double>& out) const
{
    out = rect;
}

void CQKDDrawManager::UnitsToPixels(TQKRect<double> const& /*frame*/, TQKRect<double> const& rect,
                                    TQKRect<double>& out) const
{
    out = rect;
    // Only rectangles on screen are shifted by the scroll position. Printing and bitmaps place the
    // content through their own transform, so a shift here would move it twice.
    if (IsPrinting() || m_noScrollOffset)
        return;
    TQKPoint<double> const scroll = GetScrollPos();
    out.OffsetRect(-scroll.x, -scroll.y);
}

void CQKDDrawManager::UnitsToPixels(TQKRect<double> const& rect, TQKRect<double>& out) const
{
    UnitsToPixels(GetFrame(), rect, out);
}

void CQKDDrawManager::PixelsToUnits(TQKRect<double> const& rect, TQKRect<double>& out) const
{
    PixelsToUnits(GetFrame(), rect, out);
}

void CQKDDrawManager::UnitsToPixels(TQKPoint<double> const& point, TQKPoint<double>& out) const
{
    UnitsToPixels(GetFrame(), point, out);
}

void CQKDDrawManager::PixelsToUnits(TQKPoint<double> const& /*point*/, TQKPoint<double>& /*out*/) const
{
    // Points arrive in content units already: the output stays as it is.
}

// --- Hit testing ------------------------------------------------------------------

template <class Test>
CQKDDrawing* CQKDDrawManager::FindInHitOrder(Test const& test) const
{
    // Painting order reversed, like MouseOn: what lies on top is found first.
    for (unsigned n = lSize(); n > 0; --n) {
        // Counting from the size down to 1 and using n - 1 keeps the unsigned counters from
        // wrapping below zero, also for an empty map or layer.
        CQKDLayer const* layer = lGet(n - 1);
        if (layer == nullptr || !layer->IsVisible())
            continue;
        auto const& entries = layer->drEntries();
        for (std::size_t d = entries.size(); d > 0; --d) {
            CQKDDrawing* drawing = entries[d - 1].Get();
            if (drawing != nullptr && test(drawing))
                return drawing;
        }
    }
    return nullptr;
}

// A test passed in here must itself require the point to lie in the drawing's bound. A looser one
// would miss drawings, because the layer's index only offers candidates around the point.
template <class Test>
CQKDDrawing* CQKDDrawManager::FindInHitOrderAt(TQKPoint<double> const& point, Test const& test) const
{
    // As FindInHitOrder, through each layer's hit index: the test only
    // answers where the drawing's bound, and so its reach, holds the point.
    for (unsigned n = lSize(); n > 0; --n) {
        CQKDLayer const* layer = lGet(n - 1);
        if (layer == nullptr || !layer->IsVisible())
            continue;
        // FindFrontmost wants the hit itself rather than yes or no, so the small lambda turns the
        // test's answer into the drawing or null.
        if (CQKDDrawing* found = layer->FindFrontmost<CQKDDrawing>(
                point, [&test](CQKDDrawing* drawing) { return test(drawing) ? drawing : nullptr; }))
            return found;
    }
    return nullptr;
}

// Returns the topmost drawing at the point, or null. A null record accepts every class; with
// skipSelected the search goes on beneath a selected drawing.
CQKDDrawing* CQKDDrawManager::FindDrawingByPos(TQKPoint<double> point, bool skipSelected, ClassID const* record) const
{
    return FindInHitOrderAt(point, [&](CQKDDrawing const* drawing) {
        return !(skipSelected && drawing->IsSelected()) && (record == nullptr || drawing->IsKindOf(record)) &&
               drawing->IsPointInBound(point);
    });
}

CQKDDrawing* CQKDDrawManager::FindNonSelectedDrawingByPos(TQKPoint<double> point) const
{
    return FindInHitOrderAt(point, [&point](CQKDDrawing const* drawing) {
        // Preview clones and drawings with id 0 are passed over, so during a drag the search finds
        // what lies under the preview and not the dragged copy.
        return !drawing->IsInWYSIWYGMode() && drawing->GetID() != 0 && drawing->IsVisible() &&
               drawing->IsPointInBound(point) && !drawing->IsSelected();
    });
}

CQKDDrawing* CQKDDrawManager::FindNonSelectedDrawingByRect(TQKRect<double> rect) const
{
    // Goes through all drawings of the visible layers, because the hit index used by the point
    // searches answers for a point and not for a rectangle.
    return FindInHitOrder([&rect](CQKDDrawing const* drawing) {
        return !drawing->IsInWYSIWYGMode() && drawing->GetID() != 0 && drawing->IsRectInBound(rect) &&
               !drawing->IsSelected();
    });
}

IQKDDrawing* CQKDDrawManager::iFindDrawingByPos(TQKPoint<double> point, bool skipSelected, ClassID const* record) const
{
    return FindDrawingByPos(point, skipSelected, record);
}

IQKDDrawing* CQKDDrawManager::iFindNonSelectedDrawingByRect(TQKRect<double> rect) const
{
    return FindNonSelectedDrawingByRect(rect);
}

// --- Selection ----------------------------------------------------------------------

void CQKDDrawManager::ClearSelection()
{
    if (m_selectionManager != nullptr)
        m_selectionManager->drClear(false);
}

void CQKDDrawManager::SelectDrawing(CQKDDrawing* drawing)
{
    if (m_selectionManager != nullptr)
        m_selectionManager->drAdd(drawing);
}

void CQKDDrawManager::DeselectDrawing(CQKDDrawing* drawing)
{
    if (m_selectionManager == nullptr || drawing == nullptr)
        return;
    // Shape drawings are marked for repainting while they are still part of the selection; other
    // kinds are left to the selection manager.
    if (drawing->IsKindOf(&class_CQKDShapeDrawing))
        drawing->InvalidateSelf();
    m_selectionManager->drDelete(drawing);
}

void CQKDDrawManager::SelectAllDrawings()
{
    if (m_selectionManager == nullptr)
        return;
    // Declared first so that it is destroyed last: the selection transaction is closed before the
    // update ends. The loop runs over the manager's own drawings, not over the selection just
    // cleared.
    CQKDUpdateScope const update(this);
    m_selectionManager->BeginSelectionTransaction();
    m_selectionManager->drClear(false);
    for (auto it = drBegin(); it != drEnd(); ++it)
        SelectDrawing(*it);
    m_selectionManager->EndSelectionTransaction();
}

void CQKDDrawManager::UpdateAllSelectedShapeDrawings()
{
    if (m_selectionManager == nullptr)
        return;
    for (auto it = m_selectionManager->drBegin(); it != m_selectionManager->drEnd(); ++it) {
        if (CQKDDrawing* drawing = *it; drawing != nullptr && drawing->IsKindOf(&class_CQKDShapeDrawing))
            drawing->InvalidateSelf();
    }
}

// Moves the rubber band, with an empty rectangle taking it away. The old place and the new one are
// both invalidated, each widened by the margin so that the line around the band is repainted as
// well.
void CQKDDrawManager::SetSelectionRect(TQKRect<double> const& rect)
{
    double const mx = qkd_view::BandMargin(GetZoomX());
    double const my = qkd_view::BandMargin(GetZoomY());
    if (!m_selectionRect.IsEmpty()) {
        TQKRect<double> old = m_selectionRect;
        old.InflateRect(mx, my, mx, my);
        InvalidateContentRect(old);
    }
    m_selectionRect = rect;
    if (!m_selectionRect.IsEmpty()) {
        TQKRect<double> band = m_selectionRect;
        band.InflateRect(mx, my, mx, my);
        InvalidateContentRect(band);
    }
}

// --- Painting -------------------------------------------------------------------------

IQKViewService* CQKDDrawManager::ViewService() const
{
    IQKViewService* service = GetViewService();
    return service != nullptr ? service : &m_defaultViewService;
}

void CQKDDrawManager::OnAttach()
{
    CQKView::OnAttach();
    UpdateContentFrame();
}

void CQKDDrawManager::OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    if (graphics == nullptr)
        return;
    graphics->SetClipRect(rect.left, rect.top, rect.Width(), rect.Height());
    // Map and gesture feedback share the clip set above. DrawMap must leave its clips and
    // transforms balanced, or the feedback and the RestoreClip at the end would work on the wrong
    // ones.
    DrawMap(graphics, &rect);
    // The gesture's feedback goes over the map.
    if (m_stateManager != nullptr)
        m_stateManager->GetState()->DoDraw(graphics);
    graphics->RestoreClip();
}

void CQKDDrawManager::DrawBackground(IGYGraphics* graphics, TQKRect<double> const& area, TQKRect<double>& frame)
{
    // A listener replaces the plain fill entirely. It receives the frame by reference and may
    // change it, and on screen DrawMap then clips the drawings to that frame.
    if (m_backgroundListener != nullptr) {
        m_backgroundListener->OnDKDrawBackground(graphics, area, frame);
        return;
    }
    GY_COLOR const colour = ViewService()->GetBackgroundColor(0);
    graphics->BeginPath();
    graphics->AddRectangle(area.left, area.top, area.Width(), area.Height());
    graphics->EndPath(true);
    graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
}

void CQKDDrawManager::DrawSelectionBand(IGYGraphics* graphics)
{
    double const zx = GetZoomX();
    double const zy = GetZoomY();
    graphics->PushTransform();
    // Cancels the view's zoom, while the rectangle is multiplied by it, so the band stays in place
    // but its line keeps the same width. At zoom 2 a left edge of 100 becomes 200 and is drawn at
    // 200 * 0.5 = 100.
    graphics->Scale(1.0 / zx, 1.0 / zy);
    TQKRect<double> band = m_selectionRect;
    UpdateByZoom(band, false);
    ViewService()->DrawSelectionRect(graphics, band);
    graphics->PopTransform();
}

// Paints from back to front: background, layers in order, drag preview, rubber band. A null clip,
// as OnPrint passes, stands for the whole visible content.
void CQKDDrawManager::DrawMap(IGYGraphics* graphics, TQKRect<double> const* clip)
{
    if (graphics == nullptr)
        return;
    TQKRect<double> area;
    if (clip != nullptr) {
        area = *clip;
    } else {
        area = GetFrame();
        ViewRect2ContentRect(area);
    }
    // Source and target may be the same rectangle, because the conversion is a plain copy.
    PixelsToUnits(area, area);
    bool const printing = graphics->IsPrinting() || IsPrinting();
    // A printing device is off screen: each drawing that meets the area
    // paints, whatever the window showing the page is repainting (the
    // window's device is not the one in hand).
    bool const offscreen = std::exchange(m_offscreen, m_offscreen || printing);
    TQKRect<double> frame = GetFrame();
    ViewRect2ContentRect(frame);
    bool clipped = false;
    // On paper the plain background is left out and only a listener still paints one. Its frame
    // becomes a clip only on screen; the clipped flag remembers that, so the clip is undone
    // exactly when it was set.
    if (m_backgroundListener != nullptr || !printing)
        DrawBackground(graphics, area, frame);
    if (m_backgroundListener != nullptr && !printing) {
        graphics->SetClipRect(frame.left, frame.top, frame.Width(), frame.Height());
        clipped = true;
    }
    graphics->SetAntialias(true);
    for (unsigned n = 0; n < lSize(); ++n) {
        CQKDLayer* layer = lGet(n);
        if (layer == nullptr || !layer->IsVisible())
            continue;
        for (auto it = layer->drBegin(); it != layer->drEnd(); ++it) {
            if (CQKDDrawing* drawing = *it)
                drawing->Draw(graphics, &area, false);
        }
        // Drawings with HasPreStage are drawn again with the last argument true, after the whole
        // layer. That second pass lies over the other drawings of its own layer but under those of
        // the next.
        for (auto it = layer->drBegin(); it != layer->drEnd(); ++it) {
            if (CQKDDrawing* drawing = *it; drawing != nullptr && drawing->HasPreStage())
                drawing->Draw(graphics, &area, true);
        }
    }
    // Drawn after all layers, so the dragged clones appear on top of the map whatever layer their
    // originals belong to.
    if (m_wysiwygManager != nullptr)
        m_wysiwygManager->Draw(graphics, &area);
    // The band belongs to the screen alone: printing rules it out, and so does m_noScrollOffset,
    // which FillBMContext sets while it fills a bitmap.
    if (m_selectionManager != nullptr && !m_selectionRect.IsEmpty() && !printing && !m_noScrollOffset)
        DrawSelectionBand(graphics);
    if (clipped)
        graphics->RestoreClip();
    m_offscreen = offscreen;
}
