#include "QKDSelectionManager.h"

#include <optional>
#include <unordered_set>

#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "QKDConnector.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"

QK_IMPLEMENT_RTTI(CQKDSelectionManager, CQKDManager, CQKDDrawingStorage)

CQKDSelectionManager::CQKDSelectionManager(Context* context) : CQKDManager(context)
{
    // Selecting is no change of the document: undo never records it, but
    // the selection hears when undo takes a selected drawing away.
    if (CQKStateUndoManager* undo = GetUndoManager()) {
        undo->AddListener(this);
        undo->UnregisterUndoObject(this);
    }
}

CQKDSelectionManager::~CQKDSelectionManager()
{
    m_destroying = true;
}

CQKDDrawManager* CQKDSelectionManager::GetDrawManager() const
{
    return m_drawManager != nullptr && !m_drawManager->IsDelete() ? m_drawManager : nullptr;
}

void CQKDSelectionManager::SetDrawManager(CQKDDrawManager* drawManager)
{
    m_drawManager = drawManager;
}

void CQKDSelectionManager::drAdd(CQKDDrawing* drawing)
{
    if (drawing == nullptr || drawing->IsSelected())
        return;
    drAppend(drawing);
    m_lastSelected = drawing;
    drawing->SetSelectedFlag(true);
    RepaintChanged(drawing);
    SendEventChangeSelection();
}

bool CQKDSelectionManager::drRemove(CQKDDrawing* drawing)
{
    if (drawing == nullptr || !drawing->IsSelected())
        return false;
    CQKDDrawingStorage::drRemove(drawing);
    drawing->SetSelectedFlag(false);
    RepaintChanged(drawing);
    SendEventChangeSelection();
    return true;
}

void CQKDSelectionManager::RepaintChanged(CQKDDrawing* drawing)
{
    if (m_transactionDepth > 0 && ++m_repaintedInTransaction > kMostRepaintedOneByOne)
        return;
    drawing->Invalidate();
}

void CQKDSelectionManager::drClear(bool /*flag*/)
{
    m_lastSelected = drEmpty() ? nullptr : drGet(0);
    bool deselected = false;
    // The deselected drawings repaint once, when the bracket closes.
    std::optional<CQKDUpdateScope> update;
    if (!drEmpty())
        update.emplace(this);
    for (auto it = drBegin(); it != drEnd(); ++it) {
        CQKDDrawing* drawing = *it;
        if (drawing == nullptr || drawing->IsDelete())
            continue;
        drawing->SetSelectedFlag(false);
        drawing->SetAfterDeselect(true);
        drawing->Invalidate();
        drawing->SetAfterDeselect(false);
        deselected = true;
    }
    if (auto* list = ListForChange(); list != nullptr && !list->m_drawings.empty())
        list->m_drawings.clear();
    update.reset();
    if (deselected)
        SendEventChangeSelection();
}

void CQKDSelectionManager::EndSelectionTransaction()
{
    TransactionLeft();
    SendEventChangeSelection();
}

void CQKDSelectionManager::LeaveSelectionTransaction()
{
    TransactionLeft();
}

void CQKDSelectionManager::TransactionLeft()
{
    if (m_transactionDepth > 0)
        --m_transactionDepth;
    if (m_transactionDepth > 0)
        return;
    bool const repaintWhole = m_repaintedInTransaction > kMostRepaintedOneByOne;
    m_repaintedInTransaction = 0;
    if (CQKDDrawManager* manager = GetDrawManager(); manager != nullptr && repaintWhole && !m_destroying)
        manager->InvalidateRect(nullptr, false);
}

void CQKDSelectionManager::SendEventChangeSelection()
{
    ++m_changeCount;
    CQKDDrawManager* manager = GetDrawManager();
    if (m_destroying || m_transactionDepth > 0 || manager == nullptr)
        return;
    // Accepted also while a delivery runs (it joins the next round); the
    // queue's own acceptance is left as it was, so no other event raised
    // during a delivery is dropped because of this one.
    QKULong const locked = manager->m_bLockWhileFlushing;
    manager->m_bLockWhileFlushing = 0;
    manager->AddEvent(new CQKDDrawKernelEventChangeSelection, !manager->IsFlushing());
    manager->m_bLockWhileFlushing = locked;
}

QKLong CQKDSelectionManager::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    auto* undo = QKRttiCast<CQKStateUndoNotification>(n);
    if (undo == nullptr)
        return CQKDManager::OnNotify(source, n);
    CQKStateUndoObjectEvents const* events = undo->GetObjectEventArray();
    if (events == nullptr)
        return 0;
    // Gathered first and dropped in one pass: an undo step that takes
    // thousands of selected drawings away must not search and shift the
    // list once per drawing.
    std::unordered_set<CQKDDrawing*> gone;
    for (auto const& [type, object] : *events) {
        if (type != kQKUndoObjectDeleted)
            continue;
        auto* drawing = dynamic_cast<CQKDDrawing*>(object);
        if (drawing == nullptr || drawing->IsKindOf(&class_CQKDConnector))
            continue;
        gone.insert(drawing);
    }
    if (gone.empty() || drEmpty())
        return 0;
    drEraseIf([&](CQKDDrawingRef const& reference) {
        CQKDDrawing* drawing = reference.Get();
        if (drawing == nullptr || gone.count(drawing) == 0)
            return false;
        drawing->SetSelectedFlag(false);
        if (m_lastSelected == drawing)
            m_lastSelected = nullptr;
        return true;
    });
    // A drawing still flagged but no longer listed loses its flag too.
    for (CQKDDrawing* drawing : gone)
        if (drawing->IsSelected())
            drawing->SetSelectedFlag(false);
    return 0;
}
