#include "QKDSelectionManager.h"

#include "CQKStateUndoManager.h"

QK_IMPLEMENT_RTTI(CQKDSelectionManager, CQKDManager)

CQKDSelectionManager::CQKDSelectionManager(Context* context) : CQKDManager(context)
{
    // Selecting is no change of the document: undo never records it.
    if (CQKStateUndoManager* undo = GetUndoManager())
        undo->UnregisterUndoObject(this);
}
