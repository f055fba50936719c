#pragma once
// Small records of the older model kept beside the value classes; the
// loader keeps their layouts, nothing fills them yet.

#include <cstdint>
#include <map>

#include "CArray.h"

class CPaint;
class CSheetItem;

struct tagZoomScrollInPage {
    std::int32_t page = 0;
    double zoom[4] = {};
    std::int32_t scroll[2] = {};
    double origin[3] = {};
};

struct tagOutlineDataStruct {
    std::uint8_t values[7] = {1, 9, 1, 1, 0, 0, 0};
};

struct SortBranchesStruct {
    std::uint8_t values[3] = {1, 0, 0};
};

// Destroying it destroys the map, neither the cells nor the paints.
struct tagCELL {
    virtual ~tagCELL() = default;
    std::uint32_t words[2] = {};
    std::map<CSheetItem*, CPaint*> cells;
};

struct CSlideMapData {
    std::uint32_t word = 0;
    CTypedPtrArray<CPaint*> paints;
};

// Deletes every entry, last first (the paints stay); the list keeps its
// entries, which the caller removes.
void FreeSlideMapDataArray(CTypedPtrArray<CSlideMapData*>& list);
