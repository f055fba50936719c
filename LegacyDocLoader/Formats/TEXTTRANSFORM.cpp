/*
 * Copies a text block's placement by passing its seven cells to their Eq.
 */
#include "TEXTTRANSFORM.h"

void TEXTTRANSFORM::Eq(TEXTTRANSFORM const* other)
{
    width.Eq(&other->width);
    height.Eq(&other->height);
    angle.Eq(&other->angle);
    originX.Eq(&other->originX);
    originY.Eq(&other->originY);
    pinX.Eq(&other->pinX);
    pinY.Eq(&other->pinY);
}
