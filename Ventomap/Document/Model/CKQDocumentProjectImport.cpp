// The document's readers of a project kernel alone: a planner's project
// document, and the salvage of a native file its reader refused. Both read
// the kernel into a kernel of their own and copy its project part into the
// document's; the pages are then finished in one routine.

#include "CKQDocument.h"

#include <memory>

#include "CKQProjectKernelCopy.h"
#include "CVJFormatManager.h"
#include "CVJImportExport_MSPXML.h"
#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKArch.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKSerializationKernelItem.h"
#include "CQKSerializationManager.h"
#include "CQKStateUndoManager.h"
#include "DocumentStrings.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KJKernel.h"
#include "KJKernelClassIDDecoder.h"
#include "KJTreeItemWalk.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQKernel.h"
#include "KQReadWindow.h"
#include "KQRepositionOff.h"

namespace kq_project_import {

// A planner's container: its own type ("WQPR") or the serialisation
// manager's default, up to version 12.
constexpr QKLong kPlannerFileType = 0x52505157;
constexpr QKLong kPlannerLastVersion = 12;
constexpr QKLong kDocumentInfoItem = 1;
// A native file salvaged holds at least the document information and the
// kernel.
constexpr QKLong kSalvageLeastItems = 2;

// Start, finish, duration and completion shown on a task's topic.
constexpr int kTaskFlags = 0x17;
constexpr double kEmptyPageCentre = 777.0;

constexpr wchar_t const* kUnreadable = L"The file could not be read.";
constexpr wchar_t const* kNotAProject = L"The file is not a project document.";
constexpr wchar_t const* kLaterProject = L"The project document was written by a later version.";
constexpr wchar_t const* kNoProjectItem = L"The project document does not begin with its projects.";
constexpr wchar_t const* kNotAMap = L"The file is not a map document.";
constexpr wchar_t const* kLaterMap = L"The file was written by a later version.";
constexpr wchar_t const* kNoMapItems = L"The file is damaged too early to be restored: its first items are not there.";
constexpr wchar_t const* kDamagedKernel = L"The file is damaged: its projects cannot be read.";

// Whether the reads so far stayed inside the file (not in the zero margin
// behind it).
bool InsideFile(CQKArch& archive)
{
    return !archive.HasError() && archive.Tell() + kKQReadMargin <= archive.GetLength();
}

// A header field or an item code: four bytes that must be in the file,
// since a value cut short would read as 0 and be taken for data.
bool ReadCode(CQKArch& archive, QKLong& value)
{
    archive >> value;
    return InsideFile(archive);
}

bool ReadsItem(CQKArch& archive, QKLong code)
{
    QKLong read = 0;
    return ReadCode(archive, read) && read == code;
}

// A head read by the container's own rules: true with the archive at the
// first item code; otherwise why not.
struct SHead {
    bool accepted = false;
    bool newer = false;
    QKLong itemCount = 0;
};

SHead ReadHead(CQKArch& archive, QKLong fileType, QKLong otherType, QKLong lastVersion)
{
    CQKSerializationManager container;
    container.SetApplicationFileType(fileType);
    if (otherType != 0)
        container.AddApplicationReadFileType(otherType);
    container.SetWriteVersion(lastVersion);
    SHead head;
    int newer = 0;
    head.accepted = container.ReadHeader(&archive, &newer, head.itemCount) && InsideFile(archive);
    head.newer = newer == 1;
    return head;
}

// A task's topic shows its dates, duration and completion.
void MarkTaskTopic(IKQBranch* topic, IKJTask& task)
{
    if (topic == nullptr)
        return;
    topic->SetTaskFlags(kTaskFlags, true);
    topic->DoForTaskComplete(task.GetComplete());
}

// The undo manager's recording is off while the bracket lives, and its
// history is cleared when it ends: what was read cannot be undone.
class CReadBracket {
public:
    explicit CReadBracket(CQKStateUndoManager& undo) : m_undo(undo), m_recording(undo.IsEnabled())
    {
        if (m_recording)
            m_undo.Disable();
        m_undo.BeginGroup(nullptr);
    }
    ~CReadBracket()
    {
        m_undo.EndGroup();
        if (m_recording)
            m_undo.Enable();
        m_undo.ClearAll();
    }
    CReadBracket(CReadBracket const&) = delete;
    CReadBracket& operator=(CReadBracket const&) = delete;

private:
    CQKStateUndoManager& m_undo;
    bool const m_recording;
};

// The cost format a Microsoft Project XML file gives, taken by the
// document's format manager in one change.
void TakeCurrency(CVJFormatManager* formats, SMSPXmlCurrency const& currency)
{
    if (formats == nullptr || currency.IsEmpty())
        return;
    formats->BeginChangeCurrencyFormat();
    if (currency.digits)
        formats->SetCurrencyDigits(*currency.digits);
    if (currency.symbol)
        formats->SetCurrencySymbol(*currency.symbol);
    if (currency.symbolPosition)
        formats->SetCostFormat(static_cast<EVJCostPlaceFormat>(*currency.symbolPosition));
    formats->EndChangeCurrencyFormat();
}

}  // namespace kq_project_import

int CKQDocument::DoImportWQProject(std::wstring const& path)
{
    using namespace kq_project_import;
    m_strImportFailure.clear();
    std::unique_ptr<CQKMemoryFile> file = KQOpenReadWindow(path);
    if (file == nullptr) {
        m_strImportFailure = kUnreadable;
        return 0;
    }
    CQKArch archive(std::move(file), CQKArch::smLoad);
    SHead const head =
        ReadHead(archive, kPlannerFileType, CQKSerializationManager::kDefaultFileType, kPlannerLastVersion);
    if (!head.accepted) {
        m_strImportFailure = head.newer ? kLaterProject : kNotAProject;
        return 0;
    }
    if (!ReadsItem(archive, CQKSerializationKernelItem::kCode)) {
        m_strImportFailure = kNoProjectItem;
        return 0;
    }
    bool const read = CopyKernelItem(archive, &CreateKJKernel, EEmptyPage::GiveCentralTopic);
    SetModified(false);
    return read ? 1 : 0;
}

int CKQDocument::DoImportMSProject(std::wstring const& path)
{
    using namespace kq_project_import;
    m_strImportFailure.clear();
    // The file is read into a planner kernel of its own, whose link manager
    // refuses what a load refuses, then copied as a planner's document is.
    CQKStateUndoManager sourceUndo;
    std::unique_ptr<CQKKernel> source;
    SMSPXmlCurrency currency;
    {
        CReadBracket const sourceRead(sourceUndo);
        source.reset(static_cast<CQKKernel*>(CreateKJKernel(&sourceUndo)));
        CVJImportExport_MSPXML exchange;
        bool const read = exchange.Import(path, source.get());
        m_strImportFailure = exchange.GetErrors();
        currency = exchange.GetCurrency();
        if (!read) {
            if (m_strImportFailure.empty())
                m_strImportFailure = kUnreadable;
            return 0;
        }
    }
    bool const copied = CopyKernel(std::move(source), EEmptyPage::GiveCentralTopic);
    // A page added to others leaves the cost format theirs.
    if (copied && GetPageCount() == 1) {
        CReadBracket const documentRead(*m_pUndo);
        TakeCurrency(GetFormatManager(), currency);
    }
    SetModified(false);
    return copied ? 1 : 0;
}

int CKQDocument::TryLoadDocumentByKernel(std::wstring const& path)
{
    using namespace kq_project_import;
    m_strImportFailure.clear();
    std::unique_ptr<CQKMemoryFile> file = KQOpenReadWindow(path);
    if (file == nullptr) {
        m_strImportFailure = kUnreadable;
        return 0;
    }
    CQKArch archive(std::move(file), CQKArch::smLoad);
    SHead const head = ReadHead(archive, CQKSerializationManager::kMapDocumentFileType, 0,
                                CQKSerializationManager::kMapDocumentVersion);
    if (!head.accepted) {
        m_strImportFailure = head.newer ? kLaterMap : kNotAMap;
        return 0;
    }
    if (head.itemCount < kSalvageLeastItems || !ReadsItem(archive, kDocumentInfoItem)) {
        m_strImportFailure = kNoMapItems;
        return 0;
    }
    m_pDocInfoItem->Serialize(&archive);
    if (!InsideFile(archive) || !ReadsItem(archive, CQKSerializationKernelItem::kCode)) {
        m_strImportFailure = kNoMapItems;
        return 0;
    }
    CreateProgressDialog(DocumentString(EDocumentString::Loading));
    bool const read = CopyKernelItem(archive, &CreateKQKernel, EEmptyPage::Leave);
    EndProgressDialog();
    SetModified(false);
    return read ? 1 : 0;
}

bool CKQDocument::CopyKernelItem(CQKArch& archive, IQKKernel* (*assemble)(CQKStateUndoManager*), EEmptyPage emptyPage)
{
    using namespace kq_project_import;
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    if (branches == nullptr) {
        m_strImportFailure = kDamagedKernel;
        return false;
    }
    // The kernel read keeps a history of its own, which goes with it.
    CQKStateUndoManager sourceUndo;
    std::unique_ptr<CQKKernel> source;
    bool read = false;
    {
        CReadBracket const sourceRead(sourceUndo);
        source.reset(static_cast<CQKKernel*>(assemble(&sourceUndo)));
        CKJKernelClassIDDecoder decoder;
        CQKObjectManager_RTTITyped* objects = source->GetObjectManager();
        objects->SetClassIDDecoder(&decoder);
        try {
            read = objects->Serialize(&archive) && InsideFile(archive);
            if (read)
                objects->AfterSerialize(&archive);
        } catch (...) {
            read = false;
        }
        objects->SetClassIDDecoder(nullptr);
    }
    if (!read) {
        m_strImportFailure = kDamagedKernel;
        return false;
    }
    // What follows the kernel (its undo depth in a native file) is not ours
    // to take.
    QKLong ignored = 0;
    ReadCode(archive, ignored);
    return CopyKernel(std::move(source), emptyPage);
}

bool CKQDocument::CopyKernel(std::unique_ptr<CQKKernel> source, EEmptyPage emptyPage)
{
    using namespace kq_project_import;
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    if (branches == nullptr) {
        m_strImportFailure = kDamagedKernel;
        return false;
    }
    bool const hadPages = GetPageCount() > 0;
    CReadBracket const documentRead(*m_pUndo);
    bool copied = false;
    {
        // The pages are arranged once they are whole: placing every topic
        // as it comes would place it again for each sibling after it.
        KQRepositionOff const placing(branches);
        m_pKernel->BeginUpdate();
        copied = CKQProjectKernelCopy(*source, *m_pKernel).Copy(!hadPages);
        m_pKernel->EndUpdate();
    }
    source.reset();
    if (!copied) {
        m_strImportFailure = kDamagedKernel;
        return false;
    }
    ConnectPages();
    FinishKernelPages(emptyPage);
    return true;
}

void CKQDocument::FinishKernelPages(EEmptyPage emptyPage)
{
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    if (branches == nullptr)
        return;
    // The marks first: the completion mark widens a topic, and the pages
    // are arranged with the room it takes, rather than every topic placed
    // again as it widens.
    {
        KQRepositionOff const placing(branches);
        m_pKernel->BeginUpdate();
        for (int i = 0, count = GetPageCount(); i < count; ++i) {
            IKJProject* page = GetPage(i);
            IKJTreeItemManager* tree = page != nullptr ? page->GetTreeItemManager() : nullptr;
            if (tree == nullptr)
                continue;
            KJForEachTreeItemBelow(tree->GetRoot(), [branches](IKJTreeItem* item) {
                IKJTask* task = item->AsTask();
                if (task != nullptr)
                    kq_project_import::MarkTaskTopic(static_cast<IKQBranchManager*>(branches)->GetBranch(task), *task);
            });
        }
        m_pKernel->EndUpdate();
    }
    for (int i = 0, count = GetPageCount(); i < count; ++i)
        FinishKernelPage(GetPage(i), emptyPage);
}

void CKQDocument::FinishKernelPage(IKJProject* page, EEmptyPage emptyPage)
{
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    CKQVozuDevViewController* controller = GetPageController(page);
    if (branches == nullptr || controller == nullptr)
        return;
    auto* topics = static_cast<IKQBranchManager*>(branches);
    bool const thumbnailsWereOff = controller->SetNotUpdateThumbnail(true);
    {
        // Sizing the topics would place each again; the page is arranged
        // once below.
        KQRepositionOff const placing(branches);
        controller->CreateDrawingsMaps();
    }
    IKQBranchPos* central = topics->FindMainIdea(page);
    if (central != nullptr && central->GetBranch() != nullptr) {
        topics->ArrangeBranches(central, 0, central->GetBranch()->GetSubtopicOrder());
    } else if (emptyPage == EEmptyPage::GiveCentralTopic) {
        m_pKernel->BeginUpdate();
        IKQBranchPos* root = topics->GetBranchPos(page->GetTreeItemManager()->GetRoot());
        IKQBranchPos* made = topics->CreateBranchPos(root, kq_project_import::kEmptyPageCentre,
                                                     kq_project_import::kEmptyPageCentre, false, nullptr);
        if (IKQBranch* topic = made != nullptr ? made->GetBranch() : nullptr)
            if (IKJTask* task = topic->GetTask())
                kq_project_import::MarkTaskTopic(topic, *task);
        m_pKernel->EndUpdate();
        if (made != nullptr)
            controller->PostProcessInsertBranchPos(made);
    }
    controller->SetNotUpdateThumbnail(thumbnailsWereOff);
}
