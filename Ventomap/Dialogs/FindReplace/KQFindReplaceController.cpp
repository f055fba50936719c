/*
 * Walks a document's pages, topics and fields for a text, has the host open the field that holds
 * each match, and replaces there or straight in the model. OnFind drives the walk: NextObject
 * steps the field kind, topic and page, GetEditText gives the plain text, and SelectWord opens the
 * field and selects the range. An empty m_sText means the walk must step on; m_nPosition holds the
 * last match or the place after a replacement. PrepareFindReplace must come first, and an open
 * field must go through CloseLastObject before InitializeSearch, which drops it without telling
 * the host.
 */
#include "KQFindReplaceController.h"

#include "CKQFindDlgData.h"
#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "CQKStateUndoManager.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQFindField.h"
#include "IKQFindReplaceHost.h"
#include "IKQPageDocument.h"
#include "IKQTopicDrawing.h"
#include "IQKDDrawing.h"
#include "IQKKernel.h"
#include "IQKRichTextService.h"
#include "KJProjectManager.h"
#include "KJTreeItemWalk.h"
#include "KQBranchManager.h"
#include "KQFindWord.h"
#include "KQResourceText.h"
#include "KQSingleHyperLink.h"

namespace {

using Host = IKQFindReplaceHost;

CKQBranchManager* BranchesOf(IKQPageDocument* document)
{
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    return kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKQBranchManager>() : nullptr;
}

IKJTask* TaskOf(IKQBranchPos* position)
{
    IKQBranch* branch = position != nullptr && !position->IsDelete() ? position->GetBranch() : nullptr;
    return branch != nullptr ? branch->GetTask() : nullptr;
}

// The first link's text of a task's hyperlink string; empty without one.
std::wstring LinkText(IKJTask& task)
{
    std::wstring const stored = task.GetHyperlink();
    // Of the links in the string only the one at index 0 is searched. ReplaceInTopic makes the
    // same tests and must stay in step with this.
    CKQSingleHyperLink links;
    if (stored.empty() || !links.LoadString(stored) || links.GetByIdx(0) == nullptr)
        return std::wstring();
    return links.GetByIdx(0)->GetLink();
}

}  // namespace

KQFindReplaceController::KQFindReplaceController() = default;

// Defined here, where IQKRichTextService is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete m_pConverter.
KQFindReplaceController::~KQFindReplaceController() = default;

CQKDlgData* KQFindReplaceController::MakeDlgData() const
{
    return new CKQFindDlgData;
}

CKQFindDlgData* KQFindReplaceController::GetFindData() const
{
    return static_cast<CKQFindDlgData*>(GetDlgData());
}

bool KQFindReplaceController::PrepareFindReplace(CKQVozuDevViewController* /*page*/, IKQPageDocument* document,
                                                 IKJProject* project)
{
    // The same pair leaves the walk where it stands, so preparing again between two finds does not
    // restart the search.
    if (document == m_pDocument && project == m_pProject)
        return document != nullptr && project != nullptr;
    // The old field is closed while m_nOpenKind still names it. With a null argument Forget drops
    // the pointers instead, and no call reaches the host.
    if (document != nullptr && project != nullptr)
        CloseLastObject();
    m_pDocument = document;
    m_pProject = project;
    if (document != nullptr && project != nullptr)
        return InitializeSearch();
    Forget();
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
    return false;
}

IKJProject* KQFindReplaceController::GetCurrentPage() const
{
    if (!m_bSearchPrepared || m_nPageIndex < 0 || m_nPageIndex >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<std::size_t>(m_nPageIndex)];
}

void KQFindReplaceController::SetHost(IKQFindReplaceHost* host)
{
    if (host == m_pHost)
        return;
    // The old window's field is its own; it is not asked to close it.
    m_pOpenField = nullptr;
    m_nOpenKind = Host::kNone;
    m_pHost = host;
}

void KQFindReplaceController::Forget()
{
    m_pOpenField = nullptr;
    m_nOpenKind = Host::kNone;
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_items.clear();
    m_items.shrink_to_fit();
    m_pPageController = nullptr;
    m_sText.clear();
    m_nPosition = 0;
    m_nPageIndex = -1;
    m_nLastActivatedPage = -1;
    m_nItem = 0;
    m_nFieldKind = Host::kNone;
    m_bStop = m_bReplaced = m_bMatchSelected = m_bFound = false;
    m_bPagePrepared = m_bSearchPrepared = false;
}

std::vector<IKJProject*> KQFindReplaceController::KernelPages() const
{
    std::vector<IKJProject*> pages;
    IQKKernel* kernel = m_pDocument != nullptr ? m_pDocument->GetKernel() : nullptr;
    auto* projects = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJProjectManager>() : nullptr;
    if (projects == nullptr)
        return pages;
    for (auto it = projects->CreateIterator(); !it.IsEnd(); ++it)
        if (IKJProject* page = *it; page != nullptr && !page->IsDelete())
            pages.push_back(page);
    return pages;
}

bool KQFindReplaceController::InitializeSearch()
{
    m_sText.clear();
    m_bStop = m_bFound = m_bPagePrepared = false;
    m_nOpenKind = Host::kNone;
    m_pOpenField = nullptr;
    m_nItem = 0;
    if (!m_pConverter)
        m_pConverter.reset(IQKRichTextService::Create(nullptr, false, true, true));
    m_nPageIndex = m_nLastActivatedPage = -1;
    m_bSearchPrepared = false;
    CKQFindDlgData* data = GetFindData();
    bool const allPages = data == nullptr || data->GetAllPages();
    m_pages.clear();
    for (IKJProject* page : KernelPages()) {
        // The index is taken before the page is added, so it is the page's own place in m_pages.
        // With pages A, B, C and C prepared it is 2 when all pages are searched, and 0 when C
        // alone is listed.
        if (page == m_pProject)
            m_nPageIndex = static_cast<int>(m_pages.size());
        if (allPages || page == m_pProject)
            m_pages.push_back(page);
    }
    // The prepared page may be deleted or missing from the kernel; m_bSearchPrepared then stays
    // false and OnFind answers false at once.
    if (m_nPageIndex < 0)
        return false;
    m_bSearchPrepared = true;
    return true;
}

bool KQFindReplaceController::IsShown(IKQBranchPos* position, CKQVozuDevViewController* controller) const
{
    if (position == nullptr || position->IsDelete() || controller == nullptr)
        return false;
    auto* drawing = dynamic_cast<IQKDDrawing*>(controller->GetTopicDrawing(position));
    return drawing != nullptr && drawing->iIsVisible();
}

std::vector<IKJTreeItem*> KQFindReplaceController::PageItems(IKJProject* page,
                                                             CKQVozuDevViewController* controller) const
{
    std::vector<IKJTreeItem*> items;
    IKJTreeItemManager* manager = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = manager != nullptr ? manager->GetRoot() : nullptr;
    if (root == nullptr)
        return items;
    CKQBranchManager* branches = BranchesOf(m_pDocument);
    CKQFindDlgData* data = GetFindData();
    bool const visibleOnly = data != nullptr && data->GetVisibleTopic();
    // Each item before its sub-items, depth first.
    KJForEachTreeItemBelow(root, [&](IKJTreeItem* item) {
        // With visible topics only, a page without a controller lists nothing, because IsShown
        // answers false for a null controller.
        if (!visibleOnly || (branches != nullptr && IsShown(branches->GetBranchPos(item), controller)))
            items.push_back(item);
    });
    return items;
}

bool KQFindReplaceController::InitializePage(bool backward)
{
    CloseLastObject();
    if (m_nPageIndex < 0 || m_nPageIndex >= static_cast<int>(m_pages.size()))
        return false;
    IKJProject* page = m_pages[static_cast<std::size_t>(m_nPageIndex)];
    IKJTreeItemManager* manager = page != nullptr && !page->IsDelete() ? page->GetTreeItemManager() : nullptr;
    if (manager == nullptr || manager->GetRoot() == nullptr)
        return false;
    CKQViewManager* views = m_pDocument != nullptr ? m_pDocument->GetViewManager() : nullptr;
    m_pPageController = views != nullptr ? views->GetController(static_cast<int>(page->GetID())) : nullptr;
    m_items = PageItems(page, m_pPageController);
    m_nOpenKind = Host::kNone;
    m_bMatchSelected = m_bReplaced = m_bStop = false;
    m_nFieldKind = Host::kNone;
    m_sText.clear();
    // The kind starts at kNone, one step before the topic text, and the topic at the end the walk
    // comes from. An empty page gives 0 or -1, both outside the list, so CurrentPosition answers
    // null and the walk passes over the page.
    m_nItem = backward ? static_cast<int>(m_items.size()) - 1 : 0;
    m_bPagePrepared = true;
    return true;
}

bool KQFindReplaceController::NextObject(bool backward)
{
    if (!m_bPagePrepared && !InitializePage(backward))
        return false;
    // The kinds are stepped by one, so they must be consecutive numbers with kResources the last.
    // They go upward in a backward walk too.
    if (m_nFieldKind < Host::kResources) {
        ++m_nFieldKind;
        return true;
    }
    m_nItem += backward ? -1 : 1;
    // The new topic starts at kNone, for which GetEditText gives an empty text, so OnFind calls
    // again and reaches the topic text next.
    m_nFieldKind = Host::kNone;
    if (m_nItem >= 0 && m_nItem < static_cast<int>(m_items.size()))
        return true;
    // The page is done.
    m_bPagePrepared = false;
    m_nItem = backward ? static_cast<int>(m_items.size()) - 1 : 0;
    CKQFindDlgData* data = GetFindData();
    if ((data != nullptr && !data->GetAllPages()) || m_bStop)
        return false;
    m_nPageIndex += backward ? -1 : 1;
    if (m_nPageIndex < 0 || m_nPageIndex >= static_cast<int>(m_pages.size())) {
        std::size_t const listed = m_pages.size();
        // The window's message tells whether this walk found anything.
        bool const found = m_bFound;
        CloseLastObject();
        InitializeSearch();
        // InitializeSearch has cleared the flag, which CompleteSearch still has to report.
        m_bFound = found;
        // Pages added since the list was made are searched too.
        if (backward || m_pages.size() <= listed)
            return false;
        // With 3 pages listed before and 5 now, the walk goes on at index 3, the first one past
        // the old list.
        m_nPageIndex = static_cast<int>(listed);
        if (!InitializePage(false))
            return false;
    }
    // On the usual path the page is activated before the next call runs InitializePage, which
    // looks up the page's controller.
    if (m_pHost != nullptr)
        m_pHost->ActivatePage(m_nPageIndex);
    m_nLastActivatedPage = m_nPageIndex;
    return true;
}

IKQBranchPos* KQFindReplaceController::CurrentPosition() const
{
    if (m_nItem < 0 || m_nItem >= static_cast<int>(m_items.size()))
        return nullptr;
    CKQBranchManager* branches = BranchesOf(m_pDocument);
    return branches != nullptr ? branches->GetBranchPos(m_items[static_cast<std::size_t>(m_nItem)]) : nullptr;
}

std::wstring KQFindReplaceController::PlainText(std::wstring const& stored)
{
    if (stored.empty() || !field_replace::IsRichText(stored) || !m_pConverter)
        return stored;
    m_pConverter->SetText(stored);
    return m_pConverter->GetText(false);
}

std::wstring KQFindReplaceController::GetEditText(IKQBranchPos* position, int kind)
{
    IKJTask* task = TaskOf(position);
    CKQFindDlgData* data = GetFindData();
    if (task == nullptr || data == nullptr || m_pDocument == nullptr)
        return std::wstring();
    switch (kind) {
    case Host::kTopicText:
        if (!data->GetInTopicText() || (data->GetVisibleTopic() && !IsShown(position, m_pPageController)))
            return std::wstring();
        return PlainText(task->GetName());
    case Host::kNote:
        return data->GetInNotes() ? PlainText(task->GetNote()) : std::wstring();
    case Host::kHyperlink:
        return data->GetInHyperlink() ? LinkText(*task) : std::wstring();
    case Host::kResources:
        return data->GetInResources() && m_pDocument->GetKernel() != nullptr
                   ? resource_text::MakeResourceString(*m_pDocument->GetKernel(), *task)
                   : std::wstring();
    default:
        return std::wstring();
    }
}

bool KQFindReplaceController::OnFind(std::wstring const& find, bool matchCase, bool wholeWord, bool backward)
{
    if (!m_bSearchPrepared || find.empty())
        return false;
    for (;;) {
        // Fields that are switched off, empty or of a deleted topic all read as empty, so they are
        // passed over here alike.
        while (m_sText.empty()) {
            if (!NextObject(backward)) {
                CloseLastObject();
                return false;
            }
            m_sText = GetEditText(CurrentPosition(), m_nFieldKind);
            m_bMatchSelected = false;
            m_nPosition = backward ? static_cast<int>(m_sText.size()) : 0;
        }
        int start = m_nPosition;
        if (m_bMatchSelected) {
            if (backward && m_nPosition == 0) {
                m_sText.clear();
                continue;
            }
            // A selected match is left by one character, not by its length, so overlapping matches
            // are reached: for "aa" in "aaa" the match at 0 is followed by a search from 1. After
            // a replacement nothing is selected, and the search starts exactly at m_nPosition.
            start = backward ? m_nPosition - 1 : m_nPosition + 1;
        }
        int const match = find_word::FindWord(m_sText, find, start, matchCase, wholeWord, backward);
        if (match < 0) {
            m_sText.clear();
            continue;
        }
        m_nPosition = match;
        return SelectWord(match, match + static_cast<int>(find.size()));
    }
}

bool KQFindReplaceController::SelectWord(int start, int end)
{
    CloseLastObject();
    m_bMatchSelected = false;
    IKQBranchPos* position = CurrentPosition();
    if (m_pHost == nullptr || m_pPageController == nullptr || position == nullptr)
        return false;
    m_pOpenField = m_pHost->OpenField(*m_pPageController, *position, m_nFieldKind);
    if (m_pOpenField == nullptr)
        return false;
    // The open field now belongs to this search, whether the range shows.
    m_nOpenKind = m_nFieldKind;
    // The start counts in m_sText while the editor may count differently, so it is converted; the
    // length is carried over unchanged. For the caret OnReplace asks for, start and end are equal
    // and the range is empty.
    int const from = find_word::EditorPosition(m_sText, start);
    if (!m_pOpenField->SelText(from, from + (end - start)))
        return false;
    m_bMatchSelected = m_bFound = true;
    return true;
}

void KQFindReplaceController::CloseLastObject()
{
    if (m_nOpenKind == Host::kNone)
        return;
    int const kind = m_nOpenKind;
    // The kind is cleared before the host is called, so a call that comes back here from the host
    // returns at once and the field is closed once.
    m_nOpenKind = Host::kNone;
    m_pOpenField = nullptr;
    if (m_pHost != nullptr)
        m_pHost->CloseField(kind, m_bReplaced);
    m_bReplaced = false;
}

// Works on the selection OnFind left, so the find text and its options are not looked at. Without
// a selected match nothing changes and the answer is false.
bool KQFindReplaceController::OnReplace(std::wstring const& /*find*/, std::wstring const& replace,
                                        bool /*matchCase*/, bool /*wholeWord*/)
{
    if (!m_bPagePrepared && !InitializePage(false))
        return false;
    if (!m_bMatchSelected || m_pOpenField == nullptr)
        return false;
    // Set before SelectWord below, whose CloseLastObject hands it to the host.
    m_bReplaced = true;
    m_bMatchSelected = false;
    m_pOpenField->ReplaceSelText(replace);
    // Moves past the text put in: a match at 4 replaced by "horse" gives 9, so a forward search
    // does not find the find text inside its own replacement.
    m_nPosition += static_cast<int>(replace.size());
    // The caret after the text put in: the edit is posted and reopened.
    SelectWord(m_nPosition, m_nPosition);
    // SelectWord has set the flag for the caret. Left set, the next forward search would start at
    // m_nPosition + 1 and miss a match right after the replacement.
    m_bMatchSelected = false;
    // Read again because positions must count in the changed text. If it is now empty, OnFind goes
    // on to the next field.
    m_sText = GetEditText(CurrentPosition(), m_nFieldKind);
    return true;
}

// The caller must have checked m_pDocument and m_pConverter, which are used here without a test.
// Matches are counted even where the new text equals the old and no write follows.
int KQFindReplaceController::ReplaceInTopic(IKQBranchPos* position, CKQVozuDevViewController* controller,
                                            KQFindPattern const& pattern)
{
    IKJTask* task = TaskOf(position);
    CKQFindDlgData* data = GetFindData();
    IQKKernel* kernel = m_pDocument->GetKernel();
    if (task == nullptr || data == nullptr || kernel == nullptr)
        return 0;
    int total = 0;
    int count = 0;
    if (data->GetInTopicText() && (!data->GetVisibleTopic() || IsShown(position, controller))) {
        std::wstring const name = task->GetName();
        std::wstring const replaced = field_replace::ReplaceRich(*m_pConverter, name, pattern, count);
        if (count > 0 && replaced != name)
            task->SetName(replaced);
        total += count;
    }
    if (data->GetInNotes()) {
        std::wstring const note = task->GetNote();
        std::wstring const replaced = field_replace::ReplaceRich(*m_pConverter, note, pattern, count);
        if (count > 0 && replaced != note)
            task->SetNote(replaced);
        total += count;
    }
    if (data->GetInHyperlink()) {
        CKQSingleHyperLink links;
        std::wstring const stored = task->GetHyperlink();
        if (!stored.empty() && links.LoadString(stored) && links.GetByIdx(0) != nullptr) {
            // A copy is edited and put back only on a match; the other links stay in the list and
            // are written out again with it.
            CKQHyperLink link = *links.GetByIdx(0);
            link.SetLink(field_replace::ReplacePlain(link.GetLink(), pattern, count));
            if (count > 0) {
                links.SetByIdx(0, link);
                // A topic link names its topic by the number it holds.
                int const target = link.GetType() == eKQHyperLinkTopic ? link.GetLinkToInt()
                                                                        : task->GetHyperlinkToTaskID();
                task->SetHyperlink(links.MakeString(), target);
            }
            total += count;
        }
    }
    if (data->GetInResources()) {
        std::wstring const names = resource_text::MakeResourceString(*kernel, *task);
        std::wstring const replaced = field_replace::ReplacePlain(names, pattern, count);
        if (count > 0 && replaced != names)
            resource_text::ParseResourceString(*kernel, replaced, *task);
        total += count;
    }
    return total;
}

bool KQFindReplaceController::OnReplaceAll(std::wstring const& find, std::wstring const& replace, bool matchCase,
                                           bool wholeWord)
{
    m_nReplaced = 0;
    CloseLastObject();
    // InitializeSearch fails without a document, so m_pDocument can be used below without a test.
    if (find.empty() || !InitializeSearch())
        return false;
    IQKKernel* kernel = m_pDocument->GetKernel();
    CQKStateUndoManager* undo = m_pDocument->GetStateUndoManager();
    CKQBranchManager* branches = BranchesOf(m_pDocument);
    CKQViewManager* views = m_pDocument->GetViewManager();
    CKQFindDlgData* data = GetFindData();
    if (kernel == nullptr || branches == nullptr || !m_pConverter)
        return false;
    KQFindPattern const pattern{find, replace, matchCase, wholeWord};
    bool const allPages = data == nullptr || data->GetAllPages();
    // Over all pages the run starts at page 0, whatever page is prepared. Otherwise m_pages holds
    // the prepared page alone and the range is 0 to 1.
    std::size_t const first = allPages ? 0 : static_cast<std::size_t>(m_nPageIndex);
    std::size_t const last = allPages ? m_pages.size() : first + 1;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    kernel->BeginUpdate();
    for (std::size_t index = first; index < last; ++index) {
        IKJProject* page = m_pages[index];
        CKQVozuDevViewController* controller =
            views != nullptr ? views->GetController(static_cast<int>(page->GetID())) : nullptr;
        for (IKJTreeItem* item : PageItems(page, controller))
            m_nReplaced += ReplaceInTopic(branches->GetBranchPos(item), controller, pattern);
    }
    // The update ends inside the undo group, the reverse of the order they were opened in, so what
    // it triggers still falls in that group.
    kernel->EndUpdate();
    if (undo != nullptr)
        undo->EndGroup();
    int const replaced = m_nReplaced;
    InitializeSearch();
    m_nReplaced = replaced;
    return true;
}

bool KQFindReplaceController::CompleteSearch()
{
    // Read before InitializeSearch clears it.
    bool const found = m_bFound;
    CloseLastObject();
    InitializeSearch();
    return found;
}

void KQFindReplaceController::Show()
{
    // Sets back just the place in the text; the page, topic and field the walk is on are kept
    // here.
    m_nPosition = 0;
    CKQFindDlgController::Show();
}
