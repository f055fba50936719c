/*
 * Links the shared restore controller to the restore window: it registers as the delegate, passes
 * the records through the dialog's data and hands them back after the modal run.
 */
#include "CKQRestoreDlgController.h"

#include "CKQRestoreDlgData.h"
#include "CQKApplicationRestoreController.h"
#include "CQKDialog.h"

CKQRestoreDlgController::CKQRestoreDlgController(CQKApplicationRestoreController& restore) : m_restore(restore)
{
    m_restore.SetDelegate(this);
}

CKQRestoreDlgController::~CKQRestoreDlgController()
{
    // Another delegate may have been set since; clearing without this test would cut that one off.
    if (m_restore.GetDelegate() == this)
        m_restore.SetDelegate(nullptr);
}

CQKDlgData* CKQRestoreDlgController::MakeDlgData() const
{
    return new CKQRestoreDlgData;
}

CKQRestoreDlgData* CKQRestoreDlgController::GetRestoreData() const
{
    return dynamic_cast<CKQRestoreDlgData*>(GetDlgData());
}

bool CKQRestoreDlgController::WaitForUserReaction(std::vector<CQKDocRestoreInfo>& records)
{
    CKQRestoreDlgData* data = GetRestoreData();
    if (data == nullptr)
        return false;
    data->SetDocRestoreInfo(records);
    // A dialog that already exists has to reload its controls from the data just set.
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
    // On 0 the caller's records stay as they were.
    if (DoModal() == 0)
        return false;
    records = data->GetDocRestoreInfo();
    return true;
}
