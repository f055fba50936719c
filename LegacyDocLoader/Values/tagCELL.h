#pragma once
// Cells of the older model with the paints they belong to. Destroying it
// destroys the map, neither the cells nor the paints.

#include <cstdint>
#include <map>

class CPaint;
class CSheetItem;

struct tagCELL {
    virtual ~tagCELL() = default;
    std::uint32_t words[2] = {};
    std::map<CSheetItem*, CPaint*> cells;
};
