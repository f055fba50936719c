// The two routing tables of the page controller, as data, and the
// draw-kernel handlers that the map's interaction fills in.

#include "CKQVozuDevViewController.h"

#include <array>

namespace view_controller_routes {

using Controller = CKQVozuDevViewController;

// Four task codes share the task-information refresh. Topic creation and
// deletion as such (0x20101, 0x20102), projects, links, resources,
// calendars and kernel properties reach a page only through the position
// events or not at all.
constexpr std::array<Controller::KernelRoute, 40> kKernelRoutes{{
    {0x20103, &Controller::OnEventBranchUpdate},
    {0x20106, &Controller::OnEventBranchUpdateSymbols},
    {0x20107, &Controller::OnEventBranchUpdateEmbImage},
    {0x20108, &Controller::OnEventBranchUpdateInnerSpacing},
    {0x2010a, &Controller::OnEventBranchUpdateStyle},
    {0x2010b, &Controller::OnEventBranchUpdateGrowingAndArrange},
    {0x20109, &Controller::OnEventBranchUpdateExternSpacing},
    {0x20104, &Controller::OnEventBranchUpdateTaskFlags},
    {0x20105, &Controller::OnEventBranchUpdateSize},
    {0x20201, &Controller::OnEventBranchPosAdd},
    {0x20202, &Controller::OnEventBranchPosDel},
    {0x20203, &Controller::OnEventBranchPosUpdate},
    {0x20204, &Controller::OnEventBranchPosUpdatePos},
    {0x20205, &Controller::OnEventBranchPosUpdateVisible},
    {0x20206, &Controller::OnEventBranchPosUpdateVisibleSubBranches},
    {0x20207, &Controller::OnEventBranchPosMirrorAttachedShapes},
    {0x10201, &Controller::OnEventAssignmentAdd},
    {0x10202, &Controller::OnEventAssignmentDel},
    {0x10408, &Controller::OnEventTaskUpdate},
    {0x10409, &Controller::OnEventTaskUpdateName},
    {0x10410, &Controller::OnEventTaskUpdateNote},
    {0x10423, &Controller::OnEventTaskUpdateHyperlink},
    {0x10411, &Controller::OnEventTaskUpdateTaskInfo},
    {0x10412, &Controller::OnEventTaskUpdateTaskInfo},
    {0x10413, &Controller::OnEventTaskUpdateTaskInfo},
    {0x10417, &Controller::OnEventTaskUpdateTaskInfo},
    {0x10703, &Controller::OnEventTreeItemChangeParent},
    {0x20303, &Controller::OnEventRelationUpdate},
    {0x20304, &Controller::OnEventRelationUpdateBranch},
    {0x20401, &Controller::OnEventRelationPosAdd},
    {0x20402, &Controller::OnEventRelationPosDel},
    {0x20403, &Controller::OnEventRelationPosUpdate},
    {0x20404, &Controller::OnEventRelationPosUpdatePos},
    {0x20405, &Controller::OnEventRelationPosUpdateVector},
    {0x20503, &Controller::OnEventAttachedObjectUpdate},
    {0x20504, &Controller::OnEventAttachedObjectUpdateSize},
    {0x20601, &Controller::OnEventAttachedObjectPosAdd},
    {0x20602, &Controller::OnEventAttachedObjectPosDel},
    {0x20603, &Controller::OnEventAttachedObjectPosUpdate},
    {0x20604, &Controller::OnEventAttachedObjectPosUpdatePos},
}};

// The state reset (19) has no route.
constexpr std::array<Controller::DrawRoute, 19> kDrawRoutes{{
    {kDKChangeSelection, &Controller::OnEventDrawKernelChangeSelection},
    {kDKResizeDrawing, &Controller::OnEventDrawKernelDrawingResize},
    {kDKMoveDrawing, &Controller::OnEventDrawKernelDrawingMove},
    {kDKMovingDrawing, &Controller::OnEventDrawKernelDrawingMoving},
    {kDKClickOnFreeSpace, &Controller::OnEventDrawKernelClickOnFreeSpace},
    {kDKTopicUpdateImage, &Controller::OnEventDrawKernelTopicUpdateImage},
    {kDKMouseRightUp, &Controller::OnEventDrawKernelMouseRightUp},
    {kDKTopicShowHideButtonClick, &Controller::OnEventDrawKernelTopicShowHideClick},
    {kDKTopicHyperlinkButtonClick, &Controller::OnEventDrawKernelTopicHyperlinkClick},
    {kDKTopicTaskNoteButtonClick, &Controller::OnEventDrawKernelTopicTaskNoteClick},
    {kDKTopicTaskInfoButtonClick, &Controller::OnEventDrawKernelTopicTaskInfoClick},
    {kDKTopicIconClick, &Controller::OnEventDrawKernelTopicIconClickEvent},
    {kDKEndUserDrag, &Controller::OnEventDrawKernelEndUserDrag},
    {kDKAddRelation, &Controller::OnEventDrawKernelAddRelation},
    {kDKDeleteRelation, &Controller::OnEventDrawKernelDelRelation},
    {kDKUpdateRelationSource, &Controller::OnEventDrawKernelUpdateRelationSource},
    {kDKUpdateRelationDestination, &Controller::OnEventDrawKernelUpdateRelationDestination},
    {kDKUpdateRelationPos, &Controller::OnEventDrawKernelUpdateRelationPos},
    {kDKBeforeEndMoving, &Controller::OnEventDrawKernelBeforeEndMoving},
}};

}  // namespace view_controller_routes

std::span<CKQVozuDevViewController::KernelRoute const> CKQVozuDevViewController::KernelRoutes()
{
    return view_controller_routes::kKernelRoutes;
}

std::span<CKQVozuDevViewController::DrawRoute const> CKQVozuDevViewController::DrawRoutes()
{
    return view_controller_routes::kDrawRoutes;
}

// The other draw-kernel handlers are the map's interaction
// (CKQVozuDevViewControllerDrag.cpp, ...Clicks.cpp, ...Relations.cpp).
// A selection made on the map selects the outline's rows of its topics; one
// the outline copied to the map leaves the outline the view the user works
// in.
QKLong CKQVozuDevViewController::OnEventDrawKernelChangeSelection(DrawEvent*)
{
    if (m_bInSelectionSync)
        return 0;
    SelectAppropriateGridRows();
    DoChangeSelection(false);
    m_nSelectionSource = kSelectionFromMap;
    return 0;
}
