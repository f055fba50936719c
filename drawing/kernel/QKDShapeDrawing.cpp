/*
 * Builds, styles, paints and hit-tests a drawing made of figures, each a list of line, curve,
 * rectangle, ellipse or arc segments. The Add and Insert methods create a segment through the
 * object manager and hand it to a figure with its two joints; adding extends the last figure, so
 * the code keeps an open figure at the end of the list. Geometry is normalised to the drawing's
 * rectangle, so after points move RecalcNewRect refits the rectangle and rebases the segments, and
 * RecalcInvalidateRect sets the repaint margin. Painting and the hit tests scale the same segments
 * back to local or page coordinates.
 */
#include "QKDShapeDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "CQKArch.h"
#include "CQKObjectManagerT.h"
#include "CQKPreCopyObjectList.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "QKDActiveZone.h"
#include "QKDDrawManager.h"
#include "QKDShapeArc.h"
#include "QKDShapeBezier.h"
#include "QKDShapeEllipse.h"
#include "QKDShapeLine.h"
#include "QKDShapeRectangle.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"

QK_IMPLEMENT_RTTI(CQKDShapeDrawing, CQKDDrawing)

namespace {

// The shadow falls down and to the right of the shape's own direction.
constexpr double kShadowBaseAngle = 0.785398163375;
// Pick tolerance beyond the line width, and the margin beyond the extent.
constexpr double kPickSlack = 20.0;
// Added to the overhang that RecalcInvalidateRect measures, so the repaint margin stays at least
// this wide even when the points fill the rectangle exactly.
constexpr double kInvalidateSlack = 14.0;

// Picks out the kinds whose end points can be grabbed and which decide the drawing's extent. Null
// gives false, so HitTest can pass on what GetShape returns without a check of its own.
bool IsLineOrBezier(CQKDShape const* segment)
{
    return segment != nullptr && (segment->IsKindOf(&class_CQKDShapeLine) || segment->IsKindOf(&class_CQKDShapeBezier));
}

GY_COLOR ShapeArgb(GY_COLOR const& colour, bool translucent)
{
    GY_ARGB argb = colour.GetConvertedARGB();
    // An alpha of 128 out of 255 is about half opaque and replaces the colour's own alpha;
    // otherwise that alpha is kept.
    if (translucent)
        argb.alpha = 128;
    GY_COLOR out;
    out.SetColorARGB(argb);
    return out;
}

}  // namespace

// --- Object ---------------------------------------------------------------------

void CQKDShapeDrawing::Init()
{
    CQKDDrawing::Init();
    SetPreStage(true);
    // A drawing being read gets its figures from the store; making one
    // here would add an object to every read.
    auto* objects = GetObjectManager();
    if (objects != nullptr && objects->IsLoading())
        return;
    // Leaves a new drawing with one empty figure, the one the first added segment goes into.
    ClearPath();
    EnableResizing(kResizeAll);
}

void CQKDShapeDrawing::Serialize(CQKArch* archive)
{
    CQKDDrawing::Serialize(archive);
    // The base part has to be read or written first, as it stands first in the archive. After an
    // error the figures are left alone, because the position in the archive can no longer be
    // relied on.
    if (archive == nullptr || archive->HasError())
        return;
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        objects->_WriteObjVectorT(archive, Shape().m_figures);
        return;
    }
    if (auto* data = Write<CQKDShapeDrawingProp>())
        objects->_ReadObjVectorT(archive, data->m_figures, false);
}

void CQKDShapeDrawing::DoDelete()
{
    // The figures are objects of their own in the store, so deleting the drawing has to delete
    // them too. Those already deleted are skipped, and the base class goes last.
    for (CQKDShapeFigureRef const& figure : Shape().m_figures) {
        if (figure && !figure->IsDelete())
            figure->Delete();
    }
    CQKDDrawing::DoDelete();
}

void CQKDShapeDrawing::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDDrawing::RestoreSerializedData(stateManager);
    // The margin follows from the segments and the rectangle, so it is worked out again once the
    // restored data is in place.
    RecalcInvalidateRect();
}

// Copies the base part, then replaces the figures with clones owned by this drawing. A source of
// another drawing kind gives only its base part, and assigning a drawing to itself stops after the
// base part as well.
CQKDDrawing& CQKDShapeDrawing::assign(CQKDDrawing const& other)
{
    auto const* shape = dynamic_cast<CQKDShapeDrawing const*>(&other);
    CQKDDrawing::assign(other);
    if (shape == nullptr || shape == this)
        return *this;
    // A copy holds the other's figures only: the empty one its Init made
    // (and any it had) would otherwise stay in front of them.
    std::vector<CQKDShapeFigureRef> copies;
    for (CQKDShapeFigureRef const& figure : shape->Shape().m_figures) {
        if (CQKDShapeFigure* clone = figure ? figure->Clone() : nullptr) {
            clone->SetOwner(this);
            copies.emplace_back(clone);
        }
    }
    // Write comes before the old figures are touched: if it gives no data, this drawing keeps the
    // figures it had.
    auto* data = Write<CQKDShapeDrawingProp>();
    if (data == nullptr)
        return *this;
    for (CQKDShapeFigureRef const& old : data->m_figures) {
        if (old && !old->IsDelete())
            old->Delete();
    }
    data->m_figures = std::move(copies);
    // A source without usable figures still leaves one entry here. Should NewFigure fail, the
    // entry is an empty reference, which LastFigure later answers by creating a figure.
    if (data->m_figures.empty())
        data->m_figures.emplace_back(NewFigure());
    m_lastShapeMargin = shape->m_lastShapeMargin;
    return *this;
}

void CQKDShapeDrawing::PreCopy(CQKPreCopyObjectList<ClassID const*>& list)
{
    CQKDDrawing::PreCopy(list);
    // A drawing named twice (or named and reached from above) is asked
    // twice: what is listed already would be pasted a second time.
    for (CQKDShapeFigureRef const& figure : Shape().m_figures) {
        // A figure that is already listed is skipped together with its segments, since they were
        // considered when the figure was added.
        if (!figure || list.Holds(figure.Get()))
            continue;
        list.AddObject(figure.Get());
        for (size_t i = 0; i < figure->GetShapesNumber(); ++i) {
            // A segment is checked separately, because it may have been listed on its own before
            // its figure was reached.
            if (CQKDShape* segment = figure->GetShape(i); segment != nullptr && !list.Holds(segment))
                list.AddObject(segment);
        }
    }
}

// --- Figures ----------------------------------------------------------------------

CQKDShapeFigure* CQKDShapeDrawing::NewFigure()
{
    auto* objects = GetObjectManager();
    auto* figure = objects != nullptr
                       ? dynamic_cast<CQKDShapeFigure*>(objects->CreateObjectByClassID(&class_CQKDShapeFigure))
                       : nullptr;
    // Sets the owner but does not add the figure to the list; that is left to the caller, as
    // assign and ClearPath first replace the old figures.
    if (figure != nullptr)
        figure->SetOwner(this);
    return figure;
}

void CQKDShapeDrawing::ClearPath()
{
    auto* data = Write<CQKDShapeDrawingProp>();
    if (data == nullptr)
        return;
    // The figures are deleted before the list is cleared, because afterwards the list no longer
    // leads to them. One empty figure then takes their place.
    for (CQKDShapeFigureRef const& figure : data->m_figures) {
        if (figure && !figure->IsDelete())
            figure->Delete();
    }
    data->m_figures.clear();
    if (CQKDShapeFigure* figure = NewFigure())
        data->m_figures.emplace_back(figure);
}

CQKDShapeFigure* CQKDShapeDrawing::CreateFigure()
{
    auto* data = Write<CQKDShapeDrawingProp>();
    // The figure is created only once the data is writable; otherwise it would be left in the
    // store with no list holding it.
    CQKDShapeFigure* figure = data != nullptr ? NewFigure() : nullptr;
    if (figure != nullptr)
        data->m_figures.emplace_back(figure);
    return figure;
}

CQKDShapeFigure* CQKDShapeDrawing::GetFigure(size_t index) const
{
    std::vector<CQKDShapeFigureRef> const& figures = Shape().m_figures;
    return index < figures.size() ? figures[index].Get() : nullptr;
}

CQKDShapeFigure* CQKDShapeDrawing::LastFigure()
{
    // A drawing read with no figure (or a lost one) gets a figure first:
    // the add operations always extend the last one.
    size_t const count = GetFiguresNumber();
    if (CQKDShapeFigure* last = count > 0 ? GetFigure(count - 1) : nullptr; last != nullptr && !last->IsDelete())
        return last;
    return CreateFigure();
}

// An index past the end, an empty entry or a deleted figure falls back to the last figure: with
// two figures, index 5 inserts into figure 1. The position is then applied in that figure.
CQKDShapeFigure* CQKDShapeDrawing::FigureOrLast(size_t index)
{
    if (CQKDShapeFigure* figure = GetFigure(index); figure != nullptr && !figure->IsDelete())
        return figure;
    return LastFigure();
}

void CQKDShapeDrawing::EndFigure(bool close)
{
    if (close) {
        if (CQKDShapeFigure* last = LastFigure())
            last->CloseFigure(true);
    }
    // Done for open figures too, so the next added segment starts a new outline instead of
    // continuing the old one.
    CreateFigure();
}

// --- Construction -------------------------------------------------------------------

template <class Segment>
Segment* CQKDShapeDrawing::NewSegment()
{
    // Null when there is no object manager or when the created object is not a Segment, so callers
    // check the result before they set any geometry.
    auto* objects = GetObjectManager();
    return objects != nullptr ? dynamic_cast<Segment*>(objects->CreateObjectByClassID(Segment::GetTypeID()))
                              : nullptr;
}

void CQKDShapeDrawing::AddLine(TQKPoint<double> const& p1, TQKPoint<double> const& p2)
{
    auto* line = NewSegment<CQKDShapeLine>();
    CQKDShapeFigure* figure = LastFigure();
    if (line == nullptr || figure == nullptr)
        return;
    line->SetLine(p1, p2);
    // The figure receives the two end points beside the segment, because it keeps a first and a
    // last point of its own, which RenormalizeAllPoints also has to move.
    figure->AddShape(line, p1, p2);
}

void CQKDShapeDrawing::AddLine(double x1, double y1, double x2, double y2)
{
    AddLine(TQKPoint<double>(x1, y1), TQKPoint<double>(x2, y2));
}

void CQKDShapeDrawing::AddBezier(TQKPoint<double> const& p0, TQKPoint<double> const& c0, TQKPoint<double> const& c1,
                                 TQKPoint<double> const& p1)
{
    auto* bezier = NewSegment<CQKDShapeBezier>();
    CQKDShapeFigure* figure = LastFigure();
    if (bezier == nullptr || figure == nullptr)
        return;
    bezier->SetBezier(p0, c0, c1, p1);
    figure->AddShape(bezier, p0, p1);
}

// Gives a closed outline a figure to itself. If the last figure holds two lines, a new one is made
// for the segment, closed, and followed by an empty one, so the list ends as lines, rectangle,
// empty. An empty last figure is used directly, which gives rectangle, empty.
void CQKDShapeDrawing::AddClosedSingle(CQKDShape* segment, TQKPoint<double> const& corner)
{
    CQKDShapeFigure* figure = LastFigure();
    if (segment == nullptr || figure == nullptr)
        return;
    if (figure->GetShapesNumber() > 0)
        figure = CreateFigure();
    if (figure == nullptr)
        return;
    // The outline ends where it starts, so the same corner serves as both joints.
    figure->AddShape(segment, corner, corner);
    figure->CloseFigure(true);
    CreateFigure();
}

void CQKDShapeDrawing::AddRectangle(TQKRect<double> const& rect)
{
    auto* shape = NewSegment<CQKDShapeRectangle>();
    if (shape != nullptr)
        shape->SetRectangle(rect);
    // A segment that could not be created is passed on as null, and AddClosedSingle then leaves
    // the figures as they are.
    AddClosedSingle(shape, rect.LeftTop());
}

void CQKDShapeDrawing::AddRectangle(TQKPoint<double> const& p1, TQKPoint<double> const& p2)
{
    auto* shape = NewSegment<CQKDShapeRectangle>();
    if (shape != nullptr)
        shape->SetRectangle(p1, p2);
    // The joint is the first point as given, whichever corner of the rectangle that is.
    AddClosedSingle(shape, p1);
}

void CQKDShapeDrawing::AddRectangle(double x, double y, double w, double h)
{
    auto* shape = NewSegment<CQKDShapeRectangle>();
    if (shape != nullptr)
        shape->SetRectangle(x, y, w, h);
    AddClosedSingle(shape, TQKPoint<double>(x, y));
}

void CQKDShapeDrawing::AddEllipse(double x, double y, double w, double h)
{
    auto* shape = NewSegment<CQKDShapeEllipse>();
    if (shape != nullptr)
        shape->SetEllipse(x, y, w, h);
    AddClosedSingle(shape, TQKPoint<double>(x, y));
}

namespace {

// The arc's own end points as drawn, for an arc over the box (x, y, w, h).
std::pair<TQKPoint<double>, TQKPoint<double>> ShapeArcJoints(double x, double y, double w, double h, double start,
                                                             double sweep)
{
    // For the box (0, 0, 100, 50) with start 0 and a sweep of a quarter turn, the centre is (50,
    // 25) and the joints are (100, 25) and (50, 50). A negative sweep needs no special case, as
    // the end angle is simply start plus sweep.
    double const cx = x + 0.5 * w;
    double const cy = y + 0.5 * h;
    return {{cx + 0.5 * w * std::cos(start), cy + 0.5 * h * std::sin(start)},
            {cx + 0.5 * w * std::cos(start + sweep), cy + 0.5 * h * std::sin(start + sweep)}};
}

}  // namespace

void CQKDShapeDrawing::AddArc(double x, double y, double w, double h, double start, double sweep)
{
    auto* arc = NewSegment<CQKDShapeArc>();
    CQKDShapeFigure* figure = LastFigure();
    if (arc == nullptr || figure == nullptr)
        return;
    arc->SetArc(x, y, w, h, start, sweep);
    auto const [b, e] = ShapeArcJoints(x, y, w, h, start, sweep);
    figure->AddShape(arc, b, e);
}

// Both forms place the joints on the drawn arc.
void CQKDShapeDrawing::AddArc(TQKRect<double> const& rect, double start, double sweep)
{
    AddArc(rect.left, rect.top, rect.Width(), rect.Height(), start, sweep);
}

void CQKDShapeDrawing::InsertLine(TQKPoint<double> const& p1, TQKPoint<double> const& p2, size_t figure,
                                  size_t position)
{
    auto* line = NewSegment<CQKDShapeLine>();
    // Unlike the Add methods, inserting can reach an earlier figure, and FigureOrLast settles an
    // index that names none.
    CQKDShapeFigure* target = FigureOrLast(figure);
    if (line == nullptr || target == nullptr)
        return;
    line->SetLine(p1, p2);
    target->InsertShape(line, p1, p2, position);
}

void CQKDShapeDrawing::InsertLine(double x1, double y1, double x2, double y2, size_t figure, size_t position)
{
    InsertLine(TQKPoint<double>(x1, y1), TQKPoint<double>(x2, y2), figure, position);
}

void CQKDShapeDrawing::InsertArc(double x, double y, double w, double h, double start, double sweep, size_t figure,
                                 size_t position)
{
    auto* arc = NewSegment<CQKDShapeArc>();
    CQKDShapeFigure* target = FigureOrLast(figure);
    if (arc == nullptr || target == nullptr)
        return;
    arc->SetArc(x, y, w, h, start, sweep);
    auto const [b, e] = ShapeArcJoints(x, y, w, h, start, sweep);
    target->InsertShape(arc, b, e, position);
}

void CQKDShapeDrawing::InsertArc(TQKRect<double> const& rect, double start, double sweep, size_t figure,
                                 size_t position)
{
    InsertArc(rect.left, rect.top, rect.Width(), rect.Height(), start, sweep, figure, position);
}

void CQKDShapeDrawing::InsertBezier(TQKPoint<double> const& p0, TQKPoint<double> const& c0,
                                    TQKPoint<double> const& c1, TQKPoint<double> const& p1, size_t figure,
                                    size_t position)
{
    auto* bezier = NewSegment<CQKDShapeBezier>();
    CQKDShapeFigure* target = FigureOrLast(figure);
    if (bezier == nullptr || target == nullptr)
        return;
    bezier->SetBezier(p0, c0, c1, p1);
    target->InsertShape(bezier, p0, p1, position);
}

// --- Style ----------------------------------------------------------------------------

namespace shape_format_style {

void SetColour(CQKDStyle* style, EQKDStyleAttribID id, uint32_t value)
{
    // An attribute of another class is left unchanged, since the cast gives null.
    if (auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(id, true, true))) {
        GY_COLOR colour;
        colour = static_cast<QKULong>(value);
        attrib->SetValue(colour);
    }
}

void SetInteger(CQKDStyle* style, EQKDStyleAttribID id, int value)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, true, true)))
        attrib->SetValue(value);
}

// Write, Holds and KeyOf must cover the same eight fields. A field written here but missing from
// the other two would let drawings with different formats share one style.
void Write(CQKDStyle* style, CQKDShapeFormatData const& format)
{
    SetColour(style, kQKDAttrLineColor, format.m_lineColor);
    SetInteger(style, kQKDAttrLinePattern, format.m_lineStyle);
    SetInteger(style, kQKDAttrLineWidth, format.m_lineWeight);
    SetColour(style, kQKDAttrFillForeColor, format.m_fgColor);
    SetColour(style, kQKDAttrFillBackColor, format.m_bgColor);
    SetInteger(style, kQKDAttrFillPattern, format.m_pattern);
    SetInteger(style, kQKDAttrArrowBegin, format.m_arrowBegin);
    SetInteger(style, kQKDAttrArrowEnd, format.m_arrowEnd);
}

bool HoldsColour(CQKDStyle* style, EQKDStyleAttribID id, uint32_t value)
{
    auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(id, true, false));
    // A missing attribute counts as a mismatch, so SetStyleFromData makes a new shared style
    // instead of using one that is incomplete.
    if (attrib == nullptr)
        return false;
    GY_COLOR colour;
    colour = static_cast<QKULong>(value);
    return attrib->Value() == colour;
}

bool HoldsInteger(CQKDStyle* style, EQKDStyleAttribID id, int value)
{
    auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, true, false));
    return attrib != nullptr && attrib->Value().AsInteger() == value;
}

// Whether the style holds the format as Write left it.
bool Holds(CQKDStyle* style, CQKDShapeFormatData const& format)
{
    return HoldsColour(style, kQKDAttrLineColor, format.m_lineColor) &&
           HoldsInteger(style, kQKDAttrLinePattern, format.m_lineStyle) &&
           HoldsInteger(style, kQKDAttrLineWidth, format.m_lineWeight) &&
           HoldsColour(style, kQKDAttrFillForeColor, format.m_fgColor) &&
           HoldsColour(style, kQKDAttrFillBackColor, format.m_bgColor) &&
           HoldsInteger(style, kQKDAttrFillPattern, format.m_pattern) &&
           HoldsInteger(style, kQKDAttrArrowBegin, format.m_arrowBegin) &&
           HoldsInteger(style, kQKDAttrArrowEnd, format.m_arrowEnd);
}

// The format and the style it is laid over, as one key (FNV-1a); a key
// that two of them happen to share is told apart by Holds.
std::uint64_t KeyOf(CQKDStyle const* source, CQKDShapeFormatData const& format)
{
    std::uint64_t key = 14695981039346656037ULL;
    auto mix = [&key](std::uint64_t value) {
        // Feeds the eight bytes in, lowest first: 0x0102 mixes 02, then 01, then six zeros. The
        // multiplication wraps at 64 bits, which the hash relies on.
        for (int n = 0; n < 8; ++n) {
            key ^= (value >> (8 * n)) & 0xFF;
            key *= 1099511628211ULL;
        }
    };
    // The source style's ID goes in first, so the same format laid over two different styles
    // normally gives two keys.
    mix(static_cast<std::uint64_t>(source->GetID()));
    for (std::int64_t value : {std::int64_t{format.m_lineColor}, std::int64_t{format.m_lineStyle},
                               std::int64_t{format.m_lineWeight}, std::int64_t{format.m_fgColor},
                               std::int64_t{format.m_bgColor}, std::int64_t{format.m_pattern},
                               std::int64_t{format.m_arrowBegin}, std::int64_t{format.m_arrowEnd}})
        mix(static_cast<std::uint64_t>(value));
    return key;
}

}  // namespace shape_format_style

// A drawing that has no custom style yet (one the tool just made) shares a
// style of the format with every other drawing made so: its own custom
// style inherits everything from it and starts empty, where a full copy
// made two dozen attribute objects a drawing. A value the user changes
// later goes into the drawing's own style (GetAttribIn makes it there), so
// the shared style never changes and no drawing's change reaches another.
// A drawing that has its custom style already (a palette change on a
// selected shape) gets a full copy, as before.
void CQKDShapeDrawing::SetStyleFromData(CQKDShapeFormatData const& format)
{
    CQKDStyleManager* styles = GetStyleManager();
    CQKDStyle* current = GetStyle(false);
    if (styles == nullptr || current == nullptr)
        return;
    // The first call gets the style in effect, inherited or not, while this one asks for the
    // drawing's own. Null here means that the drawing has no custom style yet.
    CQKDStyle* replaced = GetStyle(true);
    if (replaced == nullptr) {
        std::uint64_t const key = shape_format_style::KeyOf(current, format);
        CQKDStyle* shared = styles->FindSharedMaster(key);
        // A style found under the key is used only if it still holds the eight values. Otherwise a
        // new one is made and kept under the same key.
        if (shared == nullptr || !shape_format_style::Holds(shared, format)) {
            shared = styles->DublicateStyle(current, false);
            if (shared == nullptr)
                return;
            shape_format_style::Write(shared, format);
            styles->KeepSharedMaster(key, shared);
        }
        // If the inheriting style cannot be made, the drawing stays on the style it had.
        if (CQKDStyle* own = styles->DublicateStyle(shared, true))
            SetStyle(own);
        return;
    }
    CQKDStyle* duplicate = styles->DublicateStyle(current, false);
    if (duplicate == nullptr)
        return;
    // The format is written before the style is set, so the drawing goes to its new style with the
    // values already in it.
    shape_format_style::Write(duplicate, format);
    // The custom style being replaced would stay in the store unused.
    SetStyle(duplicate);
    // Comes after SetStyle, when the drawing no longer uses the old style. The comparison keeps
    // the style just set from being deleted.
    if (replaced != duplicate && !replaced->IsDelete())
        replaced->Delete();
}

// --- Rectangle upkeep ---------------------------------------------------------------

template <class Visit>
void CQKDShapeDrawing::ForEachSegment(Visit&& visit) const
{
    // This is a reference into the drawing's data, so a visitor may change segments but must not
    // add or remove figures. Empty entries are skipped, while f, i and count still refer to the
    // full lists.
    std::vector<CQKDShapeFigureRef> const& figures = Shape().m_figures;
    for (size_t f = 0; f < figures.size(); ++f) {
        CQKDShapeFigure const* figure = figures[f].Get();
        if (figure == nullptr)
            continue;
        size_t const count = figure->GetShapesNumber();
        for (size_t i = 0; i < count; ++i) {
            if (CQKDShape* segment = figure->GetShape(i))
                visit(f, i, count, *segment);
        }
    }
}

// Rewrites the normalised points so that they keep their page positions when the rectangle
// changes. With from (0,0)-(100,100) and to (50,0)-(150,100), the point (1,0) lies at page (100,0)
// and becomes (0.5,0). The new rectangle needs a width and height other than zero.
void CQKDShapeDrawing::RenormalizeAllPoints(TQKRect<double> const& from, TQKRect<double> const& to)
{
    auto rebase = [&](TQKPoint<double> const& p) { return CQKDShape::NormalizePoint(CQKDShape::UnNormalizePoint(p, from), to); };
    // Every kind of segment and the figures' ends move with the rectangle,
    // so nothing drifts relative to the lines and curves.
    ForEachSegment([&](size_t, size_t, size_t, CQKDShape& segment) {
        if (auto* bezier = dynamic_cast<CQKDShapeBezier*>(&segment)) {
            bezier->SetBezier(rebase(bezier->GetBeginPoint()), rebase(bezier->GetBeginCtrlPoint()),
                              rebase(bezier->GetEndCtrlPoint()), rebase(bezier->GetEndPoint()));
        } else if (auto* line = dynamic_cast<CQKDShapeLine*>(&segment)) {
            line->SetLine(rebase(line->GetBeginPoint()), rebase(line->GetEndPoint()));
        } else if (auto* rect = dynamic_cast<CQKDShapeRectangle*>(&segment)) {
            TQKRect<double> const r = rect->GetRectangle();
            rect->SetRectangle(rebase(r.LeftTop()), rebase(TQKPoint<double>(r.right, r.bottom)));
        } else if (auto* ellipse = dynamic_cast<CQKDShapeEllipse*>(&segment)) {
            TQKPoint<double> const lt = rebase(ellipse->GetBeginPoint());
            TQKPoint<double> const rb = rebase(ellipse->GetEndPoint());
            // SetEllipse takes a size instead of a second corner, so the width and height come
            // from the two rebased corners.
            ellipse->SetEllipse(lt.x, lt.y, rb.x - lt.x, rb.y - lt.y);
        } else if (auto* arc = dynamic_cast<CQKDShapeArc*>(&segment)) {
            TQKRect<double> const r = arc->GetRect();
            // Start and sweep are kept as they are: they are measured in the ellipse's own scaled
            // frame, which moves and stretches with the box.
            arc->SetArc(TQKRect<double>(rebase(r.LeftTop()), rebase(TQKPoint<double>(r.right, r.bottom))),
                        arc->GetStart(), arc->GetSweep());
        }
    });
    for (CQKDShapeFigureRef const& figure : Shape().m_figures) {
        if (!figure)
            continue;
        figure->SetFirstPoint(rebase(figure->GetFirstPoint()));
        figure->SetLastPoint(rebase(figure->GetLastPoint()));
    }
}

// Fits the rectangle to the lines and curves without moving them on the page. In the rectangle
// (0,0)-(100,100), a line from (0.2,0.5) to (0.6,0.5) lies at (20,50)-(60,50); the new rectangle
// is (20,50)-(60,51) and the line becomes (0,0)-(1,0).
void CQKDShapeDrawing::RecalcNewRect()
{
    TQKRect<double> const old = GetBoundRect();
    TQKRect<double> extent(0, 0, 0, 0);
    bool any = false;
    ForEachSegment([&](size_t, size_t, size_t, CQKDShape& segment) {
        // Rectangles, ellipses and arcs do not count towards the extent, so a drawing made only of
        // these keeps its rectangle. They are still rebased when a line or curve beside them
        // changes it.
        if (!IsLineOrBezier(&segment))
            return;
        TQKPoint<double> const b = CQKDShape::UnNormalizePoint(segment.GetBeginPoint(), old);
        // The first point starts the extent; growing it from the initial zeros would pull the page
        // origin into the rectangle.
        if (!any)
            extent = TQKRect<double>(b.x, b.y, b.x, b.y);
        else
            extent.ExtendToPoint(b);
        any = true;
        extent.ExtendToPoint(CQKDShape::UnNormalizePoint(segment.GetEndPoint(), old));
        if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(&segment))
            bezier->ExtendRect(extent, old);
    });
    // Nothing to measure: the rectangle stays where it is.
    if (!any || !std::isfinite(extent.Width()) || !std::isfinite(extent.Height()))
        return;
    // A vertical line has no width, and rebasing divides by it, so a flat extent is made one unit
    // wide. The same goes for the height of a horizontal line.
    if (extent.Width() == 0.0)
        extent.right += 1.0;
    if (extent.Height() == 0.0)
        extent.bottom += 1.0;
    // The rebased points are right only together with the new size and origin, so these three
    // calls belong together.
    RenormalizeAllPoints(old, extent);
    SetSize(extent.Size());
    SetOrigin(extent.LeftTop());
}

void CQKDShapeDrawing::RecalcInvalidateRect()
{
    TQKRect<double> const bound = GetBoundRect();
    TQKRect<double> ext(0, 0, 0, 0);
    bool any = false;
    auto extend = [&](TQKPoint<double> const& normalised) {
        TQKPoint<double> const p = CQKDShape::UnNormalizePoint(normalised, bound);
        if (!any)
            ext = TQKRect<double>(p.x, p.y, p.x, p.y);
        else
            ext.ExtendToPoint(p);
        any = true;
    };
    ForEachSegment([&](size_t, size_t, size_t, CQKDShape& segment) {
        if (!IsLineOrBezier(&segment) && !segment.IsKindOf(&class_CQKDShapeEllipse))
            return;
        extend(segment.GetBeginPoint());
        extend(segment.GetEndPoint());
        if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(&segment)) {
            // A Bezier curve stays within the hull of its four points, so including the control
            // points covers it without sampling. The margin may come out wider than the curve
            // needs.
            extend(bezier->GetBeginCtrlPoint());
            extend(bezier->GetEndCtrlPoint());
        }
    });
    // The overhang is how far the points reach past the rectangle. With a rectangle from 0 to 100
    // across and a control point at 1.3, the point lies at 130, the overhang is 30 and the margin
    // 44. The absolute value makes points that stay inside widen the margin too, not narrow it.
    double const h = std::max(bound.left - ext.left, ext.right - bound.right);
    double const v = std::max(bound.top - ext.top, ext.bottom - bound.bottom);
    double margin = std::max(std::abs(h), std::abs(v)) + kInvalidateSlack;
    if (!std::isfinite(margin))
        margin = kInvalidateSlack;
    // The wider of the last and the present margin is set, so a shape that shrinks still has its
    // former area repainted. Going from 44 to 14 sets 44 once; as only 14 is remembered, the next
    // call can set 14.
    SetInvalidateMargin(std::max(m_lastShapeMargin, margin));
    m_lastShapeMargin = margin;
}

// --- Painting ------------------------------------------------------------------------

int CQKDShapeDrawing::CurrentTool() const
{
    CQKDDrawManager* manager = GetDrawManager();
    // Without a draw manager the drawing acts as if no tool were chosen.
    return manager != nullptr ? manager->GetDrawingTool() : kToolNone;
}

// Adds up the drawing's angle and those of its owners, stopping at the first owner that is not an
// active zone. DrawSelf uses the sum to turn the shadow's offset.
double CQKDShapeDrawing::ChainAngle() const
{
    double angle = GetAngle();
    // Bounded: owner chains from a store could loop.
    CQKDObject const* owner = GetOwner();
    for (int depth = 0; owner != nullptr && depth < 256; ++depth) {
        auto const* zone = dynamic_cast<CQKDActiveZone const*>(owner);
        if (zone == nullptr)
            break;
        angle += zone->GetAngle();
        owner = zone->GetOwner();
    }
    return angle;
}

bool CQKDShapeDrawing::HasPreStage() const
{
    // PreDrawSelf paints only the selection frame and the edit marks, so a drawing that is not
    // selected has nothing for this stage.
    return CQKDDrawing::HasPreStage() && IsSelected();
}

void CQKDShapeDrawing::DrawSelf(IGYGraphics* graphics)
{
    CQKDStyle* style = GetStyle(false);
    if (graphics == nullptr || style == nullptr)
        return;
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    TQKRect<double> const rect(0, 0, w, h);
    auto readVariant = [style](EQKDStyleAttribID id) {
        auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, false, false));
        return attrib != nullptr ? attrib->GetValue() : CQKVariant();
    };
    auto readColour = [style](EQKDStyleAttribID id) {
        auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(id, false, false));
        return attrib != nullptr ? attrib->GetValue() : GY_COLOR();
    };
    // A copy of the list, so that both drawing passes go over the same figures whatever happens to
    // the drawing's data in between.
    std::vector<CQKDShapeFigureRef> const figures = Shape().m_figures;
    int const shadow = readVariant(kQKDAttrShadowSize).AsInteger();
    // The shadow is drawn before the shape so that the shape covers it. A size of zero or less
    // means no shadow.
    if (shadow > 0) {
        GY_COLOR black;
        black = static_cast<QKULong>(0);
        CGYPen const pen(black, 0.0, static_cast<LinePatterns>(0));
        CGYBrush const brush = style->MakeBrushByStyle(kQKDAttrShadowForeColor, kQKDAttrShadowBackColor,
                                                       kQKDAttrShadowPattern, false, nullptr);
        // Size 10 with no angles gives t of an eighth turn and an offset of about (7.07, 7.07),
        // down and to the right. Subtracting the chain's angle offsets the rotation of the axes:
        // turned by an eighth, the offset becomes (10, 0) along the turned axes, which is the same
        // direction on the page.
        double const t = kShadowBaseAngle - (ChainAngle() + readVariant(kQKDAttrShadowAngle).AsDouble());
        graphics->PushTransform();
        graphics->Translate(shadow * std::cos(t), shadow * std::sin(t));
        for (CQKDShapeFigureRef const& figure : figures) {
            if (figure)
                figure->Draw(graphics, w, h, pen, brush, 0, 0);
        }
        // Takes the shadow's offset off again; without it the shape itself would be drawn shifted.
        graphics->PopTransform();
    }
    bool const translucent = IsInWYSIWYGMode();
    GY_COLOR const line = ShapeArgb(readColour(kQKDAttrLineColor), translucent);
    GY_COLOR const fore = ShapeArgb(readColour(kQKDAttrFillForeColor), translucent);
    GY_COLOR const back = ShapeArgb(readColour(kQKDAttrFillBackColor), translucent);
    CGYPen const pen =
        CreatePatternGYPen(readVariant(kQKDAttrLinePattern).AsInteger(), line, readVariant(kQKDAttrLineWidth).AsDouble());
    CGYBrush const brush = CreatePatternGYBrush(readVariant(kQKDAttrFillPattern).AsInteger(), fore, back, &rect);
    int const arrowBegin = readVariant(kQKDAttrArrowBegin).AsInteger();
    int const arrowEnd = readVariant(kQKDAttrArrowEnd).AsInteger();
    for (CQKDShapeFigureRef const& figure : figures) {
        if (figure)
            figure->Draw(graphics, w, h, pen, brush, arrowBegin, arrowEnd);
    }
}

void CQKDShapeDrawing::PreDrawSelf(IGYGraphics* graphics)
{
    // The frame and marks are aids for the screen, so they are left out when printing or rendering
    // to a bitmap.
    CQKDDrawManager* manager = GetDrawManager();
    if (graphics == nullptr || manager == nullptr || !IsSelected() || graphics->IsPrinting() ||
        manager->IsRenderingToBitmap())
        return;
    TQKSize<double> const size = GetSize();
    TQKRect<double> frame(0, 0, size.Width(), size.Height());
    frame.InflateRect(2.0, 2.0, 2.0, 2.0);
    int const tool = CurrentTool();
    // While points are edited the frame must not veil them.
    bool const editing = tool == kToolLine || tool == kToolSpline;
    GY_COLOR fill;
    // The first byte is the alpha: fully transparent while points are edited, otherwise a faint
    // green of 48 out of 255.
    fill.SetColorARGB(editing ? GY_ARGB{0x00, 0xFF, 0xFF, 0xFF} : GY_ARGB{0x30, 0x00, 0x80, 0x00});
    GY_COLOR green;
    green.SetColorARGB(GY_ARGB{0xFF, 0x00, 0xFF, 0x00});
    CGYPen const pen(green, 1.0, lpSolid);
    CGYBrush const brush(CGYBrush::kSolid, fill, fill);
    manager->ViewService()->DrawSelectedRect(graphics, frame, &pen, &brush);
    DrawAttachLine(graphics);
    if (!editing || IsInWYSIWYGMode())
        return;
    // The marks keep their screen size at every zoom.
    double const zoom = manager->GetZoomX();
    auto place = [&](TQKPoint<double> const& p) { return CQKDShape::UnNormalizePoint(p, frame); };
    ForEachSegment([&](size_t, size_t, size_t, CQKDShape& segment) {
        if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(&segment)) {
            TQKPoint<double> const b = place(bezier->GetBeginPoint());
            TQKPoint<double> const e = place(bezier->GetEndPoint());
            TQKPoint<double> const c0 = place(bezier->GetBeginCtrlPoint());
            TQKPoint<double> const c1 = place(bezier->GetEndCtrlPoint());
            // The control lines are drawn first so that the point marks lie on top of them. Each
            // joins a control point to the end it belongs to.
            DrawControlLine(graphics, c0, b, zoom);
            DrawControlLine(graphics, c1, e, zoom);
            DrawActivePoint(graphics, b, zoom, kEditPointRadius);
            DrawActivePoint(graphics, e, zoom, kEditPointRadius);
            DrawControlPoint(graphics, c0, zoom, kEditPointRadius);
            DrawControlPoint(graphics, c1, zoom, kEditPointRadius);
        } else if (segment.IsKindOf(&class_CQKDShapeLine)) {
            DrawActivePoint(graphics, place(segment.GetBeginPoint()), zoom, kEditPointRadius);
            DrawActivePoint(graphics, place(segment.GetEndPoint()), zoom, kEditPointRadius);
        }
    });
}

// --- Hit tests ------------------------------------------------------------------------

CQKDActiveZone* CQKDShapeDrawing::MouseOn(TQKPoint<double> const& point)
{
    // A drawing that is not selected must first be hit as a zone. A selected one goes on
    // regardless, so a segment that reaches outside the rectangle can still be picked.
    if (CQKDActiveZone::MouseOn(point) == nullptr && !IsSelected())
        return nullptr;
    TQKPoint<double> const global = GetGlobalOrigin();
    // The figures are tested in units measured from the drawing's left-top corner, so the global
    // origin is taken off first.
    TQKPoint<double> const local(point.x - global.x, point.y - global.y);
    // Segments accept points within half of the tolerance they are given: a pen 10 wide makes it
    // 30, which is 15 units to either side of the outline.
    double tolerance = kPickSlack;
    if (CQKDStyle* style = GetStyle(false))
        tolerance += style->MakePenByStyle(IsSelected() ? kQKDAttrSecondLineColor : kQKDAttrLineColor,
                                           kQKDAttrLinePattern, kQKDAttrLineWidth, false)
                         .GetWidth();
    CQKDActiveZone* hit = CQKDDrawing::MouseOn(point);
    int const tool = CurrentTool();
    // With no tool or a box tool, the base class's answer is enough for a selected drawing. With
    // another tool, such as the line or spline tool, the point has to meet a figure.
    if (hit != nullptr && IsSelected() && (tool == kToolNone || tool == kToolRectangle || tool == kToolEllipse))
        return hit;
    TQKSize<double> const size = GetSize();
    for (CQKDShapeFigureRef const& figure : Shape().m_figures) {
        if (figure && figure->PtInFigure(local, size.Width(), size.Height(), tolerance))
            return this;
    }
    return nullptr;
}

bool CQKDShapeDrawing::GetHitReach(TQKRect<double>& reach) const
{
    if (!CQKDDrawing::GetHitReach(reach))
        return false;
    // The pick pen's width comes from the pattern and width attributes
    // alone, so the selection's choice of colour does not change the reach.
    double width = 0.0;
    if (CQKDStyle* style = GetStyle(false))
        width = style->MakePenByStyle(kQKDAttrLineColor, kQKDAttrLinePattern, kQKDAttrLineWidth, false).GetWidth();
    // Has to stay at least as wide as the tolerance MouseOn uses, or points that MouseOn would
    // accept fall outside the reach. A negative width counts as zero.
    double const slack = kPickSlack + std::max(width, 0.0);
    reach.InflateRect(slack, slack, slack, slack);
    return std::isfinite(reach.left) && std::isfinite(reach.top) && std::isfinite(reach.right) &&
           std::isfinite(reach.bottom);
}

CQKDActiveZoneRefs CQKDShapeDrawing::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    if (!IsActive())
        return hits;
    TQKRect<double> const area(GetGlobalOrigin(), GetSize());
    // A cheap test of the whole area comes first, so the segments are looked at only for drawings
    // that the rectangle meets.
    if (!area.IsIntersectedWithRect(rect))
        return hits;
    TQKRect<double> const bounds = GetBoundRect();
    for (CQKDShapeFigureRef const& figure : Shape().m_figures) {
        // One figure is enough, and the break keeps the drawing from being listed once for each
        // figure it touches.
        if (figure && figure->RectInFigure(rect, bounds)) {
            hits.emplace_back(this);
            break;
        }
    }
    return hits;
}

CQKDActiveZone* CQKDShapeDrawing::PreMouseOn(TQKPoint<double> const& point)
{
    if (!IsSelected())
        return nullptr;
    TQKRect<double> const bounds = GetBoundRect();
    auto near = [&](TQKPoint<double> const& p) {
        return TQKPoint<double>::Distance(CQKDShape::UnNormalizePoint(p, bounds), point) <= kEditPointRadius;
    };
    bool found = false;
    ForEachSegment([&](size_t, size_t, size_t, CQKDShape& segment) {
        // ForEachSegment cannot be stopped early, so once a point is found the remaining visits
        // return at once.
        if (found || !IsLineOrBezier(&segment))
            return;
        if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(&segment))
            found = near(bezier->GetBeginCtrlPoint()) || near(bezier->GetEndCtrlPoint());
        found = found || near(segment.GetBeginPoint()) || near(segment.GetEndPoint());
    });
    return found ? this : nullptr;
}

// Collects the edit points near the given point, each with its figure and segment index and its
// role. The result is an object even when nothing is near; it then holds no points. The point must
// be in the same coordinates as GetOrigin, since the frame is built from it.
std::unique_ptr<CQKDHitShapeDrawing> CQKDShapeDrawing::HitTest(TQKPoint<double> const& point)
{
    auto result = std::make_unique<CQKDHitShapeDrawing>(this);
    TQKRect<double> const frame(GetOrigin(), GetSize());
    std::vector<CQKDShapeFigureRef> const& figures = Shape().m_figures;
    for (size_t f = 0; f < figures.size(); ++f) {
        CQKDShapeFigure const* figure = figures[f].Get();
        if (figure == nullptr)
            continue;
        size_t const count = figure->GetShapesNumber();
        for (size_t i = 0; i < count; ++i) {
            CQKDShape const* segment = figure->GetShape(i);
            if (!IsLineOrBezier(segment))
                continue;
            // A fresh copy for each segment, because a hit on the begin point below moves it.
            TQKPoint<double> p = point;
            TQKPoint<double> const b = CQKDShape::UnNormalizePoint(segment->GetBeginPoint(), frame);
            TQKPoint<double> const e = CQKDShape::UnNormalizePoint(segment->GetEndPoint(), frame);
            double limit = kEditPointRadius;
            auto const index = [](size_t n) { return static_cast<uint32_t>(n); };
            // Control points count only while nothing has been found, so an end point collected
            // earlier wins over a control point lying on it. A control hit ends the search in this
            // figure, and later figures are still searched.
            if (auto const* bezier = dynamic_cast<CQKDShapeBezier const*>(segment); bezier != nullptr &&
                                                                                    result->GetCount() == 0) {
                TQKPoint<double> const c0 = CQKDShape::UnNormalizePoint(bezier->GetBeginCtrlPoint(), frame);
                TQKPoint<double> const c1 = CQKDShape::UnNormalizePoint(bezier->GetEndCtrlPoint(), frame);
                if (TQKPoint<double>::Distance(c0, p) <= kEditPointRadius) {
                    result->addPoint(index(f), index(i), kShapeBeginControl, c0);
                    break;
                }
                if (TQKPoint<double>::Distance(c1, p) <= kEditPointRadius) {
                    result->addPoint(index(f), index(i), kShapeEndControl, c1);
                    break;
                }
            }
            // Two segments that share a vertex can both add it, one as its end and the other as
            // its begin, so the result names both sides of the joint.
            if (TQKPoint<double>::Distance(b, p) <= kEditPointRadius) {
                result->addPoint(index(f), index(i), i == 0 ? kShapeFigureBegin : kShapeSegmentBegin, b);
                // After a hit on the begin point, the end is compared with that point at a limit
                // of zero. An end 5 units away is then left out, while one at exactly the same
                // place is added too.
                p = b;
                limit = 0.0;
            }
            // The role depends on the position: in a figure of three segments, the begin of
            // segment 0 is the figure's begin, the end of segment 2 is the figure's end, and the
            // joints between them are segment points.
            if (TQKPoint<double>::Distance(e, p) <= limit)
                result->addPoint(index(f), index(i), i + 1 == count ? kShapeFigureEnd : kShapeSegmentEnd, e);
        }
    }
    return result;
}
