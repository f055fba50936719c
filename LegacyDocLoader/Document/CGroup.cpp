/*
 * Builds and maintains a tree of drawing objects in which a group owns its children and is itself
 * one of the objects. Reading goes from SerializeAt through ReadChild and back for nested groups,
 * linking each kept child to its parent. Placement then flows down, SetPos handing the children a
 * composed frame, and extents flow up as the box methods merge what the children report, so
 * placement has to be current before boxes are computed. Several methods treat the group with id 0
 * as the root and leave out its own step while still covering its descendants.
 */
#include "CGroup.h"

#include <algorithm>

#include "CArch.h"
#include "CBmp.h"
#include "CConnector.h"
#include "CGuides.h"
#include "CMetaFile.h"
#include "COlePaint.h"
#include "CShape.h"
#include "CTool.h"
#include "LegacyFormatError.h"
#include "RecordReading.h"

namespace {

// Null for an unknown code; ReadChild turns that into a format error, because without the class
// the length of the record is unknown too.
std::unique_ptr<CPaint> MakePaintOfClass(std::int32_t classCode)
{
    switch (classCode) {
    case CPaint::kGroup: return std::make_unique<CGroup>();
    case CPaint::kShape: return std::make_unique<CShape>();
    case CPaint::kBmp: return std::make_unique<CBmp>();
    case CPaint::kGuides: return std::make_unique<CGuides>();
    case CPaint::kConnector: return std::make_unique<CConnector>();
    case CPaint::kOle: return std::make_unique<COlePaint>();
    case CPaint::kMetaFile: return std::make_unique<CMetaFile>();
    default: return nullptr;
    }
}

// The smallest child: its class code and the nine transform cells.
constexpr int kChildBytes = 4 + 7 * legacy_record::kDoubleCell + 2 * legacy_record::kByteCell;

}  // namespace

// Starts the nesting count at zero. Nested groups are read through SerializeAt instead, so the
// count carries on.
void CGroup::Serialize(CArch* archive, int version)
{
    SerializeAt(archive, version, 0);
}

void CGroup::SerializeAt(CArch* archive, int version, int depth)
{
    // Bounds the recursion between SerializeAt and ReadChild, so a damaged document cannot exhaust
    // the call stack. A depth equal to kMaxDepth is still accepted.
    if (depth > kMaxDepth)
        throw LegacyFormatError("groups nested too deep");
    int const count = legacy_record::ReadCount(*archive, kChildBytes, "children");
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CPaint> child = ReadChild(archive, version, depth);
        // A shape or connector without geometry is dropped only now, after its whole record has
        // been read, so that the next child starts at the right place in the archive.
        bool const outline = child->GetIDClass() == kShape || child->GetIDClass() == kConnector;
        if (outline && child->GetGeometrySize(0) <= 0)
            continue;
        child->SetPointerGroup(this);
        m_children.push_back(std::move(child));
    }
    // The group's own data follows its children in the record, so this call has to stay after the
    // loop.
    CPaint::Serialize(archive, version);
}

std::unique_ptr<CPaint> CGroup::ReadChild(CArch* archive, int version, int depth)
{
    std::int32_t classCode = 0;
    *archive >> classCode;
    // A class code cut off by the end of the data is reported here rather than used to choose a
    // class.
    legacy_record::CheckComplete(*archive, "class code");
    std::unique_ptr<CPaint> child = MakePaintOfClass(classCode);
    if (child == nullptr)
        throw LegacyFormatError("unknown class code");
    // The cast holds because MakePaintOfClass creates a CGroup for this code and for no other.
    if (classCode == kGroup)
        static_cast<CGroup&>(*child).SerializeAt(archive, version, depth + 1);
    else
        child->Serialize(archive, version);
    return child;
}

// The group is tested before its children, and the children in list order, so with duplicate ids
// the first one met on that walk is returned.
CPaint* CGroup::GetPaintByID(int id)
{
    if (m_id == id)
        return this;
    for (auto& child : m_children)
        if (CPaint* found = child->GetPaintByID(id))
            return found;
    return nullptr;
}

// The children add themselves to the same list after the group, but the result is the group's own
// index; theirs are discarded.
int CGroup::FillObjIDs(CArray<int>* list)
{
    int const index = CPaint::FillObjIDs(list);
    for (auto& child : m_children)
        child->FillObjIDs(list);
    return index;
}

void CGroup::UpdateID()
{
    CPaint::UpdateID();
    for (auto& child : m_children)
        child->UpdateID();
}

void CGroup::FreeID()
{
    CPaint::FreeID();
    for (auto& child : m_children)
        child->FreeID();
}

void CGroup::ReserveID()
{
    CPaint::ReserveID();
    for (auto& child : m_children)
        child->ReserveID();
}

// The group's base step is not called: the list is only handed down to the children.
void CGroup::ChangeFontNumbers(CChangesList* list)
{
    for (auto& child : m_children)
        child->ChangeFontNumbers(list);
}

// Only this group gets the new parent. Each child is pointed back at this group, which repairs the
// links of the whole subtree as nested groups do the same.
void CGroup::SetPointerGroup(CGroup* group)
{
    m_parent = group;
    for (auto& child : m_children)
        child->SetPointerGroup(this);
}

// The argument may be null, as PrepareGroupToCopyYOB passes it, so the children's frame is
// composed from m_parentPos once the base call has run.
void CGroup::SetPos(CPos const* parent)
{
    CPaint::SetPos(parent);
    CPos const frame = GetFrame(&m_parentPos, m_myPos);
    for (auto& child : m_children)
        child->SetPos(&frame);
}

CPos CGroup::GetFrame(CPos const* parent, CDPoint ownPos) const
{
    // The group's frame: its origin plus its own position flipped and
    // rotated, composed with the parent's placement.
    CPos frame = GetPos();
    // Flipping comes before rotating, since the two do not commute. With flipX -1, flipY 1 and an
    // own position of (3, 2), the offset is (-3, 2) before the rotation.
    CDPoint offset{ownPos.x * frame.flipX, ownPos.y * frame.flipY};
    if (frame.angle != 0.0)
        RotateVector(offset, frame.angle);
    frame.x += offset.x;
    frame.y += offset.y;
    frame.Plus(parent);
    return frame;
}

// The qualified call matters: dispatched virtually, the visit to this group would start the same
// walk again without end.
void CGroup::SetTool(CTool* tool)
{
    // An explicit stack, as ForEachPaint walks.
    ForEachPaint([tool](CPaint& paint) { paint.CPaint::SetTool(tool); });
}

// A group has no text of its own, hence null when only that is asked for. Otherwise the last child
// that yields a text wins.
CText* CGroup::GetTextPtr(bool own)
{
    if (own)
        return nullptr;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (CText* text = (*it)->GetTextPtr(false))
            return text;
    return nullptr;
}

// Visits a group before its children, and one child's whole subtree before the next child. The
// stack holds plain pointers, so visit must not destroy a paint that is still waiting.
void CGroup::ForEachPaint(std::function<void(CPaint&)> const& visit)
{
    // An explicit stack: the depth is bounded by the reader, but the walk
    // need not rely on it.
    std::vector<CPaint*> pending{this};
    while (!pending.empty()) {
        CPaint* paint = pending.back();
        pending.pop_back();
        visit(*paint);
        if (paint->GetIDClass() != kGroup)
            continue;
        auto& group = static_cast<CGroup&>(*paint);
        // Pushed in reverse so that they are popped in list order: for children A and B, B goes on
        // first and A is visited first.
        for (auto it = group.m_children.rbegin(); it != group.m_children.rend(); ++it)
            pending.push_back(it->get());
    }
}

// For these four kinds one protected child is enough to protect the group. For other kinds the
// group's own setting decides alone.
bool CGroup::CheckProtect(int kind) const
{
    if (kind == 1 || kind == 7 || kind == 12 || kind == 13)
        for (auto const& child : m_children)
            if (child->CheckProtect(kind))
                return true;
    return CPaint::CheckProtect(kind);
}

// True for the group itself as well as for anything below it.
bool CGroup::IsMyPtr(CPaint const* paint) const
{
    for (auto const& child : m_children)
        if (child->IsMyPtr(paint))
            return true;
    return paint == this;
}

int CGroup::calc_max_id() const
{
    int highest = m_id;
    for (auto const& child : m_children)
        highest = std::max(highest, child->calc_max_id());
    return highest;
}

// Searches from the last child backwards, passing over empty texts; an empty string means that
// none was found.
CString CGroup::GetTextStr() const
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CString text = (*it)->GetTextStr();
        if (!text.IsEmpty())
            return text;
    }
    return CString();
}

CPaint* CGroup::GetSymbolGroup()
{
    // A missing child answers null: a damaged topic has no symbols.
    auto child = [this](int index) { return index < GetChildCount() ? GetChild(index) : nullptr; };
    std::uint16_t const type = GetPaintType();
    // These kinds keep the symbols one level down, as the first child of their second child, and
    // only when that child is a group with at least two children.
    if (IsZV5MainIdea() || IsZV5BranchShape() || IsCallout()) {
        auto* second = dynamic_cast<CGroup*>(child(1));
        return second != nullptr && second->GetChildCount() >= 2 ? second->GetChild(0) : nullptr;
    }
    if (type == 19)
        return GetChildCount() >= 2 ? GetChild(0) : nullptr;
    // Type 1 hands the question to its last child of type 19. Later matches in the backward walk
    // are not tried, even if that child answers null.
    if (type == 1) {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
            if ((*it)->GetPaintType() == 19)
                return (*it)->GetSymbolGroup();
        return nullptr;
    }
    if (!IsBranch())
        return nullptr;
    // Newer branches pass the question to their second child. Older ones hold the symbols
    // directly, as third child from type 12 upwards and as first child below that.
    if (IsZV5Branch())
        return GetChildCount() >= 2 ? GetChild(1)->GetSymbolGroup() : nullptr;
    return type >= 12 ? child(2) : child(0);
}

// Takes ownership and returns the index where the paint landed. Guides stay at the end of the
// list, so another paint goes in front of the trailing ones: adding a shape to shape, guide, guide
// returns 1.
int CGroup::ObjAdd(std::unique_ptr<CPaint> paint)
{
    paint->SetPointerGroup(this);
    if (m_children.empty() || paint->GetIDClass() == kGuides) {
        m_children.push_back(std::move(paint));
        return GetChildCount() - 1;
    }
    int index = GetChildCount();
    while (index > 0 && m_children[static_cast<std::size_t>(index - 1)]->GetIDClass() == kGuides)
        --index;
    m_children.insert(m_children.begin() + index, std::move(paint));
    return index;
}

// Null tells the caller to ask the children one by one. The index is built on first request and
// lives only until PrepareAll has gone through the children, so the pointer must not be kept: 31
// children give null, 32 give an index.
SiblingDotIndex const* CGroup::GetDotIndex()
{
    // Below this many children asking each is as quick.
    constexpr int kIndexedChildren = 32;
    if (!m_preparingChildren || GetChildCount() < kIndexedChildren)
        return nullptr;
    if (m_dotIndex == nullptr)
        m_dotIndex = std::make_unique<SiblingDotIndex>(*this);
    return m_dotIndex.get();
}

void CGroup::PrepareAll(CTool* tool)
{
    // The children's placements hold while they are prepared; the group's
    // own SetPos may move them afterwards.
    m_preparingChildren = true;
    for (auto& child : m_children)
        child->PrepareAll(tool);
    m_preparingChildren = false;
    // Dropped before the group's own step, because an index built from the old placements would be
    // wrong once the children move.
    m_dotIndex.reset();
    // A group without a parent takes only the tool, not the full base preparation.
    if (m_parent != nullptr)
        CPaint::PrepareAll(tool);
    else
        CPaint::SetTool(tool);
}

void CGroup::SetDrawPoint()
{
    // Groups nest only as deep as the reader allows.
    for (auto& child : m_children)
        child->SetDrawPoint();
}

namespace {

// Visits the group and everything under it depth first, each group before
// its children in list order, until visit answers true; a group for which
// enter answers false is passed over with everything under it.
template <typename Enter, typename Visit>
bool FindDepthFirst(CGroup& top, Enter enter, Visit visit)
{
    std::vector<CPaint*> pending{&top};
    while (!pending.empty()) {
        CPaint* paint = pending.back();
        pending.pop_back();
        bool const group = paint->GetIDClass() == CPaint::kGroup;
        if (group && !enter(*paint))
            continue;
        if (visit(*paint))
            return true;
        if (!group)
            continue;
        auto& children = static_cast<CGroup&>(*paint);
        for (int i = children.GetChildCount() - 1; i >= 0; --i)
            pending.push_back(children.GetChild(i));
    }
    return false;
}

}  // namespace

// found is read as well as passed on, so it must not be null: the group it points to is skipped
// with its subtree. The search ends at the first paint whose base answer is not -1.
int CGroup::GlobMyConnectDot(CDPoint p, CPaint** found, bool twoDimensional)
{
    int index = -1;
    FindDepthFirst(
        *this, [found](CPaint& group) { return &group != *found; },
        [&](CPaint& paint) {
            index = paint.CPaint::GlobMyConnectDot(p, found, twoDimensional);
            return index != -1;
        });
    return index;
}

// Groups that are not idle are skipped with their subtrees too; the test is not applied here to
// paints other than groups.
int CGroup::GlobMyConnectPoints(CDPoint p, CPaint** found, bool twoDimensional)
{
    int index = -1;
    FindDepthFirst(
        *this, [found](CPaint& group) { return &group != *found && group.IsIdle(); },
        [&](CPaint& paint) {
            index = paint.CPaint::GlobMyConnectPoints(p, found, twoDimensional);
            return index != -1;
        });
    return index;
}

int CGroup::MyConnectDotInGroup(CDPoint& p, CPaint** found, bool twoDimensional)
{
    int index = -1;
    FindDepthFirst(
        *this, [found](CPaint& group) { return &group != *found && group.IsIdle(); },
        [&](CPaint& paint) {
            // A guide is passed over without ending the search.
            if (paint.GetIDClass() == kGuides)
                return false;
            index = paint.CPaint::MyConnectDotInGroup(p, found, twoDimensional);
            return index != -1;
        });
    return index;
}

// For the root, the base step is left out and levels are calculated afterwards, starting from the
// children that have no owner. That choice depends on the attachments, so it waits until the walk
// is complete.
void CGroup::UpdateBranchAttachments()
{
    bool const root = m_id == 0;
    ForEachPaint([this, root](CPaint& paint) {
        if (&paint != this || !root)
            paint.CPaint::UpdateBranchAttachments();
    });
    if (!root)
        return;
    for (auto& child : m_children)
        if (child->GetOwnerOfBranchAttachment() == nullptr)
            child->CalcLevel();
}

// The result tells whether any child supplied the box. On false, min and max still receive the
// group's own frame, but a parent group ignores them, so an empty group does not widen its
// parent's box.
bool CGroup::MinMax(CPos const* parent, CDPoint* min, CDPoint* max, bool)
{
    CPos const frame = GetFrame(parent, m_myPos);
    bool any = false;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if ((*it)->GetIDClass() == kGuides)
            continue;
        CDPoint childMin;
        CDPoint childMax;
        if (!(*it)->MinMax(&frame, &childMin, &childMax, false))
            continue;
        // The first box is copied, not merged, since min and max hold nothing meaningful yet.
        // Boxes (0, 0)-(2, 1) and (1, -1)-(3, 0) then give (0, -1)-(3, 1).
        if (!any) {
            *min = childMin;
            *max = childMax;
            any = true;
            continue;
        }
        min->x = std::min(min->x, childMin.x);
        min->y = std::min(min->y, childMin.y);
        max->x = std::max(max->x, childMax.x);
        max->y = std::max(max->y, childMax.y);
    }
    if (any)
        return true;
    CPos const at = parent != nullptr ? *parent : CPos();
    FrameBox([this, &at](CDPoint corner) { return Global(&at, corner); }, *min, *max);
    return false;
}

// Works from the bottom up: each child refreshes its clip box before it is merged here. The
// group's box is set even when the result is false.
bool CGroup::SetClipMinMax()
{
    // Groups nest only as deep as the reader allows; each level's work is
    // its own children.
    bool any = false;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CPaint& child = **it;
        if (!child.SetClipMinMax())
            continue;
        if (!any) {
            m_clipMin = child.GetClipMin();
            m_clipMax = child.GetClipMax();
            any = true;
            continue;
        }
        m_clipMin.x = std::min(m_clipMin.x, child.GetClipMin().x);
        m_clipMin.y = std::min(m_clipMin.y, child.GetClipMin().y);
        m_clipMax.x = std::max(m_clipMax.x, child.GetClipMax().x);
        m_clipMax.y = std::max(m_clipMax.y, child.GetClipMax().y);
    }
    if (any)
        return true;
    FrameBox([this](CDPoint corner) { return Global(corner); }, m_clipMin, m_clipMax);
    return false;
}

// All four corners are mapped because a rotated frame can have its extremes at any of them. A 4 by
// 2 frame turned so that (x, y) becomes (-y, x) gives the box (-2, 0)-(0, 4).
template <typename ToPage>
void CGroup::FrameBox(ToPage toPage, CDPoint& min, CDPoint& max) const
{
    double const w = m_transform.width.GetDataDouble();
    double const h = m_transform.height.GetDataDouble();
    bool first = true;
    for (CDPoint const corner : {CDPoint{0, 0}, CDPoint{0, h}, CDPoint{w, h}, CDPoint{w, 0}}) {
        CDPoint const page = toPage(corner);
        if (first) {
            min = max = page;
            first = false;
            continue;
        }
        min.x = std::min(min.x, page.x);
        min.y = std::min(min.y, page.y);
        max.x = std::max(max.x, page.x);
        max.y = std::max(max.y, page.y);
    }
}

void CGroup::CheckPaintIDs(int* counts, int count)
{
    for (auto& child : m_children)
        child->CheckPaintIDs(counts, count);
    CPaint::CheckPaintIDs(counts, count);
}

// Adds to *count without resetting it, so the caller sets the starting value. The group counts as
// one object besides its children.
void CGroup::CalcCountOfObjects(int* count)
{
    ++*count;
    for (auto& child : m_children)
        child->CalcCountOfObjects(count);
}

void CGroup::UpdatePaintsWithRemovedLinks(int page, std::vector<CPaint*>* out)
{
    if (m_id != 0)
        CPaint::UpdatePaintsWithRemovedLinks(page, out);
    for (auto& child : m_children)
        child->UpdatePaintsWithRemovedLinks(page, out);
}

bool CGroup::CollectSymbols(CPaint** table, int count)
{
    // Type 23 shuts out its whole subtree, and a group that the base step accepts is not searched
    // any further.
    if (GetPaintType() == 23)
        return false;
    if (CPaint::CollectSymbols(table, count))
        return true;
    bool any = false;
    // The call stands before the || so that every child is asked, even after one has answered
    // true.
    for (auto& child : m_children)
        any = child->CollectSymbols(table, count) || any;
    return any;
}

// The target index applies to the list after removal: moving 0 to 2 in A, B, C, D gives B, C, A,
// D. Neither index is checked, so both must be valid.
void CGroup::MoveChild(int from, int to)
{
    std::unique_ptr<CPaint> child = std::move(m_children[static_cast<std::size_t>(from)]);
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + to, std::move(child));
}

CPaint* CGroup::GetShapePtr(bool own)
{
    if (own)
        return nullptr;
    // A newer branch or callout draws with its first child; without one
    // it has no shape.
    if (IsZV5Branch() || IsCallout()) {
        CPaint* first = FindChild(0);
        return first != nullptr ? first->GetShapePtr(false) : nullptr;
    }
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (CPaint* shape = (*it)->GetShapePtr(false))
            return shape;
    return nullptr;
}

// Falls back to the group itself, so the result is never null.
CPaint* CGroup::GetInitialShapePtr()
{
    CPaint* shape = GetShapePtr(false);
    return shape != nullptr ? shape : this;
}

// Nested groups are passed over, as they answer null when asked for their own text.
CText* CGroup::GetTextBoxPtr()
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CPaint& child = **it;
        CText* text = child.GetTextPtr(true);
        if (text == nullptr)
            continue;
        if (!child.IsTextVisible())
            continue;
        // The last child with visible text decides alone: if its text box is another object, the
        // result is null and earlier children are not tried.
        return child.GetTextBoxPtr() == text ? text : nullptr;
    }
    return nullptr;
}

// Follows first children down to a paint that is not a group, or to an empty group, which answers
// with its own attributes.
PAINT_ATTR const* CGroup::GetLineProp() const
{
    return m_children.empty() ? &m_line : m_children.front()->GetLineProp();
}

// Makes the group a free-standing one at the origin, sized to the given corners. Cells driven by a
// formula keep their values throughout.
void CGroup::PrepareGroupToCopyYOB(CTool* tool, CDPoint* origin, CDPoint const& from, CDPoint const& to)
{
    SetTool(tool);
    SetPos(nullptr);
    SetPointerGroup(nullptr);
    double const scale = tool != nullptr ? tool->GetScaleValue() : 1.0;
    auto setUnlessDriven = [](CSheetItem& cell, double value) {
        if (!cell.IsFormulaDriven())
            cell.SetDataDouble(value);
    };
    TRANSFORM& frame = m_transform;
    // The scale is the smallest extent, so a flat selection keeps a usable size: from (10, 10) to
    // (40, 10) at scale 1 gives 30 by 1.
    setUnlessDriven(frame.width, std::max(to.x - from.x, scale));
    setUnlessDriven(frame.height, std::max(to.y - from.y, scale));
    // Half of what the cell now holds, not of the requested size, so the pin stays centred when a
    // formula fixes the width.
    setUnlessDriven(frame.localPinX, 0.5 * frame.width.GetDataDouble());
    setUnlessDriven(frame.localPinY, 0.5 * frame.height.GetDataDouble());
    frame.localPinX.SetDefaultFormula(&frame.width, 0.5);
    frame.localPinY.SetDefaultFormula(&frame.height, 0.5);
    // The origin is handed out before the cells below are zeroed; later it would be lost.
    if (origin != nullptr) {
        // A document whose scale cell reads 0 gives the origin unscaled
        // rather than infinite.
        double const divisor = scale != 0.0 ? scale : 1.0;
        *origin = {frame.originX.GetDataDouble() / divisor, frame.originY.GetDataDouble() / divisor};
    }
    setUnlessDriven(frame.originX, 0.0);
    setUnlessDriven(frame.originY, 0.0);
    // The placement is repeated because the cells have changed since the first call. Draw points,
    // clip boxes and bound rectangles follow in that order from the new placement.
    SetPos(nullptr);
    SetDrawPoint();
    SetClipMinMax();
    ForEachPaint([](CPaint& paint) { paint.PrepareBoundRect(); });
}

// Shifts the direct children by the group's origin: with an origin of (5, 2), a child at (1, 1)
// moves to (6, 3). Deeper paints are not touched, as their positions are relative to their own
// group. The result is the number of children.
int CGroup::SetAbsolutePos()
{
    double const dx = m_transform.originX.GetDataDouble();
    double const dy = m_transform.originY.GetDataDouble();
    auto move = [](CSheetItem& cell, double by) {
        if (!cell.IsFormulaDriven())
            cell.SetDataDouble(cell.GetDataDouble() + by);
    };
    for (auto& child : m_children) {
        move(child->m_transform.originX, dx);
        move(child->m_transform.originY, dy);
        // Paints that are not two-dimensional also store their two end points, which have to move
        // along with the origin.
        if (child->m_twoDimensional)
            continue;
        move(child->m_beginX, dx);
        move(child->m_endX, dx);
        move(child->m_beginY, dy);
        move(child->m_endY, dy);
    }
    return GetChildCount();
}

// Covers the whole subtree, leaving out only the root's own formulas when called on it.
void CGroup::CompileFormulas()
{
    bool const root = m_id == 0;
    ForEachPaint([this, root](CPaint& paint) {
        if (&paint != this || !root)
            paint.CPaint::CompileFormulas();
    });
}

void CGroup::UpdateGlobMinMax(CDPoint* min, CDPoint* max, bool& first)
{
    if (IsVisibleLock(1))
        return;
    // Serves as the children's first flag: still true after the loop, it means that no child
    // contributed. The group then takes its own frame as clip box and leaves the caller's box and
    // flag alone.
    bool none = true;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if ((*it)->GetIDClass() != kGuides)
            (*it)->UpdateGlobMinMax(&m_clipMin, &m_clipMax, none);
    }
    if (none) {
        FrameBox([this](CDPoint corner) { return Global(corner); }, m_clipMin, m_clipMax);
        return;
    }
    CPaint::UpdateGlobMinMax(min, max, first);
}

// Unlike MinMax there is no fallback to the group's frame: on false, min and max are left as they
// were.
bool CGroup::GetVisibleMinMax(CDPoint* min, CDPoint* max) const
{
    bool any = false;
    for (auto const& child : m_children) {
        CDPoint childMin;
        CDPoint childMax;
        if (!child->GetVisibleMinMax(&childMin, &childMax))
            continue;
        if (!any) {
            *min = childMin;
            *max = childMax;
            any = true;
            continue;
        }
        *min = {std::min(min->x, childMin.x), std::min(min->y, childMin.y)};
        *max = {std::max(max->x, childMax.x), std::max(max->y, childMax.y)};
    }
    return any;
}

// Children extend the caller's box directly, sharing first across the whole tree. A group stopped
// by either test here keeps its entire subtree out of the box.
bool CGroup::GetClipMinMaxForExport(CDPoint& min, CDPoint& max, bool& first) const
{
    if ((m_drawFlags & 0x8) != 0 || IsVisibleLock(1))
        return false;
    bool any = false;
    for (auto const& child : m_children)
        any = child->GetClipMinMaxForExport(min, max, first) || any;
    return any;
}
