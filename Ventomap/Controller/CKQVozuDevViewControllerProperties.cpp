// How a topic's kernel state reaches its two views: the topic drawing on
// the map and the topic's row in the outline, each redoing only what the
// change mask names.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <vector>

#include "CKQGridControl.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRoot.h"
#include "CQKGridControlRow.h"
#include "IKJTask.h"
#include "KJTask.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQTopicSizeCalculator.h"

namespace controller_properties {

// The special pictures of the draw manager and the cell slots that show
// them in the outline's indicator columns.
constexpr int kNoteImage = 0;
constexpr int kTaskInfoImage = 1;
constexpr int kHyperlinkImage = 2;

// A link counts as present when there is link text or a target task; an ID of -1 stands for no
// target, so either part alone is enough.
bool HasHyperlink(IKJTask& task)
{
    return !TaskOf(&task)->HyperlinkText().empty() || task.GetHyperlinkToTaskID() != -1;
}

bool HasNote(IKJTask& task)
{
    return !TaskOf(&task)->NoteText().empty();
}

// The page's root item holds the main topic and the floating topics.
bool IsPageRoot(IKQBranchPos* position)
{
    // A missing position, or one without a tree item, counts as the page root too, so callers need
    // no null test before they ask.
    IKJTreeItem* item = position != nullptr ? position->GetTreeItem() : nullptr;
    return item == nullptr || item->IsProject();
}

// A read topic's drawing lists its topic's symbols already: writing them
// again would only mark the drawing changed.
bool SameSymbols(IKQBranch& branch, std::vector<QKLong> const& icons)
{
    int const count = branch.GetSymbolCount();
    // The sign is tested before the cast, since a count of -1 would turn into a huge unsigned
    // number. Equal lengths also keep the index below within the list.
    if (count < 0 || static_cast<std::size_t>(count) != icons.size())
        return false;
    // Order matters: the same symbols in another order count as different and are written again.
    for (int i = 0; i < count; ++i)
        if (branch.GetSymbol(i) != icons[static_cast<std::size_t>(i)])
            return false;
    return true;
}

bool SameSize(TQKSize<double> const& a, TQKSize<double> const& b)
{
    // Compared exactly, without a tolerance: a width of 100.0 against 100.0001 counts as a change.
    return a.Width() == b.Width() && a.Height() == b.Height();
}

// Null when the node or its row is missing, so callers test one pointer instead of three.
CQKGridControlCell* CellOf(CQKGridControlNode* node, int column)
{
    CQKGridControlRow* row = node != nullptr ? node->GetRow() : nullptr;
    return row != nullptr ? row->GetCell(column) : nullptr;
}

}  // namespace controller_properties

void CKQVozuDevViewController::ApplyBranchProperty(IKQTopicDrawing* topicDrawing, IKQBranchPos* position, int mask,
                                                   IKQTopicSizeCalculator const* linkedSizes)
{
    // A null position passes a null branch on, and the overload below returns on that without
    // touching the drawing.
    ApplyBranchProperty(topicDrawing, position, position != nullptr ? position->GetBranch() : nullptr, mask,
                        linkedSizes);
}

// Brings the drawing up to date in a fixed order: symbols, position, indicators, text and picture
// first, then the size that depends on them, then the parent, the tail and visibility, and the
// bounds last. Tool tips, topic parameters, the image update and the parent link are handled
// whatever the mask says.
void CKQVozuDevViewController::ApplyBranchProperty(IKQTopicDrawing* topicDrawing, IKQBranchPos* position,
                                                   IKQBranch* branch, int mask,
                                                   IKQTopicSizeCalculator const* linkedSizes)
{
    using namespace controller_properties;
    CKQTopicDrawing* drawing = topicDrawing != nullptr ? topicDrawing->AsTopicDrawing() : nullptr;
    IKJTask* task = branch != nullptr && position != nullptr ? branch->GetTask() : nullptr;
    if (drawing == nullptr || drawing->IsDelete() || task == nullptr)
        return;
    // The added bit stands in for the position, note, task information, name, picture and size
    // bits. Symbols, hyperlink, sub-topics, parent, branch line and visibility still need their
    // own bits in the mask.
    bool const added = (mask & kChangeAdded) != 0;
    // Set when this call places or resizes the drawing or applies its visibility; the renumber
    // step at the end reads it.
    bool geometry = false;

    if ((mask & kChangeSymbols) != 0) {
        if (!SameSymbols(*branch, drawing->TopicProps().m_vIcons)) {
            std::vector<QKLong> icons;
            for (int i = 0; i < branch->GetSymbolCount(); ++i)
                icons.push_back(branch->GetSymbol(i));
            drawing->SetIcons(icons);
        }
        // Runs even when the list was equal and SetIcons was skipped, so a symbols change
        // refreshes the icons in both cases.
        drawing->iUpdateIcons();
    }
    drawing->RecalcImageSelected();
    if ((mask & kChangeVisibleSubTopics) != 0) {
        // The open or closed state is passed on just for a topic that has sub-topics; without them
        // iSetShowHide(false) is all the drawing gets.
        bool const hasSubTopics = position->GetSubBranchPosCount() > 0;
        drawing->iSetShowHide(hasSubTopics);
        if (hasSubTopics)
            drawing->iSetShowHideState(position->IsVisibleSubItems());
    }
    if (added || (mask & kChangePosition) != 0) {
        drawing->iKQSetOrigin(position->GetPos());
        geometry = true;
    }
    if ((mask & kChangeHyperlink) != 0)
        drawing->iSetHyperlink(HasHyperlink(*task));
    if (added || (mask & kChangeNote) != 0)
        drawing->iSetNote(HasNote(*task));
    if (added || (mask & kChangeTaskInfo) != 0)
        drawing->iSetTaskInfo(branch->GetTaskFlags() != 0);
    ApplyToolTips(drawing, branch, mask);
    if (added || (mask & kChangeName) != 0) {
        std::wstring const& name = TaskOf(task)->NameText();
        if (drawing->TopicProps().m_sText != name)
            drawing->SetText(name.c_str());
    }
    if (added || (mask & kChangeEmbImage) != 0) {
        // Picture and picture size are compared separately: a picture that was merely resized
        // keeps its ID and has its new size written alone.
        if (branch->GetImageID() != drawing->iGetImageID())
            drawing->SetImageID(branch->GetImageID());
        if (!SameSize(branch->GetImageSize(), drawing->GetEmbImageSize()))
            drawing->SetEmbImageSize(branch->GetImageSize());
    }
    drawing->InitTopicParams();
    // The size comes after the text, symbols and picture because the calculator is handed the
    // drawing itself and has to measure its new content.
    if (added || (mask & kChangeSize) != 0)
        if (IKQTopicSizeCalculator* sizes = drawing->GetSizeCalculator()) {
            // The calculator gets the position just when it is the very one the caller named in
            // linkedSizes. With linkedSizes null, linked is null too, since sizes is not null
            // here.
            IKQBranchPos* const linked = sizes == linkedSizes ? position : nullptr;
            TQKSize<double> const size =
                sizes->CalcTopicBounds(TaskOf(task)->NameText(), drawing->GetStyle(false), drawing, linked);
            // An unchanged size is not written and does not count as geometry, so a text edit that
            // leaves the box as it was sets no flag here.
            if (!SameSize(size, drawing->GetSize())) {
                drawing->SetSize(size);
                geometry = true;
            }
        }
    drawing->iUpdateImage();
    IKQBranchPos* parent = position->GetParent();
    // Topics directly under the page root, the main topic and the floating ones, have no parent
    // drawing to be tied to. For the others the link is set on each call, if the parent has a
    // drawing.
    if (!IsPageRoot(parent))
        if (IKQTopicDrawing* parentDrawing = GetTopicDrawing(parent))
            drawing->iSetParent(parentDrawing);
    CKQTopicTail* tail = drawing->GetTopicTail();
    // The tail is shown for a visible topic below the top level; one at level 0 is left alone.
    if ((mask & kChangeParent) != 0 && tail != nullptr && position->IsVisible() &&
        position->GetTreeItem() != nullptr && position->GetTreeItem()->GetLevel() > 0)
        tail->iShow();
    if ((mask & kChangeBranchLine) != 0 && tail != nullptr)
        tail->UpdateAll(false);
    if ((mask & kChangeVisible) != 0) {
        // Relations and attached shapes follow the topic in both directions, so hiding a topic
        // leaves none of them standing on the map without it.
        bool const visible = position->IsVisible();
        if (visible)
            drawing->iShow();
        else
            drawing->iHide();
        drawing->iSetRelationsVisible(visible);
        ShowAttachedShapes(position, visible);
        geometry = true;
    }
    // Comes after position, size and visibility have been applied, so that the bounds are worked
    // out from the new values.
    if ((mask & kTopicGeometryBits) != 0)
        drawing->RecalcSubBounds();
    // A new number alone moves nothing, so the drawing has to be repainted explicitly. If the same
    // call also set a position, geometry is true and this is skipped.
    if ((mask & kChangeRenumber) != 0 && !geometry)
        drawing->Invalidate();
}

// Only shapes the page still lists as attached: a shape deleted since it
// was attached stays as it is.
void CKQVozuDevViewController::ShowAttachedShapes(IKQBranchPos* position, bool visible)
{
    CKQVozuDevViewControllerProp* record = Data();
    if (record == nullptr)
        return;
    auto const attached = record->m_attachedDrawings.find(position);
    if (attached == record->m_attachedDrawings.end())
        return;
    for (IQKDDrawing* shape : attached->second.first) {
        // Until the owner map confirms it, the pointer serves as a lookup key and is not followed.
        // A shape with no owner entry, or one now owned by another topic, is passed over.
        auto const owner = record->m_drawingOwners.find(shape);
        if (shape == nullptr || owner == record->m_drawingOwners.end() || owner->second != position)
            continue;
        if (visible)
            shape->iShow();
        else
            shape->iHide();
    }
}

void CKQVozuDevViewController::ApplyBranchProperty(CQKGridControlNode* node, IKQBranchPos* position, int mask)
{
    ApplyGridProperty(node, position, mask);
}

void CKQVozuDevViewController::ApplyGridProperty(CQKGridControlNode* node, IKQBranchPos* position, int mask)
{
    ApplyGridProperty(node, position, position != nullptr ? position->GetBranch() : nullptr, mask);
}

// Returns false when nothing was applied because the node, task or grid is missing or the node is
// deleted. A caller that passes a branch must pass its position as well, since the row is placed
// from it.
bool CKQVozuDevViewController::ApplyGridProperty(CQKGridControlNode* node, IKQBranchPos* position, IKQBranch* branch,
                                                 int mask)
{
    using namespace controller_properties;
    IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
    CKQGridControl* grid = GetGridControl();
    if (node == nullptr || node->IsDelete() || task == nullptr || grid == nullptr)
        return false;
    // The old value is put back at the end instead of false, so a nested call does not clear the
    // flag while the outer one is still at work.
    bool const wasApplying = m_bApplyingGridProperty;
    m_bApplyingGridProperty = true;
    bool const added = (mask & kChangeAdded) != 0;
    grid->BeginUpdate();
    // Placing runs whatever the mask holds; PlaceGridNode itself leaves a row alone that already
    // stands where it belongs.
    PlaceGridNode(node, position);
    if (added || (mask & kChangeName) != 0)
        if (CQKGridControlCell* title = CellOf(node, 0); title != nullptr) {
            std::wstring const& name = TaskOf(task)->NameText();
            if (!title->HasText(name))
                title->SetText(name);
        }
    if (added || (mask & kChangeSymbols) != 0)
        FillSymbolCell(node, branch);
    if ((mask & kChangeNote) != 0)
        SetIndicatorCell(node, kNoteColumn, kNoteImage, HasNote(*task));
    if ((mask & kChangeHyperlink) != 0)
        SetIndicatorCell(node, kHyperlinkColumn, kHyperlinkImage, HasHyperlink(*task));
    if (added || (mask & kChangeTaskInfo) != 0)
        SetIndicatorCell(node, kTaskInfoColumn, kTaskInfoImage, branch->GetTaskFlags() != 0);
    ApplyGridToolTips(node, position, branch, mask);
    // Open or closed state is compared on each call too, not tied to a mask bit, and is written
    // just when row and topic differ.
    if (position->IsVisibleSubItems() != node->IsSubItemsShown())
        node->ShowSubItems(position->IsVisibleSubItems());
    grid->EndUpdate();
    m_bApplyingGridProperty = wasApplying;
    return true;
}

// Under the parent topic's row at the topic's place among its siblings; a
// top-level topic under the outline's root. A sub-topic whose parent has
// no row yet stays where it is.
void CKQVozuDevViewController::PlaceGridNode(CQKGridControlNode* node, IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    if (item == nullptr)
        return;
    CQKGridControlNode* parent = GetGridNode(position->GetParent());
    if (parent == nullptr && item->GetLevel() <= 0)
        parent = GetGridControl()->GetRoot();
    // Without a parent there is nowhere to put the row, and a row cannot go under itself.
    if (parent == nullptr || parent == node)
        return;
    // A sibling before it may have no row yet: the place is then the end,
    // and the sibling's own row goes in before it.
    int const siblings = parent->GetSubItemCount() - (node->GetParent() == parent ? 1 : 0);
    // The node's own row is not counted as a sibling. With 4 rows under the parent, this one
    // included, 3 others remain and a tree position of 5 becomes 3, the end. The max keeps the
    // upper bound from falling below 0, which std::clamp requires.
    int const index = std::clamp(item->GetPos(), 0, std::max(siblings, 0));
    if (node->GetParent() != parent || node->GetIndex() != index)
        node->SetTreePos(parent, index);
}

// A null picture is what empties the slot, so hiding and a missing draw manager end the same way.
void CKQVozuDevViewController::SetIndicatorCell(CQKGridControlNode* node, int column, int image, bool shown)
{
    CQKGridControlCell* cell = controller_properties::CellOf(node, column);
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (cell == nullptr)
        return;
    // The cell's slots are those of the header: note, task information,
    // hyperlink, as the special pictures are numbered.
    cell->SetIndicator(image, shown && drawManager != nullptr ? drawManager->GetSpecialImage(image) : nullptr);
}

void CKQVozuDevViewController::FillSymbolCell(CQKGridControlNode* node, IKQBranch* branch)
{
    CQKGridControlCell* symbols = controller_properties::CellOf(node, 1);
    if (symbols == nullptr || branch == nullptr)
        return;
    // Emptied first, because AddSymbol appends and a second fill would otherwise show the symbols
    // twice. A symbol without a picture in the document is skipped, so the cell may show fewer
    // than the topic has.
    symbols->ClearSymbols();
    IKQPageDocument* document = GetKQDoc();
    for (int i = 0; i < branch->GetSymbolCount(); ++i)
        if (GYBMContext* image = document != nullptr ? document->GetSymbolImage(branch->GetSymbol(i)) : nullptr)
            symbols->AddSymbol(image);
}

// After a load and when the symbol set changes: rows show the pictures of
// the set now chosen.
void CKQVozuDevViewController::LoadAdequateIcons()
{
    // Copied into a vector because the overload below takes a span, which needs its elements side
    // by side in memory.
    std::vector<std::pair<IKQBranchPos*, CQKGridControlNode*>> const rows(m_mapGridNodes.begin(), m_mapGridNodes.end());
    LoadAdequateIcons(rows);
}

// A load's rows have their symbols from placing them: only a row placing
// left alone is filled again, without a pass over every row.
void CKQVozuDevViewController::LoadAdequateIcons(std::span<std::pair<IKQBranchPos*, CQKGridControlNode*> const> rows)
{
    CKQGridControl* grid = GetGridControl();
    if (grid != nullptr)
        grid->BeginUpdate();
    for (auto const& [position, node] : rows) {
        // A deleted position is not asked for its branch; its row is skipped, as are rows of
        // topics without symbols.
        IKQBranch* branch = position != nullptr && !position->IsDelete() ? position->GetBranch() : nullptr;
        if (branch != nullptr && branch->GetSymbolCount() > 0 && node != nullptr && !node->IsDelete())
            FillSymbolCell(node, branch);
    }
    if (grid != nullptr)
        grid->EndUpdate();
    // The map is repainted as well, even when no row was filled or there is no grid.
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
        drawManager->InvalidateRect(nullptr, false);
}
