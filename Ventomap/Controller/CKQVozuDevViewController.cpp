/*
 * Sets up the controller of one map page and keeps the links between topic positions, their
 * drawings and their outline rows. SetInterfaces hands it the two kernels, then Initialize passes
 * the pictures on and prepares editors, outline and preset styles, leaving part of that out during
 * a load. From then on queued events reach handlers through two tables keyed by event code, while
 * notifications are sorted by kind in OnNotify. The position-to-drawing map lives in the undoable
 * record, but the reverse lookups are plain members, so the setters change both sides together and
 * OnUndoRedo rebuilds the lookups after the record was switched.
 */
#include "CKQVozuDevViewController.h"
#include "IKQSelectionPalette.h"

#include <algorithm>

#include "CGYPen.h"
#include "CKQGridControl.h"
#include "CKQGridSyncNotificationMessage.h"
#include "CKQGridKernel.h"
#include "KJProjectManager.h"
#include "CKQStylePresetManager.h"
#include "CKQViewData.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRoot.h"
#include "CQKGridControlRow.h"
#include "CQKRowsComparator.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "CQKRichTextInplaceEdit.h"
#include "CQKVariant.h"
#include "CKQTopicDataManager.h"
#include "CVJMTopicData.h"
#include "IQKRichTextService.h"
#include "ControllerStrings.h"
#include "IKQPageDocument.h"
#include "IQKToolTipController.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJProject.h"
#include "IKJTreeItem.h"
#include "IKQAttachedObject.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQRelation.h"
#include "IKQTopicDrawing.h"
#include "IQKKernel.h"
#include "KJProject.h"
#include "KJTreeItem.h"
#include "QKUsualCast.h"
#include "KQAttachedObjectManager.h"
#include "KQBranchManager.h"
#include "KQRelationManager.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKKernelProperty.h"
#include "SKQStylePreset.h"

namespace view_controller_setup {

// The header picture of each indicator column: the column, the special
// picture it shows and the slot of the header cell that shows it.
struct IndicatorHeader {
    int column;
    int specialImage;
    int slot;
};
// The picture key and the slot happen to be equal in these entries, yet they go to different
// calls: the key to GetSpecialImage, the slot to SetIndicator.
constexpr IndicatorHeader kIndicatorHeaders[] = {
    {CKQVozuDevViewController::kNoteColumn, 0, 0},
    {CKQVozuDevViewController::kHyperlinkColumn, 2, 2},
    {CKQVozuDevViewController::kTaskInfoColumn, 1, 1},
};

constexpr double kHeaderHeight = 25.0;
constexpr int kLevelIndent = 16;
constexpr QKULong kSelectionColor = 0x00FF00;
constexpr int kAutoNumberingProperty = 304;

}  // namespace view_controller_setup

CKQVozuDevViewController::CKQVozuDevViewController(IKQPageDocument* document, CQKStateUndoManager* undoManager)
    : CKQViewController(document, undoManager), CQKStateUndoObject(undoManager)
{
    // The place in this list is the column's ID, because BuildOutlineColumns appends in this
    // order: entries 2, 3 and 4 must stay the note, hyperlink and task information columns and
    // entry 5 kNumColumn. Reordering the list without those constants would put header pictures on
    // the wrong columns.
    m_vGridColumns = {{420, ControllerString(EControllerString::TopicsColumn)},
                      {120, ControllerString(EControllerString::SymbolsColumn)},
                      {30, L"ico"},
                      {30, L"ico"},
                      {30, L"ico"},
                      {30, L"Num"}};
    // emplace keeps the handler that is in the table already, so when a code occurs twice in the
    // routes the first one counts.
    for (KernelRoute const& route : KernelRoutes())
        m_kernelHandlers.emplace(route.code, route.handler);
    for (DrawRoute const& route : DrawRoutes())
        m_drawHandlers.emplace(route.code, route.handler);
    // With null kernels both views are absent, so this call registers nothing; the views are wired
    // up by a later call with real kernels.
    SetInterfaces(nullptr, nullptr);
}

// Each view is first asked whether it still holds this page, its editor or its comparator, so that
// a listener or delegate someone else installed meanwhile stays in place. The editors and the
// comparator are deleted only after the views have let go of them.
CKQVozuDevViewController::~CKQVozuDevViewController()
{
    // No palette may keep this page, its drawings or its document.
    IKQSelectionPalette::PageGone(this);
    if (m_pOwner != nullptr)
        m_pOwner->ForgetController();
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
        drawManager != nullptr && drawManager->GetBackgroundListener() == this)
        drawManager->SetBackgroundListener(nullptr);
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
        drawManager != nullptr && drawManager->GetDragNDropDelegate() == this)
        drawManager->SetDragNDropDelegate(nullptr, drawManager);
    if (CKQGridControl* grid = GetGridControl(); grid != nullptr && grid->GetDragNDropDelegate() == this)
        grid->SetDragNDropDelegate(nullptr, grid);
    // The views outlive their editors by a moment: they must not keep them.
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
        drawManager != nullptr && m_pMapTextEditor != nullptr && drawManager->GetInplaceEdit(0) == m_pMapTextEditor)
        drawManager->ReplaceInplaceEdit(0, nullptr);
    if (CKQGridControl* grid = GetGridControl();
        grid != nullptr && m_pGridTextEditor != nullptr && grid->GetActiveInplaceEdit() == m_pGridTextEditor)
        grid->SetActiveInplaceEdit(nullptr);
    delete m_pMapTextEditor;
    delete m_pGridTextEditor;
    if (m_pGridKernel != nullptr && GetGridControl() != nullptr && GetGridControl()->m_pRowsComparator == m_pRowsComparator)
        GetGridControl()->m_pRowsComparator = nullptr;
    delete m_pRowsComparator;
}

// Null until SetInterfaces has supplied a draw kernel, which includes the time of construction, so
// callers test the result.
CKQVozuDevDrawManager* CKQVozuDevViewController::GetVozuDevDrawManager() const
{
    return m_pDrawKernel != nullptr ? m_pDrawKernel->GetVozuDevDrawManager() : nullptr;
}

CKQGridControl* CKQVozuDevViewController::GetGridControl() const
{
    return m_pGridKernel != nullptr ? m_pGridKernel->GetGrid() : nullptr;
}

CKQTopicDataManager* CKQVozuDevViewController::GetTopicDataManager() const
{
    IKQPageDocument* document = GetKQDoc();
    return document != nullptr ? document->GetTopicDataManager() : nullptr;
}

IQKRichTextService* CKQVozuDevViewController::GetTopicsRichTextService() const
{
    return m_pMapTextEditor != nullptr ? m_pMapTextEditor->GetService() : nullptr;
}

CQKDShapeFormatData const* CKQVozuDevViewController::GetLastShapeDrawingStyle() const
{
    CKQVozuDevDrawManager const* drawManager = GetVozuDevDrawManager();
    return drawManager != nullptr ? &drawManager->GetLastShapeFormat() : nullptr;
}

// The draw manager owns the format as a plain member and hands it out
// read-only; the line and fill palette writes it for the next shape drawn.
CQKDShapeFormatData* CKQVozuDevViewController::GetLastShapeDrawingStyle()
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    return drawManager != nullptr ? const_cast<CQKDShapeFormatData*>(&drawManager->GetLastShapeFormat()) : nullptr;
}

// The editors read and write the topic data objects the topic data manager
// owns: an editor never deletes the data it edits.
CKQVozuDevViewController::TopicTextEditor* CKQVozuDevViewController::NewTopicTextEditor(CQKBroadcaster* owner) const
{
    // The editor reaches the text through this pair of member functions, so the map and the
    // outline edit the same topic data with the same kind of editor and differ only in the owner.
    TopicTextEditor* editor =
        TopicTextEditor::Create(owner, &CVJMTopicData::GetTopicText, &CVJMTopicData::SetTopicText, false, false);
    // Topic names are RTF: an edit stores its runs, not only its characters.
    editor->m_bRTF = true;
    return editor;
}

// The controller owns the editor and the draw manager only refers to it. Without `replace` a
// repeated call leaves the present editor alone; with it the editor is exchanged, and the first
// call works too because deleting a null pointer does nothing.
void CKQVozuDevViewController::InitInplaceEditors(bool replace)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    // A second editor under ID 0 would never be used: adding keeps the first.
    if (drawManager == nullptr || (!replace && m_pMapTextEditor != nullptr))
        return;
    TopicTextEditor* editor = NewTopicTextEditor(drawManager);
    // The draw manager gets the new editor before the old one is deleted, so it is never left
    // pointing at a deleted editor.
    if (replace) {
        drawManager->ReplaceInplaceEdit(0, editor);
        delete m_pMapTextEditor;
    } else {
        drawManager->AddInplaceEdit(0, editor);
    }
    m_pMapTextEditor = editor;
    if (IQKRichTextService* service = editor->GetService())
        service->AddListener(drawManager);
}

// The columns have to exist before this runs, because the editor is attached to the title column's
// header; without that header it is made but attached nowhere. A second call returns early, as the
// member is set by then.
void CKQVozuDevViewController::CreateGridTextEditor()
{
    CKQGridControl* grid = GetGridControl();
    if (grid == nullptr || m_pGridTextEditor != nullptr)
        return;
    m_pGridTextEditor = NewTopicTextEditor(grid);
    if (IQKRichTextService* service = m_pGridTextEditor->GetService())
        service->AddListener(grid);
    if (CQKGridControlColumnHeader* column = grid->GetColumnHeader(CKQGridControl::kTitleColumn))
        column->SetInplaceEdit(m_pGridTextEditor);
}

// The members are stored first because GetVozuDevDrawManager and GetGridControl read them to find
// the views. Either kernel may be null; the registrations with its view are then skipped.
void CKQVozuDevViewController::SetInterfaces(CKQVozuDevDrawKernel* drawKernel, CKQGridKernel* gridKernel)
{
    m_pDrawKernel = drawKernel;
    m_pGridKernel = gridKernel;
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager()) {
        // The draw manager inherits AddListener from two bases, so the base is named in each call:
        // the event manager delivers draw-kernel events to the handler table, the view base
        // delivers the notifications that OnNotify receives.
        drawManager->CQKEventManagerT<CQKDDrawKernelEventEnum>::AddListener(this);
        drawManager->CQKView::AddListener(this);
        drawManager->SetBackgroundListener(this);
    }
    if (CKQGridControl* grid = GetGridControl())
        grid->AddListener(this);
    // The page is the drag delegate of both its views.
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
        drawManager->SetDragNDropDelegate(this, drawManager);
    if (CKQGridControl* grid = GetGridControl())
        grid->SetDragNDropDelegate(this, grid);
}

// SetInterfaces has to come first, since these steps find both views through the kernels. While
// loading, the text editors, the outline columns and the copies of the preset styles are not made
// here, as the content read from the file has yet to be linked by AfterSerialize.
void CKQVozuDevViewController::Initialize(bool loading)
{
    CKQViewController::Initialize(loading);
    // The outline and the drawing links are repaired from undo's reports.
    if (CQKStateUndoManager* undo = GetKQDoc() != nullptr ? GetKQDoc()->GetStateUndoManager() : nullptr)
        undo->AddListener(static_cast<CQKListener*>(this));
    m_bLoading = loading ? 1 : 0;
    HandPicturesToDrawManager();
    if (!loading)
        InitInplaceEditors(false);
    CKQGridControl* grid = GetGridControl();
    if (grid != nullptr) {
        grid->BeginUpdate();
        m_pRowsComparator = new CQKRowsComparator;
        grid->m_pRowsComparator = m_pRowsComparator;
        ConfigureOutline();
        if (!loading)
            BuildOutlineColumns();
        grid->EndUpdate();
    }
    if (!loading)
        CopyPresetStyles();
}

// The document keeps the lists and the outlines; the draw manager holds them.
void CKQVozuDevViewController::HandPicturesToDrawManager()
{
    IKQPageDocument* document = GetKQDoc();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (document == nullptr || drawManager == nullptr)
        return;
    drawManager->SetShapeOutlines(document->GetShapeOutlines());
    drawManager->SetBackgroundImages(document->GetBackgroundPictures());
    drawManager->SetEmbeddedImages(document->GetTopicPictures());
    // Keys 0 to 10 are handed over. This must happen before BuildOutlineColumns, which reads keys
    // 0, 1 and 2 back from the draw manager for the header pictures.
    for (int key = 0; key < kSpecialImageCount; ++key)
        drawManager->SetSpecialImage(key, document->GetGlobalImage(key));
}

// Looks a manager up by its type in the kernel's object manager and answers null when the document
// or its kernel is missing, so the typed getters below need no tests of their own.
template <class Manager>
Manager* CKQVozuDevViewController::KernelManager() const
{
    IKQPageDocument* document = GetKQDoc();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    return kernel != nullptr ? kernel->GetObjectManager()->GetManager<Manager>() : nullptr;
}

CKQBranchManager* CKQVozuDevViewController::GetBranchManager() const
{
    return KernelManager<CKQBranchManager>();
}

CKQRelationManager* CKQVozuDevViewController::GetRelationManager() const
{
    return KernelManager<CKQRelationManager>();
}

CKQAttachedObjectManager* CKQVozuDevViewController::GetAttachedObjectManager() const
{
    return KernelManager<CKQAttachedObjectManager>();
}

CKJProjectManager* CKQVozuDevViewController::GetProjectManager() const
{
    return KernelManager<CKJProjectManager>();
}

// A branch counts as this page's when it is alive and has a position on the page, which takes a
// search by page. Without a project nothing belongs here. IsMyRealtion and IsMyAttachedObject
// follow the same pattern.
bool CKQVozuDevViewController::IsMyBranch(IKQBranch* branch) const
{
    return m_pProject != nullptr && branch != nullptr && !branch->IsDelete() && branch->FindBranchPosByPage(m_pProject) != nullptr;
}

bool CKQVozuDevViewController::IsMyBranchPos(IKQBranchPos* position) const
{
    if (position == nullptr || position->IsDelete())
        return false;
    // Asked for every topic a batch queues, most of them more than once.
    auto* item = QKUsualCast<CKJTreeItem, CKJTreeItem>(position->GetTreeItem());
    // The position's own tree item names its page, so no search is needed; a position without a
    // tree item ends up with a null page.
    CKJProject* page = item != nullptr ? item->GetProjectIn() : nullptr;
    // Without the null test a position that has no page would match a controller whose project is
    // not set yet.
    return page != nullptr && static_cast<IKJProject*>(page) == m_pProject;
}

bool CKQVozuDevViewController::IsMyRealtion(IKQRelation* relation) const
{
    return m_pProject != nullptr && relation != nullptr && !relation->IsDelete() && relation->FindRelationPosByPage(m_pProject) != nullptr;
}

bool CKQVozuDevViewController::IsMyAttachedObject(IKQAttachedObject* object) const
{
    return m_pProject != nullptr && object != nullptr && !object->IsDelete() && object->FindAttachedObjectPosByPage(m_pProject) != nullptr;
}

// Uses the grid without testing it, so the caller must have found one; Initialize calls this
// inside its own test and update bracket.
void CKQVozuDevViewController::ConfigureOutline()
{
    using namespace view_controller_setup;
    CKQGridControl* grid = GetGridControl();
    grid->SetControlCol(0);
    grid->InitDefValues();
    grid->m_bEnterMovesDown = false;
    grid->m_bColSizingLine = true;
    grid->m_nSelectionColor = kSelectionColor;
    grid->m_dSelectionFrameWidth = 1.0;
    grid->m_nLevelIndent = kLevelIndent;
    grid->m_bHideFocus = true;
    grid->m_bColumnsDraggable = false;
    grid->SetShowHeader(true);
    grid->SetDrawLineH(false);
    grid->GetHeaderRow()->SetHeight(kHeaderHeight);
    GY_COLOR grey;
    grey.SetColorRGB(GY_ARGB{0, 0xBE, 0xBE, 0xBE});
    grid->SetGridPen(CGYPen(grey, 1.0, lpSolid));
    // Numbering stays off unless every link is there: a document, its kernel, the property store
    // and the stored property, whose value then decides.
    bool numbering = false;
    IKQPageDocument* document = GetKQDoc();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    if (kernel != nullptr)
        if (auto* store = kernel->GetObjectManager()->GetManager<CQKKernelProperty>())
            if (CQKVariant* value = store->GetProperty(kAutoNumberingProperty))
                numbering = value->AsBoolean();
    grid->SetNumbering(numbering);
}

// Appends the columns in list order and lets the returned index choose the header. Index 3, the
// hyperlink column, gets special picture 2 in slot 2 and no caption; index 5 matches no indicator
// entry, so it gets the caption "Num" and then the header index -1. The grid must exist.
void CKQVozuDevViewController::BuildOutlineColumns()
{
    using namespace view_controller_setup;
    CKQGridControl* grid = GetGridControl();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    for (GridColumn const& column : m_vGridColumns) {
        int const index = grid->AppendColumn(static_cast<double>(column.width), L"");
        bool indicator = false;
        for (IndicatorHeader const& header : kIndicatorHeaders) {
            if (header.column != index)
                continue;
            // Set before the cell and the draw manager are tested, so an indicator column does not
            // fall back to its "ico" caption when the picture cannot be placed.
            indicator = true;
            CQKGridControlCell* cell = grid->GetHeaderRow()->GetCell(index);
            if (cell != nullptr && drawManager != nullptr)
                cell->SetIndicator(header.slot, drawManager->GetSpecialImage(header.specialImage));
        }
        if (!indicator)
            grid->GetColumnHeader(index)->SetCaption(column.caption);
        if (index == kNumColumn)
            grid->SetHeaderIndex(index, -1);
    }
    CreateGridTextEditor();
    grid->GetColumnHeader(CKQGridControl::kTitleColumn)->SetTextType(1);
}

// Gives the page style objects of its own, filled from the current preset's, so that the page's
// map does not point at the preset's styles. The preset's ID is recorded even when the preset
// itself or the draw manager is missing and nothing can be copied.
void CKQVozuDevViewController::CopyPresetStyles()
{
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    if (presets == nullptr)
        return;
    Data()->m_nPresetID = presets->GetCurrentPresetID();
    SKQStylePreset const* preset = presets->GetCurrentPreset();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (preset == nullptr || drawManager == nullptr)
        return;
    KernelBeginUpdate();
    for (auto const& [item, style] : preset->m_styles) {
        // An item the page already has a style for keeps it, so a repeated call only fills the
        // gaps.
        if (m_mapPresetStyles.contains(item))
            continue;
        CQKDStyle* copy = drawManager->GetStyleManager()->CreateNewStyle(true, true);
        TakePresetStyle(copy, style);
        m_mapPresetStyles.emplace(item, copy);
    }
    KernelEndUpdate();
}

bool CKQVozuDevViewController::SetNotUpdateThumbnail(bool on)
{
    bool const before = m_bNotUpdateThumbnail != 0;
    m_bNotUpdateThumbnail = on ? 1 : 0;
    return before;
}

// Opens a batch of queued kernel events by emptying the change sets. The handlers then add masks
// to them, and AfterEventProcess does the refresh for the whole batch at once.
QKLong CKQVozuDevViewController::BeforeEventProcess(CQKEventListenerT<CQKEventEnum>::EventArray& /*events*/)
{
    PreProcessEvents();
    return 0;
}

// The refresh runs first, then the document is marked as modified. The mark does not depend on
// what the events were or whether a handler took them.
QKLong CKQVozuDevViewController::AfterEventProcess(CQKEventListenerT<CQKEventEnum>::EventArray& /*events*/)
{
    PostProcessEvents();
    if (IKQPageDocument* document = GetKQDoc())
        document->SetModified(true);
    return 0;
}

// A null event and a code missing from the table take the same way out: no handler runs and the
// answer is -1.
QKLong CKQVozuDevViewController::OnEventHandler(KernelEvent* event)
{
    auto const found = event != nullptr ? m_kernelHandlers.find(event->GetClassID()) : m_kernelHandlers.end();
    if (found == m_kernelHandlers.end())
        return -1;
    // The handlers are virtual and are called through member pointers, so a derived class's
    // override runs although the table was filled by this class's constructor.
    return (this->*found->second)(event);
}

// Works like the kernel version, but the table is keyed by the enumeration, so the event's numeric
// class ID is cast before the look-up.
QKLong CKQVozuDevViewController::OnEventHandler(DrawEvent* event)
{
    auto const found = event != nullptr ? m_drawHandlers.find(static_cast<CQKDDrawKernelEventEnum>(event->GetClassID()))
                                        : m_drawHandlers.end();
    if (found == m_drawHandlers.end())
        return -1;
    return (this->*found->second)(event);
}

// The tests run from the most specific kind to the rest. An undo report that neither begins an
// update nor switched states falls through to the later tests and can end in OnMapNotification.
// For a deleted page only the hiding of the tool tip is still carried out.
QKLong CKQVozuDevViewController::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n)
{
    if (auto* report = QKRttiCast<CQKStateUndoNotification>(n); report != nullptr && !IsDelete()) {
        if (report->GetCommand() == kQKStateUpdateBegins) {
            // OnUndoRedo sets this flag again when the page's own record is switched, so
            // afterwards it tells whether the page took part in the undo or redo.
            m_bUndoRedoDone = 0;
            return 1;
        }
        // A cancelled transaction switches objects back the same way.
        if (report->IsStateSwitched())
            return RepairAfterUndoRedo(*report) ? 1 : 0;
    }
    // The draw manager hides its tip; other listeners see it too.
    if (n != nullptr && n->GetID() == CQKDDrawManager::kHideToolTip) {
        IQKToolTipController::GetToolTipController()->RemoveToolTip(GetVozuDevDrawManager());
        return 0;
    }
    if (auto* sync = QKRttiCast<CKQGridSyncNotificationMessage>(n); sync != nullptr && !IsDelete())
        return OnGridSync(*sync);
    if (n != nullptr && !IsDelete())
        return OnMapNotification(n);
    return 0;
}

// Every call needs a matching KernelEndUpdate. Both look the kernel up anew and do nothing when
// there is none.
void CKQVozuDevViewController::KernelBeginUpdate()
{
    IKQPageDocument* document = GetKQDoc();
    if (IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr)
        kernel->BeginUpdate();
}

void CKQVozuDevViewController::KernelEndUpdate()
{
    IKQPageDocument* document = GetKQDoc();
    if (IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr)
        kernel->EndUpdate();
}

// Switches five listeners together: the controller's three listener bases and the listener side of
// each view. The registrations stay as they are, so turning hearing on again needs no new ones.
// The casts pick the view's listener base, whose switch is the one meant.
void CKQVozuDevViewController::SetHearing(bool on)
{
    CQKEventListenerT<CQKEventEnum>::SetEnabled(on);
    CQKListener::SetEnabled(on);
    CQKEventListenerT<CQKDDrawKernelEventEnum>::SetEnabled(on);
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
        static_cast<CQKListener*>(drawManager)->SetEnabled(on);
    if (CKQGridControl* grid = GetGridControl())
        static_cast<CQKListener*>(grid)->SetEnabled(on);
}

// Asks only the controller's own three listener bases; SetHearing switches the views' listeners
// along with them.
bool CKQVozuDevViewController::IsHearing() const
{
    return CQKEventListenerT<CQKEventEnum>::IsEnabled() && CQKListener::IsEnabled() &&
           CQKEventListenerT<CQKDDrawKernelEventEnum>::IsEnabled();
}

// The deleted page can still be brought back by undo, so nothing is taken apart here; OnUndoRedo
// turns hearing on again when the object is restored.
void CKQVozuDevViewController::DoDelete()
{
    SetHearing(false);
}

void CKQVozuDevViewController::SetTopicDrawing(IKQBranchPos* position, IKQTopicDrawing* drawing)
{
    // One descent of the tree serves the look-up and the insertion.
    auto& drawings = Data()->m_topicDrawings;
    auto const place = drawings.lower_bound(position);
    // lower_bound finds the first key that is not smaller, which may belong to another position,
    // so the key is compared before the entry counts as this position's.
    bool const known = place != drawings.end() && place->first == position;
    // Must happen while the entry still holds the old drawing; otherwise FindBranchPosByDrawing
    // would go on answering this position for a drawing it no longer has.
    if (known)
        m_posByDrawing.erase(static_cast<IQKDDrawing const*>(place->second));
    if (drawing == nullptr) {
        if (known)
            drawings.erase(place);
        return;
    }
    if (known)
        drawings.SetAt(place, drawing);
    else
        drawings.insert(place, position, drawing);
    // The key is the address of the IQKDDrawing base, which can differ from that of the
    // IKQTopicDrawing, so filling, erasing and looking up must all go through the same conversion.
    m_posByDrawing[static_cast<IQKDDrawing const*>(drawing)] = position;
}

void CKQVozuDevViewController::CenterMapInFrame(bool selectedOnly, bool onCentralTopic)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (drawManager == nullptr)
        return;
    TQKRect<double> area;
    if (onCentralTopic) {
        CKQBranchManager* branches = GetBranchManager();
        IKQBranchPos* central = branches != nullptr ? branches->FindMainIdea(m_pProject) : nullptr;
        IKQTopicDrawing const* drawing = central != nullptr ? GetTopicDrawing(central) : nullptr;
        if (drawing == nullptr)
            return;
        area = TQKRect<double>(drawing->iGetOrigin(), drawing->iGetSize());
    } else {
        area = drawManager->GetAllDrawingsBoundRect(selectedOnly);
    }
    drawManager->ScrollToRect(area, true, false);
}

// Decides the mode and the centring from the marks of the load, then clears those marks, so the
// order counts: the plan is made before SetIsLoadFile(false).
CKQVozuDevViewController::ShowPlan CKQVozuDevViewController::PrepareShow(int defaultView)
{
    // A page read from a file may bring its own view mode, yet it is shown
    // for the first time: it is centred like a page that has none.
    bool const noMode = m_nViewMode == kViewModeNotSet;
    // With no mode yet and a default of 2 the plan is mode 2, centred. A page left in mode 1 gives
    // mode 1 without centring, but the same page just read from a file is centred unless a stored
    // scroll position is applied below.
    ShowPlan show{noMode ? defaultView : m_nViewMode, noMode || IsLoadFile()};
    if (IsLoadFile()) {
        // The zoom the file asked for was set when the page was read.
        CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
        TQKPoint<double> const scroll = m_ptTempScrollPos;
        // The pair (-1, -1) is the member's initial value and means that no position was stored.
        // One differing coordinate is enough, so (-1, 40) counts as stored.
        bool const stored = scroll.x != -1.0 || scroll.y != -1.0;
        // Without the flag, a stored point or a draw manager nothing is scrolled and `centre`
        // keeps its value, so the window still centres the page.
        if ((m_nLoadFlags & kLoadScrollFlag) != 0 && stored && drawManager != nullptr) {
            drawManager->ScrollTo(scroll, false, false);
            show.centre = false;
        }
        SetIsLoadFile(false);
    }
    if (IsNewFile())
        SetIsNewFile(false);
    // Keeping the mode makes the next showing find it; as the load mark is gone too, that showing
    // asks for no centring.
    m_nViewMode = show.viewMode;
    return show;
}

IKQTopicDrawing* CKQVozuDevViewController::GetTopicDrawing(IKQBranchPos* position) const
{
    CKQVozuDevViewControllerProp const* record = Data();
    if (record == nullptr)
        return nullptr;
    auto const found = record->m_topicDrawings.find(position);
    return found != record->m_topicDrawings.end() ? found->second : nullptr;
}

IKQBranchPos* CKQVozuDevViewController::FindBranchPosByDrawing(IQKDDrawing const* drawing) const
{
    auto const found = m_posByDrawing.find(drawing);
    return found != m_posByDrawing.end() ? found->second : nullptr;
}

// Changes the row map and its reverse lookup together. A null node removes the position from both,
// and does nothing for a position without a row.
void CKQVozuDevViewController::SetGridNode(IKQBranchPos* position, CQKGridControlNode* node)
{
    if (node == nullptr) {
        if (auto const found = m_mapGridNodes.find(position); found != m_mapGridNodes.end()) {
            m_posByNode.erase(found->second);
            m_mapGridNodes.erase(found);
        }
        return;
    }
    // A new row (all of a load's) is one insertion in each map.
    if (auto const [found, fresh] = m_mapGridNodes.try_emplace(position, node); !fresh) {
        // The position had a row already, whose reverse entry must go before the pointer is
        // overwritten, or the old row would still lead to this topic. If the same node is given
        // again, the last line puts the entry back.
        m_posByNode.erase(found->second);
        found->second = node;
    }
    m_posByNode[node] = position;
}

CQKGridControlNode* CKQVozuDevViewController::GetGridNode(IKQBranchPos* position) const
{
    auto const found = m_mapGridNodes.find(position);
    return found != m_mapGridNodes.end() ? found->second : nullptr;
}

IKQBranchPos* CKQVozuDevViewController::FindBranchPosByNode(CQKGridControlNode const* node) const
{
    auto const found = m_posByNode.find(node);
    return found != m_posByNode.end() ? found->second : nullptr;
}

// Derives both reverse lookups from the forward maps. This is needed when a forward map changed
// without its setter, as when undo or redo switches the record that holds the drawings.
void CKQVozuDevViewController::RebuildReverseIndexes()
{
    m_posByDrawing.clear();
    if (CKQVozuDevViewControllerProp const* record = Data())
        for (auto const& [position, drawing] : record->m_topicDrawings)
            m_posByDrawing[static_cast<IQKDDrawing const*>(drawing)] = position;
    m_posByNode.clear();
    for (auto const& [position, node] : m_mapGridNodes)
        m_posByNode[node] = position;
}

// The result is a list of its own, so ClearMap can delete drawings and links while walking it
// without relying on the map to stay unchanged.
std::vector<IKQBranchPos*> CKQVozuDevViewController::TopicPositionsByID() const
{
    std::vector<PlacedTopic> const topics = PlacedTopicsByID();
    std::vector<IKQBranchPos*> positions;
    positions.reserve(topics.size());
    for (PlacedTopic const& topic : topics)
        positions.push_back(topic.position);
    return positions;
}

// Pairs each position with its ID, sorts by the ID alone and then strips it off: IDs 7, 3 and 5
// come out as 3, 5 and 7. The map's keys must not be null, because the ID is read from them.
// Without a record the list is empty.
std::vector<CKQVozuDevViewController::PlacedTopic> CKQVozuDevViewController::PlacedTopicsByID() const
{
    // Each ID read once, not at every comparison.
    std::vector<std::pair<QKLong, PlacedTopic>> byID;
    if (CKQVozuDevViewControllerProp const* record = Data()) {
        byID.reserve(record->m_topicDrawings.size());
        for (auto const& [position, drawing] : record->m_topicDrawings)
            byID.push_back({position->GetID(), PlacedTopic{position, drawing}});
    }
    std::sort(byID.begin(), byID.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<PlacedTopic> topics;
    topics.reserve(byID.size());
    for (auto const& entry : byID)
        topics.push_back(entry.second);
    return topics;
}

// The topic drawings are deleted and unlinked while the maps can still name them, and only then
// are the maps emptied. Relation drawings are merely forgotten here, not deleted.
void CKQVozuDevViewController::ClearMap()
{
    if (Data() == nullptr)
        return;
    CKQTopicDataManager* topicData = GetTopicDataManager();
    for (IKQBranchPos* position : TopicPositionsByID()) {
        if (IKQTopicDrawing* drawing = GetTopicDrawing(position))
            drawing->iDelete();
        if (topicData != nullptr)
            topicData->DestroyBranchDrawingLink(position);
    }
    CKQVozuDevViewControllerProp* record = Data();
    record->m_styleOwners.clear();
    record->m_topicDrawings.clear();
    record->m_relationDrawings.clear();
    m_posByDrawing.clear();
    if (CKQGridControl* grid = GetGridControl()) {
        grid->BeginUpdate();
        if (CQKGridControlRoot* root = grid->GetRoot())
            root->DelAllSubItems();
        grid->EndUpdate();
    }
    // The rows were just deleted from the outline, so both row maps are emptied to keep no pointer
    // to them.
    m_mapGridNodes.clear();
    m_posByNode.clear();
}

// Refreshes the lookups for every kind of event. A deletion also makes the page deaf, removes the
// topic data's links and empties the outline; a restoration only turns hearing on again.
void CKQVozuDevViewController::OnUndoRedo(EQKUndoObjectEventType type)
{
    m_bUndoRedoDone = 1;
    // Copied before the rebuild, while the lookup still describes the record from before the
    // switch. Afterwards this copy alone names the topics of drawings the switch removed, and the
    // deletion below reads it.
    m_posByDrawingBeforeUndo = m_posByDrawing;
    RebuildReverseIndexes();
    if (type == kQKUndoObjectDeleted) {
        SetHearing(false);
        // A deaf page hears no undo report: its drawings' links go now.
        if (CKQTopicDataManager* topicData = GetTopicDataManager())
            for (auto const& entry : m_posByDrawingBeforeUndo)
                topicData->DestroyBranchDrawingLink(entry.second);
        if (CKQGridControl* grid = GetGridControl()) {
            // The rows an undo of this brings back take their IDs again.
            for (auto const& [position, node] : m_mapGridNodes)
                if (position != nullptr && node != nullptr && !node->IsDelete())
                    m_removedRowIDs.Keep(*position, *node);
            // The row IDs have to be kept before this point, because they are read from the nodes
            // that are deleted here.
            grid->BeginUpdate();
            if (CQKGridControlRoot* root = grid->GetRoot())
                root->DelAllSubItems();
            grid->EndUpdate();
        }
        m_mapGridNodes.clear();
        m_posByNode.clear();
    } else if (type == kQKUndoObjectRestored) {
        // The page must hear again for undo reports to reach OnNotify, where RepairAfterUndoRedo
        // brings the emptied outline back in step.
        SetHearing(true);
    }
}
