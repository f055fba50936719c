/*
 * Fills and enables a dialog's controls from whatever data its controller can supply.
 */
#include "CQKDialog.h"

#include <memory>

#include "CQKDialogController.h"
#include "CQKDlgData.h"

bool CQKDialog::DlgData2Controls()
{
    if (m_pController == nullptr)
        return false;
    if (CQKDlgData* data = m_pController->GetDlgData()) {
        EnableControls(data->HasTarget());
        if (data->HasTarget())
            SetData(data);
        return true;
    }
    // The fresh data is deleted on return, so SetData must copy the values and not keep the
    // pointer.
    std::unique_ptr<CQKDlgData> const fresh(m_pController->MakeDlgData());
    if (fresh)
        SetData(fresh.get());
    EnableControls(false);
    return false;
}
