// How a topic drawing paints itself: its shape or callout with the pointer
// toward its parent, the automatic number, and the frame that shows it
// selected, as a drop target, or under a drag with its drop areas.

#include "CKQTopicDrawing.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "IQKRichTextService.h"
#include "IQKViewService.h"
#include "KQDefaultShapes.h"
#include "QKDClicableActiveZone.h"
#include "QKDDefaultViewService.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"

namespace kqshape {

using Point = TQKPoint<double>;
using Rect = TQKRect<double>;

constexpr double kPi = std::numbers::pi;
// 128 of 255, about half.
constexpr std::uint8_t kLiveCopyAlpha = 0x80;
constexpr double kCalloutRadius = 10.0;
// Half the width of a pointer's base where it leaves the body.
constexpr double kPointerHalfBase = 4.0;
// Half the angle, in radians, of an elliptic callout's pointer base.
constexpr double kEllipsePointerHalfAngle = 0.2;
constexpr double kThickBorderFactor = 3.0;
// Wider than the margin of the other frames, so a drop target's frame stands 4 units off the topic
// instead of 2.
constexpr double kDropTargetMargin = 4.0;
constexpr double kFeedbackMargin = 2.0;

// Outline IDs (KQDefaultShapes.h) by topic shape 0 to 17: the callouts
// reuse the plain outlines for DrawConcreteShape.
constexpr std::array<int, 18> kShapeOutlines = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 7, 6, 1, 6, 8};

// The callout shapes of the shape attribute.
enum ECalloutShape : int {
    kLineCallout = 10,
    kRectangleCallout = 11,
    kRoundedCallout = 12,
    kEllipseCallout = 13,
    kBubbleCallout = 14,
    kThickRoundedCallout = 15,
    kCloudCallout = 16,
};

// The cloud's five curves on a grid of 81 by 56 over the box: the start,
// then each curve's two control points and end.
constexpr double kCloudGridWidth = 81.0;
constexpr double kCloudGridHeight = 56.0;
// One start and five groups of three make 16 points. The last point repeats the first, which
// closes the cloud. Control points may lie outside the grid, as (90, 6) does, but the points where
// curves meet are all inside it.
constexpr std::array<std::array<double, 2>, 16> kCloudPoints = {{
    {20, 10},
    {20, -5}, {55, -4}, {55, 11},
    {90, 6}, {85, 36}, {67, 45},
    {61, 56}, {52, 60}, {40, 50},
    {26, 52}, {2, 56}, {10, 34},
    {-10, 28}, {0, 7}, {20, 10},
}};

// The small figures of thought bubbles and clouds, from the tip toward the
// centre: size as a share of the body and place along tip to centre.
struct STrailFigure {
    // The same share is taken of the body's width and of its height, so a figure keeps the body's
    // proportions.
    double size;
    // 0 is the tip on the parent, 1 the centre of the body.
    double along;
};
constexpr std::array<STrailFigure, 3> kTrailFigures = {
    {{1.0 / 5.0, 1.0 / 6.0}, {1.0 / 3.0, 1.0 / 3.0}, {0.5, 7.0 / 12.0}}};

// Feedback colours: pens are COLORREF words, fills carry their alpha.
constexpr QKULong kBluePen = 0xFF0000;
constexpr QKULong kGreenPen = 0x00FF00;
// A COLORREF holds blue, green, red from high to low, so 0x0BBBFC is red FC, green BB, blue 0B:
// the same orange as kOrangeFill, whose parts are written alpha, red, green, blue.
constexpr QKULong kOrangePen = 0x0BBBFC;
constexpr GY_ARGB kBlueFill{0x30, 0x00, 0x00, 0x80};
constexpr GY_ARGB kGreenFill{0x30, 0x00, 0x80, 0x00};
constexpr GY_ARGB kOrangeFill{0x30, 0xFC, 0xBB, 0x0B};
// Denser than kOrangeFill, so that a drop area stands out from the orange already laid over the
// whole topic.
constexpr GY_ARGB kOrangeAreaFill{0x50, 0xFC, 0xBB, 0x0B};
constexpr GY_ARGB kInvisible{0x00, 0xFF, 0xFF, 0xFF};
// The outline of a shape without one: kept for the fill and the hit area,
// practically invisible.
constexpr GY_ARGB kHiddenOutline{0x01, 0xFE, 0xFE, 0xFE};

GY_COLOR Rgb(QKULong colorref)
{
    GY_COLOR colour;
    colour = colorref;
    return colour;
}

GY_COLOR Argb(GY_ARGB const& argb)
{
    GY_COLOR colour;
    colour.SetColorARGB(argb);
    return colour;
}

// A style colour as a shape draws it: a colour with an alpha keeps it, an
// RGB colour stays opaque; the WYSIWYG copy is half transparent.
GY_COLOR ShapeColour(GY_COLOR colour, bool liveCopy)
{
    if (colour.GetKind() == GY_COLOR::kPlain)
        colour = QKDStyleDefaults::ColourFromWord(colour.GetValue());
    if (!liveCopy)
        return colour;
    // The alpha is replaced, not scaled: an opaque colour and a nearly clear one both end at 0x80.
    GY_ARGB argb = colour.GetConvertedARGB();
    argb.alpha = kLiveCopyAlpha;
    return Argb(argb);
}

// A null style, a missing attribute and an attribute of another type all end in the default for
// the ID, so callers need not check the style they got.
GY_COLOR StyleColour(CQKDStyle* style, EQKDStyleAttribID id)
{
    auto* attrib =
        style != nullptr ? dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(id, false, false)) : nullptr;
    return attrib != nullptr ? attrib->GetValue() : QKDStyleDefaults::Colour(id);
}

// Falls back in the same three cases as StyleColour.
CQKVariant StyleVariant(CQKDStyle* style, EQKDStyleAttribID id)
{
    auto* attrib =
        style != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, false, false)) : nullptr;
    return attrib != nullptr ? attrib->GetValue() : QKDStyleDefaults::Variant(id);
}

// Guards the results of the border computations, where a missing direction shows up as NaN or
// infinity. One bad coordinate is enough to reject the point.
bool IsFinite(Point const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Takes a width and a height where Rect takes two corners: Box(10, 20, 30, 40) is the rectangle
// from (10, 20) to (40, 60).
Rect Box(double x, double y, double width, double height)
{
    return Rect(x, y, x + width, y + height);
}

// Works on its own copy, so the caller's rectangle keeps its size.
Rect Inflated(Rect rect, double by)
{
    rect.InflateRect(by, by, by, by);
    return rect;
}

CGYPen SolidPen(GY_COLOR const& colour)
{
    return CGYPen(colour, 1.0, lpSolid);
}

CGYBrush SolidBrush(GY_ARGB const& argb)
{
    GY_COLOR const colour = Argb(argb);
    return CGYBrush(CGYBrush::kSolid, colour, colour);
}

CGYBrush HollowBrush()
{
    return CGYBrush(CGYBrush::kHollow, Argb(kInvisible), Argb(kInvisible));
}

// A frame through the view service; a hollow brush leaves it unfilled (a
// null brush would take the service's own fill).
void DrawFrame(IQKViewService* service, IGYGraphics* graphics, Rect const& rect, CGYPen const& pen,
               CGYBrush const& brush)
{
    service->DrawSelectedRect(graphics, rect, &pen, &brush);
}

// The angle is the ellipse's parameter in radians, not the direction seen from the centre, unless
// width and height are equal. At 100 by 40 an angle of 0 lies 50 to the right of the centre, and a
// quarter of pi lies at about (35.4, 14.1) from it, which is seen at about 22 degrees.
Point OnEllipse(Point const& centre, double width, double height, double angle)
{
    return Point(centre.x + width / 2.0 * std::cos(angle), centre.y + height / 2.0 * std::sin(angle));
}

}  // namespace kqshape

// Filled by GetCalloutGeometry and meant to be used only when that returns true; after false the
// members may be unset or not finite.
struct CKQTopicDrawing::SCalloutGeometry {
    TQKRect<double> parent;  // in this drawing's space
    TQKPoint<double> centre;
    TQKPoint<double> tip;  // on the parent's rectangle, toward the centre
};

int CKQTopicDrawing::ShapeOutlineOf(int shape)
{
    // The signed test turns away a negative shape before the cast could make a huge index of it.
    // Shape 13 maps to outline 7, while 18 or -1 gives the empty outline.
    return shape >= 0 && shape < static_cast<int>(kqshape::kShapeOutlines.size())
               ? kqshape::kShapeOutlines[static_cast<std::size_t>(shape)]
               : kKQOutlineEmpty;
}

CGYPen CKQTopicDrawing::MakeShapePen() const
{
    // Pattern, colour and width each fall back to their own default, so a topic without a style
    // still gets a complete pen.
    CQKDStyle* style = GetStyle(false);
    return CreatePatternGYPen(kqshape::StyleVariant(style, kQKDAttrLinePattern).AsInteger(),
                              kqshape::ShapeColour(kqshape::StyleColour(style, kQKDAttrLineColor), IsInWYSIWYGMode()),
                              kqshape::StyleVariant(style, kQKDAttrLineWidth).AsDouble());
}

// The box is the area about to be filled. Callers widen it when a pointer belongs to the same
// fill, so body and pointer share one brush area.
CGYBrush CKQTopicDrawing::MakeShapeBrush(TQKRect<double> const& box) const
{
    CQKDStyle* style = GetStyle(false);
    bool const liveCopy = IsInWYSIWYGMode();
    return CreatePatternGYBrush(kqshape::StyleVariant(style, kQKDAttrFillPattern).AsInteger(),
                                kqshape::ShapeColour(kqshape::StyleColour(style, kQKDAttrFillForeColor), liveCopy),
                                kqshape::ShapeColour(kqshape::StyleColour(style, kQKDAttrFillBackColor), liveCopy),
                                &box);
}

// --- The paint entry and its frames ---------------------------------------------------------

void CKQTopicDrawing::DrawSelf(IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    // Painting is in the topic's own space, starting at (0, 0). The order sets what lies on top:
    // the shape, then the translucent feedback, then the clickable zones.
    TQKSize<double> const size = GetSize();
    DrawShape(graphics, TQKRect<double>(0.0, 0.0, size.Width(), size.Height()));
    DrawFeedback(graphics);
    DrawClicableZones(graphics);
}

void CKQTopicDrawing::DrawFeedback(IGYGraphics* graphics)
{
    CQKDDrawManager* manager = GetDrawManager();
    // Stands in when there is no manager. It lives to the end of the function because service may
    // point to it.
    CQKDDefaultViewService standalone;
    IQKViewService* service = manager != nullptr ? manager->ViewService() : &standalone;
    bool const onPaper = graphics->IsPrinting() || (manager != nullptr && manager->IsRenderingToBitmap());
    TQKSize<double> const size = GetSize();
    TQKRect<double> const bound(0.0, 0.0, size.Width(), size.Height());
    // One frame at most is drawn in this branch, and being a drop target goes before being
    // selected. A highlighted topic comes here only when the output is paper.
    if (!IsHighlighted() || onPaper) {
        if (manager != nullptr && manager->IsOverlapped(this))
            kqshape::DrawFrame(service, graphics, kqshape::Inflated(bound, kqshape::kDropTargetMargin),
                               kqshape::SolidPen(kqshape::Rgb(kqshape::kBluePen)),
                               kqshape::SolidBrush(kqshape::kBlueFill));
        else if (IsSelected() && !onPaper)
            kqshape::DrawFrame(service, graphics, kqshape::Inflated(bound, kqshape::kFeedbackMargin),
                               kqshape::SolidPen(kqshape::Rgb(kqshape::kGreenPen)),
                               kqshape::SolidBrush(kqshape::kGreenFill));
        return;
    }
    // The frame lies outside the topic: 100 by 40 is framed from (-2, -2) to (102, 42).
    kqshape::DrawFrame(service, graphics, kqshape::Inflated(bound, kqshape::kFeedbackMargin),
                       kqshape::SolidPen(kqshape::Rgb(kqshape::kOrangePen)), kqshape::SolidBrush(kqshape::kOrangeFill));
    // 0 means that no drop area is under the drag, so the orange frame is all that shows.
    if (m_nHighlightArea != 0)
        DrawDropAreas(graphics, service);
}

// The drop areas over the topic: the outer border (1), the inner border
// (2), the left and right thirds (3, 4), the middle's top and bottom (5, 6).
void CKQTopicDrawing::DrawDropAreas(IGYGraphics* graphics, IQKViewService* service)
{
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    // A margin of 15 percent on each side leaves an inner box of 70 percent, cut into three
    // columns of width c, the middle one into two halves of height r. At 300 by 100: m = 45, n =
    // 15, c = 70, r = 35, so the columns start at 45, 115 and 185 and end at 255.
    double const m = 0.15 * w;
    double const n = 0.15 * h;
    double const c = 0.7 * w / 3.0;
    double const r = 0.35 * h;
    // Runs halfway between the topic's edge and the inner box: m + 0.7 w equals w - m, which
    // leaves m / 2 free on each side.
    TQKRect<double> const border = kqshape::Box(m / 2.0, n / 2.0, m + 0.7 * w, n + 0.7 * h);
    TQKRect<double> const inner = kqshape::Box(m, n, 0.7 * w, 0.7 * h);
    TQKRect<double> const middleTop = kqshape::Box(m + c, n, c, r);
    TQKRect<double> const middleBottom = kqshape::Box(m + c, n + r, c, r);
    CGYPen const orange = kqshape::SolidPen(kqshape::Rgb(kqshape::kOrangePen));
    CGYBrush const areaFill = kqshape::SolidBrush(kqshape::kOrangeAreaFill);
    CGYBrush const hollow = kqshape::HollowBrush();
    switch (m_nHighlightArea) {
    case 1: {
        // An invisible pen keeps the four bars from showing edges where they meet.
        CGYPen const invisible = kqshape::SolidPen(kqshape::Argb(kqshape::kInvisible));
        // The side bars take the full height and the other two fit between them. The bars do not
        // overlap, so the translucent fill is no darker in the corners.
        for (TQKRect<double> const& bar :
             {kqshape::Box(0, 0, m / 2.0, h), kqshape::Box(w - m / 2.0, 0, m / 2.0, h),
              kqshape::Box(m / 2.0, 0, m + 0.7 * w, n / 2.0), kqshape::Box(m / 2.0, h - n / 2.0, m + 0.7 * w, n / 2.0)})
            kqshape::DrawFrame(service, graphics, bar, invisible, areaFill);
        kqshape::DrawFrame(service, graphics, border, orange, hollow);
        break;
    }
    case 2:
        // The border box is filled whole in blue, and the return skips the outlines of the inner
        // areas drawn after the switch.
        kqshape::DrawFrame(service, graphics, border, kqshape::SolidPen(kqshape::Rgb(kqshape::kBluePen)),
                           kqshape::SolidBrush(kqshape::kBlueFill));
        return;
    case 3: kqshape::DrawFrame(service, graphics, kqshape::Box(m, n, c, 0.7 * h), orange, areaFill); break;
    case 4: kqshape::DrawFrame(service, graphics, kqshape::Box(m + 2.0 * c, n, c, 0.7 * h), orange, areaFill); break;
    case 5: kqshape::DrawFrame(service, graphics, middleTop, orange, areaFill); break;
    // Takes area 6 and any other value not listed above; 0 is held back by DrawFeedback.
    default: kqshape::DrawFrame(service, graphics, middleBottom, orange, areaFill); break;
    }
    // Drawn after the fill so the lines stay visible on it. The inner box and the two middle
    // halves are enough to show the left and right columns too, which lie between their edges.
    for (TQKRect<double> const& outline : {inner, middleTop, middleBottom})
        kqshape::DrawFrame(service, graphics, outline, orange, hollow);
}

// --- Shapes -----------------------------------------------------------------------------

void CKQTopicDrawing::DrawShape(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    if (graphics == nullptr)
        return;
    // The shape comes first, because its fill would otherwise cover the number.
    DrawTopicOrCallout(rect, graphics);
    CKQTopicDrawingFields const& data = TopicProps();
    CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
    IQKRichTextService* text = manager != nullptr ? manager->GetRichTextService() : nullptr;
    if (data.m_sAutoNumber.empty() || text == nullptr)
        return;
    // The number's place comes from the stored inner rectangle and its offset in it, not from the
    // rectangle passed in.
    TQKPoint<double> const origin(data.m_rcInner.left + data.m_ptANum.x, data.m_rcInner.top + data.m_ptANum.y);
    text->DrawText(graphics, TQKRect<double>(origin, data.m_szANum), data.m_sAutoNumber, nullptr);
}

void CKQTopicDrawing::DrawTopicOrCallout(TQKRect<double> const& rect, IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    switch (StyleInteger(kKQAttrTopicShape, eShapeLine)) {
    case eShapeImage:
    case eShapePictureCallout: {
        CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
        // The picture is stretched over the whole rectangle without keeping its proportions, and
        // the outline and fill are painted on top of it. If none is found, the shape is drawn
        // alone.
        if (GYBMContext* picture = manager != nullptr ? manager->GetBGImageByID(TopicProps().m_nBGImageID) : nullptr)
            graphics->StretchImage(rect.left, rect.top, rect.Width(), rect.Height(), picture, nullptr, 1.0f);
        DrawConcreteShape(graphics, rect);
        break;
    }
    case kqshape::kLineCallout: DrawCalloutRect(rect, graphics, true); break;
    case kqshape::kRectangleCallout: DrawCalloutRect(rect, graphics, false); break;
    case kqshape::kRoundedCallout: DrawCalloutRoundRect(rect, graphics, false); break;
    case kqshape::kEllipseCallout: DrawCalloutEllipse(rect, graphics); break;
    case kqshape::kBubbleCallout: DrawCalloutBubble(rect, graphics); break;
    case kqshape::kThickRoundedCallout: DrawCalloutRoundRect(rect, graphics, true); break;
    case kqshape::kCloudCallout: DrawCalloutCloud(rect, graphics); break;
    default: DrawConcreteShape(graphics, rect); break;
    }
}

void CKQTopicDrawing::DrawConcreteShape(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    if (graphics == nullptr)
        return;
    int outline = ShapeOutlineOf(StyleInteger(kKQAttrTopicShape, eShapeLine));
    CGYPen pen = MakeShapePen();
    CGYBrush brush = MakeShapeBrush(rect);
    // The empty outline is swapped for a rectangle so that the brush has an area to fill. Only the
    // pen's colour changes; its width and pattern stay as styled.
    if (outline == kKQOutlineEmpty) {
        outline = kKQOutlineRectangle;
        pen.SetColor(kqshape::Argb(kqshape::kHiddenOutline));
    }
    CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
    graphics->DrawVectorFormat(manager != nullptr ? manager->GetShape(outline) : nullptr, rect.LeftTop(), rect.Size(),
                               &pen, &brush);
}

// --- Callouts -----------------------------------------------------------------------------

bool CKQTopicDrawing::GetCalloutGeometry(TQKRect<double> const& rect, SCalloutGeometry& geometry) const
{
    // A WYSIWYG copy gets no pointer to its parent.
    if (IsInWYSIWYGMode())
        return false;
    CKQTopicTail* tail = GetTopicTail();
    CQKDDrawing* parent = tail != nullptr ? tail->GetDestination() : nullptr;
    // An empty body has no border to leave from.
    if (parent == nullptr || parent == this || !(rect.Width() > 0.0) || !(rect.Height() > 0.0))
        return false;
    TQKPoint<double> const origin = GetGlobalOrigin();
    geometry.parent = parent->GetBoundRect();
    // The parent's bound is moved into this drawing's space by taking off the global origin: with
    // the origin at (300, 200), a parent from (100, 100) to (180, 140) becomes (-200, -100) to
    // (-120, -60).
    geometry.parent.OffsetRect(-origin.x, -origin.y);
    geometry.centre = rect.Centre();
    // The tip lies on the parent's border, on the side facing the middle of the body.
    geometry.tip = GetPointOnRect(geometry.parent, geometry.centre);
    // A centre on the parent's centre, or an empty parent, gives no
    // direction to point in.
    return kqshape::IsFinite(geometry.tip) && kqshape::IsFinite(geometry.centre);
}

// Paints a closed body with no pointer. It serves as the fallback of the pointed callouts, as the
// body of the others and as each figure of a trail, which is why the pen is handed in while the
// brush is made for the given rectangle.
void CKQTopicDrawing::DrawPlainCallout(TQKRect<double> const& rect, IGYGraphics* graphics, ECalloutBody body,
                                       CGYPen const& pen)
{
    TQKRect<double> box = rect;
    graphics->BeginPath();
    switch (body) {
    case ECalloutBody::kRectangle: graphics->AddRectangle(box); break;
    case ECalloutBody::kRoundedRectangle:
        AddRoundRect(rect, TQKPoint<double>(kqshape::kCalloutRadius, kqshape::kCalloutRadius), graphics);
        break;
    case ECalloutBody::kEllipse: graphics->AddEllipse(rect.left, rect.top, rect.Width(), rect.Height()); break;
    case ECalloutBody::kCloud: AddCloud(rect, graphics); break;
    }
    graphics->EndPath(true);
    graphics->DrawFillPath(pen, MakeShapeBrush(rect));
}

void CKQTopicDrawing::DrawCalloutRect(TQKRect<double> const& rect, IGYGraphics* graphics, bool lineOnly)
{
    if (graphics == nullptr)
        return;
    if (!lineOnly) {
        DrawCalloutPointer(rect, graphics, false);
        return;
    }
    CGYPen pen = MakeShapePen();
    // The copy has no line to its parent, so it keeps the border in the style's pen as its only
    // mark.
    if (IsInWYSIWYGMode()) {
        DrawPlainCallout(rect, graphics, ECalloutBody::kRectangle, pen);
        return;
    }
    // The body is its fill alone; the line to the parent is the callout's mark.
    DrawPlainCallout(rect, graphics, ECalloutBody::kRectangle, kqshape::SolidPen(kqshape::Argb(GY_ARGB{})));
    SCalloutGeometry geometry;
    if (!GetCalloutGeometry(rect, geometry))
        return;
    // Each end aims at the other side's centre: the foot on this body toward the parent's centre,
    // the tip on the parent toward this one's.
    TQKPoint<double> const foot = GetPointOnRect(rect, geometry.parent.Centre());
    if (!kqshape::IsFinite(foot))
        return;
    // The style's line pattern is replaced here: the line is dotted for pointer kind 1 and solid
    // for the others, while colour and width stay as styled.
    pen.SetPattern(GetCalloutPointer() == 1 ? lpDot : lpSolid);
    graphics->BeginPath();
    graphics->AddLine(geometry.tip, foot);
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicDrawing::DrawCalloutRoundRect(TQKRect<double> const& rect, IGYGraphics* graphics, bool thickBorder)
{
    if (graphics == nullptr)
        return;
    if (!thickBorder) {
        DrawCalloutPointer(rect, graphics, true);
        return;
    }
    CGYPen pen = MakeShapePen();
    // A styled width of 2 is drawn as 6. The WYSIWYG copy keeps the plain width.
    if (!IsInWYSIWYGMode())
        pen.SetWidth(pen.GetWidth() * kqshape::kThickBorderFactor);
    // The thick variant has no pointer, so the parent's position does not matter to it.
    DrawPlainCallout(rect, graphics, ECalloutBody::kRoundedRectangle, pen);
}

// The rectangle and rounded callouts: the body, then a pointer whose base
// 8 units wide sits on the body's border facing the parent. The base's own
// stretch of border is painted over in the fill's colour, so the body and
// the pointer read as one outline.
void CKQTopicDrawing::DrawCalloutPointer(TQKRect<double> const& rect, IGYGraphics* graphics, bool rounded)
{
    CGYPen const pen = MakeShapePen();
    TQKPoint<double> const radius(kqshape::kCalloutRadius, kqshape::kCalloutRadius);
    auto const body = rounded ? ECalloutBody::kRoundedRectangle : ECalloutBody::kRectangle;
    SCalloutGeometry geometry;
    // Each failed step from here on falls back to the plain body, before anything has been
    // painted, so the body is not drawn twice.
    if (!GetCalloutGeometry(rect, geometry)) {
        DrawPlainCallout(rect, graphics, body, pen);
        return;
    }
    TQKPoint<double> const foot = GetPointOnRect(rect, geometry.parent.Centre());
    double const dx = geometry.centre.x - foot.x;
    double const dy = geometry.centre.y - foot.y;
    double const length = std::hypot(dx, dy);
    // An empty body has its foot on its centre: no direction to turn the
    // base across.
    if (!kqshape::IsFinite(foot) || !(length > 0.0) || !std::isfinite(length)) {
        DrawPlainCallout(rect, graphics, body, pen);
        return;
    }
    // Sets the base at right angles to the line from foot to centre, 4 units to each side. For a
    // 100 by 40 body with its parent straight below, the foot is (50, 40), the centre (50, 20),
    // length 20 and k = 0.2, giving b1 = (46, 40) and b2 = (54, 40).
    double const k = kqshape::kPointerHalfBase / length;
    TQKPoint<double> const b1(foot.x + k * dy, foot.y - k * dx);
    TQKPoint<double> const b2(foot.x - k * dy, foot.y + k * dx);
    // Near a corner, or where the base is not parallel to the side, b1 and b2 lie off the border.
    // They are brought back onto it, so the pointer starts on the outline.
    TQKPoint<double> const q1 = rounded ? GetPointOnRoundRect(rect, radius, b1) : GetPointOnRect(rect, b1);
    TQKPoint<double> const q2 = rounded ? GetPointOnRoundRect(rect, radius, b2) : GetPointOnRect(rect, b2);
    if (!kqshape::IsFinite(q1) || !kqshape::IsFinite(q2)) {
        DrawPlainCallout(rect, graphics, body, pen);
        return;
    }
    // One brush made for body and tip together fills both, so a pattern that depends on its box
    // does not break where they meet.
    TQKRect<double> reach = rect;
    reach.ExtendToPoint(geometry.tip);
    CGYBrush const brush = MakeShapeBrush(reach);

    TQKRect<double> box = rect;
    graphics->BeginPath();
    if (rounded)
        AddRoundRect(rect, radius, graphics);
    else
        graphics->AddRectangle(box);
    graphics->EndPath(true);
    graphics->DrawFillPath(pen, brush);

    // Copying the pen keeps its width, so the seam covers the border's full thickness. It is made
    // solid because gaps in a pattern would let the border show through.
    CGYPen seam = pen;
    seam.SetColor(brush.GetForeground());
    seam.SetPattern(lpSolid);
    graphics->BeginPath();
    graphics->AddLine(q1, q2);
    graphics->EndPath(false);
    graphics->DrawPath(seam);

    // Comes after the seam so that the pointer's two lines are not painted over at q1 and q2. The
    // path is left open at its base, where a closing line would bring back the border just
    // covered.
    graphics->BeginPath();
    graphics->AddLine(q1, geometry.tip);
    graphics->AddLine(geometry.tip, q2);
    graphics->EndPath(false);
    graphics->DrawFillPath(pen, brush);
}

void CKQTopicDrawing::DrawCalloutEllipse(TQKRect<double> const& rect, IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    CGYPen const pen = MakeShapePen();
    SCalloutGeometry geometry;
    if (!GetCalloutGeometry(rect, geometry)) {
        DrawPlainCallout(rect, graphics, ECalloutBody::kEllipse, pen);
        return;
    }
    TQKPoint<double> const centre = geometry.centre;
    TQKPoint<double> const toward = geometry.parent.Centre();
    // Direction from the body's centre to the parent's, in radians. The two base points lie 0.2 to
    // either side of it: for a 100 by 40 body with its parent to the right, a = 0 and they sit
    // about 49 right of the centre and 4 above and below it.
    double const a = std::atan2(toward.y - centre.y, toward.x - centre.x);
    TQKPoint<double> const b1 =
        kqshape::OnEllipse(centre, rect.Width(), rect.Height(), a - kqshape::kEllipsePointerHalfAngle);
    TQKPoint<double> const b2 =
        kqshape::OnEllipse(centre, rect.Width(), rect.Height(), a + kqshape::kEllipsePointerHalfAngle);
    // The tip is worked out again toward the middle of the base, because the one in geometry aims
    // at the body's centre.
    TQKPoint<double> const tip =
        GetPointOnRect(geometry.parent, TQKPoint<double>((b1.x + b2.x) / 2.0, (b1.y + b2.y) / 2.0));
    if (!kqshape::IsFinite(tip) || !std::isfinite(a)) {
        DrawPlainCallout(rect, graphics, ECalloutBody::kEllipse, pen);
        return;
    }
    graphics->BeginPath();
    // The arc starts at b2 and sweeps a full turn less 0.4, ending at b1. The lines then go to the
    // tip and back to b2, so body and pointer form one closed outline and need no seam. Changing
    // the order would break the joins.
    graphics->AddArc(rect, a + kqshape::kEllipsePointerHalfAngle,
                     2.0 * kqshape::kPi - 2.0 * kqshape::kEllipsePointerHalfAngle);
    graphics->AddLine(b1, tip);
    graphics->AddLine(tip, b2);
    graphics->EndPath(true);
    TQKRect<double> bound = rect;
    // The bound takes in the tip, so the brush is made for the whole figure and not just the
    // ellipse.
    graphics->GetPathBound(&bound);
    graphics->DrawFillPath(pen, MakeShapeBrush(bound));
}

void CKQTopicDrawing::DrawCalloutBubble(TQKRect<double> const& rect, IGYGraphics* graphics)
{
    DrawCalloutTrail(rect, graphics, false);
}

void CKQTopicDrawing::DrawCalloutCloud(TQKRect<double> const& rect, IGYGraphics* graphics)
{
    DrawCalloutTrail(rect, graphics, true);
}

// Three figures growing from the parent toward the body, then the body.
void CKQTopicDrawing::DrawCalloutTrail(TQKRect<double> const& rect, IGYGraphics* graphics, bool clouds)
{
    if (graphics == nullptr)
        return;
    CGYPen const pen = MakeShapePen();
    auto const body = clouds ? ECalloutBody::kCloud : ECalloutBody::kEllipse;
    SCalloutGeometry geometry;
    // Without a usable geometry only the trail is dropped; the body below is drawn in either case.
    if (GetCalloutGeometry(rect, geometry)) {
        double const dx = geometry.centre.x - geometry.tip.x;
        double const dy = geometry.centre.y - geometry.tip.y;
        for (kqshape::STrailFigure const& figure : kqshape::kTrailFigures) {
            double const w = rect.Width() * figure.size;
            double const h = rect.Height() * figure.size;
            // Each figure is centred on the line from tip to centre. For a 120 by 60 body whose
            // centre lies 120 from the tip, the figures are 24 by 12, 40 by 20 and 60 by 30,
            // centred 20, 40 and 70 along the line.
            TQKPoint<double> const at(geometry.tip.x + dx * figure.along, geometry.tip.y + dy * figure.along);
            DrawPlainCallout(kqshape::Box(at.x - w / 2.0, at.y - h / 2.0, w, h), graphics, body, pen);
        }
    }
    // The body is painted last so that it covers the part of a figure that reaches under it.
    DrawPlainCallout(rect, graphics, body, pen);
}

// --- Path builders ----------------------------------------------------------------------

void CKQTopicDrawing::AddRoundRect(TQKRect<double> const& rect, TQKPoint<double> const& radius, IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    double const l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    double const rx = radius.x, ry = radius.y;
    // An arc is given by the box of its whole ellipse, which is twice the radius each way. Angles
    // start at the right and grow toward the bottom, so pi is the left side and the first quarter
    // runs from there to the top.
    double const dx = 2.0 * rx, dy = 2.0 * ry;
    graphics->AddArc(l, t, dx, dy, kqshape::kPi, kqshape::kPi / 2.0);
    graphics->AddLine(TQKPoint<double>(l + rx, t), TQKPoint<double>(r - rx, t));
    graphics->AddArc(r - dx, t, dx, dy, -kqshape::kPi / 2.0, kqshape::kPi / 2.0);
    graphics->AddLine(TQKPoint<double>(r, t + ry), TQKPoint<double>(r, b - ry));
    graphics->AddArc(r - dx, b - dy, dx, dy, 0.0, kqshape::kPi / 2.0);
    graphics->AddLine(TQKPoint<double>(r - rx, b), TQKPoint<double>(l + rx, b));
    graphics->AddArc(l, b - dy, dx, dy, kqshape::kPi / 2.0, kqshape::kPi / 2.0);
    graphics->AddLine(TQKPoint<double>(l, b - ry), TQKPoint<double>(l, t + ry));
}

void CKQTopicDrawing::AddCloud(TQKRect<double> const& rect, IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    // Scales a grid point to the rectangle: in a 162 by 112 box at (0, 0) the scale is 2, so (20,
    // 10) lands at (40, 20).
    auto const at = [&rect](std::size_t index) {
        return TQKPoint<double>(rect.left + rect.Width() * kqshape::kCloudPoints[index][0] / kqshape::kCloudGridWidth,
                                rect.top + rect.Height() * kqshape::kCloudPoints[index][1] / kqshape::kCloudGridHeight);
    };
    // Starts at 0, 3, 6, 9 and 12, so each curve begins at the point where the last one ended. The
    // test on start + 3 stops before index 15, which is only an end point.
    for (std::size_t start = 0; start + 3 < kqshape::kCloudPoints.size(); start += 3)
        graphics->AddBezier(at(start), at(start + 1), at(start + 2), at(start + 3));
}
