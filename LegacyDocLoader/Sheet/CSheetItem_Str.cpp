#include "CSheetItem_Str.h"

CString CSheetItem_Str::GetNullFormula() const
{
    return CString("\"") + m_value + "\"";
}

void CSheetItem_Str::SetData(CString const& text)
{
    if (!IsFormulaDriven())
        m_value = text;
}
