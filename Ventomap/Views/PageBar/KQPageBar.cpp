/*
 * Keeps a strip of page cells in step with the document's pages. m_pages and the strip's m_Items
 * run in parallel, so an insertion, erasure or rotation in one is matched in the other at the same
 * position. Mouse and key messages enter through OnNotify and become selections, moves, deletions
 * or renames, and changes to the document run inside a Step. m_prevSelected holds the position
 * last selected and makes ChangeSelection skip repeats, so Fill, Sync and the deletion of the
 * selected page reset it first. Changed pictures are only noted by InvalidateImageList and are
 * fetched later by RefreshThumbnails.
 */
#include "KQPageBar.h"

#include <algorithm>
#include <cstdlib>

#include "CKQDocument.h"
#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKImageListNotificationMessage.h"
#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "GYBMContext.h"
#include "IKJProject.h"
#include "IKQPageBarHost.h"
#include "KJProjectManager.h"
#include "KQDocumentKernel.h"
#include "KQPageCaption.h"

namespace kq_page_bar {

// Where the window's Add Page puts the new page's central topic.
constexpr double kNewTopicPlace = 250.0;
constexpr QKULong kStripBackground = 0xEDEDED;

// One undo step of the document: an undo group around a kernel update.
class Step {
public:
    // The undo group opens first and closes last, so it encloses the whole kernel update. A
    // missing undo manager or kernel only skips its half.
    explicit Step(CKQDocument& document) : m_document(document)
    {
        if (CQKStateUndoManager* undo = m_document.GetStateUndoManager())
            undo->BeginGroup(nullptr);
        if (CQKKernel* kernel = m_document.GetDocumentKernel())
            kernel->BeginUpdate();
    }
    // Runs when the scope ends, on an early exit too. EndUpdate comes before EndGroup so that
    // whatever the kernel does on ending the update still falls inside the group.
    ~Step()
    {
        if (CQKKernel* kernel = m_document.GetDocumentKernel())
            kernel->EndUpdate();
        if (CQKStateUndoManager* undo = m_document.GetStateUndoManager())
            undo->EndGroup();
        m_document.SetModified(true);
    }
    // A copy would end the same group and update a second time.
    Step(Step const&) = delete;
    Step& operator=(Step const&) = delete;

private:
    CKQDocument& m_document;
};

// A null page gives -1, the value used throughout for "no page".
int IdOf(IKJProject* page)
{
    return page != nullptr ? static_cast<int>(page->GetID()) : -1;
}

}  // namespace kq_page_bar

using namespace kq_page_bar;

KQPageBar::KQPageBar(CKQDocument& document, IKQPageBarHost& host, IQKViewController* strip)
    : m_document(document), m_host(host), m_pStrip(std::make_unique<CVJImageListControl>(strip))
{
    CVJImageListControl& control = *m_pStrip;
    control.SetImageList(&m_pictures);
    control.m_ImageSize = TQKSize<double>(kThumbnailBoxWidth, kThumbnailBoxHeight);
    control.m_nDirection = 0;
    control.m_bAllowMove = true;
    control.m_bShowDropMark = true;
    control.m_bKeepSelection = true;
    control.m_BackColor = kStripBackground;
    control.AddListener(this);
}

KQPageBar::~KQPageBar()
{
    // The members are destroyed after this body, so the control is still alive here, and its own
    // teardown can no longer notify a half-destroyed page bar.
    m_pStrip->RemoveListener(this);
}

// --- Looking up --------------------------------------------------------------

int KQPageBar::PageAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_pages[static_cast<std::size_t>(position)] : -1;
}

int KQPageBar::PositionOf(int pageID) const
{
    // An ID of -1 is refused even if m_pages holds it, which happens when KernelPages meets a null
    // page; otherwise "no page" would match that cell.
    auto const found = std::find(m_pages.begin(), m_pages.end(), pageID);
    return pageID != -1 && found != m_pages.end() ? static_cast<int>(found - m_pages.begin()) : -1;
}

int KQPageBar::GetSelected() const
{
    // The strip keeps its own current index, which can be stale for a moment while cells are
    // removed. An index outside m_pages counts as no selection.
    int const current = m_pStrip->m_nCurrent;
    return current >= 0 && current < GetCount() ? current : -1;
}

// Goes from position to ID to project, so the result is right even while the strip's order and the
// kernel's differ, as in the middle of a move. Null when the position is empty, there is no
// project manager, or no project has the ID.
IKJProject* KQPageBar::Page(int position) const
{
    int const id = PageAt(position);
    CKJProjectManager* projects = KQProjectManagerOf(m_document.GetKernel());
    if (id == -1 || projects == nullptr)
        return nullptr;
    for (int index = 0; index < projects->GetProjectsCount(); ++index)
        if (IKJProject* page = projects->GetProjectByIndex(static_cast<unsigned>(index)); IdOf(page) == id)
            return page;
    return nullptr;
}

CKQVozuDevViewController* KQPageBar::Controller(int pageID) const
{
    CKQViewManager* views = m_document.GetViewManager();
    return views != nullptr && pageID != -1 ? views->GetController(pageID) : nullptr;
}

std::wstring KQPageBar::Caption(int position) const
{
    if (PageAt(position) == -1)
        return {};
    return KQPageCaption(Page(position), position);
}

// A fresh snapshot of the document's page IDs in its own order. It does not follow later changes,
// so a caller that alters the pages must ask again.
std::vector<int> KQPageBar::KernelPages() const
{
    std::vector<int> pages;
    int const count = m_document.GetPageCount();
    pages.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        pages.push_back(IdOf(m_document.GetPage(index)));
    return pages;
}

// --- Filling -----------------------------------------------------------------

void KQPageBar::AddCell(int position, int pageID)
{
    CKQVozuDevViewController* controller = Controller(pageID);
    GYBMContext* thumbnail = controller != nullptr ? controller->GetThumbnail() : nullptr;
    // A page without a controller still gets a cell, with a null thumbnail. The caption stays
    // empty until UpdateCaptions, which callers run after adding.
    m_pStrip->AddItem(position, thumbnail, std::wstring());
    m_pages.insert(m_pages.begin() + std::clamp(position, 0, GetCount()), pageID);
}

void KQPageBar::Fill(int pageID)
{
    m_pStrip->DeleteAllItems();
    m_pages.clear();
    // Without this reset, refilling while position 0 was selected would make ChangeSelection(0)
    // return early and the new first page would not be shown.
    m_prevSelected = -1;
    for (int id : KernelPages())
        AddCell(GetCount(), id);
    // Captions come before the selection because ShowTitle, at the end of ChangeSelection, reads
    // the cell's caption for the window. A pageID without a cell gives -1 below and selects
    // nothing.
    UpdateCaptions();
    ChangeSelection(pageID == -1 ? 0 : PositionOf(pageID), false);
}

void KQPageBar::UpdateCaptions()
{
    // The pages are collected once and matched by ID for each cell. The caption is computed from
    // the position as well as the page, so it has to be compared again after a move or deletion
    // even if no page was renamed.
    std::vector<IKJProject*> pages;
    for (int index = 0; index < m_document.GetPageCount(); ++index)
        pages.push_back(m_document.GetPage(index));
    for (int position = 0; position < GetCount(); ++position) {
        CVJImageListItem* item = m_pStrip->GetItem(position);
        auto const page = std::find_if(pages.begin(), pages.end(),
                                       [&](IKJProject* p) { return IdOf(p) == m_pages[static_cast<std::size_t>(position)]; });
        std::wstring const caption = KQPageCaption(page != pages.end() ? *page : nullptr, position);
        if (item != nullptr && item->m_strCaption != caption) {
            item->m_strCaption = caption;
            item->ClearVisibleText();
            m_pStrip->InvalidateItem(position);
        }
    }
    m_pStrip->ResetContentDimensions();
    ShowTitle();
}

void KQPageBar::ShowTitle()
{
    // While the strip has no current cell, the position last selected stands in for it. If neither
    // is a page, the window's title is left as it is.
    int const position = GetSelected() != -1 ? GetSelected() : m_prevSelected;
    if (PageAt(position) != -1)
        m_host.ShowPageTitle(m_pStrip->GetItem(position)->m_strCaption);
}

// --- Selecting ---------------------------------------------------------------

void KQPageBar::ChangeSelection(int position, bool keepFocus)
{
    if (position == -1 || position == m_prevSelected)
        return;
    // Recorded before the strip and the window are told, so a call that comes back here with the
    // same position ends at once.
    m_prevSelected = position;
    m_pStrip->SetSelectedItem(position);
    if (int const page = PageAt(position); page != -1)
        m_host.ShowPage(page);
    if (keepFocus)
        m_host.FocusStrip();
    else
        m_host.FocusMapOrGrid();
    ShowTitle();
}

void KQPageBar::SelectNextPage(bool keepFocus)
{
    int const position = GetSelected();
    if (position != -1 && position + 1 < GetCount())
        ChangeSelection(position + 1, keepFocus);
}

void KQPageBar::SelectPreviousPage(bool keepFocus)
{
    int const position = GetSelected();
    // Greater than zero covers both the first page and -1, no selection. Neither direction wraps
    // around.
    if (position > 0)
        ChangeSelection(position - 1, keepFocus);
}

// --- The kernel's commands ---------------------------------------------------

void KQPageBar::AddNewPage()
{
    IKJProject* page = nullptr;
    {
        // The inner scope closes the undo step before the strip and the window react, so showing
        // the page is not part of it.
        Step step(m_document);
        page = m_document.AddPage({kNewTopicPlace, kNewTopicPlace});
    }
    if (page == nullptr)
        return;
    // AddPage selects and shows the page; only then is PageAdded called, since the window centres
    // the map of a page already on view.
    AddPage(IdOf(page));
    m_host.PageAdded(IdOf(page));
}

bool KQPageBar::CanDeletePage() const
{
    return GetSelected() != -1 && m_document.CanDeletePage();
}

void KQPageBar::DeleteSelectedPage(bool keepFocus)
{
    if (!CanDeletePage())
        return;
    // Looked up while the cell still exists, because Page translates the position through m_pages.
    IKJProject* page = Page(GetSelected());
    if (page == nullptr)
        return;
    // The cell goes first: its thumbnail belongs to the page's controller,
    // which leaves with the page.
    int const position = GetSelected();
    m_pStrip->DeleteItem(position);
    m_pages.erase(m_pages.begin() + position);
    {
        Step step(m_document);
        m_document.DeletePage(page);
    }
    // Both are cleared because the positions have shifted. Deleting position 0 selects position 0
    // again, now a different page, and ChangeSelection would take that for a repeat.
    m_pStrip->m_nCurrent = -1;
    m_prevSelected = -1;
    // The left neighbour is preferred: deleting position 2 selects 1, and deleting position 0
    // selects the page that moves into 0.
    int const next = position > 0 && PageAt(position - 1) != -1 ? position - 1 : 0;
    ChangeSelection(next, keepFocus && GetCount() > 0);
    UpdateCaptions();
    m_pStrip->Invalidate();
}

bool KQPageBar::CanMoveLeft() const
{
    return GetSelected() > 0;
}

bool KQPageBar::CanMoveRight() const
{
    int const position = GetSelected();
    return position != -1 && position + 1 < GetCount();
}

void KQPageBar::MoveLeft()
{
    if (CanMoveLeft())
        MovePage(GetSelected(), GetSelected() - 1);
}

void KQPageBar::MoveRight()
{
    if (CanMoveRight())
        MovePage(GetSelected(), GetSelected() + 1);
}

void KQPageBar::MovePage(int from, int to)
{
    int const last = GetCount() - 1;
    // Both ends are checked before anything moves: the rotations below index from and to directly,
    // and PageAt(from) also rejects a negative from.
    if (from == to || to < 0 || to > last || PageAt(from) == -1)
        return;
    int const pageID = PageAt(from);
    // The cells shift as one block: each keeps its picture, and the
    // captions follow their new places below.
    auto& items = m_pStrip->m_Items;
    // Rotating shifts the pages between the two places by one. In A B C D, moving 3 to 1 gives A D
    // B C, and moving 0 to 2 gives B C A D.
    if (from > to) {
        std::rotate(m_pages.begin() + to, m_pages.begin() + from, m_pages.begin() + from + 1);
        std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
    } else {
        std::rotate(m_pages.begin() + from, m_pages.begin() + from + 1, m_pages.begin() + to + 1);
        std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
    }
    CKJProjectManager* projects = KQProjectManagerOf(m_document.GetKernel());
    int at = -1;
    // The strip has already moved but the kernel has not, so the page's starting place is looked
    // up by ID. The index found is then used with the project manager, so both must count pages in
    // the same order.
    std::vector<int> const order = KernelPages();
    if (auto const found = std::find(order.begin(), order.end(), pageID); found != order.end())
        at = static_cast<int>(found - order.begin());
    if (projects != nullptr && at != -1) {
        Step step(m_document);
        int const direction = to > from ? 1 : -1;
        // The kernel's order is changed by swapping neighbours, which keeps the other pages in
        // sequence. Moving 0 to 2 swaps 0 with 1, then 1 with 2. A single direct swap of 0 and 2
        // would displace the page at 2 as well. One Step around the loop makes all the swaps a
        // single undo.
        for (int swaps = 0; swaps < std::abs(from - to); ++swaps) {
            int const neighbour = at + direction;
            if (neighbour < 0 || neighbour >= static_cast<int>(order.size()))
                break;
            projects->Swap(projects->GetProjectByIndex(static_cast<unsigned>(at)),
                           projects->GetProjectByIndex(static_cast<unsigned>(neighbour)));
            at = neighbour;
        }
    }
    // ChangeSelection ignores the position it selected last, yet that place now holds another
    // page's cell, so the strip is lit directly.
    if (to == m_prevSelected) {
        m_pStrip->m_nCurrent = -1;
        m_pStrip->SetSelectedItem(to);
    } else {
        ChangeSelection(to, false);
    }
    m_pStrip->m_nCurrent = to;
    UpdateCaptions();
    m_pStrip->Invalidate();
}

bool KQPageBar::Rename(int position, std::wstring const& name)
{
    // With no pages this stays -1, Page returns null and the result is false.
    if (position == -1)
        position = GetCount() - 1;
    IKJProject* page = Page(position);
    if (page == nullptr || page->GetProjectName() == name)
        return false;
    {
        Step step(m_document);
        page->SetProjectName(name);
    }
    UpdateCaptions();
    return true;
}

// --- The strip's side of the kernel's changes -------------------------------

void KQPageBar::AddPage(int pageID)
{
    std::vector<int> const order = KernelPages();
    if (order.empty())
        return;
    int const id = pageID == -1 ? order.back() : pageID;
    // A page that already has a cell, or that the kernel does not list, is ignored, so a repeated
    // call adds no second cell. This also ensures that the search for its place below succeeds.
    if (PositionOf(id) != -1 || std::find(order.begin(), order.end(), id) == order.end())
        return;
    int const position = GetCount();
    AddCell(position, id);
    m_pStrip->ResetContentDimensions();
    ChangeSelection(GetCount() - 1, false);
    UpdateCaptions();
    if (pageID != -1) {
        // The cell was appended and is now brought to the kernel's place. With kernel order 1 2 3
        // and strip 1 3, page 2 first makes 1 3 2; wanted is 1, and the rotation gives 1 2 3.
        int const wanted = static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin());
        if (wanted != position) {
            // The kernel has it in its place already: only the strip moves.
            auto& items = m_pStrip->m_Items;
            std::rotate(m_pages.begin() + wanted, m_pages.begin() + position, m_pages.end());
            std::rotate(items.begin() + wanted, items.begin() + position, items.end());
            m_prevSelected = -1;
            m_pStrip->m_nCurrent = -1;
            ChangeSelection(wanted, false);
            UpdateCaptions();
        }
    }
}

void KQPageBar::DeletePage(bool keepFocus)
{
    // Works like DeleteSelectedPage but leaves the document alone and opens no Step, as the page
    // is already gone from the kernel. The selection must still be on its cell.
    int const position = GetSelected();
    if (PageAt(position) == -1)
        return;
    m_pStrip->DeleteItem(position);
    m_pages.erase(m_pages.begin() + position);
    m_pStrip->m_nCurrent = -1;
    m_prevSelected = -1;
    int const next = position > 0 && PageAt(position - 1) != -1 ? position - 1 : 0;
    ChangeSelection(next, keepFocus && GetCount() > 0);
    UpdateCaptions();
    m_pStrip->Invalidate();
}

void KQPageBar::RemovePage(int pageID)
{
    int const position = PositionOf(pageID);
    if (position == -1)
        return;
    m_pStrip->DeleteItem(position);
    m_pages.erase(m_pages.begin() + position);
    // Only positions beyond the new end are cleared. No other page is shown and no captions are
    // computed here.
    if (m_pStrip->m_nCurrent >= GetCount())
        m_pStrip->m_nCurrent = -1;
    if (m_prevSelected >= GetCount())
        m_prevSelected = -1;
    m_pStrip->ResetContentDimensions();
    m_pStrip->Invalidate();
}

void KQPageBar::Sync()
{
    // Works in three passes: drop, append, sort. With strip 1 2 3 and kernel 3 1 4, dropping gives
    // 1 3, appending gives 1 3 4, and sorting gives 3 1 4.
    std::vector<int> const order = KernelPages();
    // Cells of pages that went, first: their thumbnails go with their
    // controllers.
    for (int position = GetCount() - 1; position >= 0; --position)
        if (std::find(order.begin(), order.end(), m_pages[static_cast<std::size_t>(position)]) == order.end()) {
            // Walking backwards keeps the positions still to be visited valid after an erasure.
            m_pStrip->DeleteItem(position);
            m_pages.erase(m_pages.begin() + position);
        }
    for (int id : order)
        if (PositionOf(id) == -1)
            AddCell(GetCount(), id);
    if (m_pages != order) {
        auto& items = m_pStrip->m_Items;
        std::vector<std::unique_ptr<CVJImageListItem>> sorted;
        sorted.reserve(items.size());
        // m_pages must keep the old order until this loop ends: PositionOf uses it to find the
        // cells, which still sit in their old places. Each cell is moved out once, which needs the
        // page IDs to be distinct.
        for (int id : order)
            sorted.push_back(std::move(items[static_cast<std::size_t>(PositionOf(id))]));
        items = std::move(sorted);
        m_pages = order;
    }
    m_pStrip->m_Selection.clear();
    // Old positions may now mean other pages. Clearing both also lets the fallback to position 0
    // below get past ChangeSelection's check for repeats.
    m_pStrip->m_nCurrent = -1;
    m_prevSelected = -1;
    int const shown = PositionOf(m_host.ShownPage());
    if (shown != -1) {
        // The window already shows it: only the strip is lit.
        m_prevSelected = shown;
        m_pStrip->SetSelectedItem(shown);
    } else {
        ChangeSelection(0, false);
    }
    UpdateCaptions();
    m_pStrip->Invalidate();
}

void KQPageBar::InvalidateImageList(CKQVozuDevViewController* page)
{
    if (page == nullptr) {
        for (int id : m_pages)
            m_stale.push_back(id);
        m_pStrip->Invalidate();
        return;
    }
    int const id = IdOf(page->GetProject());
    int const position = PositionOf(id);
    // A page without a cell needs no note: AddCell fetches its thumbnail when it joins the strip.
    if (position == -1)
        return;
    if (std::find(m_stale.begin(), m_stale.end(), id) == m_stale.end())
        m_stale.push_back(id);
    m_pStrip->InvalidateItem(position);
}

void KQPageBar::RefreshThumbnails()
{
    std::vector<int> stale;
    // Taking the list over first lets a page be noted again while thumbnails are fetched; it then
    // waits for the next call instead of changing the list being walked.
    stale.swap(m_stale);
    for (int id : stale) {
        int const position = PositionOf(id);
        CKQVozuDevViewController* controller = Controller(id);
        CVJImageListItem* item = m_pStrip->GetItem(position);
        if (controller == nullptr || item == nullptr)
            continue;
        GYBMContext* thumbnail = controller->GetThumbnail();
        // The same bitmap object under the cell's ID needs no replacement, and a null thumbnail
        // leaves the old picture in place.
        if (thumbnail == nullptr || m_pictures.GetImageByID(item->m_nImageID) == thumbnail)
            continue;
        // The first picture a page renders takes its cell's ID.
        m_pictures.DeleteImage(item->m_nImageID);
        item->m_nImageID = item->m_nImageID != CVJImageList::kNoID ? m_pictures.AddNewImage(item->m_nImageID, thumbnail)
                                                                    : m_pictures.AddNewImage(thumbnail);
    }
}

// --- Renaming ---------------------------------------------------------------

void KQPageBar::CommitEditor()
{
    // The window is expected to call CommitRename from within this call. That clears m_renaming,
    // so the CancelRename that follows then does nothing.
    if (m_renaming)
        m_host.CommitRenameEditor();
    // A host that had nothing to hand back leaves the editor closed.
    CancelRename();
}

void KQPageBar::BeginRename()
{
    CommitEditor();
    int const position = GetSelected();
    TQKRect<double> rect;
    if (PageAt(position) == -1 || !m_pStrip->CalcTextRectByIndex(position, rect))
        return;
    rect.left += 1.0;
    // Set before the editor opens, since CommitRename and CancelRename ignore calls while it is
    // false.
    m_renaming = true;
    m_host.ShowRenameEditor(rect, m_pStrip->GetItem(position)->m_strCaption);
}

void KQPageBar::CommitRename(std::wstring const& text, bool edited)
{
    if (!m_renaming)
        return;
    // Cleared before the editor is hidden, so a window that reports the end of editing while
    // hiding it cannot commit the text twice.
    m_renaming = false;
    m_host.HideRenameEditor();
    // The editor opens with the caption, which is computed from page and position and need not be
    // the stored name. Untouched text is therefore not written back as a name.
    if (edited)
        Rename(GetSelected(), text);
    ShowTitle();
    m_pStrip->InvalidateItem(GetSelected());
    m_host.FocusStrip();
}

void KQPageBar::CancelRename()
{
    if (!m_renaming)
        return;
    m_renaming = false;
    m_host.HideRenameEditor();
    m_pStrip->InvalidateItem(GetSelected());
    m_host.FocusStrip();
}

void KQPageBar::EnablePageNavigator(bool enabled)
{
    // Only input from the strip is blocked; direct calls such as AddNewPage or Rename still work.
    m_enabled = enabled;
    m_pStrip->m_bEnabled = enabled;
}

// --- Input from the strip ----------------------------------------------------

QKLong KQPageBar::OnNotify(CQKBroadcaster const*, CQKNotification* n)
{
    // Returns 0 for a notification of another type and 1 for the strip's own messages, including
    // those dropped while the page bar is disabled.
    auto* message = QKRttiCast<CQKImageListNotificationMessage>(n);
    if (message == nullptr)
        return 0;
    if (!m_enabled)
        return 1;
    // Mouse messages carry a cell index here, -1 for empty space; key messages carry the key code,
    // which their cases read from the message again.
    int const index = static_cast<int>(message->GetFirst());
    switch (message->GetID()) {
    case CVJImageListControl::kDoubleClick:
        // Empty space adds a page. On a cell, the first click's release may already have opened
        // the editor, so an open one is left alone.
        if (index == -1) {
            CommitEditor();
            AddNewPage();
        } else if (!m_renaming) {
            BeginRename();
        }
        break;
    case CVJImageListControl::kLeftDown:
        // Has to precede the selection change: CommitRename names the selected page, and the text
        // would otherwise land on the page just pressed.
        CommitEditor();
        // Noted before ChangeSelection, after which the pressed cell would count as selected in
        // any case. OnLeftUp uses it to tell a selecting click from a renaming one.
        m_pressWasSelected = index != -1 && index == GetSelected();
        ChangeSelection(index, false);
        m_pressed = index;
        break;
    case CVJImageListControl::kLeftUp:
        OnLeftUp(index, reinterpret_cast<TQKPoint<double> const*>(message->GetSecond()));
        break;
    case CVJImageListControl::kRightDown:
        CommitEditor();
        // Selects the cell under the pointer first, so the menu shown on release applies to it.
        ChangeSelection(index, false);
        break;
    case CVJImageListControl::kRightUp:
        m_host.ShowContextMenu();
        break;
    case CVJImageListControl::kKeyDown:
        // True keeps the keyboard in the strip, so repeated arrow presses go on stepping through
        // the pages.
        if (message->GetFirst() == kKeyLeft)
            SelectPreviousPage(true);
        else if (message->GetFirst() == kKeyRight)
            SelectNextPage(true);
        else if (message->GetFirst() == kKeyForwardDelete && CanDeletePage())
            DeleteSelectedPage(true);
        break;
    case CVJImageListControl::kKeyUp:
        if ((message->GetSecond() & kCommand) != 0 && message->GetFirst() == kKeyLeft)
            MoveLeft();
        else if ((message->GetSecond() & kCommand) != 0 && message->GetFirst() == kKeyRight)
            MoveRight();
        break;
    case CVJImageListControl::kMayDrag:
        // Pages are reordered inside the strip; none leaves it.
        message->SetFirst(0);
        break;
    default:
        break;
    }
    return 1;
}

void KQPageBar::OnLeftUp(int index, TQKPoint<double> const* point)
{
    int const pressed = m_pressed;
    // The press is used up at once, so a release without a new press does nothing. A press on
    // empty space left -1 and ends here too.
    m_pressed = -1;
    if (pressed == -1)
        return;
    if (index == pressed) {
        TQKRect<double> caption;
        bool const onCaption = point != nullptr && m_pStrip->CalcTextRectByIndex(index, caption) &&
                               point->x >= caption.left && point->x <= caption.right && point->y >= caption.top &&
                               point->y <= caption.bottom;
        // The press that selects a cell does not rename it: a click on the
        // caption of the cell already selected does.
        if (onCaption && m_pressWasSelected)
            BeginRename();
        return;
    }
    // Releasing over empty space means the last place: with four pages, pressing 1 and releasing
    // outside the cells calls MovePage(1, 3).
    MovePage(pressed, index == -1 ? GetCount() - 1 : index);
    // Needed because MovePage returns without touching the focus when the page is already in that
    // place.
    m_host.FocusMapOrGrid();
}
