// The preparation's steps after the placement: page links checked, branch
// and connected-object marks checked against the links they need, and the
// ends of a one-dimensional paint glued to the paints they lie on.

#include <cmath>

#include "CCompiler.h"
#include "CDocProperties.h"
#include "CGroup.h"
#include "CPaint.h"
#include "CSheetItem.h"
#include "CTool.h"
#include "CellPreparation.h"
#include "SiblingDotIndex.h"

namespace {

// A connection dot matches a point within these, the sibling search
// strictly, the page-wide one inclusively.
constexpr double kSiblingTolerance = 0.0001;
// The page-wide search is a hundred times tighter than the sibling one, so a dot 0.00005 off the
// point is taken from a sibling but not from elsewhere on the page.
constexpr double kPageTolerance = 0.000001;
// Frame points use this in both searches, strictly in MyConnectPointsForPrepare and inclusively in
// GlobMyConnectPoints.
constexpr double kFramePointTolerance = 0.0001;

// A cell with this flag carries a bare value, so there is no formula text from which
// PrepareConnectedObject could read a paint's ID.
bool IsValueOnly(CSheetItem const& cell)
{
    return (cell.GetFormulaFlags() & CSheetItem::kNoFormula) != 0;
}

// The children of parent visited first to last (forward) or last to
// first, until visit answers true; the paint met.
template <typename Visit>
CPaint* FindSibling(CGroup const* parent, bool forward, Visit visit)
{
    if (parent == nullptr)
        return nullptr;
    int const n = parent->GetChildCount();
    for (int k = 0; k < n; ++k) {
        CPaint* candidate = parent->GetChild(forward ? k : n - 1 - k);
        if (visit(*candidate))
            return candidate;
    }
    return nullptr;
}

}  // namespace

// Width and height are compiled before the local pin, because the pin cells are compiled as
// proportions of them and need their bases ready.
void CPaint::CompileTransform()
{
    using legacy_cells::CompilePlain;
    using legacy_cells::CompileProportional;
    TRANSFORM& t = m_transform;
    for (CSheetItem* cell : {static_cast<CSheetItem*>(&t.width), static_cast<CSheetItem*>(&t.height),
                             static_cast<CSheetItem*>(&t.angle), static_cast<CSheetItem*>(&t.originX),
                             static_cast<CSheetItem*>(&t.originY), static_cast<CSheetItem*>(&t.flipX),
                             static_cast<CSheetItem*>(&t.flipY), static_cast<CSheetItem*>(&m_fill)})
        CompilePlain(*cell, *this);
    CompileProportional(t.localPinX, t.width, *this);
    CompileProportional(t.localPinY, t.height, *this);
}

// Cells that hold a position along x are tied to the width and those along y to the height, so
// that dots follow a resize. Behaviour, variable and action cells have no such base and are
// compiled plainly.
void CPaint::CompileDotsAndActions()
{
    using legacy_cells::CompilePlain;
    using legacy_cells::CompileProportional;
    TRANSFORM& t = m_transform;
    for (auto const& dot : m_connectDots) {
        CompileProportional(dot->x, t.width, *this);
        CompileProportional(dot->y, t.height, *this);
    }
    for (auto const& dot : m_controlDots) {
        CompileProportional(dot->x, t.width, *this);
        CompileProportional(dot->y, t.height, *this);
        CompileProportional(dot->xDynamic, t.width, *this);
        CompileProportional(dot->yDynamic, t.height, *this);
        CompilePlain(dot->xBehaviour, *this);
        CompilePlain(dot->yBehaviour, *this);
    }
    for (auto const& variable : m_variables) {
        CompilePlain(variable->x, *this);
        CompilePlain(variable->y, *this);
    }
    for (auto const& action : m_actions)
        for (CSheetItem* cell : {static_cast<CSheetItem*>(&action->action), static_cast<CSheetItem*>(&action->menu),
                                 static_cast<CSheetItem*>(&action->prompt), static_cast<CSheetItem*>(&action->checked),
                                 static_cast<CSheetItem*>(&action->disabled)})
            CompilePlain(*cell, *this);
}

void CPaint::CompileFormulas()
{
    CompileTransform();
    CompileDotsAndActions();
    // Only a one-dimensional paint has its end cells compiled here. GlueEnds compiles the same
    // four again before it reads them.
    if (!m_twoDimensional)
        for (CSheetItem* cell : {&m_beginX, &m_beginY, &m_endX, &m_endY})
            legacy_cells::CompilePlain(*cell, *this);
}

// Climbs to the group that has no parent of its own. A paint without a parent gets nullptr, so
// callers test the result before they search from it.
CGroup* CPaint::GetPageRoot() const
{
    // Groups nest as deep as the reader allows; the chain of parents has
    // no cycle because each group owns its children.
    CGroup* root = m_parent;
    while (root != nullptr && root->m_parent != nullptr)
        root = root->m_parent;
    return root;
}

// Turns a formula's text into the paint it refers to, by way of the ID the compiler reads from it.
// An ID of -1, a paint outside a group or an ID that the root can't find all end in nullptr.
CPaint* CPaint::GetPaintByFormula(CString const& formula) const
{
    int const id = CCompiler::GetPaintIDByFormula(formula);
    CGroup* root = GetPageRoot();
    if (id == -1 || root == nullptr)
        return nullptr;
    return root->GetPaintByID(id);
}

// Brings the page point into this paint's own coordinates once, then compares each axis
// separately. A dot at x = 2 accepts a local x of 2.00005 but not 2.0002. The first matching dot
// in list order wins, and -1 means none.
int CPaint::MyConnectDotForPrepare(CDPoint p) const
{
    CDPoint const local = Local(p);
    for (std::size_t i = 0; i < m_connectDots.size(); ++i) {
        tagConnectDot const& dot = *m_connectDots[i];
        if (std::fabs(dot.x.GetDataDouble() - local.x) < kSiblingTolerance &&
            std::fabs(dot.y.GetDataDouble() - local.y) < kSiblingTolerance)
            return static_cast<int>(i);
    }
    return -1;
}

// Tests the four odd-numbered frame points and, on a match, replaces p with the exact point in
// page coordinates. On -1 the argument is left unchanged. A paint that is not idle or has a
// non-zero behaviour offers no points.
int CPaint::MyConnectPointsForPrepare(CDPoint& p) const
{
    if (!IsIdle() || GetBehavior() != 0)
        return -1;
    // A branch is measured by the rectangle InitBranchRect fills, not by m_frame. Its points are
    // compared with p directly, without the step through Local that the other paints need below.
    if (IsBranch()) {
        CDRect box;
        const_cast<CPaint*>(this)->InitBranchRect(box);
        for (int index : {1, 3, 5, 7}) {
            CDPoint const point = box.GetPointByIndex(index);
            if (std::fabs(point.x - p.x) < kFramePointTolerance && std::fabs(point.y - p.y) < kFramePointTolerance) {
                p = point;
                return index;
            }
        }
        return -1;
    }
    CDPoint const local = Local(p);
    for (int index : {1, 3, 5, 7}) {
        CDotPoint const& frame = m_frame[index];
        if (std::fabs(frame.x - local.x) < kFramePointTolerance && std::fabs(frame.y - local.y) < kFramePointTolerance) {
            p = Global(CDPoint{frame.x, frame.y});
            return index;
        }
    }
    return -1;
}

// On entry *found names a paint to leave out, on a match it receives this paint. Callers must
// therefore set it before the call, as GlueOnPage does with the paint being glued.
int CPaint::GlobMyConnectDot(CDPoint p, CPaint** found, bool twoDimensional)
{
    if (m_twoDimensional != twoDimensional || *found == this)
        return -1;
    CDPoint const local = Local(p);
    for (std::size_t i = 0; i < m_connectDots.size(); ++i) {
        tagConnectDot const& dot = *m_connectDots[i];
        if (std::fabs(dot.x.GetDataDouble() - local.x) <= kPageTolerance &&
            std::fabs(dot.y.GetDataDouble() - local.y) <= kPageTolerance) {
            *found = this;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A loose search that also moves p onto the dot it found. The first dot within reach wins, even
// when a later one is nearer.
int CPaint::MyConnectDotInGroup(CDPoint& p, CPaint** found, bool twoDimensional)
{
    if (!IsIdle() || m_twoDimensional != twoDimensional || *found == this || IsVisibleLock(1))
        return -1;
    // The reach applies to each axis in local units: 10 at a hit scale of 1 or without a tool, 20
    // at a scale of 2.
    double const reach = 10.0 * (m_tool != nullptr ? m_tool->GetHitScale() : 1.0);
    CDPoint const local = Local(p);
    for (std::size_t i = 0; i < m_connectDots.size(); ++i) {
        CDPoint const dot{m_connectDots[i]->x.GetDataDouble(), m_connectDots[i]->y.GetDataDouble()};
        if (std::fabs(dot.x - local.x) <= reach && std::fabs(dot.y - local.y) <= reach) {
            p = Global(dot);
            *found = this;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The page-wide counterpart of MyConnectPointsForPrepare. It takes p by value, so the caller
// learns the paint and the index but not the exact point, and *found works as in GlobMyConnectDot.
int CPaint::GlobMyConnectPoints(CDPoint p, CPaint** found, bool twoDimensional)
{
    if (!IsIdle() || m_twoDimensional != twoDimensional || *found == this || GetBehavior() != 0)
        return -1;
    CDPoint const local = Local(p);
    for (int index : {1, 3, 5, 7}) {
        CDotPoint const& frame = m_frame[index];
        if (std::fabs(frame.x - local.x) <= kFramePointTolerance && std::fabs(frame.y - local.y) <= kFramePointTolerance) {
            *found = this;
            return index;
        }
    }
    return -1;
}

// The page link is checked first, because a link that it sets to -1 must not be handed on by the
// branch step below. The type marks are settled next, and the work then splits by dimension.
void CPaint::PrepareLinks()
{
    PrepareHyperlink();
    // A branch mark holds only on a group with at least two control dots; otherwise the paint
    // becomes an ordinary one of type 0.
    if (IsBranch() && (m_controlDots.size() < 2 || GetIDClass() != kGroup))
        m_type = 0;
    // A branch's link moves to the paint that holds its text and to its symbol group. Each gets
    // its own copy through Eq, since the branch's link object is destroyed at the end of this
    // block.
    if (IsBranch() && m_hyperlink != nullptr && m_hyperlink->m_nType != -1) {
        CPaint* textOwner = nullptr;
        if (FindTextOwnerText(&textOwner) != nullptr && textOwner != nullptr && textOwner != this) {
            if (textOwner->m_hyperlink == nullptr)
                textOwner->m_hyperlink = std::make_unique<CHyperLink>();
            textOwner->m_hyperlink->Eq(m_hyperlink.get());
        }
        if (CPaint* symbols = GetSymbolGroup()) {
            if (symbols->m_hyperlink == nullptr)
                symbols->m_hyperlink = std::make_unique<CHyperLink>();
            symbols->m_hyperlink->Eq(m_hyperlink.get());
        }
        m_hyperlink.reset();
    }
    if (IsMainIdea())
        InitIndCDPosSettings(-1);
    // Two-dimensional paints have no ends to glue, so they leave here after the connected-object
    // check.
    if (m_twoDimensional) {
        if (IsConnectedObject())
            PrepareConnectedObject();
        return;
    }
    GlueEnds();
}

// A link of type 4 must name a page from 0 to the page count less one. With three pages, 0 to 2
// are kept and 3 turns the type into -1. Without a tool or document properties the count is 0, so
// no page passes.
void CPaint::PrepareHyperlink()
{
    if (m_hyperlink == nullptr || m_hyperlink->m_nType != 4)
        return;
    int const pages = m_tool != nullptr && m_tool->GetDocProperties() != nullptr
                          ? m_tool->GetDocProperties()->GetPageCount()
                          : 0;
    // A negative page passes "not below the page count" too: it names no
    // page either.
    if (m_hyperlink->m_nPage >= pages || m_hyperlink->m_nPage < 0)
        m_hyperlink->m_nType = -1;
}

// For a group, the text found may belong to a paint nested in it, so the children are searched for
// the first non-group paint that returns the same pointer. The text can come back with *owner
// still null, which is why PrepareLinks tests both.
CText* CPaint::FindTextOwnerText(CPaint** owner)
{
    CText* text = GetTextPtr(false);
    *owner = nullptr;
    if (text == nullptr)
        return nullptr;
    if (GetIDClass() != kGroup) {
        *owner = this;
        return text;
    }
    static_cast<CGroup*>(this)->ForEachPaint([&](CPaint& paint) {
        if (*owner == nullptr && paint.GetIDClass() != kGroup && paint.GetTextPtr(true) == text)
            *owner = &paint;
    });
    return text;
}

// Finds the paint a connected object hangs on from the formulas of its origin cells. When either
// cell has no formula there is nothing to follow, and anything but a callout loses its mark.
void CPaint::PrepareConnectedObject()
{
    CSheetItem const& x = m_transform.originX;
    CSheetItem const& y = m_transform.originY;
    if (IsValueOnly(x) || IsValueOnly(y)) {
        if (!IsCallout())
            m_type = 0;
        return;
    }
    CPaint* first = GetPaintByFormula(x.GetFormulaText());
    CPaint* second = GetPaintByFormula(y.GetFormulaText());
    // A callout keeps its type even when the lookups fail, and its two cells may name different
    // paints; the one named by y is then used.
    if (IsCallout()) {
        if (first != nullptr && second != nullptr)
            SetConnectToBranch(second);
        return;
    }
    // Any other connected object needs both cells to name the same paint. If x names paint 7 and y
    // paint 9, the mark is cleared.
    if (first != nullptr && first == second)
        SetConnectToBranch(first);
    else
        m_type = 0;
}

// Works in a fixed order: compile the end cells, take both page points, reset the old links, find
// a target for each end, then move the ends onto the dots found. A target left null means that the
// end is free, which the final check relies on.
void CPaint::GlueEnds()
{
    using legacy_cells::CompilePlain;
    for (CSheetItem* cell : {&m_beginX, &m_beginY, &m_endX, &m_endY})
        CompilePlain(*cell, *this);
    auto toPage = [this](CSheetItem const& x, CSheetItem const& y) {
        CDPoint const local{x.GetDataDouble(), y.GetDataDouble()};
        return m_parent != nullptr ? m_parent->Global(local) : local;
    };
    // Both points are taken before any gluing, because GlueToPaint may write a centre into the end
    // cells and a later reading would search from the wrong place.
    CDPoint const begin = toPage(m_beginX, m_beginY);
    CDPoint const end = toPage(m_endX, m_endY);
    m_beginXLink = m_beginYLink = m_endXLink = m_endYLink = nullptr;
    // A target equal to this paint marks an end still to be searched for. A stored target is kept
    // only together with glue kind 1.
    if (m_beginTarget == nullptr || m_beginGlue != 1)
        m_beginTarget = this;
    if (m_endTarget == nullptr || m_endGlue != 1)
        m_endTarget = this;
    // Each bundle holds pointers to the members of one end, so the helpers can take it by value
    // and still change this paint.
    GlueEnd const beginEnd{&m_beginX, &m_beginY, &m_beginGlue, &m_beginTarget, &m_beginXLink, &m_beginYLink};
    GlueEnd const endEnd{&m_endX, &m_endY, &m_endGlue, &m_endTarget, &m_endXLink, &m_endYLink};
    // The begin searches siblings first to last and the end last to first. Where two siblings
    // match the same point, the begin takes the lower and the end the higher.
    ResolveGlue(beginEnd, begin, true);
    ResolveGlue(endEnd, end, false);
    TakeGluedDot(beginEnd);
    TakeGluedDot(endEnd);
    if (m_type == 24)
        CheckOneDimensionalConnection();
}

// Kind 0 looks for a connection dot, and any other kind looks for a whole paint, but only when
// GlueEnds left the target at this. An end with kind 1 and a stored target is thus kept as it is.
// A failed search leaves kind 0 and a null target.
void CPaint::ResolveGlue(GlueEnd end, CDPoint point, bool forward)
{
    if (*end.kind == 0) {
        if (!GlueToDot(end, point, forward)) {
            *end.kind = 0;
            *end.target = nullptr;
        }
        return;
    }
    if (*end.target != this)
        return;
    if (!GlueToPaint(end, point, forward)) {
        *end.kind = 0;
        *end.target = nullptr;
    }
}

template <typename Search, typename Take>
bool CPaint::GlueOnPage(CDPoint point, Search search, Take take)
{
    // The whole page, two-dimensional paints first, when no sibling took
    // the end.
    CGroup* root = GetPageRoot();
    if (root == nullptr)
        return false;
    // found starts as this paint, which the searches read as the paint to leave out. It is set
    // anew for each pass, and a result counts only if it has an index and names another paint.
    for (bool twoDimensional : {true, false}) {
        CPaint* found = this;
        int const index = (root->*search)(point, &found, twoDimensional);
        if (index != -1 && found != this) {
            take(found, index);
            return true;
        }
    }
    return false;
}

// Looks among the siblings, then over the page. On success the links point straight at the cells
// of the other paint's dot, so they are valid only as long as that dot exists.
bool CPaint::GlueToDot(GlueEnd end, CDPoint point, bool forward)
{
    auto takeDot = [&end](CPaint* paint, int index) {
        tagConnectDot& dot = *paint->m_connectDots[static_cast<std::size_t>(index)];
        *end.xLink = &dot.x;
        *end.yLink = &dot.y;
        *end.target = paint;
    };
    // The siblings with a dot near the point, when the parent keeps them
    // by place; asked in the same order, so the same sibling is found.
    std::vector<int> near;
    SiblingDotIndex const* index = m_parent != nullptr ? m_parent->GetDotIndex() : nullptr;
    if (index != nullptr)
        index->Near(point, near);
    // Two full passes, so a one-dimensional sibling is taken only when no two-dimensional one has
    // a dot at the point.
    for (bool twoDimensional : {true, false}) {
        int dot = -1;
        auto visit = [&](CPaint const& candidate) {
            // A paint without connection dots has nothing to find.
            if (candidate.m_twoDimensional != twoDimensional || &candidate == this || candidate.m_connectDots.empty())
                return false;
            dot = candidate.MyConnectDotForPrepare(point);
            return dot != -1;
        };
        CPaint* found = nullptr;
        if (index == nullptr) {
            found = FindSibling(m_parent, forward, visit);
        } else {
            // near holds child positions and must be in ascending order to agree with FindSibling.
            // With 2, 5 and 9 in it, a backward search asks 9, 5, 2. An empty list means no
            // sibling matches, and the search goes on to the page.
            for (std::size_t k = 0; k < near.size() && found == nullptr; ++k) {
                CPaint* candidate = m_parent->GetChild(near[forward ? k : near.size() - 1 - k]);
                if (visit(*candidate))
                    found = candidate;
            }
        }
        if (found != nullptr) {
            takeDot(found, dot);
            return true;
        }
    }
    return GlueOnPage(point, &CPaint::GlobMyConnectDot, takeDot);
}

// Glues to the paint as a whole: a frame point decides the match, but the end receives the paint's
// centre. The links stay null, so TakeGluedDot passes over such an end.
bool CPaint::GlueToPaint(GlueEnd end, CDPoint point, bool forward)
{
    auto takeCentre = [&end](CPaint* paint) {
        *end.target = paint;
        CDPoint const centre = paint->GetCenterLocateRect(true);
        legacy_cells::SetUnlessDriven(*end.x, centre.x);
        legacy_cells::SetUnlessDriven(*end.y, centre.y);
    };
    for (bool twoDimensional : {true, false}) {
        CPaint* found = FindSibling(m_parent, forward, [&](CPaint const& candidate) {
            if (candidate.m_twoDimensional != twoDimensional || &candidate == this)
                return false;
            // MyConnectPointsForPrepare overwrites its argument on a match, so it gets a copy and
            // the point stays intact for the page search.
            CDPoint at = point;
            return candidate.MyConnectPointsForPrepare(at) != -1;
        });
        if (found != nullptr) {
            takeCentre(found);
            return true;
        }
    }
    return GlueOnPage(point, &CPaint::GlobMyConnectPoints, [&takeCentre](CPaint* paint, int) { takeCentre(paint); });
}

// Moves an end onto its dot in two steps, from the target's coordinates to the page and from there
// into this paint's parent. Target and end may lie in different groups, so the dot's own numbers
// can't be copied across. Ends without a linked dot are left alone.
void CPaint::TakeGluedDot(GlueEnd end)
{
    if (*end.target == nullptr || *end.xLink == nullptr)
        return;
    CDPoint const dot{(*end.xLink)->GetDataDouble(), (*end.yLink)->GetDataDouble()};
    CDPoint const page = (*end.target)->Global(dot);
    CDPoint const local = m_parent != nullptr ? m_parent->Local(page) : page;
    legacy_cells::SetUnlessDriven(*end.x, local.x);
    legacy_cells::SetUnlessDriven(*end.y, local.y);
}

// Type 24 is for a line with at least one end not glued to a paint. With both ends glued the mark
// is dropped; otherwise the formulas of a free end must lead to a paint.
void CPaint::CheckOneDimensionalConnection()
{
    if (m_beginTarget != nullptr && m_endTarget != nullptr) {
        m_type = 0;
        return;
    }
    if (m_beginTarget == nullptr && !ConnectByFormulas(m_beginX, m_beginY))
        m_type = 0;
    // The end cells are asked only while no connection target is set. If the begin cells failed
    // and cleared the type, success here puts 24 back.
    if (m_connectTarget == nullptr) {
        if (ConnectByFormulas(m_endX, m_endY))
            m_type = 24;
        else
            m_type = 0;
    }
}

// Both cells must name the same paint. The target is tested after the call, because
// SetConnectToBranch returns nothing that this function uses.
bool CPaint::ConnectByFormulas(CSheetItem const& x, CSheetItem const& y)
{
    CPaint* first = GetPaintByFormula(x.GetFormulaText());
    CPaint* second = GetPaintByFormula(y.GetFormulaText());
    if (first == nullptr || first != second)
        return false;
    SetConnectToBranch(first);
    return m_connectTarget != nullptr;
}
