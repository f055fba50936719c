/*
 * Creates the picture export data, passes the selection flag on to it, and keeps the drawing sizes
 * in the controller itself.
 */
#include "CKQImExportDlgController.h"

#include "CKQImExportDlgData.h"

CQKDlgData* CKQImExportDlgController::MakeDlgData() const
{
    return new CKQImExportDlgData;
}

CKQImExportDlgData* CKQImExportDlgController::GetImExportData() const
{
    return dynamic_cast<CKQImExportDlgData*>(GetDlgData());
}

void CKQImExportDlgController::EnableExportSelected(bool enable)
{
    if (CKQImExportDlgData* data = GetImExportData())
        data->SetEnableExportSelected(enable, eValueStateKeep);
}

void CKQImExportDlgController::SetCurrentSize(TQKSize<double> size)
{
    m_currentSize = size;
    // Starting from 0, a first size of 300 by 200 is remembered; a later 500 by 400 then changes
    // only the current size.
    if (m_rememberedSize.Width() < 1.0)
        m_rememberedSize = size;
}
