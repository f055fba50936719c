// The mind-map layer of the paints: which branch grows from which paint,
// what hangs on a branch, the levels, and the branch geometry the
// converter asks for. The links come from formulas a file holds, so a file
// can name A as B's owner and B as A's: every link that would close a
// cycle is refused, and the walks keep explicit stacks and visit each
// paint once whatever the links are.

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "CCompiler.h"
#include "CGroup.h"
#include "CPaint.h"
#include "CSheetItem.h"
#include "CTool.h"
#include "CellPreparation.h"
#include "PaintRows.h"

namespace {

// Both bits together mark a glue reference, so the test below compares the masked flags with the
// whole mask. Testing for a nonzero result would also accept a cell that has just one of them.
constexpr std::uint8_t kGlueReference = CSheetItem::kUserFormula | 0x20;

bool IsGlueReference(CSheetItem const& cell)
{
    return (cell.GetFormulaFlags() & kGlueReference) == kGlueReference;
}

}  // namespace

// The cycle check behind InsertBranchAttachment and SetConnectToBranch. It depends on
// m_attachments and m_connected matching m_owner and m_connectTarget: a link set on the lower
// paint but absent from the upper paint's list is not seen here. A paint counts as its own
// ancestor, since the first one popped is paint itself.
bool CPaint::HasAncestorOrSelf(CPaint const* paint) const
{
    // Asked downwards from paint, through the lists that mirror the up
    // links: a paint about to be linked has few or no descendants yet, as
    // files list owners before what hangs on them.
    if (paint == nullptr)
        return false;
    std::vector<CPaint const*> pending{paint};
    std::unordered_set<CPaint const*> seen;
    while (!pending.empty()) {
        CPaint const* current = pending.back();
        pending.pop_back();
        if (current == this)
            return true;
        // A paint can be reached twice, as an attachment of one paint and a connected object of
        // another; its lists are expanded the first time.
        if (!seen.insert(current).second)
            continue;
        pending.insert(pending.end(), current->m_attachments.begin(), current->m_attachments.end());
        pending.insert(pending.end(), current->m_connected.begin(), current->m_connected.end());
    }
    return false;
}

// Finds the owner from the formulas of control dot 0 and hangs this branch on it. A branch whose
// two cells are not both glue references keeps its owner and level as they were.
void CPaint::UpdateBranchAttachments()
{
    if (!m_twoDimensional || !IsBranch() || m_controlDots.size() < 2)
        return;
    tagCONTROLDOT const& dot = *m_controlDots.front();
    if (!IsGlueReference(dot.x) || !IsGlueReference(dot.y))
        return;
    CPaint* owner = GetPaintByFormula(dot.x.GetFormulaText());
    // The X and Y cells must name the same paint. If they name two different ones there is no
    // single owner to take, and a guide is not accepted as an owner.
    if (owner == nullptr || owner != GetPaintByFormula(dot.y.GetFormulaText()) || owner->GetIDClass() == kGuides)
        return;
    // A refused insertion is not reported: the branch keeps its earlier owner, or none, and the
    // levels are still recomputed. CalcLevel covers the subtree too, because sub-branches may have
    // been attached before this paint got its owner.
    if (owner != this)
        owner->InsertBranchAttachment(this);
    CalcLevel();
}

// Moves child under this paint and returns its place in the list. Levels are left untouched, so
// the caller runs CalcLevel afterwards, as UpdateBranchAttachments does.
int CPaint::InsertBranchAttachment(CPaint* child)
{
    // A child that is this paint or above it would close a cycle: it
    // stays ownerless.
    if (child == nullptr || HasAncestorOrSelf(child))
        return -1;
    // Leaving the old list first keeps a child in one attachment list at a time. Inserting it
    // again under the same owner moves it to the end instead of listing it twice.
    if (child->m_owner != nullptr) {
        auto& siblings = child->m_owner->m_attachments;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    }
    child->m_owner = this;
    m_attachments.push_back(child);
    return static_cast<int>(m_attachments.size()) - 1;
}

// Recomputes the level of this paint and of what hangs below it. The starting value comes from the
// owner's stored level, so that one must already be right.
void CPaint::CalcLevel()
{
    std::vector<CPaint*> pending{this};
    std::unordered_set<CPaint const*> seen;
    while (!pending.empty()) {
        CPaint* paint = pending.back();
        pending.pop_back();
        if (!seen.insert(paint).second)
            continue;
        CPaint const* owner = paint->m_owner;
        // A branch whose owner is at level 2 gets 3, while a callout there stays at 2. The level
        // follows m_owner and not m_connectTarget, so a connected object without an owner gets 0.
        // An attachment is pushed after its owner's level is set, so it reads the new value.
        paint->m_level = owner == nullptr ? 0 : owner->m_level + (paint->IsCallout() ? 0 : 1);
        // Attachments first, then connected objects, each in order.
        for (auto it = paint->m_connected.rbegin(); it != paint->m_connected.rend(); ++it)
            pending.push_back(*it);
        for (auto it = paint->m_attachments.rbegin(); it != paint->m_attachments.rend(); ++it)
            pending.push_back(*it);
    }
}

// Follows owners and ignores connect targets; a paint without an owner is its own root. Should the
// links loop, the walk stops before the first repeated paint.
CPaint* CPaint::GetRootOfBranch()
{
    CPaint* root = this;
    std::unordered_set<CPaint const*> seen{this};
    while (root->m_owner != nullptr && seen.insert(root->m_owner).second)
        root = root->m_owner;
    return root;
}

// Searches attachments alone, so a paint reached through a connected object does not count. The
// search starts with the children, so a paint is not reported as its own descendant.
bool CPaint::IsMyDescendant(CPaint const* paint) const
{
    if (paint == nullptr || !paint->IsBranch())
        return false;
    std::vector<CPaint const*> pending(m_attachments.begin(), m_attachments.end());
    std::unordered_set<CPaint const*> seen{this};
    while (!pending.empty()) {
        CPaint const* current = pending.back();
        pending.pop_back();
        if (current == paint)
            return true;
        if (seen.insert(current).second)
            pending.insert(pending.end(), current->m_attachments.begin(), current->m_attachments.end());
    }
    return false;
}

// Appends to list without clearing it and leaves this paint out, because seen starts with it.
// Unlike IsMyDescendant it also goes through connected objects.
void CPaint::CollectMyDescendants(std::vector<CPaint*>& list)
{
    std::vector<CPaint*> pending;
    std::unordered_set<CPaint const*> seen{this};
    // Pushing in reverse onto the stack gives depth-first order. With attachments A and B, a
    // connected object C, and A1 attached to A, the list becomes A, A1, B, C.
    auto pushChildren = [&pending](CPaint const& paint) {
        for (auto it = paint.m_connected.rbegin(); it != paint.m_connected.rend(); ++it)
            pending.push_back(*it);
        for (auto it = paint.m_attachments.rbegin(); it != paint.m_attachments.rend(); ++it)
            pending.push_back(*it);
    };
    pushChildren(*this);
    while (!pending.empty()) {
        CPaint* paint = pending.back();
        pending.pop_back();
        if (!seen.insert(paint).second)
            continue;
        list.push_back(paint);
        pushChildren(*paint);
    }
}

// Climbs by one up link per paint, chosen by its kind: the owner for branches, the connect target
// for connected objects, a glued end for type 21. The paint itself is not looked for in list.
bool CPaint::FindOwnerInArray(std::vector<CPaint*> const& list) const
{
    auto ancestorOf = [](CPaint const& paint) -> CPaint const* {
        if (paint.IsBranch())
            return paint.m_owner;
        if (paint.IsConnectedObject())
            return paint.m_connectTarget;
        // The begin target wins when both ends are glued, so a list that holds just the end
        // target's side is not matched.
        if (paint.m_type == 21)
            return paint.m_beginTarget != nullptr ? paint.m_beginTarget : paint.m_endTarget;
        return nullptr;
    };
    std::unordered_set<CPaint const*> seen{this};
    for (CPaint const* ancestor = ancestorOf(*this); ancestor != nullptr; ancestor = ancestorOf(*ancestor)) {
        if (std::find(list.begin(), list.end(), ancestor) != list.end())
            return true;
        // Glue targets are not among the links HasAncestorOrSelf walks, so a loop through them is
        // possible here and this test ends it.
        if (!seen.insert(ancestor).second)
            return false;
    }
    return false;
}

bool CPaint::SetConnectToBranch(CPaint* target)
{
    // A target hanging on this paint would close a cycle: refused like a
    // missing one.
    if (target != nullptr && target->HasAncestorOrSelf(this))
        target = nullptr;
    // The lists mirror the up links: a paint hangs on one target only.
    if (m_connectTarget != nullptr && m_connectTarget != target) {
        // The paint leaves its former target's list, or that target would go on treating it as its
        // own. When the target is unchanged the entry stays, and AddPaintConnection then answers
        // false.
        auto& previous = m_connectTarget->m_connected;
        previous.erase(std::remove(previous.begin(), previous.end(), this), previous.end());
    }
    m_connectTarget = target;
    // Without a target a non-callout loses its type and stops being a connected object. Callouts
    // keep theirs, since their type also tells which callout they are.
    if (target == nullptr) {
        if (!IsCallout())
            m_type = 0;
        return false;
    }
    // Type 24 makes IsConnectedObject true, which FindOwnerInArray and IsVisibleLock need before
    // they follow m_connectTarget.
    if (!IsCallout())
        m_type = 24;
    return target->AddPaintConnection(this);
}

// Fills one half of the link: it neither sets paint's m_connectTarget nor checks for cycles.
// SetConnectToBranch does both before calling it.
bool CPaint::AddPaintConnection(CPaint* paint)
{
    if (std::find(m_connected.rbegin(), m_connected.rend(), paint) != m_connected.rend())
        return false;
    m_connected.push_back(paint);
    return true;
}

// Judges this paint alone and uses m_tool without a test, so the caller must have ruled out a null
// tool, as IsVisibleLock does. The branch level matters for kinds 1 and 3; a pure lock query (2)
// goes straight to the layer.
bool CPaint::IsHiddenHere(int kind) const
{
    if ((kind == 1 || kind == 3) && IsBranch() && !m_tool->IsLevelVisible(m_level))
        return true;
    return m_tool->IsVisibleLock(m_layer, kind);
}

bool CPaint::IsVisibleLock(int kind) const
{
    // The paint is hidden when it or anything it hangs on is; the page's
    // root never is, and a paint without a tool answers for nothing above
    // it.
    std::vector<CPaint const*> pending{this};
    std::unordered_set<CPaint const*> seen;
    while (!pending.empty()) {
        CPaint const* paint = pending.back();
        pending.pop_back();
        if (!seen.insert(paint).second || paint->m_tool == nullptr)
            continue;
        if (paint->GetIDClass() == kGroup && paint->m_id == 0)
            continue;
        if (paint->IsHiddenHere(kind))
            return true;
        // Hiding passes down from what a paint hangs on, locking does not: for kind 2 the answer
        // rests on this paint alone.
        if (kind != 1 && kind != 3)
            continue;
        if (paint->IsConnectedObject() && paint->m_connectTarget != nullptr)
            pending.push_back(paint->m_connectTarget);
        // Both glued ends count here, so a relation line is hidden as soon as either end is.
        // Another type 21 line at an end is not followed.
        if (paint->m_type == 21)
            for (CPaint const* target : {paint->m_beginTarget, paint->m_endTarget})
                if (target != nullptr && target->m_type != 21)
                    pending.push_back(target);
    }
    return false;
}

// Leaves rect unchanged for anything but a branch that is a group, so callers pass in a box with a
// usable default. The result is built from clip boxes, which must be up to date beforehand.
void CPaint::InitBranchRect(CDRect& rect)
{
    if (!IsBranch() || GetIDClass() != kGroup)
        return;
    auto& group = static_cast<CGroup&>(*this);
    auto clipOf = [](CPaint const& paint) {
        return CDRect{paint.m_clipMin.x, paint.m_clipMax.x, paint.m_clipMin.y, paint.m_clipMax.y};
    };
    // These types take the clip box of their second child; other branches take that of the paint
    // owning the text. With fewer than two children rect keeps the caller's values.
    if ((m_type >= 12 && m_type <= 17) || IsZV5Branch()) {
        if (group.GetChildCount() >= 2)
            rect = clipOf(*group.GetChild(1));
    } else {
        CPaint* owner = nullptr;
        if (FindTextOwnerText(&owner) != nullptr && owner != nullptr)
            rect = clipOf(*owner);
        // Control dot 1 stretches the box sideways and leaves its height alone. If the text spans
        // x 20 to 80 and the dot lies at 95, the box ends at 95.
        if (m_controlDots.size() >= 2) {
            CDPoint const dot = Global(CDPoint{GetCD1X(), GetCD1Y()});
            rect.left = std::min(rect.left, dot.x);
            rect.right = std::max(rect.right, dot.x);
        }
    }
    // A symbol group with a single child does not widen the box. The cast also yields null when
    // there is no symbol group.
    auto* symbols = dynamic_cast<CGroup*>(GetSymbolGroup());
    if (symbols != nullptr && symbols->GetChildCount() > 1) {
        CDRect const box = clipOf(*symbols);
        rect.left = std::min(rect.left, box.left);
        rect.right = std::max(rect.right, box.right);
        rect.top = std::min(rect.top, box.top);
        rect.bottom = std::max(rect.bottom, box.bottom);
    }
}

// Returns the height of the branch box and splits it into two parts that add up to it. Either
// pointer may be null when that part is not wanted.
double CPaint::GetBranchHeight(double* above, double* below)
{
    CDRect box;
    InitBranchRect(box);
    double const h = box.bottom - box.top;
    // With connected objects the split lies at control dot 1. For a box with top 10 and bottom 50
    // and the dot at y 20, above is 30 and below is 10.
    if (!m_connected.empty() && m_controlDots.size() >= 2) {
        double const y = Global(CDPoint{GetCD1X(), GetCD1Y()}).y;
        if (above != nullptr)
            *above = box.bottom - y;
        if (below != nullptr)
            *below = y - box.top;
        return h;
    }
    // Without that split a height of 40 is shared as 20 and 20 when halves is true, otherwise as 0
    // and 40.
    bool halves = m_type >= 12 && m_type <= 17;
    if (IsZV5Branch() && GetIDClass() == kGroup) {
        auto const& group = static_cast<CGroup const&>(*this);
        // The child count is tested first because GetChild(1) needs a second child. A child 1 of
        // type 1061 is what turns halving off.
        halves = group.GetChildCount() < 2 || group.GetChild(1)->GetPaintType() != 1061;
    }
    if (above != nullptr)
        *above = halves ? h / 2 : 0.0;
    if (below != nullptr)
        *below = halves ? h / 2 : h;
    return h;
}

// The centre is worked out in page coordinates and converted to the parent's at the end. Without a
// parent the page point is returned even when inParent is set.
CDPoint CPaint::GetCenterLocateRect(bool inParent)
{
    CDPoint centre;
    if (IsBranch()) {
        CDRect box;
        InitBranchRect(box);
        centre = box.Center();
    } else {
        centre = Global(CDPoint{m_transform.width.GetDataDouble() / 2, m_transform.height.GetDataDouble() / 2});
    }
    if (inParent && m_parent != nullptr)
        centre = m_parent->Local(centre);
    return centre;
}

// The index is read in two ways: a branch hands it to its box, while other paints use it as a
// place in m_frame, where values outside 0 to 7 leave the default point. The result is on the page
// unless group is given.
CDPoint CPaint::GetPointByIndex(int index, CGroup* group)
{
    CDPoint point;
    if (IsBranch()) {
        CDRect box;
        InitBranchRect(box);
        point = box.GetPointByIndex(index);
    } else if (index >= 0 && index < 8) {
        point = Global(CDPoint{m_frame[index].x, m_frame[index].y});
    }
    return group != nullptr ? group->Local(point) : point;
}

// A missing dot and a dot at 0 both read as 0. Callers that must tell them apart check the number
// of control dots first, as InitBranchRect does.
double CPaint::GetCD0X() const
{
    return m_controlDots.empty() ? 0.0 : m_controlDots[0]->x.GetDataDouble();
}

double CPaint::GetCD1X() const
{
    return m_controlDots.size() < 2 ? 0.0 : m_controlDots[1]->x.GetDataDouble();
}

double CPaint::GetCD1Y() const
{
    return m_controlDots.size() < 2 ? 0.0 : m_controlDots[1]->y.GetDataDouble();
}

// A branch points left when dot 1 lies left of dot 0 in local coordinates; equal values count as
// right. The mutual call with ConnectBranchToLeftCalloutSide ends at once, because that method
// comes back here just for a branch, which answers from its own dots.
bool CPaint::IsLeftOrientTopic() const
{
    if (IsBranch())
        return GetCD1X() < GetCD0X();
    if (IsCallout())
        return ConnectBranchToLeftCalloutSide();
    return false;
}

// Climbs through callouts until it meets something else. A branch there lends its own direction;
// without any target the answer is false.
bool CPaint::ConnectBranchToLeftCalloutSide() const
{
    // Callouts hang on callouts only as far as the links allow, which
    // refuse cycles; the walk still stops at a paint seen before.
    CPaint const* paint = this;
    std::unordered_set<CPaint const*> seen;
    while (paint->m_connectTarget != nullptr && seen.insert(paint).second) {
        CPaint const* target = paint->m_connectTarget;
        if (target->IsBranch())
            return target->IsLeftOrientTopic();
        // The origin compared is that of the last callout in the chain, not of the one asked. A
        // callout at x 100 on an object at x 250 lies on its left, so the answer is true.
        if (!target->IsCallout())
            return paint->m_transform.originX.GetDataDouble() < target->m_transform.originX.GetDataDouble();
        paint = target;
    }
    return false;
}

// Starts from the centre of the paint and replaces it where the kind has a better attachment
// point, so a branch group without children keeps the centre. All cases work in local coordinates;
// the page form is made in the last step.
CDPoint CPaint::GetConnectDotPointForBranch(bool page)
{
    double const w = m_transform.width.GetDataDouble();
    double const h = m_transform.height.GetDataDouble();
    CDPoint point{w / 2, h / 2};
    if (IsBranch()) {
        if (m_type >= 13 && m_type <= 16) {
            point = {GetCD1X(), GetCD1Y()};
        } else if (GetIDClass() == kGroup && static_cast<CGroup&>(*this).GetChildCount() > 0) {
            auto& group = static_cast<CGroup&>(*this);
            CPaint const& last = *group.GetChild(group.GetChildCount() - 1);
            // The child's end cells are taken without conversion, as coordinates local to this
            // group.
            point = {last.m_endX.GetDataDouble(), last.m_endY.GetDataDouble()};
        }
    } else if (IsCallout()) {
        // For a callout 80 wide and 30 high this is (0, 15) or (80, 15). GetConnectDotForBranch
        // relies on the exact 0.0 to recognise the left side.
        point = ConnectBranchToLeftCalloutSide() ? CDPoint{0.0, h / 2} : CDPoint{w, h / 2};
    }
    return page ? Global(point) : point;
}

void CPaint::PrepareRelationIndexesBranchWithObj(CPaint const*, CDRect const& branchBox, int sides,
                                                 CDRect const& objectBox, int& first, int& second)
{
    // Allowed sides win over the vertical cases, and left wins over right: with sides 3 and an
    // object from x -20 to 30, both handles are 1. The x tests compare with 0 and not with
    // branchBox.
    if ((sides & 0x1) != 0 && objectBox.left <= 0.0) {
        first = second = 1;
    } else if ((sides & 0x2) != 0 && objectBox.right >= 0.0) {
        first = second = 2;
    } else if (objectBox.top >= branchBox.bottom) {
        first = 8;
        second = 4;
    } else if (branchBox.top >= objectBox.bottom) {
        first = 4;
        second = 8;
    } else {
        // Reached when the boxes overlap vertically and no side applied; both ends then use the
        // same handle.
        first = second = (sides & 0x8) != 0 ? 8 : 4;
    }
}

namespace {

// Keeps anchoring from overwriting a formula, whether as text or already compiled. It also makes a
// repeated UpdateConnectToBranch leave the cells it anchored before alone.
bool HoldsOnlyAValue(CSheetItem const& cell)
{
    return cell.GetFormulaText().IsEmpty() && cell.IsStackFormulaEmpty();
}

// Follows the target's attachment point on the page, on its outer side.
CString WorldXFormula(int n, double k)
{
    // The offset k points outward, so the object changes sides when the topic turns. With the
    // attachment at 300 and k 25 the cell becomes 325 or 275. The arguments go through a format
    // list, so their order and types must match the placeholders one by one.
    CString text;
    text.Format("_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;ObjID%d._WorldX(ObjID%d.Controls.X2;ObjID%d.Controls.Y2)+%f;"
                "ObjID%d._WorldX(ObjID%d.Controls.X2;ObjID%d.Controls.Y2)-%f)",
                n, n, n, n, n, k, n, n, n, k);
    return text;
}

CString WorldYFormula(int n, double k)
{
    // The offset is added whichever way the topic faces, because turning it mirrors x alone.
    CString text;
    text.Format("ObjID%d._WorldY(ObjID%d.Controls.X2;ObjID%d.Controls.Y2)+%f", n, n, n, k);
    return text;
}

// Follows a callout's origin.
CString OriginXFormula(int n, double k)
{
    CString text;
    text.Format("_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;ObjID%d.OriginX+%f;ObjID%d.OriginX-%f)", n, n, n, k, n, k);
    return text;
}

CString OriginYFormula(int n, double k)
{
    CString text;
    text.Format("ObjID%d.OriginY+%f", n, k);
    return text;
}

}  // namespace

bool CPaint::UpdateConnectToBranch()
{
    CPaint* const target = m_connectTarget;
    // A line glued at both ends has no free end left to anchor.
    if (target == nullptr || (!m_twoDimensional && m_beginTarget != nullptr && m_endTarget != nullptr))
        return false;
    bool const onCallout = IsCallout() && target->IsCallout();
    if (!target->IsBranch() && !onCallout)
        return false;
    // A branch's attachment is its control dot 1; a branch read without
    // both dots has none to follow.
    if (!onCallout && target->m_controlDots.size() < 2)
        return false;
    // The default point for a missing dot matters for callouts alone, as branches without both
    // dots have been turned away above.
    auto controlOnPage = [target](std::size_t i) {
        return i < target->m_controlDots.size()
                   ? target->Global(CDPoint{target->m_controlDots[i]->x.GetDataDouble(), target->m_controlDots[i]->y.GetDataDouble()})
                   : CDPoint{};
    };
    CDPoint const p1 = controlOnPage(1);
    CDPoint const p0 = controlOnPage(0);
    CDPoint const r = onCallout ? CDPoint{target->m_transform.originX.GetDataDouble(), target->m_transform.originY.GetDataDouble()} : p1;
    bool const leftward = p1.x < p0.x;
    int const n = target->m_id;
    auto anchor = [&](CSheetItem& cell, bool horizontal) {
        if (!HoldsOnlyAValue(cell))
            return;
        double const value = cell.GetDataDouble();
        // Chosen so that the formula gives back the present value and nothing moves. With the
        // reference at 300, a cell at 340 on a rightward target gives k 40 and 300 + 40; a cell at
        // 260 on a leftward one also gives 40, and 300 - 40. An object on the inner side gets a
        // negative k.
        double const k = horizontal ? (leftward ? r.x - value : value - r.x) : value - r.y;
        if (horizontal)
            cell.SetFormula(onCallout && m_twoDimensional ? OriginXFormula(n, k) : WorldXFormula(n, k));
        else
            cell.SetFormula(onCallout && m_twoDimensional ? OriginYFormula(n, k) : WorldYFormula(n, k));
        legacy_cells::CompilePlain(cell, *this);
    };
    if (m_twoDimensional) {
        anchor(m_transform.originX, true);
        anchor(m_transform.originY, false);
        return true;
    }
    // An end with a target is already held by its glue, so just the free end is tied to the
    // branch.
    if (m_beginTarget == nullptr) {
        anchor(m_beginX, true);
        anchor(m_beginY, false);
    }
    if (m_endTarget == nullptr) {
        anchor(m_endX, true);
        anchor(m_endY, false);
    }
    return true;
}

// Reuses a dot near enough to the attachment point, so repeated calls do not pile up dots. New
// ones go at the end, which keeps existing indexes valid.
int CPaint::GetConnectDotForBranch()
{
    CDPoint const p = GetConnectDotPointForBranch(false);
    // At scale 100 the reach is 0.01 on either axis; without a tool the scale counts as 1. The
    // first dot within reach is taken.
    double const reach = (m_tool != nullptr ? m_tool->GetScaleValue() : 1.0) * 0.0001;
    for (std::size_t i = 0; i < m_connectDots.size(); ++i) {
        tagConnectDot const& dot = *m_connectDots[i];
        if (std::fabs(dot.x.GetDataDouble() - p.x) <= reach && std::fabs(dot.y.GetDataDouble() - p.y) <= reach)
            return static_cast<int>(i);
    }
    auto added = std::make_unique<tagConnectDot>();
    tagConnectDot& dot = *added;
    // The cells receive the position before any formula is chosen, so the proportional fallback
    // below has a value to work from.
    dot.x.SetDataDouble(p.x);
    dot.y.SetDataDouble(p.y);
    int const children = GetIDClass() == kGroup ? static_cast<CGroup&>(*this).GetChildCount() : 0;
    if (IsBranch() && m_type >= 13 && m_type <= 16) {
        dot.x.SetFormula("Controls.X1");
        dot.y.SetFormula("Controls.Y1");
    } else if (IsBranch() && children > 0) {
        // The end of the branch's last line; a branch without one would
        // name a child that is not there, so it follows its frame instead.
        CString x;
        CString y;
        // Child numbers in formulas start at 1, so the count itself names the last child: with 4
        // children, Child4 is GetChild(3), the one GetConnectDotPointForBranch read.
        x.Format("Child%d.EndX", children);
        y.Format("Child%d.EndY", children);
        dot.x.SetFormula(x);
        dot.y.SetFormula(y);
    } else if (IsCallout()) {
        dot.x.SetFormula(p.x == 0.0 ? "=0" : "=Width");
        dot.y.SetFormula("=Height*0.5");
    } else {
        SetDefaultFormula(&dot.x, &m_transform.width);
        SetDefaultFormula(&dot.y, &m_transform.height);
    }
    // Compiled after the formula is settled, x against the width and y against the height, so the
    // dot follows later size changes along the matching axis.
    legacy_cells::CompileProportional(dot.x, m_transform.width, *this);
    legacy_cells::CompileProportional(dot.y, m_transform.height, *this);
    m_connectDots.push_back(std::move(added));
    return static_cast<int>(m_connectDots.size()) - 1;
}

// Uses the same conditions as UpdateBranchAttachments. The formulas count from 1 and the result
// from 0: both cells naming point 3 give 2, while 3 and 4 disagree and give -1.
int CPaint::GetConnectPointNumberOfBranch() const
{
    if (!m_twoDimensional || !IsBranch() || m_controlDots.size() < 2)
        return -1;
    tagCONTROLDOT const& dot = *m_controlDots.front();
    if (!IsGlueReference(dot.x) || !IsGlueReference(dot.y))
        return -1;
    int const x = CCompiler::GetConnectXByFormula(dot.x.GetFormulaText());
    int const y = CCompiler::GetConnectYByFormula(dot.y.GetFormulaText());
    return x == y ? x - 1 : -1;
}

void CPaint::InitIndCDPosSettings(int index)
{
    int const count = static_cast<int>(m_controlDots.size());
    if (index != -1 && index < count) {
        m_positionSettings = index;
        return;
    }
    // Searching from the end makes the last row of that name win. When none matches, the earlier
    // setting stays.
    for (int i = count - 1; i >= 0; --i)
        if (m_controlDots[static_cast<std::size_t>(i)]->name == CString("Position Settings")) {
            m_positionSettings = i;
            return;
        }
}

// The first matching child decides, not the highest priority: children of types 54 and 53, in that
// order, give 1.
int CPaint::GetPriority()
{
    auto* symbols = dynamic_cast<CGroup*>(GetSymbolGroup());
    if (symbols == nullptr)
        return 0;
    for (int i = 0; i < symbols->GetChildCount(); ++i)
        switch (symbols->GetChild(i)->GetPaintType()) {
        case 53: return 3;
        case 55: return 2;
        case 54: return 1;
        default: break;
        }
    return 0;
}

// Type 36 gives 9 and type 44 gives 1, so 10 cannot be mistaken for a number found. As in
// GetPriority, the first match wins.
int CPaint::GetNumber()
{
    auto* symbols = dynamic_cast<CGroup*>(GetSymbolGroup());
    if (symbols == nullptr)
        return 10;
    for (int i = 0; i < symbols->GetChildCount(); ++i) {
        int const type = symbols->GetChild(i)->GetPaintType();
        if (type >= 36 && type <= 44)
            return 45 - type;
    }
    return 10;
}
