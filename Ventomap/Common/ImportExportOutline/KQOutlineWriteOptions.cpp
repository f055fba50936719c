/*
 * Copies the export dialog's settings into plain write options, counting a switch as on for any
 * value other than zero.
 */
#include "KQOutlineWriteOptions.h"

#include "CKQOutlineExportDlgData.h"

KQOutlineWriteOptions KQOutlineWriteOptions::FromDialogData(CKQOutlineExportDlgData const& data)
{
    KQOutlineWriteOptions options;
    options.indentUnit = data.GetIndentText();
    options.notes = data.m_IncTextNotes.GetValue() != 0;
    options.links = data.m_IncHyperLinks.GetValue() != 0;
    options.numbering = data.m_UseNumeration.GetValue() != 0;
    return options;
}
