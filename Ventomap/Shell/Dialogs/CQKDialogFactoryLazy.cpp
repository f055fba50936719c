#include "CQKDialogFactoryLazy.h"

#include "CQKDialogController.h"

CQKDialogController* CQKDialogFactoryLazy::GetDlgController(int id)
{
    if (CQKDialogController* registered = CQKDialogFactory::GetDlgController(id))
        return registered;
    CQKDialogController* made = CreateDlgController(id);
    if (made == nullptr)
        return nullptr;
    AddDlgController(id, made);
    return made;
}

CQKDialogController* CQKDialogFactoryLazy::CreateDlgController(int)
{
    // The topic tree, document properties, sort and clip-art dialogs are
    // not built yet.
    return nullptr;
}
