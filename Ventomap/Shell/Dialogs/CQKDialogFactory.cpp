#include "CQKDialogFactory.h"

CQKDialogController* CQKDialogFactory::GetDlgController(int /*id*/) const
{
    return nullptr;
}
