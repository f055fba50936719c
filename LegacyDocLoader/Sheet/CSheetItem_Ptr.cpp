/*
 * Copies the address alone, so both cells then refer to the same object.
 */
#include "CSheetItem_Ptr.h"

CSheetItem* CSheetItem_Ptr::Duplicate() const
{
    auto* copy = new CSheetItem_Ptr;
    copy->Eq(this);
    return copy;
}

void CSheetItem_Ptr::Eq(CSheetItem_Ptr const* other)
{
    CSheetItem::Eq(other);
    m_pointer = other->m_pointer;
}
