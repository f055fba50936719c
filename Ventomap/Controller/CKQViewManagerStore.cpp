// Item 420: every page's outline, drawings and view state, and the
// document's preview drawn from the first page.

#include "CKQViewManager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQTopicDrawing.h"
#include "CKQViewData.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKArch.h"
#include "CQKObjectManager_RTTIObject.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CVJImageList.h"
#include "GYPaintSource.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "IQKRichTextService.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "RtfTailRepair.h"

namespace view_manager_store {

// A page is at least its ID and two empty object stores.
constexpr QKULong kMinPageBytes = 4 + 2 * 8;

// Pages of the record by ascending project ID, as the map holds them.
std::vector<std::pair<int, CKQViewData*>> PagesOf(CKQViewManagerProp const* record)
{
    std::vector<std::pair<int, CKQViewData*>> pages;
    if (record != nullptr)
        pages.assign(record->m_pages.begin(), record->m_pages.end());
    return pages;
}

}  // namespace view_manager_store

void CKQViewManager::Serialize(CQKArch* archive)
{
    if (archive != nullptr)
        Serialize(*archive);
}

void CKQViewManager::Serialize(CQKArch& ar)
{
    if (ar.IsStoring())
        WritePages(ar);
    else
        ReadPages(ar);
}

void CKQViewManager::WritePages(CQKArch& ar)
{
    auto const pages = view_manager_store::PagesOf(data_t<CKQViewManagerProp>());
    ar << static_cast<int>(pages.size());
    for (auto const& [page, data] : pages) {
        ar << page;
        data->GetGridKernel()->GetObjectManager()->Serialize(&ar);
        data->GetDrawKernel()->GetObjectManager()->Serialize(&ar);
        data->GetController()->Serialize(ar);
    }
}

// Pages there were before a load give way to the file's pages. They are
// deleted as undoable objects, not destroyed: a store whose read fails
// cancels the open transaction, which puts the page map back as it was,
// and every triple it names must then still be there.
void CKQViewManager::DestroyPages()
{
    for (auto const& [page, data] : view_manager_store::PagesOf(data_t<CKQViewManagerProp>()))
        data->Delete();
    data_t<CKQViewManagerProp>()->m_pages.clear();
    m_loadedPages.clear();
}

void CKQViewManager::ReadPages(CQKArch& ar)
{
    DestroyPages();
    int count = 0;
    if (ar.CheckCountBeforeRead(1, sizeof(std::int32_t)))
        ar >> count;
    if (count <= 0 || ar.HasError())
        return;
    if (!ar.CheckCountBeforeRead(static_cast<QKULong>(count), view_manager_store::kMinPageBytes))
        return;
    // Handing a big map's names to the helpers takes a moment between the
    // kernel's records and the first page's: the progress hears of it.
    ar.GivePulse();
    MeasureTopicNamesAhead();
    ar.GivePulse();
    for (int i = 0; i < count; ++i)
        if (!ReadPage(ar, count - i)) {
            // Nothing of a failed load is completed.
            m_loadedPages.clear();
            return;
        }
}

// Sizing the topics of a page read is mostly laying out their names, which
// the kernel, read before the pages, already holds. Helper threads lay them
// out at the width a topic is made with while this thread reads the pages,
// so that the page controllers find them measured; a topic of another
// width is measured when it is sized, as before.
void CKQViewManager::MeasureTopicNamesAhead()
{
    IQKKernel* kernel = m_pDocument->GetKernel();
    auto* tasks = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJTaskManager>() : nullptr;
    if (tasks == nullptr)
        return;
    std::unique_ptr<IQKRichTextService> const service(IQKRichTextService::Create(nullptr, false, true, false));
    if (service == nullptr)
        return;
    double const width = CKQTopicDrawingFields().m_dPreferredTextWidth;
    std::size_t const count = std::min<std::size_t>(static_cast<std::size_t>(std::max(tasks->GetTaskCount(), 0)),
                                                    IQKRichTextService::kMostTextsAhead);
    std::vector<std::pair<std::wstring, double>> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (CKJTask* task = tasks->GetTaskAt(static_cast<int>(i)))
            names.emplace_back(task->GetName(), width);
    service->MeasureAhead(std::move(names));
}

// False, with the archive's error set, when the page could not be read
// whole; nothing of it stays.
bool CKQViewManager::ReadPage(CQKArch& ar, int pagesLeft)
{
    m_pDocument->SetRangeProgress(0, 2 * pagesLeft);
    int stored = 0;
    if (ar.CheckCountBeforeRead(1, sizeof(std::int32_t)))
        ar >> stored;
    IQKKernel* kernel = m_pDocument->GetKernel();
    auto* project = kernel != nullptr && !ar.HasError()
                        ? dynamic_cast<IKJProject*>(kernel->GetObjectManager()->GetObjectByID(stored, true))
                        : nullptr;
    // A page the kernel does not have, or one the item names twice, would
    // show nothing or replace a page read already.
    int const page = project != nullptr ? static_cast<int>(project->GetID()) : -1;
    if (project == nullptr || Find(page) != nullptr) {
        ar.SetError(EQKArchError::InvalidValue);
        return false;
    }

    CQKStateUndoManager* undo = m_pDocument->GetStateUndoManager();
    Triple const triple = NewTriple();
    CKQVozuDevViewController* controller = triple.controller;
    CKQVozuDevDrawKernel* drawKernel = triple.drawKernel;
    CKQGridKernel* gridKernel = triple.gridKernel;
    static_cast<CQKListener*>(controller)->SetEnabled(false);
    controller->Initialize(true);
    // Owned and heard from the start: a store whose read fails cancels the
    // open transaction, and the undo system may then destroy what it made,
    // telling the manager.
    auto* data = new CKQViewData(page, controller, gridKernel, drawKernel, undo);
    m_owned.insert(data);
    data->SetListener(this);

    // The page's objects keep the IDs the file gave them, so that a page
    // loaded and saved again gives the file's bytes back.
    gridKernel->GetObjectManager()->SetKeepStreamIDs(true);
    drawKernel->GetObjectManager()->SetKeepStreamIDs(true);
    ar.GivePulse();
    bool read = gridKernel->GetObjectManager()->Serialize(&ar) && !ar.HasError();
    m_pDocument->NextSubStepProgress();
    CQKDDrawManager* drawings = drawKernel->GetDrawManager();
    if (drawings != nullptr)
        drawings->SetReadPulse([&ar] { ar.GivePulse(); });
    read = read && drawKernel->GetObjectManager()->Serialize(&ar) && !ar.HasError();
    if (drawings != nullptr)
        drawings->SetReadPulse({});
    m_pDocument->NextSubStepProgress();
    if (read)
        controller->Serialize(ar);
    // A page not read whole stays out of the page map; the manager keeps it
    // (for the undo system) until it goes.
    if (!read || ar.HasError()) {
        if (!ar.HasError())
            ar.SetError(EQKArchError::InvalidValue);
        return false;
    }
    // The triple is the page's whatever its record names.
    if (controller->GetProject() != project)
        controller->SetProject(project);
    if (CKQGridControl* grid = gridKernel->GetGrid())
        grid->SetDrawManager(drawKernel->GetVozuDevDrawManager());
    data_t<CKQViewManagerProp>()->m_pages.emplace(page, data);
    m_loadedPages.push_back(page);
    return true;
}

void CKQViewManager::AfterSerialize(CQKArch* archive)
{
    if (archive == nullptr || archive->IsStoring() || m_loadedPages.empty())
        return;
    std::vector<int> pages;
    pages.swap(m_loadedPages);
    std::sort(pages.begin(), pages.end());
    for (int page : pages) {
        CKQViewData* data = Find(page);
        if (data == nullptr)
            continue;
        // The stores finish their own read first: the record's IDs were
        // translated when it was read, and objects the controller makes
        // now must not be taken for objects of the stream.
        data->GetGridKernel()->GetObjectManager()->AfterSerialize(archive);
        data->GetDrawKernel()->GetObjectManager()->AfterSerialize(archive);
        CKQVozuDevViewController* controller = data->GetController();
        controller->AfterSerialize(archive);
        static_cast<CQKListener*>(controller)->SetEnabled(true);
        data->SetListener(this);
    }
    RepairTopicTexts();
}

// Only texts the repair changes are set again: a document of ours is never
// touched, and an unchanged name makes no undo record and no event.
void CKQViewManager::RepairTopicTexts()
{
    IQKKernel* kernel = m_pDocument->GetKernel();
    auto* tasks = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJTaskManager>() : nullptr;
    if (tasks == nullptr)
        return;
    std::vector<std::pair<IKJTask*, std::wstring>> renames;
    for (IteratorT<IKJTask*> it = tasks->CreateIterator(false); !it.IsEnd(); ++it) {
        IKJTask* task = *it;
        if (task == nullptr)
            continue;
        std::wstring name = task->GetName();
        if (platform::rtf::RtfTailRepair::Repair(name))
            renames.emplace_back(task, std::move(name));
    }
    if (renames.empty())
        return;
    kernel->BeginUpdate();
    for (auto& [task, name] : renames)
        task->SetName(std::move(name));
    kernel->EndUpdate();
}

// Every save and autosave stores the preview, and drawing a big page is
// most of a save: a preview drawn since the last change of any object's
// state is still the page.
GYBMContext* CKQViewManager::GetPrivewImage()
{
    CKQVozuDevViewController* controller = GetController(-1);
    CKQVozuDevDrawKernel* drawKernel = GetDrawKernel(-1);
    if (controller == nullptr || drawKernel == nullptr)
        return nullptr;
    bool const held = m_bWriting && m_bPreviewHeldForWrite;
    if (m_pPreview != nullptr && m_pPreviewSource == drawKernel && (held || IsPreviewCurrent()))
        return m_pPreview.get();
    m_pPreviewSource = nullptr;
    GYBMContext* const preview = DrawPreview(controller, drawKernel);
    if (preview == nullptr)
        return nullptr;
    // Drawing reads records and may make them: the generation is taken
    // after it.
    m_pPreviewSource = drawKernel;
    m_nPreviewGeneration = StateGeneration();
    m_previewPictures = PicturesByID();
    m_bPreviewHeldForWrite = m_bWriting;
    return preview;
}

CKQViewManager::PictureIDs CKQViewManager::PicturesByID() const
{
    PictureIDs pictures;
    for (CVJImageList const* list : {m_pDocument->GetBackgroundPictures(), m_pDocument->GetTopicPictures()}) {
        if (list != nullptr)
            pictures.insert(pictures.end(), list->GetImages().begin(), list->GetImages().end());
        // Between the lists: an ID of one is never taken for the other's.
        pictures.emplace_back(CVJImageList::kNoID, nullptr);
    }
    return pictures;
}

bool CKQViewManager::IsPreviewCurrent() const
{
    return m_pPreview != nullptr && m_pPreviewSource != nullptr && m_nPreviewGeneration == StateGeneration() &&
           m_previewPictures == PicturesByID();
}

bool CKQViewManager::WriteKeepingPreview(std::function<bool()> const& write)
{
    bool const outerWriting = std::exchange(m_bWriting, true);
    bool const outerHeld = std::exchange(m_bPreviewHeldForWrite, IsPreviewCurrent());
    auto const restore = [&] {
        m_bWriting = outerWriting;
        m_bPreviewHeldForWrite = outerHeld;
    };
    try {
        bool const written = write();
        if (m_bPreviewHeldForWrite)
            m_nPreviewGeneration = StateGeneration();
        restore();
        return written;
    } catch (...) {
        restore();
        throw;
    }
}

GYBMContext* CKQViewManager::DrawPreview(CKQVozuDevViewController* controller, CKQVozuDevDrawKernel* drawKernel)
{
    m_pPreview = std::make_unique<GYBMContext>();
    if (!m_pPreview->Create(kPreviewWidth, kPreviewHeight, GYPF_ARGB_PREMULTIPLIED)) {
        m_pPreview.reset();
        return nullptr;
    }
    cairo_t* context = m_pPreview->GetContext();
    cairo_save(context);
    if (controller->HasBackgroundColor()) {
        GYColorComponents const background = GYPaintComponents(controller->GetBackgroundColor());
        cairo_set_source_rgba(context, background.red, background.green, background.blue, background.alpha);
        cairo_rectangle(context, kPreviewStrip, 0, kPreviewWidth - 2 * kPreviewStrip, kPreviewHeight);
        cairo_fill(context);
    }
    constexpr double kStripGrey = 0x80 / 255.0;
    constexpr double kStripAlpha = 0x15 / 255.0;
    cairo_set_source_rgba(context, kStripGrey, kStripGrey, kStripGrey, kStripAlpha);
    cairo_rectangle(context, 0, 0, kPreviewStrip, kPreviewHeight);
    cairo_rectangle(context, kPreviewWidth - kPreviewStrip, 0, kPreviewStrip, kPreviewHeight);
    cairo_fill(context);
    cairo_restore(context);
    if (CKQVozuDevDrawManager* drawManager = drawKernel->GetVozuDevDrawManager()) {
        constexpr double kMargin = 50.0;
        TQKRect<double> const margins(kMargin, kMargin, kMargin, kMargin);
        TQKRect<double> const bounds = drawManager->GetAllDrawingsBoundRect(false);
        if (!bounds.IsEmpty())
            drawManager->FillBMContext(m_pPreview.get(), margins, false, &bounds, nullptr, nullptr);
    }
    return m_pPreview.get();
}
