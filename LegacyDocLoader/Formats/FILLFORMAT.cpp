/*
 * Copies a fill: the foreground through the base cell's Eq, the rest by plain assignment.
 */
#include "FILLFORMAT.h"

void FILLFORMAT::Eq(FILLFORMAT const* other)
{
    CSheetItem_Bt::Eq(static_cast<CSheetItem_Bt const*>(other));
    background = other->background;
    colour1 = other->colour1;
    colour2 = other->colour2;
    fillPattern = other->fillPattern;
    shadowPattern = other->shadowPattern;
}
