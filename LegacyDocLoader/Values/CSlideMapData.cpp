/*
 * Deletes the slides a list points to, keeping its length.
 */
#include "CSlideMapData.h"

void FreeSlideMapDataArray(CTypedPtrArray<CSlideMapData*>& list)
{
    for (int at = list.GetSize() - 1; at >= 0; --at) {
        delete list[at];
        list[at] = nullptr;
    }
}
