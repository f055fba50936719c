/*
 * Binds the kernel to the outline pane: registration and lookup use the same class ID, so GetGrid
 * finds what RegisterGrid registered.
 */
#include "CKQGridKernel.h"

#include "CKQGridControl.h"
#include "CQKStateUndoManager.h"
#include "QKUsualCast.h"

CKQGridKernel::CKQGridKernel(CQKStateUndoManager* undoManager) : CQKGridKernel(undoManager)
{
    // A manager passed in by the caller keeps its recording state.
    if (!IsUndoManagerBorrowed())
        GetUndoManager()->Disable();
}

bool CKQGridKernel::RegisterGrid()
{
    return GetObjectManager()->RegisterManagerT(&class_CKQGridControl, &CKQGridControl::Create) != 0;
}

CKQGridControl* CKQGridKernel::GetGrid() const
{
    return QKUsualCast<CKQGridControl, CKQGridControl>(GetObjectManager()->GetManagerT(&class_CKQGridControl));
}
