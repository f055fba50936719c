/*
 * Copies formula text and flags alone, as there is no value.
 */
#include "CSheetItem_Evt.h"

CSheetItem* CSheetItem_Evt::Duplicate() const
{
    auto* copy = new CSheetItem_Evt;
    copy->CSheetItem::Eq(this);
    return copy;
}
