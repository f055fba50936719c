#include "QKDWYSIWYGManager.h"

#include "CQKStateUndoManager.h"

QK_IMPLEMENT_RTTI(CQKDWYSIWYGManager, CQKDManager, CQKDDrawingStorage)

void CQKDWYSIWYGManager::InitManager()
{
    // The preview's clones are no part of the document.
    if (CQKStateUndoManager* undo = GetUndoManager())
        undo->UnregisterUndoObject(this);
}
