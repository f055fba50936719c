/*
 * Path calls record segments in m_path without touching the context, and drawing calls wrap their
 * Cairo work in a lambda that Paint runs. With a visible shadow Paint runs the same lambda first
 * on a shadow layer, so a lambda sets up what it needs itself and leaves no path behind.
 * Transforms, clips and antialiasing live in Cairo's saved states, shadows in m_states, and the
 * two stacks grow and shrink together. BeginPath has to come before any segment call, since
 * without it segments are dropped.
 */
#include "CGYQuartzDraw.h"

#include "CGYBrush.h"
#include "CGYPen.h"
#include "GYBMContext.h"
#include "GYImage.h"
#include "GYPaintSource.h"
#include "GYSurface.h"
#include "GYBoxTextFlags.h"
#include "GYFontMetrics.h"
#include "GYTextLayout.h"
#include "GYTextStyle.h"
#include "GYWideText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr int kEllipseSegments = 8;

bool AllFinite(std::initializer_list<double> values)
{
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

bool IsFinite(TQKPoint<double> const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Cairo refuses (and stops drawing altogether after) a transform it cannot
// invert; one whose inverse overflows would fail later in the same way.
bool IsUsable(cairo_matrix_t const& m)
{
    if (!AllFinite({m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}))
        return false;
    // Cairo's own test: the determinant, which underflows long before the
    // scale factors do.
    double const determinant = m.xx * m.yy - m.yx * m.xy;
    // Scaling both axes by 1e-170 gives 1e-340, which rounds to 0 although both factors are
    // representable.
    if (determinant == 0 || !std::isfinite(determinant))
        return false;
    cairo_matrix_t inverse = m;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return false;
    // A scale of 1e-100 with an offset of 1e300 passes the determinant test with 1e-200, but its
    // inverse needs an offset of -1e400 and is turned down here.
    return AllFinite({inverse.xx, inverse.yx, inverse.xy, inverse.yy, inverse.x0, inverse.y0});
}

// Kinds outside the four listed, kHollow among them, count as painting nothing. DrawFillPath
// handles kHollow before asking, because its outline still has to be drawn.
bool PaintsAnything(QKLong kind)
{
    switch (kind) {
    case CGYBrush::kSolid:
    case CGYBrush::kStandardPattern:
    case CGYBrush::kLinearGradient:
    case CGYBrush::kPatternBits:
        return true;
    default:
        return false;
    }
}

// A context that draws nothing, for a device made over no bitmap or no
// context, so that every operation stays harmless.
cairo_t* InertContext()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    cairo_t* context = cairo_create(surface);
    // cairo_create took its own reference, so the context now keeps the surface alive and the
    // caller owns the context.
    cairo_surface_destroy(surface);
    return context;
}

}  // namespace

std::unique_ptr<IGYGraphics> IGYGraphics::FromBMContext(GYBMContext* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid())
        return nullptr;
    return std::make_unique<CGYQuartzDraw>(bitmap);
}

// Either branch leaves the device with exactly one reference to give back, which the destructor's
// cairo_destroy does.
CGYQuartzDraw::CGYQuartzDraw(GYBMContext* bitmap)
    : m_context(bitmap != nullptr && bitmap->IsValid() ? cairo_reference(bitmap->GetContext()) : InertContext()),
      m_flipped(true),
      m_bitmap(true)
{
    Start();
}

CGYQuartzDraw::CGYQuartzDraw(cairo_t* context, TQKRect<double> const*, bool flipped)
    : m_context(context != nullptr ? cairo_reference(context) : InertContext()), m_flipped(flipped)
{
    Start();
    // This follows the save in Start, so the destructor's restore gives the context's owner the
    // former antialiasing back.
    cairo_set_antialias(m_context, CAIRO_ANTIALIAS_NONE);
}

CGYQuartzDraw::~CGYQuartzDraw()
{
    // Each entry of m_states stands for one cairo_save. The restores come before the reference is
    // dropped, because the context may live on with its owner, who gets it back without the
    // transforms and clips made here.
    for (; !m_states.empty(); m_states.pop_back())
        cairo_restore(m_context);
    cairo_destroy(m_context);
}

void CGYQuartzDraw::Start()
{
    cairo_get_matrix(m_context, &m_baseMatrix);
    cairo_save(m_context);
    m_states.push_back(State{});
}

void CGYQuartzDraw::SetAntialias(bool on)
{
    // Cairo keeps this setting in its saved state, so PopTransform or RestoreClip undoes a change
    // made since the matching push.
    cairo_set_antialias(m_context, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Paths

void CGYQuartzDraw::BeginPath()
{
    MarkPathOpen();
    m_path.Clear();
    // Nothing resets this flag, and only BeginPath empties the path. Drawing leaves the record in
    // place, so one path can be filled and then stroked, and later segments extend it.
    m_hasPath = true;
}

void CGYQuartzDraw::EndPath(bool close)
{
    if (close && m_hasPath)
        m_path.Close();
}

bool CGYQuartzDraw::GetPathBound(TQKRect<double>* bound)
{
    if (bound == nullptr)
        return false;
    return m_path.GetBounds(*bound);
}

void CGYQuartzDraw::GetLastPoint(TQKPoint<double>& point)
{
    point = m_path.CurrentPoint();
}

// AddLine, AddArc and AddBezier pass their start point here. A start within kGYSamePlace of the
// current point on both axes adds nothing, so chained segments stay one subpath; a farther one is
// joined by a line.
void CGYQuartzDraw::ConnectIfNeeded(double x, double y)
{
    TQKPoint<double> const p(x, y);
    if (m_path.IsEmpty() || m_figureEnded || m_figurePending) {
        m_path.MoveTo(p);
    } else {
        TQKPoint<double> const current = m_path.CurrentPoint();
        if (std::fabs(current.x - x) > kGYSamePlace || std::fabs(current.y - y) > kGYSamePlace)
            m_path.LineTo(p);
    }
    // The ended figure is cleared before the pending one starts. After EndFigure and BeginFigure
    // both flags are set, and in the other order m_figureOpen would end up false, so the next
    // EndFigure would not draw its line back.
    if (m_figureEnded) {
        m_figureEnded = false;
        m_figureOpen = false;
    }
    if (m_figurePending) {
        m_figureStart = p;
        m_figurePending = false;
        m_figureOpen = true;
    }
}

void CGYQuartzDraw::AddLine(double x1, double y1, double x2, double y2)
{
    if (!CanAddSegments() || !AllFinite({x1, y1, x2, y2}))
        return;
    ConnectIfNeeded(x1, y1);
    m_path.LineTo({x2, y2});
}

void CGYQuartzDraw::AddLines(TQKPoint<double> const* points, QKLong count)
{
    if (!CanAddSegments() || points == nullptr)
        return;
    // Tracks the first usable point rather than index 0: if points[0] is not finite, points[1]
    // still has to open the subpath. A bad point in the middle is skipped and its neighbours are
    // joined directly.
    bool started = false;
    for (QKLong i = 0; i < count; ++i) {
        if (!IsFinite(points[i]))
            continue;
        if (started)
            m_path.LineTo(points[i]);
        else
            m_path.MoveTo(points[i]);
        started = true;
    }
}

void CGYQuartzDraw::AddRectangle(double x, double y, double width, double height)
{
    if (!CanAddSegments() || !AllFinite({x, y, width, height, x + width, y + height}))
        return;
    // The rectangle bypasses ConnectIfNeeded, so no line joins it to earlier segments and the
    // figure flags stay as they are.
    m_path.MoveTo({x, y});
    m_path.LineTo({x + width, y});
    m_path.LineTo({x + width, y + height});
    m_path.LineTo({x, y + height});
    m_path.Close();
}

// Halfway along, a quadratic curve is at P0/4 + C/2 + P2/4; setting that to the ellipse point M
// gives C = 2M - (P0 + P2)/2. For a unit circle from 0 to pi/2, M.x is 0.7071 and the control x is
// 1.4142 - 0.5 = 0.9142. The curve starts at the path's current point, so the caller must already
// be at the angle from.
void CGYQuartzDraw::QuadArcSegment(double cx, double cy, double rx, double ry, double from, double to)
{
    double const middle = (from + to) / 2;
    double const fromX = rx * std::cos(from), fromY = ry * std::sin(from);
    double const toX = rx * std::cos(to), toY = ry * std::sin(to);
    // The control point that makes the curve pass through the ellipse at
    // the middle angle.
    TQKPoint<double> const control(cx + 2 * rx * std::cos(middle) - (fromX + toX) / 2,
                                   cy + 2 * ry * std::sin(middle) - (fromY + toY) / 2);
    m_path.QuadTo(control, {cx + toX, cy + toY});
}

void CGYQuartzDraw::AddEllipse(double x, double y, double width, double height)
{
    if (!CanAddSegments() || !AllFinite({x, y, width, height, x + width / 2, y + height / 2}))
        return;
    // Truncation moves the centre but not the radii: a box from 0 to 5 gets centre 2 and radius
    // 2.5, so the ellipse runs from -0.5 to 4.5.
    double const cx = std::trunc(x + width / 2);
    double const cy = std::trunc(y + height / 2);
    double const rx = width / 2, ry = height / 2;
    m_path.MoveTo({cx + rx, cy});
    double const step = kFullTurn / kEllipseSegments;
    for (int k = 0; k < kEllipseSegments; ++k)
        QuadArcSegment(cx, cy, rx, ry, k * step, (k + 1) * step);
}

void CGYQuartzDraw::AddArc(TQKRect<double> const& box, double start, double sweep)
{
    AddArc(box.left, box.top, box.Width(), box.Height(), start, sweep);
}

// Angles are parameters of the ellipse, not directions seen from its centre: with radii 100 and
// 50, a start of pi/4 gives the offset (70.7, 35.4), about 26.6 degrees from the x axis. Positive
// angles turn from +x towards +y. The centre is not truncated, unlike in AddEllipse.
void CGYQuartzDraw::AddArc(double x, double y, double width, double height, double start, double sweep)
{
    if (!CanAddSegments() || !AllFinite({x, y, width, height, start, sweep, x + width / 2, y + height / 2}))
        return;
    sweep = std::clamp(sweep, -kFullTurn, kFullTurn);
    // Whole radians first, then quarter turns of them: a sweep of 1.5 is
    // one segment, a full turn seven.
    double const wholeRadians = std::floor(std::fabs(sweep));
    // A sweep of 3 gives floor(3.82), three segments. Below one radian the product is 0, and max
    // keeps one segment so that step does not divide by zero.
    int const segments = std::max(1, static_cast<int>(std::floor(wholeRadians * 4 / std::numbers::pi)));
    double const cx = x + width / 2, cy = y + height / 2;
    double const rx = width / 2, ry = height / 2;
    double const step = sweep / segments;
    ConnectIfNeeded(cx + rx * std::cos(start), cy + ry * std::sin(start));
    for (int k = 0; k < segments; ++k)
        QuadArcSegment(cx, cy, rx, ry, start + k * step, start + (k + 1) * step);
}

void CGYQuartzDraw::AddBezier(TQKPoint<double> p0, TQKPoint<double> p1, TQKPoint<double> p2, TQKPoint<double> p3)
{
    if (!CanAddSegments() || !IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3))
        return;
    ConnectIfNeeded(p0.x, p0.y);
    m_path.CurveTo(p1, p2, p3);
}

// Nothing is recorded yet: the figure starts at the first point that reaches ConnectIfNeeded.
// AddLines, AddRectangle and AddEllipse do not go through there and leave it pending.
void CGYQuartzDraw::BeginFigure()
{
    m_figurePending = true;
}

void CGYQuartzDraw::EndFigure(bool close)
{
    if (!m_figureOpen) {
        m_figurePending = false;
        return;
    }
    m_figureEnded = true;
    // The line back is drawn but the subpath is not marked closed, so the
    // joint at the start keeps its ends.
    if (close && m_hasPath && m_path.HasCurrentPoint())
        m_path.LineTo(m_figureStart);
}

// Stroking and filling

template <class Operation>
void CGYQuartzDraw::Paint(GYDeviceBox const& covered, Operation const& operation)
{
    // The shadow goes first so that the drawing lies over it. A layer without a context costs only
    // the shadow.
    GYShadow const& shadow = m_states.back().shadow;
    if (shadow.IsVisible()) {
        GYShadowLayer layer(m_context, shadow, covered);
        if (cairo_t* context = layer.Context()) {
            operation(context);
            layer.Composite();
        }
    }
    // The restore undoes the source, line width, fill rule and matrix the operation sets. Cairo's
    // current path is not part of the saved state, so each operation has to end with an empty one.
    cairo_save(m_context);
    operation(m_context);
    cairo_restore(m_context);
}

template <class Operation>
void CGYQuartzDraw::PaintPath(bool stroked, double lineWidth, Operation const& operation)
{
    GYDeviceBox covered;
    // The extents are needed only for a shadow; without one, covered stays default-constructed and
    // Paint does not read it.
    if (m_states.back().shadow.IsVisible()) {
        cairo_save(m_context);
        m_path.AppendTo(m_context);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (stroked) {
            cairo_set_line_width(m_context, lineWidth);
            cairo_stroke_extents(m_context, &x1, &y1, &x2, &y2);
        } else {
            cairo_fill_extents(m_context, &x1, &y1, &x2, &y2);
        }
        cairo_new_path(m_context);
        covered = GYUserToDeviceBox(m_context, x1, y1, x2, y2);
        cairo_restore(m_context);
    }
    Paint(covered, operation);
}

void CGYQuartzDraw::DrawPath(CGYPen const& pen)
{
    if (m_path.IsEmpty() || pen.DrawsNothing())
        return;
    PaintPath(true, pen.GetWidth(), [&](cairo_t* context) {
        m_path.AppendTo(context);
        GYApplyPen(context, pen);
        cairo_stroke(context);
    });
}

void CGYQuartzDraw::FillPath(CGYBrush const& brush)
{
    if (m_path.IsEmpty() || !PaintsAnything(brush.GetKind()))
        return;
    TQKRect<double> bounds;
    m_path.GetBounds(bounds);
    PaintPath(false, 0, [&](cairo_t* context) {
        m_path.AppendTo(context);
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        if (GYSetBrushSource(context, brush, bounds, m_baseMatrix))
            cairo_fill(context);
        // When GYSetBrushSource returns false nothing consumes the path, and it would otherwise
        // join the next drawing.
        cairo_new_path(context);
    });
}

void CGYQuartzDraw::DrawFillPath(CGYPen const& pen, CGYBrush const& brush)
{
    if (brush.GetKind() == CGYBrush::kHollow)
        return DrawPath(pen);
    if (m_path.IsEmpty() || !PaintsAnything(brush.GetKind()))
        return;
    TQKRect<double> bounds;
    m_path.GetBounds(bounds);
    bool const stroked = !pen.DrawsNothing();
    PaintPath(stroked, pen.GetWidth(), [&](cairo_t* context) {
        m_path.AppendTo(context);
        // Even-odd for every brush, gradients included, so a shape with
        // holes looks the same whichever brush fills it.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        // The fill keeps the path for the stroke, and comes first so that it does not cover the
        // inner half of the outline.
        if (GYSetBrushSource(context, brush, bounds, m_baseMatrix))
            cairo_fill_preserve(context);
        if (stroked) {
            GYApplyPen(context, pen);
            cairo_stroke(context);
        }
        cairo_new_path(context);
    });
}

// Transforms, states and shadows

void CGYQuartzDraw::Transform(cairo_matrix_t const& step)
{
    cairo_matrix_t current, result;
    cairo_get_matrix(m_context, &current);
    // The first factor is applied first, so step acts in the caller's current coordinates:
    // Translate(10, 0) under a scale of 2 moves the origin by 20 device units.
    cairo_matrix_multiply(&result, &step, &current);
    if (IsUsable(result))
        cairo_set_matrix(m_context, &result);
}

void CGYQuartzDraw::Translate(double dx, double dy)
{
    cairo_matrix_t step;
    cairo_matrix_init_translate(&step, dx, dy);
    Transform(step);
}

void CGYQuartzDraw::Rotate(double radians)
{
    if (!std::isfinite(radians))
        return;
    cairo_matrix_t step;
    cairo_matrix_init_rotate(&step, radians);
    Transform(step);
}

void CGYQuartzDraw::Scale(double sx, double sy)
{
    cairo_matrix_t step;
    cairo_matrix_init_scale(&step, sx, sy);
    Transform(step);
}

void CGYQuartzDraw::DropShadow(TQKSize<double> const& offset, float blur, GY_COLOR const& colour)
{
    if (!AllFinite({offset.Width(), offset.Height()}))
        return;
    // The shadow belongs to the top state and ends with its pop. Offsets that are not finite leave
    // the former shadow in force, while a blur that is negative, infinite or NaN becomes 0.
    GYShadow& shadow = m_states.back().shadow;
    shadow.offsetX = offset.Width();
    shadow.offsetY = offset.Height();
    shadow.blur = std::isfinite(blur) && blur > 0 ? std::min<double>(blur, GYShadow::kMaxBlur) : 0.0;
    shadow.colour = GYShadowComponents(colour);
}

void CGYQuartzDraw::PushTransform()
{
    cairo_save(m_context);
    // The new state inherits the shadow, as cairo_save does the matrix and clip. The save and this
    // entry belong together; one without the other would unbalance PopTransform and the
    // destructor.
    m_states.push_back(m_states.back());
}

void CGYQuartzDraw::PopTransform()
{
    // The constructor's state is not the caller's to pop.
    if (m_states.size() <= 1)
        return;
    cairo_restore(m_context);
    m_states.pop_back();
}

void CGYQuartzDraw::SetClipRect(double x, double y, double width, double height)
{
    // Pushed before the check, so that RestoreClip has a state of its own to pop even when the
    // rectangle is refused. The new clip narrows the one in force and does not replace it.
    PushTransform();
    if (!AllFinite({x, y, width, height}))
        return;
    cairo_new_path(m_context);
    cairo_rectangle(m_context, x, y, width, height);
    cairo_clip(m_context);
}

void CGYQuartzDraw::RestoreClip()
{
    // This pops the top state whatever pushed it, so pushes made after SetClipRect have to be
    // popped first. Transforms and shadows set since then go with the clip.
    PopTransform();
}

// Images

void CGYQuartzDraw::PaintSurface(cairo_surface_t* surface, double x, double y, double width, double height,
                                 TQKRect<double> const* clip, double alpha)
{
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return;
    // Cairo reports 0 for both sizes when the surface is not an image surface, so the next test
    // leaves such a surface undrawn.
    int const pixelWidth = cairo_image_surface_get_width(surface);
    int const pixelHeight = cairo_image_surface_get_height(surface);
    if (pixelWidth <= 0 || pixelHeight <= 0 || !AllFinite({x, y, width, height}))
        return;
    // Pixels into the box; a box without width or height has nothing to
    // show and a transform no context accepts.
    cairo_matrix_t place, current, combined;
    // A surface 200 pixels wide in a box 100 wide gets a factor of 0.5, so pixel column 200 lands
    // on x + 100. A negative width mirrors the picture to the left of x.
    cairo_matrix_init(&place, width / pixelWidth, 0, 0, height / pixelHeight, x, y);
    cairo_get_matrix(m_context, &current);
    cairo_matrix_multiply(&combined, &place, &current);
    if (!IsUsable(combined))
        return;
    // Cairo does not read and write the same pixels in one operation.
    GYSurfacePtr copy;
    if (surface == cairo_get_target(m_context)) {
        copy = GYCopySurface(surface);
        if (!copy)
            return;
        surface = copy.get();
    }

    cairo_save(m_context);
    // The clip is in the caller's coordinates, so it is set before place is applied. One with a
    // value that is not finite is ignored and the whole picture is drawn.
    if (clip != nullptr && AllFinite({clip->left, clip->top, clip->right, clip->bottom})) {
        cairo_new_path(m_context);
        cairo_rectangle(m_context, clip->left, clip->top, clip->Width(), clip->Height());
        cairo_clip(m_context);
    }
    // An alpha of 1 or more, below 0 or NaN draws opaque.
    bool const translucent = alpha >= 0 && alpha < 1;
    GYDeviceBox const covered = GYUserToDeviceBox(m_context, x, y, x + width, y + height);
    Paint(covered, [&](cairo_t* context) {
        cairo_transform(context, &place);
        cairo_set_source_surface(context, surface, 0, 0);
        // Edge pixels are repeated outwards for the filter, so a scaled
        // picture keeps sharp, opaque edges.
        cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
        cairo_new_path(context);
        cairo_rectangle(context, 0, 0, pixelWidth, pixelHeight);
        if (translucent) {
            // cairo_paint_with_alpha covers the whole clip, and the padded pattern has colour
            // everywhere, so without this clip the edge pixels would spread over the surroundings.
            cairo_clip(context);
            cairo_paint_with_alpha(context, alpha);
        } else {
            cairo_fill(context);
        }
    });
    cairo_restore(m_context);
}

void CGYQuartzDraw::DrawImage(double x, double y, GYImage* image, TQKRect<double> const* clip)
{
    if (image != nullptr && !image->IsEmpty())
        PaintSurface(image->GetPicture(), x, y, image->GetWidth(), image->GetHeight(), clip, 1);
}

void CGYQuartzDraw::DrawImage(double x, double y, GYBMContext* bitmap, TQKRect<double> const* clip)
{
    if (bitmap != nullptr && bitmap->IsValid())
        PaintSurface(bitmap->GetSurface(), x, y, bitmap->GetWidth(), bitmap->GetHeight(), clip, 1);
}

void CGYQuartzDraw::StretchImage(double x, double y, double width, double height, GYImage* image,
                                 TQKRect<double> const* clip)
{
    if (image != nullptr && !image->IsEmpty())
        PaintSurface(image->GetPicture(), x, y, width, height, clip, 1);
}

void CGYQuartzDraw::StretchImage(double x, double y, double width, double height, GYBMContext* bitmap,
                                 TQKRect<double> const* clip, float alpha)
{
    if (bitmap != nullptr && bitmap->IsValid())
        PaintSurface(bitmap->GetSurface(), x, y, width, height, clip, alpha);
}

// Text

void CGYQuartzDraw::ShowLayout(PangoLayout* layout, cairo_matrix_t const& place, double top, GY_COLOR const& colour)
{
    GYDeviceBox covered;
    if (m_states.back().shadow.IsVisible()) {
        PangoRectangle ink;
        // The ink box is used because glyphs can reach outside their logical box. Its values are
        // in Pango units, so with a PANGO_SCALE of 1024 an ink.x of 2048 means 2.
        pango_layout_get_extents(layout, &ink, nullptr);
        cairo_save(m_context);
        cairo_transform(m_context, &place);
        covered = GYUserToDeviceBox(m_context, static_cast<double>(ink.x) / PANGO_SCALE,
                                    top + static_cast<double>(ink.y) / PANGO_SCALE,
                                    static_cast<double>(ink.x + ink.width) / PANGO_SCALE,
                                    top + static_cast<double>(ink.y + ink.height) / PANGO_SCALE);
        cairo_restore(m_context);
    }
    // Text is drawn opaque in the brush's colour, whatever its alpha.
    GYColorComponents const c = GYPaintComponents(colour);
    Paint(covered, [&](cairo_t* context) {
        cairo_transform(context, &place);
        cairo_set_source_rgb(context, c.red, c.green, c.blue);
        cairo_new_path(context);
        cairo_move_to(context, 0, top);
        pango_cairo_show_layout(context, layout);
        cairo_new_path(context);
    });
}

void CGYQuartzDraw::DrawString(double x, double y, wchar_t const* text, int length, CGYFont const* font,
                               CGYBrush const* brush, double* width)
{
    GYWideText const wide(text, length);
    if (wide.ElementCount() == 0) {
        if (width != nullptr)
            *width = 0;
        return;
    }
    GYTextLayout const layout(GYTextStyle::Of(font), wide.Utf8());
    // Stored before the checks below, so a caller can measure text by passing no brush.
    if (width != nullptr)
        *width = layout.Width();
    if (brush == nullptr || !AllFinite({x, y}))
        return;
    // The top of the line's logical bounds (the ascent above the baseline)
    // lands on y.
    cairo_matrix_t place;
    cairo_matrix_init_translate(&place, x, y);
    ShowLayout(layout.Get(), place, 0, brush->GetForeground());
}

void CGYQuartzDraw::DrawString(double x, double y, double width, double height, wchar_t const* text, int length,
                               CGYFont const* font, CGYBrush const* brush, int flags)
{
    if (brush == nullptr || !AllFinite({x, y, width, height}))
        return;
    GYWideText const wide(text, length);
    if (wide.ElementCount() == 0)
        return;
    GYBoxTextFlags const box(flags);
    cairo_matrix_t place;
    cairo_matrix_init_translate(&place, x, y);
    if (box.vertical) {
        // Lines run down the box, read with the head turned right: the
        // first line at the right edge, the next ones to its left.
        cairo_matrix_t turn;
        cairo_matrix_init_translate(&place, x + width, y);
        cairo_matrix_init_rotate(&turn, std::numbers::pi / 2);
        // Turn first, then move: for a box at (10, 20) and 100 wide, layout point (5, 0) turns to
        // (0, 5) and lands on (110, 25), down the right edge, while (0, 7), lower in the layout,
        // lands on (103, 20), further left.
        cairo_matrix_multiply(&place, &turn, &place);
        // The layout now wraps at the box's height and is aligned across its width. The swap has
        // to follow the translation above, which needs the unswapped width.
        std::swap(width, height);
    }
    GYTextLayout const layout(GYTextStyle::Of(font), wide.Utf8(), width, box.flush, box.rightToLeft);
    // A layout taller than the box gets a negative top: 140 centred in 100 starts at -20 and runs
    // over by 20 at both ends.
    double top = 0;
    if (box.verticalAlign == GYBoxTextFlags::VerticalAlign::Centre)
        top = (height - layout.Height()) / 2;
    else if (box.verticalAlign == GYBoxTextFlags::VerticalAlign::Bottom)
        top = height - layout.Height();
    // Nothing is clipped: lines that do not fit run out of the box.
    ShowLayout(layout.Get(), place, top, brush->GetForeground());
}

void CGYQuartzDraw::DrawLayoutLine(PangoLayoutLine* line, double x, double baseline)
{
    if (line == nullptr || !AllFinite({x, baseline}))
        return;
    GYDeviceBox covered;
    if (m_states.back().shadow.IsVisible()) {
        PangoRectangle ink;
        pango_layout_line_get_extents(line, &ink, nullptr);
        // A line's extents are measured from its baseline, so ink above it has a negative y:
        // -10240 is 10 units up.
        covered = GYUserToDeviceBox(m_context, x + static_cast<double>(ink.x) / PANGO_SCALE,
                                    baseline + static_cast<double>(ink.y) / PANGO_SCALE,
                                    x + static_cast<double>(ink.x + ink.width) / PANGO_SCALE,
                                    baseline + static_cast<double>(ink.y + ink.height) / PANGO_SCALE);
    }
    Paint(covered, [&](cairo_t* context) {
        cairo_set_source_rgb(context, 0, 0, 0);
        cairo_new_path(context);
        cairo_move_to(context, x, baseline);
        pango_cairo_show_layout_line(context, line);
        cairo_new_path(context);
    });
}

int CGYQuartzDraw::GetCharsWidth(wchar_t const* text, int length, CGYFont* font, double* widths, int max)
{
    if (text == nullptr || widths == nullptr || max <= 0 || length == 0)
        return 0;
    GYWideText const wide(text, length);
    if (wide.ElementCount() == 0)
        return 0;
    GYTextLayout const layout(GYTextStyle::Of(font), wide.Utf8());
    return layout.ElementWidths(wide, widths, max);
}

void CGYQuartzDraw::FillFontInfo(CGYFont const* font, GYFontInfo& info)
{
    info = GYFontMetrics(GYTextStyle::Of(font)).Info();
}
