/*
 * Keeps a map of page views in step with the kernel's projects. An add event builds a triple at
 * once; a delete event only queues the page, and the end of the flush removes it. The map lives in
 * the undoable record, while m_owned also holds triples that have left the map. During an undo or
 * redo, OnUndoRedo and OnAddDelViewData leave marks, which OnNotify then turns into calls to the
 * document.
 */
#include "CKQViewManager.h"

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQViewData.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKEventManagerT.h"
#include "CQKKernelEventT.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "IKJProject.h"
#include "IKQPageDocument.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IQKKernel.h"
#include "KJEvents.h"

// The document must not be null, since the initializer list already calls it; its kernel and undo
// manager may be missing.
CKQViewManager::CKQViewManager(IKQPageDocument* document)
    : CQKStateUndoObject(document->GetStateUndoManager()), m_pDocument(document)
{
    if (IQKKernel* kernel = document->GetKernel())
        kernel->GetExternalEventManager()->AddListener(this);
    if (CQKStateUndoManager* undo = document->GetStateUndoManager())
        undo->AddListener(this);
}

CKQViewManager::~CKQViewManager()
{
    m_bDestroying = true;
    // Each triple deleted here calls back into OnViewDataGone; the flag and the local set keep
    // that call from erasing from the set being walked.
    std::set<CKQViewData*> owned;
    owned.swap(m_owned);
    for (CKQViewData* data : owned)
        delete data;
}

CKQViewData* CKQViewManager::Find(int page) const
{
    auto const* record = data_t<CKQViewManagerProp>();
    if (record == nullptr || record->m_pages.empty())
        return nullptr;
    if (page == -1)
        return record->m_pages.begin()->second;
    auto const found = record->m_pages.find(page);
    return found != record->m_pages.end() ? found->second : nullptr;
}

std::vector<int> CKQViewManager::GetPages() const
{
    std::vector<int> pages;
    if (auto const* record = data_t<CKQViewManagerProp>())
        for (auto const& entry : record->m_pages)
            pages.push_back(entry.first);
    return pages;
}

CKQVozuDevViewController* CKQViewManager::GetController(int page) const
{
    CKQViewData* data = Find(page);
    return data != nullptr ? data->GetController() : nullptr;
}

CKQGridKernel* CKQViewManager::GetGridKernel(int page) const
{
    CKQViewData* data = Find(page);
    return data != nullptr ? data->GetGridKernel() : nullptr;
}

CKQVozuDevDrawKernel* CKQViewManager::GetDrawKernel(int page) const
{
    CKQViewData* data = Find(page);
    return data != nullptr ? data->GetDrawKernel() : nullptr;
}

CKQViewManager::Triple CKQViewManager::NewTriple() const
{
    CQKStateUndoManager* undo = m_pDocument->GetStateUndoManager();
    Triple triple{new CKQVozuDevViewController(m_pDocument, undo), new CKQVozuDevDrawKernel(undo),
                  new CKQGridKernel(nullptr)};
    // Both kernels are initialised before SetInterfaces hands them to the controller.
    triple.gridKernel->InitGridKernel();
    triple.drawKernel->InitDrawKernel();
    if (CKQVozuDevDrawManager* drawManager = triple.drawKernel->GetVozuDevDrawManager())
        drawManager->SetRasterImagesManager(m_pDocument->GetRasterImages());
    triple.controller->SetInterfaces(triple.drawKernel, triple.gridKernel);
    return triple;
}

int CKQViewManager::AddMap(int page)
{
    // A repeated add must stop here: emplace would keep the old entry, leaving the new triple
    // owned but unreachable.
    if (Find(page) != nullptr)
        return 0;
    CQKStateUndoManager* undo = m_pDocument->GetStateUndoManager();
    Triple const triple = NewTriple();
    CKQVozuDevViewController* controller = triple.controller;
    CKQVozuDevDrawKernel* drawKernel = triple.drawKernel;
    CKQGridKernel* gridKernel = triple.gridKernel;
    controller->Initialize(false);
    IQKKernel* kernel = m_pDocument->GetKernel();
    IKJProject* project = nullptr;
    if (kernel != nullptr)
        project = dynamic_cast<IKJProject*>(kernel->GetObjectManager()->GetObjectByID(page, true));
    // Null when there is no kernel or the ID names no project; the page gets its triple even so.
    controller->SetProject(project);
    auto* data = new CKQViewData(page, controller, gridKernel, drawKernel, undo);
    m_owned.insert(data);
    data->SetListener(this);
    data_t<CKQViewManagerProp>()->m_pages.emplace(page, data);
    if (CKQGridControl* grid = gridKernel->GetGrid())
        grid->SetDrawManager(drawKernel->GetVozuDevDrawManager());
    return 1;
}

int CKQViewManager::DeleteMap(int page)
{
    CKQViewData* data = Find(page);
    // Find takes -1 as the first page, so without this test DeleteMap(-1) would delete that page.
    if (data == nullptr || page == -1)
        return 0;
    data->Delete();
    // Only the map entry goes; the triple stays in m_owned, because an undo can bring back the
    // entry and its pointer.
    data_t<CKQViewManagerProp>()->m_pages.erase(page);
    return 1;
}

QKLong CKQViewManager::OnEventHandler(CQKEventT<CQKEventEnum>* event)
{
    // Every event of a batch passes here: the code first, the cast only for
    // the two that concern pages.
    QKLong const code = event != nullptr ? event->GetClassID() : 0;
    if (code != kProjectAdd && code != kProjectDel)
        return -1;
    auto* projectEvent = dynamic_cast<SKJProjectObject*>(event);
    IKJProject* project = projectEvent != nullptr ? projectEvent->m_pProject : nullptr;
    if (project == nullptr)
        return -1;
    int const page = static_cast<int>(project->GetID());
    if (code == kProjectAdd) {
        AddMap(page);
        return 0;
    }
    if (code == kProjectDel) {
        // Queued, so that the page's views can still be found for the rest of the flush.
        m_pagesToDelete.push_back(page);
        return 0;
    }
    return -1;
}

QKLong CKQViewManager::OnEndFlushEvents()
{
    // The queue is emptied before the loop, so a page queued while DeleteMap runs waits for the
    // next flush. A page queued twice is not found the second time.
    std::vector<int> pages;
    pages.swap(m_pagesToDelete);
    for (int page : pages)
        DeleteMap(page);
    return 0;
}

void CKQViewManager::OnUndoRedo(EQKUndoObjectEventType /*type*/)
{
    // Marks a change to the page map itself, which OnNotify requires besides the reports from the
    // views.
    m_bRecordChanged = true;
}

void CKQViewManager::OnAddDelViewData(CKQViewData* data, EQKUndoObjectEventType type)
{
    m_pending.emplace_back(data->GetPage(), type);
    m_nLastPage = data->GetPage();
    m_nLastType = type;
}

void CKQViewManager::OnViewDataGone(CKQViewData* data)
{
    if (!m_bDestroying)
        m_owned.erase(data);
}

QKLong CKQViewManager::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n)
{
    auto* report = QKRttiCast<CQKStateUndoNotification>(n);
    if (report == nullptr ||
        (report->GetCommand() != kQKStateUndoDone && report->GetCommand() != kQKStateRedoDone))
        return 0;
    // The latest view report must be a restore or delete, and the map must have changed too. With
    // (2, restored) and (5, restored) pending, the document gets two calls, in that order.
    bool const pageChanged = m_nLastType == kQKUndoObjectRestored || m_nLastType == kQKUndoObjectDeleted;
    if (pageChanged && m_bRecordChanged && !m_pending.empty())
        for (auto const& [page, type] : m_pending)
            m_pDocument->OnPageUndoRedo(page, type);
    // Cleared after every finished undo or redo, even when the document was told nothing, so that
    // old marks cannot count towards the next one.
    m_bRecordChanged = false;
    m_nLastType = static_cast<EQKUndoObjectEventType>(0);
    m_pending.clear();
    return 0;
}
