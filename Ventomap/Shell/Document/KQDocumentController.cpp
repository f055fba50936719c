/*
 * Keeps a document's path and modified mark and tells the owner of changes; repeating the same
 * mark is silent, while setting a path tells every time.
 */
#include "KQDocumentController.h"

#include "CQKStateUndoManager.h"

IQKUndoManager* KQDocumentController::CreateUndoManager()
{
    return new CQKStateUndoManager;
}

void KQDocumentController::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Tell();
}

void KQDocumentController::SetPathFileName(wchar_t const* path)
{
    m_path = path != nullptr ? path : L"";
    Tell();
}

void KQDocumentController::Tell() const
{
    if (m_changed)
        m_changed();
}
