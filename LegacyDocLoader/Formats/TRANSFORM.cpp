/*
 * Copies a paint's placement cell by cell; a cell added to the struct needs its line here too.
 */
#include "TRANSFORM.h"

void TRANSFORM::Eq(TRANSFORM const* other)
{
    width.Eq(&other->width);
    height.Eq(&other->height);
    angle.Eq(&other->angle);
    flipX.Eq(&other->flipX);
    flipY.Eq(&other->flipY);
    localPinX.Eq(&other->localPinX);
    localPinY.Eq(&other->localPinY);
    originX.Eq(&other->originX);
    originY.Eq(&other->originY);
}
