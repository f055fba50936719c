/*
 * Assigns a text's block format through each cell's Eq; a cell left out would keep its old value.
 */
#include "TXTBLOCKFORMAT.h"

TXTBLOCKFORMAT& TXTBLOCKFORMAT::operator=(TXTBLOCKFORMAT const& other)
{
    verticalAlign.Eq(&other.verticalAlign);
    topMargin.Eq(&other.topMargin);
    bottomMargin.Eq(&other.bottomMargin);
    leftMargin.Eq(&other.leftMargin);
    rightMargin.Eq(&other.rightMargin);
    background.Eq(&other.background);
    return *this;
}
