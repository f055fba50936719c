/*
 * Sets the outline options' starting values and derives the indent text from two of them, a tab by
 * default.
 */
#include "CKQOutlineExportDlgData.h"

CKQOutlineExportDlgData::CKQOutlineExportDlgData()
{
    m_UseIndents.Init(1);
    m_IndentStyle.Init(0);
    m_IncHyperLinks.Init(1);
    m_IncTextNotes.Init(1);
    m_UseNumeration.Init(0);
    m_UseFormatting.Init(0);
    m_RTFPresence.Init(0);
}

std::wstring CKQOutlineExportDlgData::GetIndentText() const
{
    if (m_UseIndents.GetValue() == 0) return {};
    // Any style other than 0 gives a single space.
    return m_IndentStyle.GetValue() == 0 ? L"\t" : L" ";
}
