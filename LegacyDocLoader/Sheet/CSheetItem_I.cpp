/*
 * Shows the integer in decimal and rounds incoming numbers, so 2.5 is stored as 3.
 */
#include "CSheetItem_I.h"

#include "NumberFunctions.h"

CString CSheetItem_I::GetNullFormula() const
{
    CString text;
    text.Format("%d", m_value);
    return text;
}

double CSheetItem_I::GetDataDouble() const
{
    return m_value;
}

void CSheetItem_I::SetDataDouble(double value)
{
    m_value = Round(value);
}
