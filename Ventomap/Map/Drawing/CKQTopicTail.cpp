/*
 * Recalculates, places, paints and stores the line between two topics. A full update asks the
 * subtopic for the end point, refreshes the parent's extents, asks the parent for the begin point
 * and style, then sets the bound and turns the page points into the line's own coordinates, which
 * the painters read. Both recalculating halves write the shared m_drawable flag, so their callers
 * join the two results, and painting is skipped while it is false. A parent that updates many
 * lines runs UpdateEnd on them first and UpdateBeginAndBound afterwards. Changing either end
 * through the setters refreshes extents but leaves the points to a later update.
 */
#include "CKQTopicTail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "CGYPen.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKObjectManagerT.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"

QK_IMPLEMENT_RTTI(CKQTopicTail, CQKDConnector)

namespace {

using TailPainter = void (CKQTopicTail::*)(IGYGraphics*, CGYPen const&);

// By connection style.
constexpr std::array<TailPainter, 8> kTailPainters = {
    &CKQTopicTail::DrawTailNoLine,       &CKQTopicTail::DrawTailStraight,     &CKQTopicTail::DrawTailArc,
    &CKQTopicTail::DrawTailCurve,        &CKQTopicTail::DrawTailElbow,        &CKQTopicTail::DrawTailRoundedElbow,
    &CKQTopicTail::DrawTailShearedElbow, &CKQTopicTail::DrawTailAngle,
};

// A width or height up to this counts as flat, and RecalcBound then uses 1.0 so that a level or
// upright line still has an area.
constexpr double kFlatTailSize = 0.00001;
constexpr int kSolidPattern = 1;

// A style attribute of the topic, through its effective style; told by
// its class record, as every line of a moved branch asks for its colour.
template <class Attrib>
Attrib* TailStyleAttrib(CKQTopicDrawing const* topic, int id)
{
    // A missing topic, style or attribute, or one of another class, gives null, and the callers
    // then fall back to a default colour or a width of 1.0.
    CQKDStyle* style = topic != nullptr ? topic->GetStyle(false) : nullptr;
    return style != nullptr ? QKRttiCast<Attrib>(style->GetAttribIn(static_cast<EQKDStyleAttribID>(id), false, false))
                            : nullptr;
}

}  // namespace

CKQTopicTail::CKQTopicTail(Context* context) : CQKDConnector(context)
{
    SetInvalidateMargin(kRepaintMargin);
}

CKQTopicDrawing* CKQTopicTail::GetSourceTopic() const
{
    CQKDDrawing* source = GetSource();
    return source != nullptr && source->IsKindOf(&class_CKQTopicDrawing) ? static_cast<CKQTopicDrawing*>(source)
                                                                          : nullptr;
}

CKQTopicDrawing* CKQTopicTail::GetDestinationTopic() const
{
    CQKDDrawing* destination = GetDestination();
    return destination != nullptr && destination->IsKindOf(&class_CKQTopicDrawing)
               ? static_cast<CKQTopicDrawing*>(destination)
               : nullptr;
}

GY_COLOR CKQTopicTail::LineColourOf(GY_COLOR const& colour)
{
    // Other kinds of colour pass through unchanged; a plain word such as 0x800000FF becomes red
    // with alpha 0x80.
    if (colour.GetKind() != GY_COLOR::kPlain)
        return colour;
    return QKDStyleDefaults::ColourFromWord(colour.GetValue());
}

void CKQTopicTail::OnUndoRedo(EQKUndoObjectEventType type)
{
    // The base class goes first, and a line that is still deleted after it joins nothing.
    CQKDConnector::OnUndoRedo(type);
    if (IsDelete())
        return;
    if (CKQTopicDrawing* child = GetSourceTopic(); child != nullptr && !child->IsDelete())
        child->AddListener(this);
    CKQTopicDrawing* parent = GetDestinationTopic();
    if (parent == nullptr || parent->IsDelete())
        return;
    parent->AddListener(this);
    // The parent listens to the line only if its set of child tails already holds it, so the
    // membership has to be back before this runs.
    if (parent->GetChildTails().count(CKQTopicTailRef(this)) != 0)
        AddListener(parent);
}

// --- Ends -------------------------------------------------------------------------------

void CKQTopicTail::InitConnector(CQKDDrawing* source, CQKDDrawing* destination, QKULong cursor)
{
    CQKDConnector::InitConnector(source, destination, cursor);
    if (GetStyle(false) != nullptr)
        SetInvalidateMargin(kRepaintMargin);
    SetActive(false);
}

void CKQTopicTail::SetSource(CQKDDrawing* drawing)
{
    if (drawing == GetSource())
        return;
    // The new source is stored before the extents are refreshed, so the parent measures the line
    // with its new subtopic.
    CQKDConnector::SetSource(drawing);
    UpdateAll(true);
    // UpdateAll returns early when the source is null, so this call is what refreshes the parent
    // after a source has been cleared.
    if (CKQTopicDrawing* parent = GetDestinationTopic())
        parent->RecalcSubBounds();
}

void CKQTopicTail::SetDestination(CQKDDrawing* drawing)
{
    CQKDDrawing* const old = GetDestination();
    if (drawing == old)
        return;
    // The line leaves the old parent's tails before it joins the new one's, so it is not listed
    // under both.
    if (auto* oldParent = dynamic_cast<CKQTopicDrawing*>(old))
        oldParent->RemoveTopicTail(this);
    auto* parent = dynamic_cast<CKQTopicDrawing*>(drawing);
    if (parent != nullptr) {
        parent->AddTopicTail(this);
        // Beneath the parent in the drawing order.
        SetPosBeforeOtherDrawing(parent);
    }
    CQKDConnector::SetDestination(drawing);
    UpdateAll(true);
    // Needed for a line that has a parent but no source yet, as UpdateAll then returns before it
    // reaches the extents.
    if (parent != nullptr)
        parent->RecalcSubBounds();
}

// --- Recalculation ---------------------------------------------------------------------------

bool CKQTopicTail::RecalcBeginPoint()
{
    // Cleared first so that an early return leaves the line unpainted.
    m_drawable = false;
    CKQTopicDrawing* child = GetSourceTopic();
    CKQTopicDrawing* parent = GetDestinationTopic();
    if (child == nullptr || parent == nullptr)
        return false;
    EConnectionStyle style = GetConnectionStyle();
    // Style and point start from the stored values, and whatever they hold after the parent's call
    // is written back, even when it reports failure.
    TQKPoint<double> point = TailProps().m_pageBeginPoint;
    m_drawable = parent->GetDstConnectPoint(child, style, point);
    Change([&](CKQTopicTailProp& data) {
        data.m_pageBeginPoint = point;
        data.m_connectionStyle = style;
    });
    return m_drawable;
}

bool CKQTopicTail::RecalcEndPoint()
{
    m_drawable = false;
    CKQTopicDrawing* child = GetSourceTopic();
    if (child == nullptr)
        return false;
    TQKPoint<double> point = TailProps().m_pageEndPoint;
    bool const found = child->GetSrcConnectPoint(point);
    // The point is stored before the result is tested; a failure shows in m_drawable, not in the
    // point.
    Change([&point](CKQTopicTailProp& data) { data.m_pageEndPoint = point; });
    if (!found)
        return false;
    m_drawable = child->GetStyle(false) != nullptr;
    if (m_drawable) {
        // The colour is copied into the undoable data, while DrawSelf asks the topic again and
        // does not read this copy.
        auto* colour = TailStyleAttrib<CQKDStyleAttribColor>(child, kQKDAttrLineColor);
        GY_COLOR const line = colour != nullptr ? LineColourOf(colour->GetValue()) : GY_COLOR();
        Change([&line](CKQTopicTailProp& data) { data.m_lineColour = line; });
    }
    return m_drawable;
}

void CKQTopicTail::RecalcBound()
{
    // An undrawable line keeps its last origin and size.
    if (!m_drawable)
        return;
    TQKPoint<double> const a = TailProps().m_pageBeginPoint;
    TQKPoint<double> const b = TailProps().m_pageEndPoint;
    double const w = std::fabs(a.x - b.x);
    double const h = std::fabs(a.y - b.y);
    // The end points may lie in any order, so the origin takes the smaller of each coordinate.
    // Points (200,40) and (120,40) give origin (120,40) and size 80 by 1.
    SetOrigin(TQKPoint<double>(std::min(a.x, b.x), std::min(a.y, b.y)));
    SetSize(TQKSize<double>(w > kFlatTailSize ? w : 1.0, h > kFlatTailSize ? h : 1.0));
}

void CKQTopicTail::PlaceOnPage()
{
    // Comes before RecalcBound, while the line still has its old bound, so that the place it
    // leaves is repainted.
    Invalidate();
    RecalcBound();
    // Read after RecalcBound because the local points are relative to the new origin. With a
    // global origin of (120,40), the page point (200,40) becomes (80,0).
    TQKPoint<double> const origin = GetGlobalOrigin();
    TQKPoint<double> const a = TailProps().m_pageBeginPoint;
    TQKPoint<double> const b = TailProps().m_pageEndPoint;
    Change([&](CKQTopicTailProp& data) {
        data.m_beginPoint = TQKPoint<double>(a.x - origin.x, a.y - origin.y);
        data.m_endPoint = TQKPoint<double>(b.x - origin.x, b.y - origin.y);
    });
}

void CKQTopicTail::UpdateAll(bool subBoundsOnly)
{
    CKQTopicDrawing* parent = GetDestinationTopic();
    // Both ends must be set, but the destination need not be a topic; that is why parent is tested
    // separately below.
    if (GetSource() == nullptr || GetDestination() == nullptr)
        return;
    if (subBoundsOnly) {
        if (parent != nullptr)
            parent->RecalcSubBounds();
        return;
    }
    // Within a page refresh the line waits for its end, with its siblings.
    if (CKQVozuDevDrawManager* manager = parent != nullptr ? parent->GetVozuDevDrawManager() : nullptr;
        manager != nullptr && manager->GetBranchLineBatch().DeferLine(this))
        return;
    // The end first: the parent's extents include it, and a spread begin
    // point reads the extents.
    Invalidate();
    // Kept in a local because RecalcBeginPoint resets m_drawable and would lose the result of the
    // end.
    bool const ends = RecalcEndPoint();
    if (parent != nullptr)
        parent->RecalcSubBounds();
    bool const begins = RecalcBeginPoint();
    m_drawable = ends && begins;
    PlaceOnPage();
}

void CKQTopicTail::UpdateBegin()
{
    if (GetDestination() == nullptr)
        return;
    // Refreshes the page points and the flag only; the bound and the local points stay as they
    // were until PlaceOnPage runs.
    Invalidate();
    bool const begins = RecalcBeginPoint();
    bool const ends = RecalcEndPoint();
    m_drawable = ends && begins;
    Invalidate();
}

void CKQTopicTail::UpdateEnd()
{
    if (GetSource() == nullptr || GetDestination() == nullptr)
        return;
    Invalidate();
    // The result stays in m_drawable, where UpdateBeginAndBound picks it up once the parent has
    // refreshed its extents.
    RecalcEndPoint();
}

void CKQTopicTail::UpdateBeginAndBound()
{
    if (GetSource() == nullptr || GetDestination() == nullptr)
        return;
    // Must be read before RecalcBeginPoint overwrites it. Without an UpdateEnd before, a line that
    // was undrawable stays undrawable.
    bool const ends = m_drawable;
    bool const begins = RecalcBeginPoint();
    m_drawable = ends && begins;
    PlaceOnPage();
}

void CKQTopicTail::iShow()
{
    Show();
    UpdateAll(false);
}

bool CKQTopicTail::GetHitReach(TQKRect<double>& reach) const
{
    // Nothing of it is ever hit: an empty reach far from every point.
    reach = TQKRect<double>(0.0, 0.0, -1.0, -1.0);
    return true;
}

bool CKQTopicTail::CalcViaPoints(TQKPoint<double>& via1, TQKPoint<double>& via2) const
{
    // Finds where the line leaves the upright leg at p1.x (via1) and meets the level leg at p2.y
    // (via2), each 20 from the corner. From (0,0) to (100,60) they are (0,40) and (20,60). A side
    // of 20 or less is too short to cut, and its via point falls back to the end itself; if both
    // are short the result is false and via1 to via2 is the whole line.
    TQKPoint<double> const p1 = GetBeginPoint();
    TQKPoint<double> const p2 = GetEndPoint();
    bool const tall = std::fabs(p1.y - p2.y) > kCornerDistance;
    bool const wide = std::fabs(p1.x - p2.x) > kCornerDistance;
    via1 = tall ? TQKPoint<double>(p1.x, p2.y + (p1.y > p2.y ? kCornerDistance : -kCornerDistance)) : p1;
    via2 = wide ? TQKPoint<double>(p1.x + (p1.x < p2.x ? kCornerDistance : -kCornerDistance), p2.y) : p2;
    return tall || wide;
}

// --- Painting --------------------------------------------------------------------------------

void CKQTopicTail::DrawSelf(IGYGraphics* graphics)
{
    CKQTopicDrawing* child = GetSourceTopic();
    CQKDStyle* style = child != nullptr ? child->GetStyle(false) : nullptr;
    // A subtopic with a callout shape gets no branch line, whatever its connection style.
    if (graphics == nullptr || style == nullptr || IsCalloutShape(child->StyleInteger(kKQAttrTopicShape, eShapeLine)))
        return;
    QKLong const connection = TailProps().m_connectionStyle;
    // The style indexes the painter table and can come straight from an archive, so it is checked
    // against the table size first.
    if (!m_drawable || connection < 0 || connection >= static_cast<QKLong>(kTailPainters.size()))
        return;
    auto* colour = TailStyleAttrib<CQKDStyleAttribColor>(child, kQKDAttrLineColor);
    auto* width = TailStyleAttrib<CQKDStyleAttribVariant>(child, kQKDAttrLineWidth);
    CGYPen const pen = CreatePatternGYPen(kSolidPattern, colour != nullptr ? LineColourOf(colour->GetValue()) : GY_COLOR(),
                                          width != nullptr ? width->GetValue().AsDouble() : 1.0);
    (this->*kTailPainters[static_cast<std::size_t>(connection)])(graphics, pen);
}

// Holds the table's first slot, so that style 0 paints nothing without a special case in DrawSelf.
void CKQTopicTail::DrawTailNoLine(IGYGraphics* /*graphics*/, CGYPen const& /*pen*/) {}

void CKQTopicTail::DrawTailStraight(IGYGraphics* graphics, CGYPen const& pen)
{
    graphics->BeginPath();
    graphics->AddLine(GetBeginPoint(), GetEndPoint());
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicTail::DrawTailArc(IGYGraphics* graphics, CGYPen const& pen)
{
    TQKPoint<double> const p1 = GetBeginPoint();
    TQKPoint<double> const p2 = GetEndPoint();
    graphics->BeginPath();
    // The curve leaves p1 vertically and reaches p2 horizontally: from (0,0) to (100,60) the
    // control points are (0,30) and (50,60).
    graphics->AddBezier(p1, TQKPoint<double>(p1.x, (p1.y + p2.y) / 2.0), TQKPoint<double>((p1.x + p2.x) / 2.0, p2.y),
                        p2);
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicTail::DrawTailCurve(IGYGraphics* graphics, CGYPen const& pen)
{
    TQKPoint<double> const p1 = GetBeginPoint();
    TQKPoint<double> const p2 = GetEndPoint();
    // Both control points sit at the middle x, so the curve is level at both ends and forms an S.
    // From (0,0) to (100,60) they are (50,0) and (50,60).
    double const midX = (p1.x + p2.x) / 2.0;
    graphics->BeginPath();
    graphics->AddBezier(p1, TQKPoint<double>(midX, p1.y), TQKPoint<double>(midX, p2.y), p2);
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicTail::DrawTailElbow(IGYGraphics* graphics, CGYPen const& pen)
{
    TQKPoint<double> const p1 = GetBeginPoint();
    TQKPoint<double> const p2 = GetEndPoint();
    // The corner lies under or over the begin point at the height of the end point, so the upright
    // leg comes first.
    TQKPoint<double> const corner(p1.x, p2.y);
    graphics->BeginPath();
    graphics->AddLine(p1, corner);
    graphics->AddLine(corner, p2);
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicTail::DrawTailRoundedElbow(IGYGraphics* graphics, CGYPen const& pen)
{
    // The corner is cut by a straight piece: (0,0) to (100,60) runs through (0,40) and (20,60).
    TQKPoint<double> via1, via2;
    bool const corner = CalcViaPoints(via1, via2);
    graphics->BeginPath();
    if (corner)
        graphics->AddLine(GetBeginPoint(), via1);
    graphics->AddLine(via1, via2);
    if (corner)
        graphics->AddLine(via2, GetEndPoint());
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicTail::DrawTailShearedElbow(IGYGraphics* graphics, CGYPen const& pen)
{
    TQKPoint<double> via1, via2;
    bool const corner = CalcViaPoints(via1, via2);
    graphics->BeginPath();
    if (corner)
        graphics->AddLine(GetBeginPoint(), via1);
    // Same legs as the rounded elbow, but the piece between the via points is a curve that is
    // tangent to both. For (0,40) and (20,60) its control points are (0,50) and (10,60).
    graphics->AddBezier(via1, TQKPoint<double>(via1.x, (via1.y + via2.y) / 2.0),
                        TQKPoint<double>((via1.x + via2.x) / 2.0, via2.y), via2);
    if (corner)
        graphics->AddLine(via2, GetEndPoint());
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

void CKQTopicTail::DrawTailAngle(IGYGraphics* graphics, CGYPen const& pen)
{
    TQKPoint<double> via1, via2;
    bool const corner = CalcViaPoints(via1, via2);
    graphics->BeginPath();
    // Runs slanting to via2 and then level to the end, and via1 is not used: (0,0), (20,60),
    // (100,60). Without a corner via2 is the end point, so one segment is enough.
    graphics->AddLine(GetBeginPoint(), via2);
    if (corner)
        graphics->AddLine(via2, GetEndPoint());
    graphics->EndPath(false);
    graphics->DrawPath(pen);
}

// --- Store ------------------------------------------------------------------------------------

void CKQTopicTail::Serialize(CQKArch* archive)
{
    // Both branches must keep the same field order: base data, four points, colour, style,
    // drawable flag, then an integer and a real that are written as zero and dropped on loading.
    CQKDConnector::Serialize(archive);
    if (archive->IsStoring()) {
        CKQTopicTailProp const& props = TailProps();
        for (TQKPoint<double> const& p :
             {props.m_beginPoint, props.m_endPoint, props.m_pageBeginPoint, props.m_pageEndPoint})
            *archive << p.x << p.y;
        // A copy, because props is const here and the same Serialize call also fills the colour on
        // loading.
        GY_COLOR colour = props.m_lineColour;
        colour.Serialize(*archive);
        *archive << props.m_connectionStyle << m_drawable << static_cast<QKLong>(0) << 0.0;
        return;
    }
    if (auto* data = Write<CKQTopicTailProp>()) {
        for (TQKPoint<double>* p :
             {&data->m_beginPoint, &data->m_endPoint, &data->m_pageBeginPoint, &data->m_pageEndPoint})
            *archive >> p->x >> p->y;
        data->m_lineColour.Serialize(*archive);
        QKLong unused = 0;
        double unusedReal = 0.0;
        *archive >> data->m_connectionStyle >> m_drawable >> unused >> unusedReal;
    }
    SetInvalidateMargin(kRepaintMargin);
}
