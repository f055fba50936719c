/*
 * Stores results through SetDataString, because SetData refuses to change a cell whose value
 * belongs to a formula.
 */
#include "CSheetItem_Str.h"

#include "tagCalcResult.h"

CString CSheetItem_Str::GetNullFormula() const
{
    return CString("\"") + m_value + "\"";
}

void CSheetItem_Str::SetData(CString const& text)
{
    if (!IsFormulaDriven())
        m_value = text;
}

void CSheetItem_Str::StoreResult(tagCalcResult const& result)
{
    SetDataString(result.text);
}
