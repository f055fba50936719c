/*
 * Supplies the find dialog with a plain CQKDlgData, new on each call.
 */
#include "CKQFindDlgController.h"

#include "CQKDlgData.h"

CQKDlgData* CKQFindDlgController::MakeDlgData() const
{
    return new CQKDlgData;
}
