// Clicks on the map: a double click on free space makes a topic, a right
// click opens the context menu that fits what was clicked, clicks on a
// topic's icon and show-hide button act on the topic; and the relation
// tool's command.

#include "CKQVozuDevViewController.h"

#include "CKQGridControl.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "IKJTask.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQTopicDrawing.h"
#include "IQKPopupMenuController.h"
#include "KQBranchManager.h"
#include "QKDConnector.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"

namespace kq_map_clicks {

constexpr std::uint32_t kShift = 1;
constexpr std::uint32_t kCommand = 8;

// The topic a drawing stands for: a topic's picture stands for its topic.
IQKDDrawing* TopicDrawingOf(IQKDDrawing* drawing)
{
    auto* object = dynamic_cast<CQKDDrawing*>(drawing);
    if (object != nullptr && object->IsKindOf(&class_CKQTopicImageDrawing))
        if (auto* owner = dynamic_cast<CKQTopicDrawing*>(object->GetOwner()))
            return owner;
    return drawing;
}

}  // namespace kq_map_clicks

// The parent of a topic made by a double click: the last selected topic
// with Shift, else its parent (the central topic itself); with no topic
// selected, the central topic (the page's root when there is none).
std::optional<IKQBranchPos*> CKQVozuDevViewController::FreeSpaceParent(std::uint32_t flags) const
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = map != nullptr ? map->GetSelectionManager() : nullptr;
    IKQBranchPos* central = CentralTopic();
    // The drawing selected last, while it still is selected.
    CQKDDrawing* lastDrawing = selection != nullptr && !selection->drEmpty() ? selection->GetLastSelected() : nullptr;
    IKQBranchPos* last = lastDrawing != nullptr && lastDrawing->IsSelected() ? FindBranchPosByDrawing(lastDrawing) : nullptr;
    if (last != nullptr && !last->IsDelete()) {
        IKQBranchPos* parent = (flags & kq_map_clicks::kShift) != 0 || last == central ? last : last->GetParent();
        if (parent != nullptr)
            return parent;
    }
    if (central != nullptr)
        return central;
    IKQBranchPos* root = PageRootBranchPos();
    return root != nullptr ? std::optional<IKQBranchPos*>(root) : std::nullopt;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelClickOnFreeSpace(DrawEvent* event)
{
    auto* click = dynamic_cast<CQKDDrawKernelEventClickOnFreeSpace*>(event);
    if (click == nullptr || m_pProject == nullptr)
        return 0;
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    if ((click->m_flags & kq_map_clicks::kCommand) != 0) {
        OnInsertFloatingTopic(true, click->m_point.x, click->m_point.y);
    } else if (std::optional<IKQBranchPos*> const parent = FreeSpaceParent(click->m_flags)) {
        if (IKQBranchPos* created = CreateInsertedBranchPos(*parent, click->m_point, false, nullptr, false)) {
            PostProcessInsertBranchPos(created);
            DoChangeSelection(false);
            SelectAppropriateGridRows();
        }
    }
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
    return 0;
}

int CKQVozuDevViewController::Get_TNTI_State(IKQBranchPos* position) const
{
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    if (topic == nullptr)
        return 0;
    IKJTask* task = topic->GetTask();
    bool const info = topic->GetTaskFlags() != 0;
    bool const note = task != nullptr && !task->GetNote().empty();
    if (info)
        return note ? 0 : 3;
    return note ? 2 : 1;
}

int CKQVozuDevViewController::ContextMenuIDFor(IQKDDrawing* drawing) const
{
    if (drawing == nullptr)
        return kMenuFreeSpace;
    IQKDDrawing* shown = kq_map_clicks::TopicDrawingOf(drawing);
    if (IKQBranchPos* position = FindBranchPosByDrawing(shown)) {
        int const state = Get_TNTI_State(position);
        if (position == CentralTopic())
            return kMenuCentralBase + state;
        IKQBranch* topic = position->GetBranch();
        return topic != nullptr && topic->IsCallout() ? kMenuCalloutBase + state : state;
    }
    auto const* object = dynamic_cast<CQKDDrawing const*>(shown);
    if (object != nullptr && object->IsKindOf(&class_CKQRelationDrawing))
        return kMenuRelation;
    return AttachedTopicDrawing(shown) != 0 ? kMenuAttachedShape : kMenuShape;
}

// The menu runs modal in a nested loop: the paste point holds while a row
// chosen from it runs.
QKLong CKQVozuDevViewController::OnEventDrawKernelMouseRightUp(DrawEvent* event)
{
    auto* click = dynamic_cast<CQKDDrawKernelEventMouseRightUp*>(event);
    if (click == nullptr)
        return 0;
    m_ptContextMenu = click->m_point;
    int const menu = ContextMenuIDFor(click->m_drawing);
    TQKPoint<double> point = click->m_point;
    SetPastePoint(point);
    if (IQKPopupMenuController* menus = IQKPopupMenuController::GetPopupMenuController())
        menus->PopupMenu(menu, GetVozuDevDrawManager(), &point);
    SetPastePoint(std::nullopt);
    return 0;
}

// An icon cycles through its symbol's group in place; a symbol of no group
// stays.
QKLong CKQVozuDevViewController::OnEventDrawKernelTopicIconClickEvent(DrawEvent* event)
{
    auto* click = dynamic_cast<CQKDTopicIconClickEvent*>(event);
    IKQBranchPos* position = click != nullptr ? FindBranchPosByDrawing(click->m_drawing) : nullptr;
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    IKQPageDocument* document = GetKQDoc();
    if (topic == nullptr || document == nullptr || click->m_index < 0 || click->m_index >= topic->GetSymbolCount())
        return 0;
    int const symbol = topic->GetSymbol(click->m_index);
    int const next = document->GetNextSymbolInGroup(symbol);
    if (next < 0 || next == symbol)
        return 0;
    BeginInsertGroup();
    KernelBeginUpdate();
    topic->InsertSymbol(next, click->m_index);
    topic->DeleteSymbol(symbol);
    KernelEndUpdate();
    EndInsertGroup();
    return 0;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelTopicShowHideClick(DrawEvent* event)
{
    auto* click = dynamic_cast<CQKDTopicShowHideButtonClick*>(event);
    auto* drawing = click != nullptr ? dynamic_cast<IKQTopicDrawing*>(click->m_drawing) : nullptr;
    IKQBranchPos* position = drawing != nullptr ? FindBranchPosByDrawing(drawing) : nullptr;
    if (position == nullptr)
        return 0;
    BeginInsertGroup();
    KernelBeginUpdate();
    position->ShowSubItems(drawing->iGetShowHideState());
    KernelEndUpdate();
    EndInsertGroup();
    return 0;
}

// The palettes and the hyperlink these buttons bring forward belong to the
// window: the application's functions reach it.
QKLong CKQVozuDevViewController::OnEventDrawKernelTopicHyperlinkClick(DrawEvent* event)
{
    auto* click = dynamic_cast<CQKDTopicHyperlinkButtonClick*>(event);
    IKQBranchPos* position = click != nullptr ? FindBranchPosByDrawing(click->m_drawing) : nullptr;
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions();
    if (topic != nullptr && topic->GetTask() != nullptr && functions != nullptr)
        functions->ActivateHyperLink(topic->GetTask(), this);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelTopicTaskNoteClick(DrawEvent*)
{
    if (IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions())
        functions->SetTextNoteViewFocused();
    return 0;
}
QKLong CKQVozuDevViewController::OnEventDrawKernelTopicTaskInfoClick(DrawEvent*)
{
    if (IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions())
        functions->SetTaskInfoViewFocused();
    return 0;
}

void CKQVozuDevViewController::OnInsertRelation(bool start)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (CQKDStateManager* states = map != nullptr ? map->GetStateManager() : nullptr)
        states->SetState(start ? kQKDStatePrepareRelation : kQKDStateNothing);
}

bool CKQVozuDevViewController::IsProcessRelation() const
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDStateManager* states = map != nullptr ? map->GetStateManager() : nullptr;
    if (states == nullptr)
        return false;
    TQKDState const state = states->GetStateNumber();
    return state == kQKDStatePrepareRelation || state == kQKDStateProcessRelation;
}

bool CKQVozuDevViewController::OnUpdateRelationSelected() const
{
    for (CQKDDrawing* drawing : SelectedDrawings())
        if (drawing->IsKindOf(&class_CQKDConnector))
            return true;
    return false;
}

bool CKQVozuDevViewController::OnUpdateNonSelection(bool allowRelations) const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty())
        return false;
    for (CQKDDrawing* drawing : selected) {
        if (drawing->IsKindOf(&class_CQKDConnector)) {
            if (!allowRelations)
                return false;
        } else if (FindBranchPosByDrawing(kq_map_clicks::TopicDrawingOf(drawing)) == nullptr) {
            return false;
        }
    }
    return true;
}

// The resize of the picture that follows is recorded by the state undo
// manager: the topic drawing's record is opened for writing now.
void CKQVozuDevViewController::DoStartTopicImageDrag(IKQTopicDrawing* topic)
{
    if (auto* drawing = dynamic_cast<CQKDDrawing*>(topic); drawing != nullptr && !drawing->IsDelete())
        drawing->SetCursor(drawing->GetCursor());
}
