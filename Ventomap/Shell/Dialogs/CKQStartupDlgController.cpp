/*
 * Runs the start-up window or skips it, and writes the window's mark back into the preference held
 * by reference, so the caller sees the change once DoModal returns.
 */
#include "CKQStartupDlgController.h"

#include "CKQStartupDlgData.h"

namespace ckq_startup_dlg_controller {

constexpr QKLong kShowWindow = 0;
constexpr QKLong kNewMapAtOnce = 1;

}  // namespace ckq_startup_dlg_controller

int CKQStartupDlgController::DoModal()
{
    namespace startup = ckq_startup_dlg_controller;
    CKQStartupDlgData* data = GetStartupData();
    // Any nonzero action skips the window, not only 1.
    if (m_startupAction != startup::kShowWindow) {
        if (data != nullptr)
            data->SetDontShow(true);
        return 1;
    }
    // Cleared before every run, so a mark left in the data by an earlier pass cannot change the
    // action.
    if (data != nullptr)
        data->SetDontShow(false);
    int const answer = CQKDialogController::DoModal();
    // However the window closed, its mark counts.
    if (data != nullptr && data->DontShow())
        m_startupAction = startup::kNewMapAtOnce;
    return answer;
}

CQKDlgData* CKQStartupDlgController::MakeDlgData() const
{
    return new CKQStartupDlgData;
}

CKQStartupDlgData* CKQStartupDlgController::GetStartupData() const
{
    return dynamic_cast<CKQStartupDlgData*>(GetDlgData());
}
