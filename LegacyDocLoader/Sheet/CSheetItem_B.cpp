/*
 * Shows the byte as TRUE or FALSE but gives its number unchanged, so 44 reads as 44.0.
 */
#include "CSheetItem_B.h"

#include "NumberFunctions.h"

CString CSheetItem_B::GetNullFormula() const
{
    return m_value != 0 ? "TRUE" : "FALSE";
}

double CSheetItem_B::GetDataDouble() const
{
    return m_value;
}

void CSheetItem_B::SetDataDouble(double value)
{
    m_value = TruncateToByte(value);
}
