/*
 * Creates one controller for each of the two dialogs and hands it to the factory without keeping a
 * pointer; only the second takes the host and alert.
 */
#include "KQIPodDialogs.h"

#include "CKQExport2iPodDlgController.h"
#include "CKQExportMap2iPodDlgController.h"
#include "CQKDialogFactory.h"

void RegisterIPodDialogs(CQKDialogFactory& dialogs, platform::desktop::ScriptHost& scripts, KQIPodAlert alert)
{
    dialogs.AddDlgController(CKQExportMap2iPodDlgController::kDialogID, new CKQExportMap2iPodDlgController());
    dialogs.AddDlgController(CKQExport2iPodDlgController::kDialogID,
                             new CKQExport2iPodDlgController(scripts, std::move(alert)));
}
