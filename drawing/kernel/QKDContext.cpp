/*
 * Looks up the store's draw and style managers, passes update brackets on to the draw manager, and
 * keeps a store read out of the undo history. BeginStoreRead is paired with either EndStoreRead or
 * CancelStoreRead; m_readUnrecorded tells them whether undo was switched off and has to be
 * switched on again.
 */
#include "QKDContext.h"

#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "QKDDrawManager.h"
#include "QKDStyleManager.h"

#include <utility>

CQKDDrawManager* CQKDContext::GetDrawManager() const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    return m_drawManager.Of(objects->GetManagerT(&class_CQKDDrawManager));
}

CQKDStyleManager* CQKDContext::GetStyleManager() const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    return m_styleManager.Of(objects->GetManagerT(&class_CQKDStyleManager));
}

void CQKDContext::BeginUpdate()
{
    if (CQKUpdaterBase* bracket = GetDrawManager())
        bracket->BeginUpdate();
}

void CQKDContext::EndUpdate()
{
    if (CQKUpdaterBase* bracket = GetDrawManager())
        bracket->EndUpdate();
}

void CQKDContext::CancelUpdate()
{
    if (CQKUpdaterBase* bracket = GetDrawManager())
        bracket->CancelUpdate();
}

bool CQKDContext::IsUpdating() const
{
    CQKUpdaterBase const* bracket = GetDrawManager();
    // Still true while the outermost bracket closes, whatever the depth says by then.
    return bracket != nullptr && (bracket->GetUpdateDepth() > 0 || bracket->IsUpdateClosing());
}

void CQKDContext::BeginStoreRead()
{
    // Inside an undo group the read is recorded with that group; an undo manager already disabled
    // is left so afterwards.
    m_readUnrecorded = m_undoManager != nullptr && m_undoManager->IsEnabled() && !m_undoManager->IsWithinGroup();
    if (m_readUnrecorded)
        m_undoManager->Disable();
    BeginUpdate();
}

void CQKDContext::EndStoreRead()
{
    // Closed while undo is still off, so changes made by the closing are not recorded either.
    EndUpdate();
    if (!std::exchange(m_readUnrecorded, false))
        return;
    m_undoManager->Enable();
    m_undoManager->ClearAll();
}

void CQKDContext::CancelStoreRead()
{
    // The cancelled read changed nothing, so the history before it holds.
    CancelUpdate();
    if (std::exchange(m_readUnrecorded, false))
        m_undoManager->Enable();
}
