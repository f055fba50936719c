// The native file of a map document: save, load, autosave and the
// document information refreshed before each write.

#include "CKQDocument.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <system_error>

#include "KQSingleHyperLink.h"
#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKArch.h"
#include "CQKAutosaveStore.h"
#include "CQKDocInfoPictureItem.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKDocInfoStringItem.h"
#include "CQKKernel.h"
#include "CQKMemoryFile.h"
#include "CQKSafeFileSave.h"
#include "CQKSerializationManager.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "DocumentStrings.h"
#include "FileSystemPath.h"
#include "HeapReservation.h"
#include "IQKFile.h"
#include "IQKMemoryFile.h"
#include "IQKRichTextService.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQAppFunctions.h"
#include "KJProjectManager.h"
#include "KJTreeItemWalk.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQReadWindow.h"

namespace kq_document_native {

// A load's progress: the bytes read, in thousandths of the file.
constexpr int kLoadProgressRange = 1000;

struct SPropertyEntry {
    wchar_t const* name;
    int property;
};

constexpr std::array<SPropertyEntry, 7> kPropertyEntries = {{
    {L"Title", 288},
    {L"Subject", 289},
    {L"Author", 290},
    {L"Email", 291},
    {L"Manager", 292},
    {L"Company", 293},
    {L"Comments", 294},
}};

constexpr wchar_t const* kSavePath = L"Save path";
constexpr wchar_t const* kPreviewImage = L"PreviewImage";
constexpr wchar_t const* kStickyMode = L"StickyMode";
constexpr wchar_t const* kPictureFormat = L"Picture format";

constexpr int kPreviewKind = 297;
constexpr int kPreviewID = 298;
constexpr int kPagePreview = 1;
constexpr int kChosenPreview = 2;

void SetText(CQKSerializeDocInfo& info, wchar_t const* name, std::wstring const& text)
{
    if (auto* entry = dynamic_cast<CQKDocInfoStringItem*>(info.GetItem(name)))
        entry->SetString(text.c_str());
    else
        info.AddString(name, text.c_str());
}

std::wstring GetText(CQKSerializeDocInfo const& info, wchar_t const* name)
{
    auto const* entry = dynamic_cast<CQKDocInfoStringItem const*>(info.GetItem(name));
    wchar_t const* text = entry != nullptr ? entry->GetString() : nullptr;
    return text != nullptr ? std::wstring(text) : std::wstring();
}

// The container catches what its items throw while they read or write, but
// not what they throw in their hooks after it (AfterSerialize): any of it
// is a failed pass.
bool Serialize(CQKSerializationManager& manager, CQKArch& archive, int* newer,
               std::function<void()> const& itemsRead = {})
{
    try {
        return manager.Serialize(&archive, newer, itemsRead) == 1;
    } catch (...) {
        return false;
    }
}

// A page read from a file takes about five bytes of memory per byte of
// file: one and a quarter from the C library's heap at its peak (texts and
// arrays, made resident ahead of the read), the rest (the kernels' objects
// and their records) from their pool. Pages made resident ahead and never
// used would only raise the peak, so the part made resident stays below
// what a read uses (1.28 bytes per byte for the 10,000-topic page of the
// document benchmark, once the object manager lets go of its rebinding
// list after the read). Figures in fifths of a byte per byte of file.
constexpr std::size_t kHeapPerFileByte = 9;
constexpr std::size_t kHeapUsedPerFileByteTimes5 = 6;

std::size_t HeapUsedFor(std::size_t fileSize) { return fileSize / 5 * kHeapUsedPerFileByteTimes5; }

// A topic takes about three kilobytes of file: from this size on, a page
// has names enough to be measured ahead on helper threads.
constexpr std::size_t kMeasureAheadFromBytes = std::size_t{256} << 10;

// Fonts are made once in a process, and measuring the names read waits
// for them: they are made beside the kernel's read, which needs none, and
// before the read's memory is made resident (which holds the memory map
// that reading the font configuration needs).
void PrepareToMeasureNames(std::size_t fileSize)
{
    if (fileSize < kMeasureAheadFromBytes)
        return;
    std::unique_ptr<IQKRichTextService> const service(IQKRichTextService::Create(nullptr, false, true, false));
    if (service != nullptr)
        service->PrepareToMeasureAhead();
}

// 0 when the size cannot be had.
std::size_t FileSizeOf(std::wstring const& path)
{
    auto const bytes = platform::filesystem::ToFileSystem(path);
    std::error_code sizeError;
    auto const size = bytes ? std::filesystem::file_size(*bytes, sizeError) : 0;
    return sizeError ? 0 : static_cast<std::size_t>(size);
}

}  // namespace kq_document_native

CQKSerializeDocInfo& CKQDocument::GetDocInfo() const
{
    return m_pDocInfoItem->GetDocInfo();
}

bool CKQDocument::IsOldPictureSaveFmt() const
{
    return m_pDocInfoItem == nullptr || GetDocInfo().GetItem(kq_document_native::kPictureFormat) == nullptr;
}

void CKQDocument::FillDocPreviewInfo(std::wstring const& savePath)
{
    using namespace kq_document_native;
    CQKSerializeDocInfo& info = GetDocInfo();
    for (SPropertyEntry const& entry : kPropertyEntries)
        SetText(info, entry.name, GetTextProperty(entry.property));
    SetText(info, kSavePath, savePath);

    GYBMContext const* preview = PreviewPicture();
    if (preview == nullptr)
        info.RemoveItem(kPreviewImage);
    else if (auto* entry = dynamic_cast<CQKDocInfoPictureItem*>(info.GetItem(kPreviewImage)))
        entry->SetContext(preview);
    else
        info.AddBitmap(kPreviewImage, preview);

    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    SetText(info, kStickyMode, branches != nullptr && branches->IsAutomaticReposition() ? L"1" : L"0");
}

// Property 297 chooses the picture a file carries for file managers to
// show: 1 a picture of the first page drawn now, 2 the picture of image
// list 1 that property 298 names, anything else none.
GYBMContext const* CKQDocument::PreviewPicture() const
{
    switch (GetIntProperty(kq_document_native::kPreviewKind, kq_document_native::kPagePreview)) {
    case kq_document_native::kPagePreview:
        return m_pViews != nullptr ? m_pViews->GetPrivewImage() : nullptr;
    case kq_document_native::kChosenPreview:
        return m_pImages1 != nullptr ? m_pImages1->GetImageByID(GetIntProperty(kq_document_native::kPreviewID, -1))
                                     : nullptr;
    default:
        return nullptr;
    }
}

bool CKQDocument::WriteNative(wchar_t const* path, std::wstring const& savePath)
{
    CQKArch archive(path, CQKArch::smStore);
    if (!archive.IsOpen())
        return false;
    archive.SetPulse([this](CQKArch const&) { PulseProgress(); });
    auto const write = [&] {
        FillDocPreviewInfo(savePath);
        return kq_document_native::Serialize(*m_pSerialization, archive, nullptr);
    };
    bool const written = m_pViews != nullptr ? m_pViews->WriteKeepingPreview(write) : write();
    archive.Close();
    return written && !archive.HasWriteFailed();
}

int CKQDocument::DoSaveDocument(std::wstring const& writePath, std::wstring const& targetPath)
{
    std::wstring const path = targetPath.empty() ? writePath : targetPath;
    // The file is replaced only once the new one is complete; the autosave
    // copy and the modified mark go only then.
    CreateProgressDialog(DocumentString(EDocumentString::ProcessingSave));
    bool const saved = WriteDocumentFile(writePath.c_str(), [this, &path](wchar_t const* temporary) {
        return WriteNative(temporary, path);
    });
    EndProgressDialog();
    if (!saved)
        return 1;
    m_strPath = path;
    SetFileName(m_strPath.c_str());
    return 0;
}

void CKQDocument::Autosave()
{
    // The copy records the document's own path, so links are rebased
    // against it when the copy is restored; an untitled document has none.
    std::wstring const savePath = m_strPath;
    if (WriteAutosaveCopy([this, &savePath](wchar_t const* copy) { return WriteNative(copy, savePath); }))
        CQKDocument::Autosave();
}

void CKQDocument::Restore(wchar_t const* path)
{
    std::wstring const key = path != nullptr ? path : L"";
    bool const untitled = key.find(CQKAutosaveStore::kUntitledMarker) != std::wstring::npos;
    m_strPath = untitled ? std::wstring() : key;
    // The autosave key follows the document's path; an untitled document
    // draws a fresh number at its next autosave.
    SetFileName(untitled ? nullptr : m_strPath.c_str());
    CQKDocument::Restore(path);
}

int CKQDocument::DoLoadDocument(std::wstring const& path, int& newer)
{
    // What saves of this file left when they were killed before their
    // rename goes when it is opened again.
    CQKSafeFileSave::RemoveStaleTemporaries(path);
    return LoadDocumentAs(path, path, newer);
}

int CKQDocument::LoadDocumentAs(std::wstring const& readPath, std::wstring const& documentPath, int& newer)
{
    m_eLoadError = ELoadError::None;
    std::size_t const fileSize = kq_document_native::FileSizeOf(readPath);
    kq_document_native::PrepareToMeasureNames(fileSize);
    platform::memory::HeapReservation const heap(fileSize * kq_document_native::kHeapPerFileByte,
                                                 kq_document_native::HeapUsedFor(fileSize));
    std::unique_ptr<CQKMemoryFile> file = KQOpenReadWindow(readPath);
    int result = 0;
    if (file == nullptr) {
        m_eLoadError = ELoadError::Unreadable;
    } else {
        m_strPath = documentPath;
        SetFileName(m_strPath.empty() ? nullptr : m_strPath.c_str());
        CreateProgressDialog(DocumentString(EDocumentString::Loading));
        // Item readers take a value read past the end as 0 without an error,
        // so a file cut inside its last item would read as complete: the
        // bytes are followed by a margin of zeros, and a read that reached
        // into it shows the file was cut short.
        CQKArch archive(std::move(file), CQKArch::smLoad);
        // Between records of a long read the progress may show and draw;
        // the bar follows the bytes read, in a sub-range of the whole.
        SetRangeProgress(0, kq_document_native::kLoadProgressRange);
        SetSubRangeKoefProgress(1.0);
        BeginSubRangeProgress(kq_document_native::kLoadProgressRange);
        archive.SetPulse([this](CQKArch const& read) {
            PulseLoadProgress(read.Tell(), read.GetLength(), kq_document_native::kLoadProgressRange);
        });
        // A document read from a file starts its history there, so the read
        // records nothing: each object keeps one record (its state) and no
        // command, which a big page would otherwise pay for per object and
        // drop at once. The bracket still opens and closes, as the page
        // controller and the draw manager listen to it.
        bool const recording = m_pUndo->IsEnabled();
        if (recording)
            m_pUndo->Disable();
        m_pUndo->BeginGroup(nullptr);
        // Once every item is read the file is needed no more: it is closed
        // before the items' hooks make what a page adds to its read. Where
        // the read ended is kept for the margin check, with where the file
        // ended (sooner than it said, when it was cut meanwhile).
        QKULong readTo = 0;
        QKULong length = 0;
        auto const releaseFile = [this, &archive, &readTo, &length] {
            readTo = archive.Tell();
            length = archive.GetLength() - kKQReadMargin;
            archive.GetMemoryFile()->AttachBuffer(nullptr, 0);
            // The hooks that follow (a page making its drawings and rows)
            // pulse through the archive too; the bar stays where the bytes
            // left it and the window is drawn.
            archive.SetPulse([this](CQKArch const&) { PulseProgress(); });
        };
        if (kq_document_native::Serialize(*m_pSerialization, archive, &newer, releaseFile) && readTo <= length) {
            std::wstring const savedPath = kq_document_native::GetText(GetDocInfo(), kq_document_native::kSavePath);
            if (!savedPath.empty() && !documentPath.empty() && savedPath != documentPath)
                RebaseLinks(savedPath, documentPath);
            ApplyStickyMode();
            ConnectPages();
            RestorePageOrder();
            result = 1;
        } else if (newer == 1) {
            m_eLoadError = ELoadError::Newer;
        } else {
            m_eLoadError = m_pSerialization->GetReadVersion() == -1 ? ELoadError::NotNative : ELoadError::Damaged;
        }
        m_pUndo->EndGroup();
        if (recording)
            m_pUndo->Enable();
        m_pUndo->ClearAll();
    }
    SetModified(false);
    EndSubRangeProgress();
    EndProgressDialog();
    return result;
}

void CKQDocument::RebaseLinks(std::wstring const& from, std::wstring const& to)
{
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel.get());
    if (projects == nullptr)
        return;
    auto rebase = [&from, &to](IKJTreeItem* item) {
        IKJTask* task = item->AsTask();
        if (task == nullptr)
            return;
        CKQSingleHyperLink links;
        if (!links.LoadString(task->GetHyperlink()) || links.GetByIdx(0) == nullptr)
            return;
        CKQHyperLink& link = *links.GetByIdx(0);
        if (link.GetSaveMode() != eKQHyperLinkSaveRelative)
            return;
        std::wstring const relative = IKQAppFunctions::BuildRelativeFilePath(link.GetLink(), from);
        link.SetLink(IKQAppFunctions::BuildAbsoluteFilePath(relative, to));
        task->SetHyperlink(links.MakeString(), task->GetHyperlinkToTaskID());
    };
    m_pKernel->BeginUpdate();
    // A page whose tree did not bind in a damaged file has no links.
    for (int i = 0, n = projects->GetProjectsCount(); i < n; ++i)
        if (IKJProject* page = projects->GetProjectByIndex(static_cast<unsigned>(i)))
            if (IKJTreeItemManager* tree = page->GetTreeItemManager())
                KJForEachTreeItemBelow(tree->GetRoot(), rebase);
    m_pKernel->EndUpdate();
}

void CKQDocument::ApplyStickyMode()
{
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    if (branches == nullptr)
        return;
    if (kq_document_native::GetText(GetDocInfo(), kq_document_native::kStickyMode) == L"1")
        branches->SetAutomaticReposition();
    else
        branches->SetHandleReposition();
}

// Each page's record names the position the page had. A swap puts one page
// where its record says, so any order the kernel read them in comes back in
// at most one swap per page (swapping each page once with the page at its
// position would leave a cycle of three or more pages out of order);
// positions out of range or named twice leave the pages concerned where
// they are.
void CKQDocument::RestorePageOrder()
{
    CKJProjectManager* projects = KQProjectManagerOf(m_pKernel.get());
    if (projects == nullptr)
        return;
    int const count = projects->GetProjectsCount();
    auto stored = [this](IKJProject* page) {
        CKQVozuDevViewController* controller = page != nullptr ? GetPageController(page) : nullptr;
        return controller != nullptr ? controller->GetPageIndex() : -1;
    };
    m_pKernel->BeginUpdate();
    for (int position = 0; position < count; ++position) {
        for (int swaps = 0; swaps < count; ++swaps) {
            IKJProject* page = projects->GetProjectByIndex(static_cast<unsigned>(position));
            int const wanted = stored(page);
            if (wanted == position || wanted < 0 || wanted >= count)
                break;
            IKJProject* other = projects->GetProjectByIndex(static_cast<unsigned>(wanted));
            if (other == nullptr || stored(other) == wanted)
                break;
            projects->Swap(page, other);
        }
    }
    m_pKernel->EndUpdate();
}
