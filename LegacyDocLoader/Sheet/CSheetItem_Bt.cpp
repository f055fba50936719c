/*
 * Converts a byte cell to decimal text and to a number; the byte widens to int for "%d".
 */
#include "CSheetItem_Bt.h"

#include "NumberFunctions.h"

CString CSheetItem_Bt::GetNullFormula() const
{
    CString text;
    text.Format("%d", m_value);
    return text;
}

double CSheetItem_Bt::GetDataDouble() const
{
    return m_value;
}

void CSheetItem_Bt::SetDataDouble(double value)
{
    m_value = TruncateToByte(value);
}
