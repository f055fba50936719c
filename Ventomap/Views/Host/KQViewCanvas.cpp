/*
 * Connects a root framework view to a Cairo context. Size changes, attachment and painting reach
 * the views as notifications sent through the root, while the views call back for the graphics
 * device, the scroll position and the update area. The device and the update area exist only
 * during a paint, so both are set before the draw notification goes out.
 */
#include "KQViewCanvas.h"

#include <algorithm>

#include "CGYQuartzDraw.h"
#include "CQKNotificationDraw.h"
#include "CQKNotificationViewDelegate.h"
#include "CQKView.h"

namespace kq_view_canvas {

// Clears the device pointer however the paint ends.
class GraphicsScope {
public:
    GraphicsScope(IGYGraphics*& slot, IGYGraphics* graphics) : m_slot(slot) { m_slot = graphics; }
    ~GraphicsScope() { m_slot = nullptr; }
    GraphicsScope(GraphicsScope const&) = delete;
    GraphicsScope& operator=(GraphicsScope const&) = delete;

private:
    IGYGraphics*& m_slot;
};

bool Overlap(TQKRect<double> const& a, TQKRect<double> const& b)
{
    // Touching edges do not overlap: 0 to 10 and 10 to 20 share no area.
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

}  // namespace kq_view_canvas

KQViewCanvas::KQViewCanvas() : m_root(std::make_unique<CQKView>(this))
{
    // The object is still under construction here, so a virtual call made by a view in answer runs
    // this class's version, not the derived widget's.
    CQKNotificationViewDelegate attach(qkViewAttach);
    Deliver(attach);
}

KQViewCanvas::~KQViewCanvas()
{
    // Members outlive the destructor's body, so the root can still pass the detach on before it is
    // destroyed.
    CQKNotificationViewDelegate detach(qkViewDetach);
    Deliver(detach);
}

// A swapped view's tips are not the new one's.
void KQViewCanvas::AddContent(CQKView* view)
{
    if (view != nullptr)
        m_root->AddListener(view);
    RemoveAllToolTips();
    RequestRedraw();
}

void KQViewCanvas::RemoveContent(CQKView* view)
{
    if (view != nullptr)
        m_root->RemoveListener(view);
    RemoveAllToolTips();
    RequestRedraw();
}

int KQViewCanvas::AddToolTip(TQKRect<double> const& rect, wchar_t const* text)
{
    int const id = m_toolTips.Add(rect, text);
    ToolTipsChanged();
    return id;
}

void KQViewCanvas::UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text)
{
    // Told only on a real change, so repeating the same rectangle and text leaves a shown tip
    // alone.
    if (m_toolTips.Update(id, rect, text))
        ToolTipsChanged();
}

void KQViewCanvas::RemoveToolTip(int id)
{
    if (m_toolTips.Remove(id))
        ToolTipsChanged();
}

void KQViewCanvas::RemoveAllToolTips()
{
    m_toolTips.RemoveAll();
    ToolTipsChanged();
}

void KQViewCanvas::Deliver(CQKNotification& n) const
{
    m_root->NotifyAll(&n);
}

void KQViewCanvas::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    CQKNotificationViewDelegate size(qkViewSize, TQKSize<double>(width, height));
    Deliver(size);
}

TQKRect<double> KQViewCanvas::GetFrame() const
{
    return TQKRect<double>(0.0, 0.0, m_width, m_height);
}

void KQViewCanvas::ScrollTo(TQKPoint<double> position, bool, bool)
{
    // An unchanged position asks for no redraw, so views may call this repeatedly at no cost.
    if (position == m_scroll)
        return;
    m_scroll = position;
    RequestRedraw();
}

void KQViewCanvas::Paint(cairo_t* context)
{
    if (!m_alive || m_width <= 0 || m_height <= 0)
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    // The clip is cut to the view: with a width of 200, a clip from -5 to 300 becomes 0 to 200.
    TQKRect<double> const area(std::max(0.0, x1), std::max(0.0, y1), std::min<double>(m_width, x2),
                               std::min<double>(m_height, y2));
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    cairo_save(context);
    {
        // The inner block destroys the device before the context is restored. The scope is
        // declared after the device, so the graphics pointer is cleared while the device still
        // exists.
        CGYQuartzDraw device(context, &area, true);
        device.SetAntialias(true);
        // Scrolled by 30, content at x 50 lands at view x 20. The area stays in view coordinates.
        device.Translate(-m_scroll.x, -m_scroll.y);
        kq_view_canvas::GraphicsScope const scope(m_graphics, &device);
        // Set before delivery, because views ask IsInUpdate while they draw.
        m_painting = area;
        CQKNotificationDraw draw(qkDrawDraw, area);
        Deliver(draw);
        m_painting.reset();
    }
    cairo_restore(context);
}

bool KQViewCanvas::IsInUpdate(TQKRect<double> const& rect) const
{
    if (!m_painting)
        return true;
    return kq_view_canvas::Overlap(rect, *m_painting);
}

bool KQViewCanvas::IsInUpdate(TQKPoint<double> const& point) const
{
    if (!m_painting)
        return true;
    return point.x >= m_painting->left && point.x < m_painting->right && point.y >= m_painting->top &&
           point.y < m_painting->bottom;
}
