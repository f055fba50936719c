/*
 * Stores numbers unchanged but shows six decimals, so 0.1234567 appears as 0.123457.
 */
#include "CSheetItem_D.h"

CString CSheetItem_D::GetNullFormula() const
{
    CString text;
    text.Format("%f", m_value);
    return text;
}

double CSheetItem_D::GetDataDouble() const
{
    return m_value;
}

void CSheetItem_D::SetDataDouble(double value)
{
    m_value = value;
}
