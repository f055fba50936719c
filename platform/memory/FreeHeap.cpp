/*
 * Calls malloc_trim with 0, asking for no extra padding at the top.
 */
#include "FreeHeap.h"

#include <malloc.h>

namespace platform::memory {

void GiveBackFreeHeap() { malloc_trim(0); }

}  // namespace platform::memory
