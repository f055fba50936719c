// Inserting topics on the page and the idea columns of brainstorming. The
// kernel creates, names and places a topic; the page decides its parent,
// its neighbour, its point and the undo step around the change.

#include "CKQVozuDevViewController.h"

#include <cmath>
#include <cstdlib>

#include "CKQGridControl.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlNode.h"
#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "CQKGridControlRow.h"
#include "CQKStateUndoManager.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQClipartPane.h"
#include "IKQSelectionPalette.h"
#include "IKQTopicDrawing.h"
#include "KQSelectedStyles.h"
#include "KQBranchManager.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"

namespace topic_insertion {

// The idea columns: ten ideas a column, 15 map units between ideas and
// 20 beside the widest idea of a column.
constexpr int kIdeasPerColumn = 10;
constexpr double kIdeaSpacing = 15.0;
constexpr double kColumnSpacing = 20.0;
// Where brainstorming starts: below and right of the map.
constexpr double kOriginOffset = 30.0;
constexpr double kScrollAboveMapBottom = 100.0;

}  // namespace topic_insertion

IKQBranchPos* CKQVozuDevViewController::GetSelectedBranchPos(bool firstOnly) const
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = drawManager != nullptr ? drawManager->GetSelectionManager() : nullptr;
    if (selection == nullptr)
        return nullptr;
    unsigned const count = firstOnly ? std::min(selection->drSize(), 1U) : selection->drSize();
    for (unsigned n = 0; n < count; ++n)
        if (IKQBranchPos* position = FindBranchPosByDrawing(selection->drGet(n)))
            return position;
    return nullptr;
}

// Floating topics hang under the page's root item, outside the central
// topic's tree.
IKQBranchPos* CKQVozuDevViewController::PageRootBranchPos() const
{
    IKQBranchManager* branches = GetBranchManager();
    IKJTreeItemManager* items = m_pProject != nullptr ? m_pProject->GetTreeItemManager() : nullptr;
    if (branches == nullptr || items == nullptr)
        return nullptr;
    return branches->GetBranchPos(items->GetRoot());
}

void CKQVozuDevViewController::BeginInsertGroup()
{
    if (CQKStateUndoManager* undo = GetKQDoc() != nullptr ? GetKQDoc()->GetStateUndoManager() : nullptr)
        undo->BeginGroup(nullptr);
}

void CKQVozuDevViewController::EndInsertGroup()
{
    if (CQKStateUndoManager* undo = GetKQDoc() != nullptr ? GetKQDoc()->GetStateUndoManager() : nullptr)
        undo->EndGroup();
}

void CKQVozuDevViewController::RestoreThumbnail(bool wasSuppressed)
{
    SetNotUpdateThumbnail(wasSuppressed);
    if (!wasSuppressed)
        UpdateThumbnail();
}

// Creates the topic inside its own kernel bracket. The new position takes
// no properties while the bracket's events make its drawing and row: the
// post-processing styles it once, afterwards.
IKQBranchPos* CKQVozuDevViewController::CreateInsertedBranchPos(IKQBranchPos* parent, TQKPoint<double> point,
                                                                bool defaultPosition, IKQBranchPos* neighbour,
                                                                bool callout)
{
    IKQBranchManager* branches = GetBranchManager();
    if (branches == nullptr || parent == nullptr)
        return nullptr;
    KernelBeginUpdate();
    IKQBranchPos* created = callout
                                ? branches->CreateBranchPosForCallout(parent, point.x, point.y, defaultPosition, neighbour)
                                : branches->CreateBranchPos(parent, point.x, point.y, defaultPosition, neighbour);
    if (created != nullptr)
        created->SetDisableApplyingProperties(true);
    KernelEndUpdate();
    if (created != nullptr)
        created->SetDisableApplyingProperties(false);
    return created;
}

void CKQVozuDevViewController::OnInsertBranch(bool subtopic, bool atPoint)
{
    IKQBranchManager* branches = GetBranchManager();
    if (branches == nullptr || m_pProject == nullptr)
        return;
    IKQBranchPos* selected = GetSelectedBranchPos(true);
    IKQBranchPos* central = branches->FindMainIdea(m_pProject);
    IKQBranchPos* parent = central;
    IKQBranchPos* neighbour = nullptr;
    // The central topic has no siblings: a topic "beside" it is a main topic.
    if (selected != nullptr && selected != central && !subtopic) {
        parent = selected->GetParent();
        neighbour = selected;
    } else if (selected != nullptr) {
        parent = selected;
    }
    if (parent == nullptr)
        return;
    TQKPoint<double> const point = atPoint ? m_ptContextMenu : TQKPoint<double>(0.0, 0.0);

    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    IKQBranchPos* created = CreateInsertedBranchPos(parent, point, !atPoint, neighbour, false);
    if (created != nullptr)
        PostProcessInsertBranchPos(created);
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
    if (atPoint)
        DoChangeSelection(false);
}

void CKQVozuDevViewController::OnInsertCallout()
{
    IKQBranchPos* selected = GetSelectedBranchPos(false);
    if (selected == nullptr)
        return;
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    if (IKQBranchPos* created = CreateInsertedBranchPos(selected, {0.0, 0.0}, true, nullptr, true)) {
        KernelBeginUpdate();
        created->GetBranch()->SetCallout(true);
        KernelEndUpdate();
        // A callout is a remark on its topic, not a numbered step of the map.
        if (CQKGridControlNode* row = GetGridNode(created))
            row->SetDisableAutonumeration(true);
        PostProcessInsertBranchPos(created);
    }
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
}

void CKQVozuDevViewController::OnInsertFloatingTopic(bool usePoint, double x, double y)
{
    IKQBranchPos* root = PageRootBranchPos();
    if (root == nullptr)
        return;
    TQKPoint<double> const point = usePoint ? TQKPoint<double>(x, y) : m_ptContextMenu;
    BeginInsertGroup();
    IKQBranchManager* branches = GetBranchManager();
    KernelBeginUpdate();
    IKQBranchPos* created = branches->CreateBranchPos(root, point.x, point.y, false, nullptr);
    KernelEndUpdate();
    if (created != nullptr)
        PostProcessInsertBranchPos(created);
    EndInsertGroup();
    DoChangeSelection(false);
}

void CKQVozuDevViewController::OnStartBrainStorming()
{
    using namespace topic_insertion;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    IKQBranchManager* branches = GetBranchManager();
    if (drawManager != nullptr && branches != nullptr) {
        TQKRect<double> const map = drawManager->GetAllDrawingsBoundRect(false);
        TQKRect<double> const frame = drawManager->GetFrame();
        // Room to scroll well beyond the map while ideas pile up below it.
        TQKRect<double> content = map;
        content.InflateRect(frame.Width(), frame.Height(), frame.Width(), frame.Height());
        drawManager->SetContentFrame(content);
        drawManager->ScrollTo(TQKPoint<double>(map.left - frame.Width() * 0.5, map.bottom - kScrollAboveMapBottom),
                              false, false);
        m_nBrainStormCount = 0;
        m_ptBrainStormOrigin = TQKPoint<double>(map.left + kOriginOffset, map.bottom + kOriginOffset);
        m_szBrainStormCursor = TQKSize<double>(0.0, 0.0);
        branches->SetBrainStormMode(true);
    }
    m_sBrainStormIdea.clear();
}

void CKQVozuDevViewController::OnEndBrainStorming()
{
    if (IKQBranchManager* branches = GetBranchManager())
        branches->SetBrainStormMode(false);
    // The room made for the ideas goes; the map, ideas included, is centred.
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager()) {
        drawManager->UpdateContentFrame();
        drawManager->ScrollToRect(drawManager->GetAllDrawingsBoundRect(false), true, false);
    }
    m_rcBrainStormArea.Initialize();
}

void CKQVozuDevViewController::OnInsertBrainStormFloat()
{
    using namespace topic_insertion;
    IKQBranchManager* branches = GetBranchManager();
    IKQBranchPos* root = PageRootBranchPos();
    if (m_sBrainStormIdea.empty() || branches == nullptr || root == nullptr)
        return;
    // Ideas stand on whole map units.
    double const x = std::trunc(m_ptBrainStormOrigin.x);
    if (m_nBrainStormCount % kIdeasPerColumn == 0)
        m_szBrainStormCursor.Height() = m_ptBrainStormOrigin.y;
    double const y = std::trunc(m_szBrainStormCursor.Height());

    BeginInsertGroup();
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    // Nothing moves while the idea is placed.
    int const repositionMode = branches->SetRepositionMode(0);
    KernelBeginUpdate();
    IKQBranchPos* created = branches->CreateBranchPos(root, x, y, false, nullptr);
    KernelEndUpdate();
    if (created != nullptr) {
        ++m_nBrainStormCount;
        IKQBranch* branch = created->GetBranch();
        KernelBeginUpdate();
        branch->GetTask()->SetName(m_sBrainStormIdea);
        KernelEndUpdate();
        PostProcessInsertBranchPos(created);
        TQKSize<double> const size = branch->GetSize();
        m_szBrainStormCursor.Width() = std::max(m_szBrainStormCursor.Width(), size.Width() + kColumnSpacing);
        m_szBrainStormCursor.Height() += size.Height() + kIdeaSpacing;
        if (m_nBrainStormCount % kIdeasPerColumn == 0 && m_nBrainStormCount > 1) {
            m_ptBrainStormOrigin.x += m_szBrainStormCursor.Width();
            m_szBrainStormCursor.Width() = kColumnSpacing;
        }
    }
    EndInsertGroup();
    branches->SetRepositionMode(repositionMode);
    RestoreThumbnail(wasSuppressed);
    DoChangeSelection(false);
}

void CKQVozuDevViewController::PostProcessInsertBranchPos(IKQBranchPos* position)
{
    if (position == nullptr || position->IsDelete())
        return;
    UpdateBranchPosMasterStyle(position, false, 1);
    if (IKQBranchPos* parent = position->GetParent(); parent != nullptr && !parent->IsVisibleSubItems()) {
        KernelBeginUpdate();
        parent->ShowSubItems(true);
        KernelEndUpdate();
    }
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position));
    if (m_nSelectionSource == kSelectionFromOutline) {
        // The user works in the outline: the new row takes the focus there,
        // and the map follows.
        CKQGridControl* grid = GetGridControl();
        CQKGridControlNode* node = GetGridNode(position);
        CQKGridControlRow* row = node != nullptr ? node->GetRow() : nullptr;
        if (grid != nullptr && row != nullptr) {
            grid->DeselectAll();
            grid->SetFocus(row->GetViewIndex(), 0, false, true);
            SelectAppropriateMapRows();
        }
    } else if (drawManager != nullptr && drawing != nullptr) {
        drawManager->ClearSelection();
        drawManager->SelectDrawing(drawing);
    }
    if (drawManager != nullptr && drawing != nullptr)
        drawManager->iScrollToDrawing(drawing, false, false);
}

// The palettes that follow the selection are the application's dialogs:
// each one the factory has and that takes drawings gets the selected ones;
// with `clear` each is emptied instead.
void CKQVozuDevViewController::DoChangeSelection(bool clear)
{
    std::vector<CQKDDrawing*> drawings;
    if (!clear) {
        CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
        GetSelectedStyles(*this, map != nullptr ? map->GetSelectionManager() : nullptr, &drawings, nullptr, nullptr);
    }
    // The clipart browser beside the map follows the page's selection too.
    if (auto* clipart = dynamic_cast<IKQSelectionPalette*>(m_pClipartView)) {
        std::vector<CQKDDrawing*> selected = clear ? std::vector<CQKDDrawing*>() : drawings;
        clipart->OnChangeTopicSelection(selected, clear ? nullptr : this);
    }
    CQKDialogFactory* factory = GetDialogFactory();
    if (factory == nullptr)
        return;
    // The text-note palette's dialog ID.
    constexpr int kTextNoteDialog = 16;
    for (int const id : {kLineFillDialog, kFormatTopicDialog, kIconsDialog, kTaskInfoDialog, kHyperLinkDialog,
                         kTextNoteDialog}) {
        CQKDialogController* dialog = factory->GetDlgController(id);
        if (dialog == nullptr)
            continue;
        if (clear) {
            dialog->SetNoTarget();
        } else if (auto* palette = dynamic_cast<IKQSelectionPalette*>(dialog)) {
            std::vector<CQKDDrawing*> selected = drawings;
            palette->OnChangeTopicSelection(selected, this);
        }
    }
}
