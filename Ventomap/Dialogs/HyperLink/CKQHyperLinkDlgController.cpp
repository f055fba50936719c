/*
 * Moves a link between the first selected topic's task and the dialog's fields. A new selection
 * stores the document and positions, and Refresh then loads the task's link string through m_links
 * into the data and the controls. In the other direction, OnChangeValueState passes an edited
 * field to ApplyField, which rebuilds the link, writes it to the task and marks the document
 * modified. Both directions run with the controller disabled and enabled again afterwards. The
 * e-mail history is separate: it is read once at construction and saved whenever it changes.
 */
#include "CKQHyperLinkDlgController.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>
#include <unordered_set>

#include "CKQHyperLinkDlgData.h"
#include "CKQTopicTreeModalDlgController.h"
#include "CKQTopicTreeModalDlgData.h"
#include "CKQVozuDevViewController.h"
#include "QKDDrawing.h"
#include "CQKDialog.h"
#include "CQKDialogFactory.h"
#include "CQKDocument.h"
#include "CQKPreferencesArch.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKQAppFunctions.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"

namespace hyperlink_dialog {

// Stored names that preferences files written before already use.
constexpr wchar_t const* kPreferencesBlock = L"Preferences";
constexpr wchar_t const* kEMailKey = L"HyperLinkEMails_";

// Entry i is kept under the key followed by i "-".
std::wstring EMailKey(int index)
{
    // Index 0 gives "HyperLinkEMails_" and index 2 gives "HyperLinkEMails_--". The index must not
    // be negative, since the cast would turn it into an enormous length.
    return std::wstring(kEMailKey) + std::wstring(static_cast<std::size_t>(index), L'-');
}

// The schemes a typed address may start with; "mailto:" and "file:" keep
// their text as typed as well.
constexpr std::array<std::wstring_view, 10> kSchemes = {L"http://",   L"https://", L"www.",  L"ftp://",
                                                        L"news:",     L"gopher://", L"telnet:", L"wais:",
                                                        L"mailto:",   L"file:"};

bool StartsWithoutCase(std::wstring const& text, std::wstring_view prefix)
{
    // Also keeps text[i] in range in the loop below.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(static_cast<wint_t>(text[i])) != std::towlower(static_cast<wint_t>(prefix[i])))
            return false;
    return true;
}

// Any mode other than absolute counts as relative.
EKQHyperLinkSaveMode SaveModeOf(KQStoreMode mode)
{
    return mode == kStoreAbsolute ? eKQHyperLinkSaveAbsolute : eKQHyperLinkSaveRelative;
}

}  // namespace hyperlink_dialog

CKQHyperLinkDlgController::CKQHyperLinkDlgController()
{
    LoadEMails();
}

CKQHyperLinkDlgController::~CKQHyperLinkDlgController() = default;

void CKQHyperLinkDlgController::Init()
{
    CQKDialogController::Init();
    // Registered after the base class Init; field changes then arrive in OnChangeValueState.
    if (CQKDlgData* data = GetDlgData())
        data->SetListener(this);
}

CQKDlgData* CKQHyperLinkDlgController::MakeDlgData() const
{
    return new CKQHyperLinkDlgData;
}

// Null when there is no data or it is of another type, so callers test the result before using it.
CKQHyperLinkDlgData* CKQHyperLinkDlgController::GetHyperLinkData() const
{
    return dynamic_cast<CKQHyperLinkDlgData*>(GetDlgData());
}

void CKQHyperLinkDlgController::SetNoTarget()
{
    if (CKQHyperLinkDlgData* data = GetHyperLinkData())
        data->Init();
    // These are plain pointers that the controller does not delete. With them cleared, FirstTask
    // and Kernel return null and later edits find nothing to write to.
    m_vPositions.clear();
    m_pDocument = nullptr;
    m_pPage = nullptr;
    CQKDialogController::SetNoTarget();
}

void CKQHyperLinkDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    // Only the page the current selection came from ends the target; forgetting another page
    // leaves the dialog as it is. The null test matters because m_pPage is itself null when there
    // is no target.
    if (page != nullptr && page == m_pPage)
        SetNoTarget();
}

void CKQHyperLinkDlgController::RefreshDialog()
{
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
}

IQKKernel* CKQHyperLinkDlgController::Kernel() const
{
    return m_pDocument != nullptr ? m_pDocument->GetKernel() : nullptr;
}

// Returns the document's file name, not its folder, and the path builders receive it in that form.
// It is empty when there is no document, when the document is not a CQKDocument, or when it has no
// file name.
std::wstring CKQHyperLinkDlgController::DocumentBase() const
{
    auto const* document = dynamic_cast<CQKDocument const*>(m_pDocument);
    wchar_t const* file = document != nullptr ? document->GetFileName() : nullptr;
    return file != nullptr ? std::wstring(file) : std::wstring();
}

std::wstring CKQHyperLinkDlgController::TopicPath(int topicID) const
{
    IQKKernel* kernel = Kernel();
    auto* pages = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJProjectManager>() : nullptr;
    return IKQAppFunctions::BuildTopicPath(topicID, pages);
}

// Looked up afresh at each use instead of being cached, because the position or its tree item may
// have been deleted since the selection was made. Null means there is nothing to load from or
// write to.
IKJTask* CKQHyperLinkDlgController::FirstTask() const
{
    IKQBranchPos* first = !m_vPositions.empty() ? m_vPositions.front() : nullptr;
    if (first == nullptr || first->IsDelete())
        return nullptr;
    IKJTreeItem* item = first->GetTreeItem();
    if (item == nullptr || item->IsDelete())
        return nullptr;
    return item->AsTask();
}

std::wstring CKQHyperLinkDlgController::WithScheme(std::wstring const& url)
{
    for (std::wstring_view scheme : hyperlink_dialog::kSchemes)
        if (hyperlink_dialog::StartsWithoutCase(url, scheme))
            return url;
    return L"http://" + url;
}

// --- Loading ----------------------------------------------------------------------------

void CKQHyperLinkDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings,
                                                       CKQVozuDevViewController* page)
{
    m_pPage = page;
    std::vector<IKQBranchPos*> positions;
    // Several drawings can belong to one position. The set drops the repeats while the vector
    // keeps the order of first appearance, which matters because the front entry is the one whose
    // link is edited.
    std::unordered_set<IKQBranchPos*> seen;
    for (CQKDDrawing* drawing : drawings) {
        IKQBranchPos* position = page != nullptr ? page->FindBranchPosByDrawing(drawing) : nullptr;
        if (position != nullptr && seen.insert(position).second)
            positions.push_back(position);
    }
    SetKernelAndBranchArray(page != nullptr ? page->GetKQDoc() : nullptr, positions);
}

void CKQHyperLinkDlgController::SetKernelAndBranchArray(IKQPageDocument* document,
                                                        std::vector<IKQBranchPos*>& positions)
{
    // Both members are set before Refresh, since loading takes the task from the positions and the
    // base for relative paths from the document.
    m_vPositions = positions;
    m_pDocument = document;
    Refresh();
}

void CKQHyperLinkDlgController::Refresh()
{
    SetEnabled(false);
    Kernel2DlgData();
    // Comes after the load, because it copies the data into the controls.
    RefreshDialog();
    SetEnabled(true);
}

void CKQHyperLinkDlgController::Kernel2DlgData()
{
    CKQHyperLinkDlgData* data = GetHyperLinkData();
    if (data == nullptr)
        return;
    // Resetting first keeps the previous topic's values out of the fields that the new link does
    // not fill.
    data->Init();
    // The data's own Init leaves the topic path alone, so it is emptied here.
    data->m_TopicPath.Init(std::wstring());
    if (m_vPositions.empty()) {
        RefreshDialog();
        data->SetTarget(false);
        return;
    }
    data->SetTarget(true);
    IKJTask* task = FirstTask();
    // This test also does the loading: LoadString fills m_links, and only then can entry 0 be
    // asked for. A missing task, a string that does not load and an empty list all show as no
    // link.
    if (task == nullptr || !m_links.LoadString(task->GetHyperlink()) || m_links.GetByIdx(0) == nullptr) {
        data->SetLinkType(kHyperLinkTypeNone, eValueStateKeep);
        return;
    }
    CKQHyperLink const& link = *m_links.GetByIdx(0);
    std::wstring const base = DocumentBase();
    // The link holds an absolute path; only the relative save mode converts it for display. Other
    // modes show the stored text.
    auto shownPath = [&link, &base] {
        return link.GetSaveMode() == eKQHyperLinkSaveRelative
                   ? IKQAppFunctions::BuildRelativeFilePath(link.GetLink(), base)
                   : link.GetLink();
    };
    switch (link.GetType()) {
    case eKQHyperLinkURL:
        data->SetURL(link.GetLink(), eValueStateKeep);
        data->SetLinkType(kHyperLinkTypeURL, eValueStateKeep);
        break;
    case eKQHyperLinkTopic:
        data->SetTopicID(link.GetLinkToInt(), eValueStateKeep);
        data->SetTopicPath(TopicPath(link.GetLinkToInt()), eValueStateKeep);
        data->SetLinkType(kHyperLinkTypeTopic, eValueStateKeep);
        break;
    case eKQHyperLinkFile:
        data->SetFile(shownPath(), eValueStateKeep);
        data->SetLinkType(kHyperLinkTypeFile, eValueStateKeep);
        break;
    case eKQHyperLinkFolder:
        data->SetFolder(shownPath(), eValueStateKeep);
        data->SetLinkType(kHyperLinkTypeFolder, eValueStateKeep);
        break;
    case eKQHyperLinkEMail:
        data->SetEMail(link.GetLink(), eValueStateKeep);
        data->SetLinkType(kHyperLinkTypeEMail, eValueStateKeep);
        break;
    default:
        data->SetLinkType(kHyperLinkTypeNone, eValueStateKeep);
        break;
    }
    // URL, topic and e-mail links edited in their fields are written with eKQHyperLinkSaveNone,
    // which shows here as relative.
    data->SetStoreMode(link.GetSaveMode() == eKQHyperLinkSaveAbsolute ? kStoreAbsolute : kStoreRelative,
                       eValueStateKeep);
}

// --- Applying a change ------------------------------------------------------------------

void CKQHyperLinkDlgController::OnChangeValueState(CQKBaseValueState* /*state*/, QKLong fieldID)
{
    CKQHyperLinkDlgData* data = GetHyperLinkData();
    if (data == nullptr || m_vPositions.empty())
        return;
    // ApplyField may set fields of the same data while handling this one, such as a completed URL
    // or a converted path, and does so with the controller disabled.
    SetEnabled(false);
    ApplyField(*data, fieldID);
    SetEnabled(true);
}

// Replaces entry 0 of m_links and stores the resulting string in the first topic's task, however
// many topics are selected. The document is marked modified only if there was a task to write to.
void CKQHyperLinkDlgController::Write(CKQHyperLink const& link)
{
    IKJTask* task = FirstTask();
    if (task == nullptr)
        return;
    m_links.SetByIdx(0, link);
    task->SetHyperlink(m_links.MakeString(), -1);
    if (m_pDocument != nullptr)
        m_pDocument->SetModified(true);
}

// Empties the task's link string directly and leaves m_links as it was; the next Write replaces
// entry 0.
void CKQHyperLinkDlgController::Clear()
{
    if (IKJTask* task = FirstTask()) {
        task->SetHyperlink(std::wstring(), -1);
        if (m_pDocument != nullptr)
            m_pDocument->SetModified(true);
    }
}

void CKQHyperLinkDlgController::ApplyField(CKQHyperLinkDlgData& data, QKLong fieldID)
{
    using Data = CKQHyperLinkDlgData;
    // A value field reaches the task only when its kind is the chosen one. Editing the file field
    // while the kind is URL changes just the data, and ApplyLinkType picks the value up if the
    // user switches to File later.
    KQHyperLinkTypeData const type = data.m_LinkType;
    switch (fieldID) {
    case Data::kURL:
        if (type != kHyperLinkTypeURL)
            break;
        if (data.m_URL.GetValue().empty()) {
            Clear();
            break;
        }
        // The completed address goes back into the data, and the link below is built from it.
        data.SetURL(WithScheme(data.m_URL), eValueStateKeep);
        Write(CKQHyperLink(data.m_URL.GetValue(), eKQHyperLinkURL, eKQHyperLinkSaveNone));
        break;
    case Data::kTopicID: {
        if (type != kHyperLinkTypeTopic)
            break;
        int const id = data.m_TopicID;
        // -1 is the data's value for no topic.
        if (id == -1) {
            Clear();
            break;
        }
        Write(CKQHyperLink(id, eKQHyperLinkTopic, eKQHyperLinkSaveNone));
        std::wstring const path = TopicPath(id);
        // The path is derived from the ID, so the controls are redrawn only when it has really
        // changed.
        if (path != data.m_TopicPath.GetValue()) {
            data.SetTopicPath(path, eValueStateKeep);
            RefreshDialog();
        }
        break;
    }
    case Data::kFile:
        if (type == kHyperLinkTypeFile)
            ApplyPath(data, false);
        break;
    case Data::kFolder:
        if (type == kHyperLinkTypeFolder)
            ApplyPath(data, true);
        break;
    case Data::kEMail:
        if (type != kHyperLinkTypeEMail)
            break;
        if (data.m_EMail.GetValue().empty())
            Clear();
        else
            Write(CKQHyperLink(data.m_EMail.GetValue(), eKQHyperLinkEMail, eKQHyperLinkSaveNone));
        break;
    case Data::kStoreMode:
        ApplyStoreMode(data);
        break;
    case Data::kLinkType:
        ApplyLinkType(data);
        break;
    // The topic path ends up here: it is display text derived from the topic ID and is not stored
    // in the link.
    default:
        break;
    }
}

// The stored path is absolute; the field shows it as the store mode keeps it.
void CKQHyperLinkDlgController::ApplyPath(CKQHyperLinkDlgData& data, bool folder)
{
    std::wstring const typed = folder ? data.m_Folder.GetValue() : data.m_File.GetValue();
    if (typed.empty()) {
        Clear();
        return;
    }
    std::wstring const base = DocumentBase();
    // The typed path is made absolute before storing, and the save mode records separately which
    // form the user wants to see.
    std::wstring const absolute = IKQAppFunctions::BuildAbsoluteFilePath(typed, base);
    KQStoreMode const mode = data.m_StoreMode;
    Write(CKQHyperLink(absolute, folder ? eKQHyperLinkFolder : eKQHyperLinkFile, hyperlink_dialog::SaveModeOf(mode)));
    std::wstring const shown =
        mode == kStoreAbsolute ? absolute : IKQAppFunctions::BuildRelativeFilePath(absolute, base);
    // When the text already has the form the mode asks for, the field is left alone and no redraw
    // is needed. The link has been written by this point either way.
    if (shown == typed)
        return;
    if (folder)
        data.SetFolder(shown, eValueStateKeep);
    else
        data.SetFile(shown, eValueStateKeep);
    RefreshDialog();
}

void CKQHyperLinkDlgController::ApplyStoreMode(CKQHyperLinkDlgData& data)
{
    // The fields still show paths in the form of the previous mode, so both are made absolute
    // first and then converted to the new one. Both are converted whatever the chosen kind, so
    // that switching between File and Folder later shows the right form.
    std::wstring const base = DocumentBase();
    std::wstring const file = IKQAppFunctions::BuildAbsoluteFilePath(data.m_File, base);
    std::wstring const folder = IKQAppFunctions::BuildAbsoluteFilePath(data.m_Folder, base);
    KQStoreMode const mode = data.m_StoreMode;
    EKQHyperLinkSaveMode const save = hyperlink_dialog::SaveModeOf(mode);
    KQHyperLinkTypeData const type = data.m_LinkType;
    // Only the chosen kind goes into m_links; the other path is just display data.
    if (type == kHyperLinkTypeFile)
        m_links.SetByIdx(0, CKQHyperLink(file, eKQHyperLinkFile, save));
    else if (type == kHyperLinkTypeFolder)
        m_links.SetByIdx(0, CKQHyperLink(folder, eKQHyperLinkFolder, save));
    bool const relative = mode == kStoreRelative;
    data.SetFile(relative ? IKQAppFunctions::BuildRelativeFilePath(file, base) : file, eValueStateKeep);
    data.SetFolder(relative ? IKQAppFunctions::BuildRelativeFilePath(folder, base) : folder, eValueStateKeep);
    RefreshDialog();
    // For the remaining kinds the mode affects only what the fields show, so the task and the
    // modified mark stay untouched.
    if (type != kHyperLinkTypeFile && type != kHyperLinkTypeFolder)
        return;
    if (IKJTask* task = FirstTask()) {
        task->SetHyperlink(m_links.MakeString(), -1);
        if (m_pDocument != nullptr)
            m_pDocument->SetModified(true);
    }
}

// A kind whose field is still empty writes an empty link: the topic's link
// goes.
void CKQHyperLinkDlgController::ApplyLinkType(CKQHyperLinkDlgData& data)
{
    EKQHyperLinkSaveMode const save =
        data.m_StoreMode == kStoreAbsolute ? eKQHyperLinkSaveAbsolute : eKQHyperLinkSaveRelative;
    std::wstring const base = DocumentBase();
    // Stays default-constructed for the kind none and for a topic kind without a topic. The other
    // fields keep their values when the kind changes, so going from URL to none and back writes
    // the same address again.
    CKQHyperLink link;
    switch (data.m_LinkType) {
    case kHyperLinkTypeURL:
        link = CKQHyperLink(data.m_URL.GetValue(), eKQHyperLinkURL, save);
        break;
    case kHyperLinkTypeTopic:
        if (data.m_TopicID != -1)
            link = CKQHyperLink(data.m_TopicID.GetValue(), eKQHyperLinkTopic, save);
        break;
    case kHyperLinkTypeFile:
        link = CKQHyperLink(IKQAppFunctions::BuildAbsoluteFilePath(data.m_File, base), eKQHyperLinkFile, save);
        break;
    case kHyperLinkTypeFolder:
        link = CKQHyperLink(IKQAppFunctions::BuildAbsoluteFilePath(data.m_Folder, base), eKQHyperLinkFolder, save);
        break;
    case kHyperLinkTypeEMail:
        link = CKQHyperLink(data.m_EMail.GetValue(), eKQHyperLinkEMail, save);
        break;
    default:
        break;
    }
    // Empty links take this path too, rather than Clear, so entry 0 of m_links is replaced as
    // well.
    Write(link);
}

// --- Following and choosing -------------------------------------------------------------

void CKQHyperLinkDlgController::OpenHyperLink()
{
    // The follower is tested because calling an empty std::function throws.
    if (m_vPositions.empty() || m_pDocument == nullptr || !m_follower)
        return;
    if (IKJTask* task = FirstTask())
        m_follower(task, m_pDocument);
}

void CKQHyperLinkDlgController::ChooseTopic()
{
    // The chooser belongs to the window showing the document, so it is fetched through that
    // window's factory on each call. If the factory, the controller or its data is missing,
    // nothing opens.
    CQKDialogFactory* dialogs = m_windowDialogs && m_pDocument != nullptr ? m_windowDialogs(m_pDocument) : nullptr;
    auto* chooser = dialogs != nullptr ? dynamic_cast<CKQTopicTreeModalDlgController*>(
                                             dialogs->GetDlgController(kTopicChooserDialog))
                                       : nullptr;
    CKQTopicTreeModalDlgData* chosen = chooser != nullptr ? chooser->GetTopicTreeData() : nullptr;
    if (chosen == nullptr)
        return;
    chooser->SetDocument(m_pDocument);
    // With topics selected, the chooser starts from the topic ID now in the data, which may be -1.
    if (!m_vPositions.empty())
        if (CKQHyperLinkDlgData* data = GetHyperLinkData())
            chosen->SetTopicID(data->m_TopicID);
    chooser->SetEnabled(false);
    // The chooser's data may still hold the result of an earlier run, so it is set to cancel
    // before the sheet opens.
    chosen->SetResult(CKQTopicTreeModalDlgData::kCancel, eValueStateKeep);
    chooser->SetEnabled(true);
    if (CQKDialog* sheet = chooser->GetDialog()) {
        sheet->SetData(chosen);
        sheet->DoModal();
    }
}

// --- E-mail history ---------------------------------------------------------------------

int CKQHyperLinkDlgController::GetEMailArrCount() const
{
    return static_cast<int>(std::min<std::size_t>(m_vEMails.size(), kMostEMails));
}

std::wstring CKQHyperLinkDlgController::GetEMailArr(int index) const
{
    // An index outside the history gives an empty string rather than an error.
    if (index < 0 || index >= GetEMailArrCount())
        return {};
    return m_vEMails[static_cast<std::size_t>(index)];
}

void CKQHyperLinkDlgController::SetEMailArr(int index, std::wstring const& address)
{
    // With three entries, indices 0 to 2 replace, 3 appends and 4 is ignored, so no gap can arise.
    // At five entries nothing can be appended. Unlike AddEMail, this does not look for the same
    // address elsewhere in the list.
    int const size = static_cast<int>(m_vEMails.size());
    if (index < 0)
        return;
    if (index < size && index < kMostEMails) {
        if (m_vEMails[static_cast<std::size_t>(index)] == address)
            return;
        m_vEMails[static_cast<std::size_t>(index)] = address;
    } else if (index == size && index < kMostEMails) {
        m_vEMails.push_back(address);
    } else {
        return;
    }
    StoreEMails();
}

void CKQHyperLinkDlgController::AddEMail(std::wstring const& address)
{
    if (address.empty())
        return;
    // Works on a copy so that the result can be compared with the current history. Entering b into
    // a, b, c gives b, a, c; a new address in a full list of five pushes out the last. Addresses
    // are compared exactly, so a difference in case makes a separate entry.
    std::vector<std::wstring> emails = m_vEMails;
    emails.erase(std::remove(emails.begin(), emails.end(), address), emails.end());
    emails.insert(emails.begin(), address);
    if (emails.size() > static_cast<std::size_t>(kMostEMails))
        emails.resize(kMostEMails);
    // Entering the address already on top usually changes nothing, and the preferences are then
    // not written again.
    if (emails == m_vEMails)
        return;
    m_vEMails = std::move(emails);
    StoreEMails();
}

void CKQHyperLinkDlgController::LoadEMails()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    if (!archive.OpenBlock(hyperlink_dialog::kPreferencesBlock))
        return;
    // Entries are appended, so the list must be empty beforehand, as it is in the constructor. A
    // key that cannot be read is skipped and later ones move up: if only 0 and 2 exist, they
    // become entries 0 and 1.
    for (int i = 0; i < kMostEMails; ++i) {
        std::wstring address;
        if (archive.ReadValue(hyperlink_dialog::EMailKey(i), address))
            m_vEMails.push_back(address);
    }
    archive.CloseBlock();
}

// Written at every change, so that a history survives however the
// application ends.
void CKQHyperLinkDlgController::StoreEMails() const
{
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(hyperlink_dialog::kPreferencesBlock))
        return;
    // The key depends on the place in the list. AddEMail shifts entries, so the whole list is
    // written, not just the new address.
    for (std::size_t i = 0; i < m_vEMails.size(); ++i)
        archive.WriteValue(hyperlink_dialog::EMailKey(static_cast<int>(i)), m_vEMails[i]);
    archive.CloseBlock();
    archive.SavePreferences();
}

// --- Find and replace -------------------------------------------------------------------

int CKQHyperLinkDlgController::SelText(int from, int to)
{
    CQKDialog* dialog = GetDialog();
    // Without a dialog the answer is 0.
    return dialog != nullptr ? dialog->SelText(from, to) : 0;
}

void CKQHyperLinkDlgController::ReplaceSelText(wchar_t const* text)
{
    if (CQKDialog* dialog = GetDialog())
        dialog->ReplaceSelText(text);
}
