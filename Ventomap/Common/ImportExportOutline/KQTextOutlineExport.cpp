/*
 * Gives the document to the text-only outline writer and turns its success or failure into 0 or 1;
 * getting no writer counts as failure too.
 */
#include "KQTextOutlineExport.h"

#include "CKQExportOutline.h"
#include "CKQOutlineExportDlgData.h"

int KQExportTextOutline(IKQOutlineDocument& document, std::wstring const& path, CKQOutlineExportDlgData& options)
{
    options.SetUseFormatting(0);
    auto writer = CKQExportOutline::Create(CKQExportOutline::eKQExportOutlineTextOnly);
    if (writer == nullptr)
        return 1;
    writer->SetDocument(&document);
    return writer->WriteTopicsOutline(path, KQOutlineWriteOptions::FromDialogData(options)) ? 0 : 1;
}
