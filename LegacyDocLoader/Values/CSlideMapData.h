#pragma once
// A slide of the older model: a word and its paints (not owned).

#include <cstdint>

#include "CArray.h"

class CPaint;

struct CSlideMapData {
    std::uint32_t word = 0;
    CTypedPtrArray<CPaint*> paints;
};

// Deletes every entry, last first (the paints stay), and leaves null in
// its place; the caller removes the entries.
void FreeSlideMapDataArray(CTypedPtrArray<CSlideMapData*>& list);
