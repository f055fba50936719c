#include "CKQSpellCheckDlgController.h"

#include "CQKDlgData.h"

CQKDlgData* CKQSpellCheckDlgController::MakeDlgData() const
{
    return new CQKDlgData;
}
