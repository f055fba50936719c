#pragma once
// Hands the system back the C library heap's free memory: its free top and
// the whole free pages inside it. Called once a burst's objects are gone
// (a document closed); what the heap keeps otherwise stays with the
// process for the life of it.

#include <cstddef>

namespace platform::memory {

void GiveBackFreeHeap();

}  // namespace platform::memory
