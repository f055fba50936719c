#include "CKQGridKernel.h"

#include "CKQGridControl.h"
#include "CQKStateUndoManager.h"

CKQGridKernel::CKQGridKernel(CQKStateUndoManager* undoManager) : CQKGridKernel(undoManager)
{
    if (!IsUndoManagerBorrowed())
        GetUndoManager()->Disable();
}

bool CKQGridKernel::RegisterGrid()
{
    return GetObjectManager()->RegisterManagerT(&class_CKQGridControl, &CKQGridControl::Create) != 0;
}

CKQGridControl* CKQGridKernel::GetGrid() const
{
    return dynamic_cast<CKQGridControl*>(GetObjectManager()->GetManagerT(&class_CKQGridControl));
}
