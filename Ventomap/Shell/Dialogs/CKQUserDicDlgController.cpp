/*
 * Makes the plain data that Init stores for this dialog.
 */
#include "CKQUserDicDlgController.h"

#include "CKQUserDicDlgData.h"

CQKDlgData* CKQUserDicDlgController::MakeDlgData() const
{
    return new CKQUserDicDlgData;
}
