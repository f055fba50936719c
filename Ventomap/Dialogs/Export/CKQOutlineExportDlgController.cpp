/*
 * Creates the outline export data and returns it through a checked cast, null for data of another
 * type.
 */
#include "CKQOutlineExportDlgController.h"

#include "CKQOutlineExportDlgData.h"

CQKDlgData* CKQOutlineExportDlgController::MakeDlgData() const
{
    return new CKQOutlineExportDlgData;
}

CKQOutlineExportDlgData* CKQOutlineExportDlgController::GetOutlineExportData() const
{
    return dynamic_cast<CKQOutlineExportDlgData*>(GetDlgData());
}
