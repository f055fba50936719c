/*
 * Keeps the window's one current tool mode in step with the page's draw manager and the toolbar.
 * User actions go one way: the old tools are switched off, m_mode is set, then the target and the
 * toolbar are told. Changes made by the draw manager come back through the update and check
 * methods, which read its state and correct m_mode. The target may be null while no page is
 * attached, and HandOver carries the mode to the next one.
 */
#include "KQToolModes.h"

#include <array>

#include "IKQToolFeedback.h"
#include "IKQToolTarget.h"

namespace kq_tool_modes {

// The draw manager's drawing tools and interaction states the modes use.
constexpr int kNoTool = 0;
// These must equal the numbers GetStateNumber reports; ModeOfState turns them into modes.
constexpr int kStateNothing = 0;
constexpr int kStateLineTo = 10;
constexpr int kStateEllipseTo = 11;
constexpr int kStateRectTo = 12;
constexpr int kStateSplineTo = 13;
constexpr int kStatePrepareRelation = 15;
constexpr int kStateProcessRelation = 16;

constexpr std::string_view kSelectItem = "TBI_Select";

struct SMode {
    int mode;
    std::string_view item;  // empty: the toolbar is left as it is
    int drawingTool;        // -1: not a shape
    std::string_view popUpItem;
    std::string_view image;
    bool cursor;
};

// Find uses the mode as an index and doesn't compare the row's own mode field, so the rows must
// stand in the order of the mode constants. The drawing tool numbers follow another order: the
// rectangle is 2 and the line is 1.
constexpr std::array<SMode, 10> kModes = {{
    {KQToolModes::kSelect, kSelectItem, -1, {}, {}, false},
    {KQToolModes::kZoomBox, "TBI_Zoom_Box", -1, {}, {}, true},
    {KQToolModes::kScrollHand, "TBI_Scroll_Hand_Tool", -1, {}, {}, true},
    {KQToolModes::kFloating, {}, -1, "TBI_Insert", "TBI_Insert_Floating", false},
    {KQToolModes::kFreehand, "TBI_Freehand", -1, {}, {}, false},
    {KQToolModes::kRectangle, "TBI_Shapes", 2, "TBI_Shapes", "TBI_Shapes_Rectangle", true},
    {KQToolModes::kEllipse, "TBI_Shapes", 3, "TBI_Shapes", "TBI_Shapes_Ellipse", true},
    {KQToolModes::kLine, "TBI_Shapes", 1, "TBI_Shapes", "TBI_Shapes_Line", true},
    {KQToolModes::kSpline, "TBI_Shapes", 4, "TBI_Shapes", "TBI_Shapes_Spline", true},
    {KQToolModes::kRelationship, "TBI_Relationship", -1, {}, {}, false},
}};

SMode const* Find(int mode)
{
    return mode >= 0 && mode < static_cast<int>(kModes.size()) ? &kModes[static_cast<std::size_t>(mode)] : nullptr;
}

}  // namespace kq_tool_modes

std::string_view KQToolModes::ItemOf(int mode)
{
    kq_tool_modes::SMode const* found = kq_tool_modes::Find(mode);
    return found != nullptr ? found->item : std::string_view{};
}

// Both relation states give one mode. The -1 for other states means no matching tool, and
// UpdateToolbarMode then changes nothing.
int KQToolModes::ModeOfState(int state)
{
    using namespace kq_tool_modes;
    switch (state) {
    case kStateNothing:
        return kSelect;
    case kStateRectTo:
        return kRectangle;
    case kStateEllipseTo:
        return kEllipse;
    case kStateLineTo:
        return kLine;
    case kStateSplineTo:
        return kSpline;
    case kStatePrepareRelation:
    case kStateProcessRelation:
        return kRelationship;
    default:
        return -1;
    }
}

// Clears the tools on the target but leaves m_mode alone, so each caller sets the mode itself. It
// has to run before a new tool is switched on, or it would clear that one too.
void KQToolModes::DisableDependedTools()
{
    if (m_target == nullptr)
        return;
    m_target->SetDrawingTool(kq_tool_modes::kNoTool);
    m_target->ResetDrawingTool();
    m_target->UpdateAllSelectedShapeDrawings();
    if (m_target->GetFreehandMode())
        m_target->SetFreehandMode(false);
    if (m_target->GetFloatingMode())
        m_target->SetFloatingMode(false);
    // Back to the normal state, which also ends a zoom box.
    m_target->EnableHandScroll(false);
}

// A mode with a drawing tool number goes through SetDrawingTool, where off means tool 0; the
// others have a switch of their own. Select and Relationship match no branch, so for them nothing
// is sent.
void KQToolModes::Apply(int mode, bool on)
{
    kq_tool_modes::SMode const* found = kq_tool_modes::Find(mode);
    if (m_target == nullptr || found == nullptr)
        return;
    if (found->drawingTool >= 0)
        m_target->SetDrawingTool(on ? found->drawingTool : kq_tool_modes::kNoTool);
    else if (mode == kFreehand)
        m_target->SetFreehandMode(on);
    else if (mode == kFloating)
        m_target->SetFloatingMode(on);
    else if (mode == kZoomBox)
        m_target->EnableZoomBox(on);
    else if (mode == kScrollHand)
        m_target->EnableHandScroll(on);
}

// Select, the scroll hand and the relationship are turned away here because they have methods of
// their own.
void KQToolModes::Toggle(int mode)
{
    kq_tool_modes::SMode const* found = kq_tool_modes::Find(mode);
    if (m_target == nullptr || found == nullptr || mode == kSelect || mode == kScrollHand || mode == kRelationship)
        return;
    DisableDependedTools();
    // Choosing the current mode again goes back to Select. With Line current, Line gives Select
    // and on is false; with Rectangle current, Line gives Line and on is true.
    m_mode = m_mode == mode ? kSelect : mode;
    bool const on = m_mode == mode;
    Apply(mode, on);
    if (mode != kFloating)
        m_feedback.SelectToolbarItem(on ? found->item : kq_tool_modes::kSelectItem);
    // The pop-up button keeps the last chosen shape as its image even when this press switched the
    // tool off.
    if (!found->popUpItem.empty())
        m_feedback.RememberChoice(found->popUpItem, found->image);
    if (found->cursor)
        m_feedback.InvalidateCursor();
}

void KQToolModes::Select()
{
    if (m_target == nullptr)
        return;
    DisableDependedTools();
    m_mode = kSelect;
    m_target->SetDrawingTool(kq_tool_modes::kNoTool);
    m_feedback.SelectToolbarItem(kq_tool_modes::kSelectItem);
}

// The mode is recorded even without a target, so HandOver can apply it later. The toolbar isn't
// touched here; ScrollHand does that after calling this.
void KQToolModes::SetScrollHandMode(bool on)
{
    if (m_mode != kScrollHand)
        DisableDependedTools();
    m_mode = on ? kScrollHand : kSelect;
    if (m_target != nullptr)
        m_target->EnableHandScroll(on);
}

void KQToolModes::ScrollHand()
{
    if (m_target == nullptr)
        return;
    SetScrollHandMode(m_mode != kScrollHand);
    m_feedback.SelectToolbarItem(ItemOf(m_mode));
    m_feedback.InvalidateCursor();
}

void KQToolModes::Relationship()
{
    // Without a target this branch is taken too: DisableDependedTools then returns at once and
    // only the mode and the toolbar go back to Select.
    if (m_target == nullptr || m_target->IsProcessRelation()) {
        // A second press ends the relation being drawn.
        DisableDependedTools();
        m_mode = kSelect;
        m_feedback.SelectToolbarItem(kq_tool_modes::kSelectItem);
        return;
    }
    // The clean-up comes before StartRelation because it resets the target's state and would end
    // the relation just begun.
    DisableDependedTools();
    m_target->StartRelation();
    m_mode = kRelationship;
    m_feedback.SelectToolbarItem(ItemOf(kRelationship));
}

// A null target leaves m_mode as it was, so the tool survives the gap until the next page is
// attached.
void KQToolModes::HandOver(IKQToolTarget* target)
{
    m_target = target;
    if (m_target == nullptr)
        return;
    // The new page's draw manager may still hold the tool it was left
    // with: it takes the window's.
    DisableDependedTools();
    // A relation in progress belongs to the page it was started on, so it isn't carried over and
    // the window returns to Select.
    if (m_mode == kRelationship) {
        m_mode = kSelect;
        m_feedback.SelectToolbarItem(kq_tool_modes::kSelectItem);
        return;
    }
    if (m_mode != kSelect)
        Apply(m_mode, true);
}

void KQToolModes::UpdateToolbarMode(bool activeWindow)
{
    if (!activeWindow || m_target == nullptr)
        return;
    // State 12 gives Rectangle, whatever mode was recorded. State 0 gives Select, but with Line
    // recorded and a drawing tool still set on the target, the test below keeps Line. That test
    // takes the four shapes as one range, so their constants must stay next to each other.
    int const mode = ModeOfState(m_target->GetStateNumber());
    if (mode < 0)
        return;
    // The freehand and floating modes are flags beside the normal state:
    // they stay while the draw manager keeps them.
    if (mode == kSelect && ((m_mode == kFreehand && m_target->GetFreehandMode()) ||
                            (m_mode == kFloating && m_target->GetFloatingMode()) ||
                            (m_mode >= kRectangle && m_mode <= kSpline && m_target->GetDrawingTool() != 0)))
        return;
    m_mode = mode;
    m_feedback.SelectToolbarItem(ItemOf(mode));
}

// The toolbar needs no update because the floating mode has no item of its own in the table.
void KQToolModes::UpdateInsertFloating()
{
    if (m_mode == kFloating && (m_target == nullptr || !m_target->GetFloatingMode()))
        m_mode = kSelect;
}

void KQToolModes::CheckRelationEnded()
{
    // Acts only while Relationship is recorded, and treats a missing target as an ended relation.
    // In other modes the call changes nothing, so it may be repeated.
    if (m_mode != kRelationship || (m_target != nullptr && m_target->IsProcessRelation()))
        return;
    m_mode = kSelect;
    m_feedback.SelectToolbarItem(kq_tool_modes::kSelectItem);
}
