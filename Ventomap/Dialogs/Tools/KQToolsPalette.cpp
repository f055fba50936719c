#include "KQToolsPalette.h"

#include "KQCommandTable.h"

namespace {

namespace c = kq_command;
using T = EToolsString;

// In the order of KQToolsPalette::Button, then the planner button. Rows of
// two 32-point buttons, the placement pair above the planner button.
constexpr std::array<KQToolsPalette::Control, KQToolsPalette::eControlCount> kControls = {{
    {4, 210, 32, 32, "btnAutoPlacement", "btnAutoPlacement_a", c::kMapStickyMode, T::AutoPlacement},
    {43, 210, 32, 32, "btnFreePlacement", "btnFreePlacement_a", c::kMapStickyMode, T::FreePlacement},
    {4, 173, 32, 32, "_btnZoomBox", "btnZoomBox_a", c::kZoomBox, T::Zoom},
    {43, 173, 32, 32, "btnRelationship", "btnRelationship_a", c::kInsertRelationship, T::Relationship},
    {4, 136, 32, 32, "btnSpline", "btnSpline_a", c::kToolsSpline, T::Spline},
    {43, 136, 32, 32, "btnLine", "btnLine_a", c::kToolsLine, T::Line},
    {4, 99, 32, 32, "btnRect", "btnRect_a", c::kToolsRectangle, T::Rect},
    {43, 99, 32, 32, "btnEllipse", "btnEllipse_a", c::kToolsEllipse, T::Ellipse},
    {4, 62, 32, 32, "_btnFreehand", "btnFreehand_a", c::kTopicFreehand, T::Freehand},
    {43, 62, 32, 32, "btnFloating", "btnFloating_a", c::kInsertFloating, T::InsertFloating},
    {4, 25, 32, 32, "_btnSelect", "btnSelect_a", c::kToolsSelect, T::Select},
    {43, 25, 32, 32, "_btnScrollHand", "btnScrollHand_a", c::kViewScrollHand, T::ScrollHand},
    {5, 247, 69, 32, "btnToProject", "btnToProject_a", c::kFileOpenInPlanner, T::OpenInProject},
}};

// The button an entered interaction state lights; -1 for none.
int ButtonOfState(int state)
{
    switch (state) {
    case KQToolsPalette::kSelecting:
        return KQToolsPalette::eSelect;
    case KQToolsPalette::kHandScroll:
        return KQToolsPalette::eScrollHand;
    case KQToolsPalette::kZoomBoxState:
        return KQToolsPalette::eZoomBox;
    case KQToolsPalette::kLineTo:
        return KQToolsPalette::eLine;
    case KQToolsPalette::kEllipseTo:
        return KQToolsPalette::eEllipse;
    case KQToolsPalette::kRectTo:
        return KQToolsPalette::eRect;
    case KQToolsPalette::kSplineTo:
        return KQToolsPalette::eSpline;
    case KQToolsPalette::kPrepareRelation:
    case KQToolsPalette::kProcessRelation:
        return KQToolsPalette::eRelation;
    default:
        return -1;
    }
}

}  // namespace

KQToolsPalette::Control const& KQToolsPalette::ControlAt(int control)
{
    return kControls[static_cast<std::size_t>(control)];
}

KQToolsPalette::KQToolsPalette()
{
    Members own{};
    for (std::size_t n = 0; n < own.size(); ++n)
        own[n] = &m_own[n];
    Join(own);
}

KQToolsPalette::KQToolsPalette(Members const& members)
{
    Join(members);
}

void KQToolsPalette::Join(Members const& members)
{
    m_buttons = members;
    m_placement.AddControl(&Member(eAutoPlacement));
    m_placement.AddControl(&Member(eFreePlacement));
    for (int button = eZoomBox; button < eButtonCount; ++button)
        m_tools.AddControl(&Member(button));
    Member(eSelect).Activate();
}

int KQToolsPalette::Press(int control)
{
    if (control < 0 || control >= eControlCount)
        return 0;
    int const command = ControlAt(control).command;
    if (control == eOpenInProject)
        return command;
    Member(control).Click();
    // The placement buttons switch the page's sticky mode one way each.
    if (control == eAutoPlacement || control == eFreePlacement) {
        bool const automatic = control == eAutoPlacement;
        if (automatic == m_automatic)
            return 0;
        m_automatic = automatic;
    }
    return command;
}
// While freehand or floating topics are on, their button stays lit: the
// states a topic is drawn or placed through do not move the light.
void KQToolsPalette::UpdateToolbar(int state)
{
    if (IsLit(eFloating) || IsLit(eFreehand))
        return;
    int const button = ButtonOfState(state);
    if (button >= 0)
        Light(button, true);
}

void KQToolsPalette::ResetToolbar(int state)
{
    if (state == kPrepareRelation || state == kProcessRelation)
        Light(eRelation, false);
}

void KQToolsPalette::ChangeFreehandMode(bool on)
{
    Light(eFreehand, on);
}

void KQToolsPalette::ChangeFloatingMode(bool on)
{
    Light(eFloating, on);
}

void KQToolsPalette::ChangePlacementMode(bool automatic)
{
    m_automatic = automatic;
    Light(automatic ? eAutoPlacement : eFreePlacement, true);
}

void KQToolsPalette::Light(int button, bool on)
{
    on ? Member(button).Activate() : Member(button).Deactivate();
}
