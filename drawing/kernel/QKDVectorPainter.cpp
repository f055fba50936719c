/*
 * Replays a recorded picture onto a graphics target, object by object. Draw sends each object, by
 * its content, to one of three methods, which first take over the object's attribute records with
 * ReadAttributes and then fill gaps from the style. The results are kept in m_attributes for the
 * whole picture, so an object without a pen or font of its own uses the one left by an earlier
 * object. Where the shadow distance is positive, the shadow is painted first, under a shifted
 * transform, and the content over it.
 */
#include "QKDVectorPainter.h"

#include <cmath>
#include <numbers>

#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "IQKDVectorStyle.h"

namespace {

// Brush patterns above 49 are stored 11 higher than the fill they mean.
int VectorFillPatternOf(QKLong pattern)
{
    // For example, 61 gives 50, while 49 stays 49.
    return pattern > 49 ? pattern - 11 : pattern;
}

}  // namespace

CQKDVectorPainter::CQKDVectorPainter(CQKDVectorFormat const& picture, IQKDVectorStyle const& style)
    : m_picture(picture), m_style(style)
{
}

void CQKDVectorPainter::Draw(IGYGraphics& graphics)
{
    // Reset once for the picture and not for each object: nothing is left over from an earlier
    // Draw, yet attributes still pass from object to object.
    m_attributes = DrawAttributes();
    CQKDVectorFormat::ShapeRange shape;
    for (bool more = m_picture.getFirstShape(shape); more; more = m_picture.getNextShape(shape)) {
        // The first test that holds decides how the whole object is drawn. An object that passes
        // none is skipped, and its attribute records are not read.
        if (m_picture.isGeomShape(shape))
            DrawGeometryShape(graphics, shape);
        else if (m_picture.isTextShape(shape))
            DrawTextShape(graphics, shape);
        else if (m_picture.isRasterShape(shape))
            DrawRasterShape(graphics, shape);
    }
}

// Returns the index of the first record that is not an attribute: with SBEGIN at 0, a pen at 1, a
// brush at 2 and GBEGIN at 3, it returns 3. With attributes alone it returns shape.last. Kinds the
// object does not record keep their earlier values.
std::size_t CQKDVectorPainter::ReadAttributes(CQKDVectorFormat::ShapeRange const& shape)
{
    std::size_t i = shape.first + 1;
    for (; i < shape.last; ++i) {
        VF_RECORD const& record = *m_picture.GetRecord(i);
        switch (record.get_type()) {
        case VF_TYPE::Pen: {
            auto const& pen = static_cast<VF_PEN const&>(record);
            m_attributes.pen = CreatePatternGYPen(pen.m_pattern, pen.m_color, pen.m_width);
            break;
        }
        case VF_TYPE::Brush: {
            auto const& brush = static_cast<VF_BRUSH const&>(record);
            m_attributes.fillPattern = VectorFillPatternOf(brush.m_pattern);
            // The path is not built yet, so this box only fills the parameter; DrawGeometryShape
            // makes fills above kLastHatchFill again with the path's real bounds.
            TQKRect<double> const box(0, 0, 2, 0);
            m_attributes.fill =
                CreatePatternGYBrush(m_attributes.fillPattern, brush.m_foreground, brush.m_background, &box);
            break;
        }
        case VF_TYPE::Shadow: {
            auto const& shadow = static_cast<VF_SHADOW const&>(record);
            CGYBrush brush(CGYBrush::kStandardPattern, shadow.m_brush.m_foreground, shadow.m_brush.m_background);
            brush.SetPatternIndex(shadow.m_brush.m_pattern);
            m_attributes.shadow = brush;
            m_attributes.shadowAngle = shadow.m_angle;
            m_attributes.shadowDistance = shadow.m_distance;
            break;
        }
        case VF_TYPE::TextColors: {
            auto const& colours = static_cast<VF_TEXTCOLORS const&>(record);
            if (!m_attributes.text)
                m_attributes.text = CGYBrush();
            m_attributes.text->SetForeground(colours.m_text);
            m_attributes.text->SetBackground(colours.m_background);
            break;
        }
        case VF_TYPE::Font: {
            auto const& font = static_cast<VF_FONT const&>(record);
            m_attributes.font = CGYFont(font.m_faceName.c_str(), font.m_size, font.m_style, 3);
            m_attributes.textFlags = font.m_textFlags;
            break;
        }
        default:
            return i;
        }
    }
    return i;
}

void CQKDVectorPainter::EnsureShadow()
{
    // Has to run before the shadow brush is dereferenced. A recorded shadow has precedence over
    // the style's, and the style's, once fetched, stays for the objects that follow.
    if (!m_attributes.shadow)
        m_attributes.shadow = m_style.getShadow(m_attributes.shadowAngle, m_attributes.shadowDistance);
}

TQKPoint<double> CQKDVectorPainter::ShadowOffset() const
{
    // The angle is in radians and counts from the diagonal: with distance 10, angle 0 gives about
    // (7.07, 7.07) and pi/4 gives (10, 0).
    double const d = m_attributes.shadowDistance;
    double const a = std::numbers::pi / 4 - m_attributes.shadowAngle;
    return {d * std::cos(a), d * std::sin(a)};
}

void CQKDVectorPainter::DrawGeometryShape(IGYGraphics& graphics, CQKDVectorFormat::ShapeRange const& shape)
{
    // All geometries of the object are gathered into one path, which is painted after the loop.
    // Attribute records behind this index fall to the default case and have no effect.
    std::size_t const content = ReadAttributes(shape);
    bool fill = false;
    bool stroke = false;
    // Line records hold only their end point, so the start has to be carried from record to
    // record.
    TQKPoint<double>& current = m_attributes.current;
    graphics.BeginPath();
    for (std::size_t i = content; i < shape.last; ++i) {
        VF_RECORD const& record = *m_picture.GetRecord(i);
        switch (record.get_type()) {
        case VF_TYPE::GBegin: {
            auto const& begin = static_cast<VF_GBEGIN const&>(record);
            fill = begin.m_fill;
            stroke = begin.m_stroke;
            if (!fill && !stroke) {
                // A geometry that neither fills nor strokes adds nothing.
                while (i + 1 < shape.last && m_picture.GetType(i + 1) != VF_TYPE::GEnd)
                    ++i;
                graphics.EndFigure(true);
            }
            break;
        }
        case VF_TYPE::GStart:
            current = static_cast<VF_GSTART const&>(record).m_point;
            graphics.BeginFigure();
            break;
        case VF_TYPE::Line: {
            auto const& line = static_cast<VF_LINE const&>(record);
            graphics.AddLine(current, line.m_point);
            current = line.m_point;
            break;
        }
        case VF_TYPE::Arc: {
            auto const& arc = static_cast<VF_ARC const&>(record);
            graphics.AddArc(TQKRect<double>(arc.m_p1, arc.m_p2), arc.m_startAngle, arc.m_sweepAngle);
            // An arc record holds a box and angles but no end point, so the start of a following
            // line is asked from the path.
            graphics.GetLastPoint(current);
            break;
        }
        case VF_TYPE::Spline: {
            auto const& spline = static_cast<VF_SPLINE const&>(record);
            // A spline brings its own start point and does not use current.
            graphics.AddBezier(spline.m_points[0], spline.m_points[1], spline.m_points[2], spline.m_points[3]);
            graphics.GetLastPoint(current);
            break;
        }
        case VF_TYPE::Ellipse: {
            auto const& ellipse = static_cast<VF_ELLIPSE const&>(record);
            graphics.AddEllipse(ellipse.m_leftTop.x, ellipse.m_leftTop.y,
                                std::abs(ellipse.m_rightBottom.x - ellipse.m_leftTop.x),
                                std::abs(ellipse.m_rightBottom.y - ellipse.m_leftTop.y));
            break;
        }
        case VF_TYPE::Rect: {
            auto const& rect = static_cast<VF_RECT const&>(record);
            graphics.AddRectangle(rect.m_leftTop, rect.m_rightBottom);
            break;
        }
        case VF_TYPE::Polyline: {
            auto const& polyline = static_cast<VF_POLYLINE const&>(record);
            graphics.AddLines(polyline.m_points.data(), polyline.Count());
            graphics.GetLastPoint(current);
            break;
        }
        case VF_TYPE::GEnd:
            graphics.EndFigure(true);
            break;
        default:
            break;
        }
    }
    graphics.EndPath(false);

    // Style values go in only where neither this object nor an earlier one has set any. They then
    // stay in m_attributes for later objects, until a record replaces them.
    if (!m_attributes.pen)
        m_attributes.pen = m_style.getPen();
    if (!m_attributes.fill)
        m_attributes.fill = m_style.getBrush();
    EnsureShadow();

    if (m_attributes.shadowDistance > 0) {
        TQKPoint<double> const offset = ShadowOffset();
        // The same path is painted again under a shifted transform; the pop below has to come
        // before the real fill and outline, or they would be shifted too.
        graphics.PushTransform();
        graphics.Translate(offset.x, offset.y);
        if (fill)
            graphics.FillPath(*m_attributes.shadow);
        if (stroke) {
            // The outline's shadow is in the shadow's colour, not the pen's.
            CGYPen shadowPen = *m_attributes.pen;
            shadowPen.SetColor(m_attributes.shadow->GetForeground());
            graphics.DrawPath(shadowPen);
        }
        graphics.PopTransform();
    }
    if (fill) {
        // A copy, because the brush made below fits this path's bounds only, while
        // m_attributes.fill may serve later objects.
        CGYBrush brush = *m_attributes.fill;
        if (m_attributes.fillPattern > kLastHatchFill) {
            TQKRect<double> bounds;
            graphics.GetPathBound(&bounds);
            brush = CreatePatternGYBrush(m_attributes.fillPattern, brush.GetForeground(), brush.GetBackground(),
                                         &bounds);
        }
        graphics.FillPath(brush);
    }
    if (stroke)
        graphics.DrawPath(*m_attributes.pen);
}

void CQKDVectorPainter::DrawTextShape(IGYGraphics& graphics, CQKDVectorFormat::ShapeRange const& shape)
{
    // The returned index is not needed, but the call must come first, since it brings font,
    // colours and shadow up to date.
    ReadAttributes(shape);
    VF_TEXT const* text = m_picture.FindInShape<VF_TEXT>(shape);
    if (text == nullptr)
        return;
    if (!m_attributes.font)
        m_attributes.font = m_style.getFont();
    if (!m_attributes.text)
        m_attributes.text = m_style.getFontColors();
    EnsureShadow();

    double const x = text->m_leftTop.x;
    double const y = text->m_leftTop.y;
    double const w = text->m_rightBottom.x - x;
    double const h = text->m_rightBottom.y - y;
    int const length = static_cast<int>(text->m_text.size());
    // Shared by shadow and text, so both are laid out in the same way and differ only in brush and
    // offset.
    auto drawWith = [&](CGYBrush const& brush) {
        // A text with a real box is laid out in its width, with 100000 standing for an unlimited
        // height. With corners such as (5, 5) and (5, 5) the width is 0, and the text is drawn
        // from the point alone, without the text flags.
        if (w > 0 && h > 0)
            graphics.DrawString(x, y, w, text->m_heightLimited ? h : 100000.0, text->m_text.c_str(), length,
                                &*m_attributes.font, &brush, m_attributes.textFlags);
        else
            graphics.DrawString(x, y, text->m_text.c_str(), length, &*m_attributes.font, &brush, nullptr);
    };
    if (m_attributes.shadowDistance > 0) {
        TQKPoint<double> const offset = ShadowOffset();
        graphics.PushTransform();
        graphics.Translate(offset.x, offset.y);
        drawWith(*m_attributes.shadow);
        graphics.PopTransform();
    }
    drawWith(*m_attributes.text);
}

void CQKDVectorPainter::DrawRasterShape(IGYGraphics& graphics, CQKDVectorFormat::ShapeRange const& shape)
{
    ReadAttributes(shape);
    VF_RASTER const* raster = m_picture.FindRaster(shape);
    if (raster == nullptr)
        return;
    // A bitmap held by the record has precedence; the store is asked only when there is none. If
    // both fail, bitmap stays null and the image is left out, though its shadow is still drawn.
    GYBMContext* bitmap = raster->GetBMContext();
    if (bitmap == nullptr && raster->HasImageID())
        bitmap = m_picture.getImageByID(raster->m_imageID);

    TQKRect<double> placed = raster->PlacedRect();
    double x = raster->m_target.left;
    double y = raster->m_target.top;
    // An unstretched raster keeps its own size: 50 wide in a target 200 wide, it is drawn 50 wide
    // from the target's left edge.
    double const w = raster->m_stretched ? raster->m_target.Width() : raster->m_width;
    double const h = raster->m_stretched ? raster->m_target.Height() : raster->m_height;
    std::optional<TQKRect<double>> clip;
    if (raster->m_clipped)
        clip = raster->m_clip;
    bool const rotated = raster->m_angle != 0.0;
    if (rotated) {
        // Turned about the target's corner; the clip turns with it.
        graphics.PushTransform();
        // Moves the origin to the corner before turning. For a target at (100, 50), the placed
        // rectangle and the clip move by (-100, -50) and the image is drawn at (0, 0), so the
        // corner stays in place.
        graphics.Translate(x, y);
        graphics.Rotate(raster->m_angle);
        placed.OffsetRect(-x, -y);
        if (clip)
            clip->OffsetRect(-x, -y);
        x = 0;
        y = 0;
    }
    EnsureShadow();
    if (m_attributes.shadowDistance > 0) {
        TQKPoint<double> const offset = ShadowOffset();
        // The shadow is a filled rectangle of the placed area, so it does not depend on the
        // bitmap.
        graphics.BeginPath();
        graphics.AddRectangle(placed);
        graphics.EndPath(false);
        graphics.PushTransform();
        graphics.Translate(offset.x, offset.y);
        graphics.FillPath(*m_attributes.shadow);
        graphics.PopTransform();
    }
    if (bitmap != nullptr)
        graphics.StretchImage(x, y, w, h, bitmap, clip ? &*clip : nullptr, 1.0f);
    // Balances the push made for the rotation; without it, later objects would be drawn turned as
    // well.
    if (rotated)
        graphics.PopTransform();
}
