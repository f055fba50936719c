/*
 * Supplies the spell check dialog with a new CKQSpellCheckDlgData on each call.
 */
#include "CKQSpellCheckDlgController.h"

#include "CKQSpellCheckDlgData.h"

CQKDlgData* CKQSpellCheckDlgController::MakeDlgData() const
{
    return new CKQSpellCheckDlgData;
}
