/*
 * Makes the assistant's data with this controller as its listener, and hands the base class's data
 * back typed.
 */
#include "CKQAssistantDlgController.h"

#include "CKQAssistantDlgData.h"

CQKDlgData* CKQAssistantDlgController::MakeDlgData() const
{
    auto* data = new CKQAssistantDlgData;
    data->SetListener(const_cast<CKQAssistantDlgController*>(this));
    return data;
}

CKQAssistantDlgData* CKQAssistantDlgController::GetAssistantData() const
{
    return static_cast<CKQAssistantDlgData*>(GetDlgData());
}
