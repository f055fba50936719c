/*
 * Creates the HTML export data and finds it again by a checked cast, so EnablePreview does nothing
 * when the data is missing or of another type.
 */
#include "CKQHtmlExportDlgController.h"

#include "CKQHtmlExportDlgData.h"

CQKDlgData* CKQHtmlExportDlgController::MakeDlgData() const
{
    return new CKQHtmlExportDlgData;
}

CKQHtmlExportDlgData* CKQHtmlExportDlgController::GetHtmlExportData() const
{
    return dynamic_cast<CKQHtmlExportDlgData*>(GetDlgData());
}

void CKQHtmlExportDlgController::EnablePreview(bool enable)
{
    if (CKQHtmlExportDlgData* data = GetHtmlExportData())
        data->m_MapData.m_nPreviewBar = enable ? 1 : 0;
}
