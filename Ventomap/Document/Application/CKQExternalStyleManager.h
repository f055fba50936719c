#pragma once
// A registry of styles that belong to no document. Each style is kept under
// an integer preset ID; per preset type the IDs stand in a list, and callers
// ask for a style by its type and position in that list. A removed preset
// leaves -1 at its position, so the positions of the others stay put.
//
// The registry holds the styles, it does not own them.

#include "EPresetType.h"

#include <cstdint>
#include <map>
#include <vector>

class CQKDStyle;

class CKQExternalStyleManager {
public:
    static constexpr std::int32_t kNoID = -1;

    // 0 for an empty registry; otherwise the first hole of exactly one ID
    // walking up from -1, else one above the largest ID. Never an ID in use.
    std::int32_t FindFreeID() const;
    // Files the style under a new ID: a type without a list gets [ID]
    // whatever the index; an index inside the list replaces that entry (the
    // ID it held stays registered); any other index appends.
    void AddPreset(EPresetType type, int index, CQKDStyle* style);
    // -1 for a type without a list or an index outside it.
    std::int32_t GetPresetID(EPresetType type, int index) const;
    // Null where GetPresetID gives -1 or the ID is no longer registered.
    CQKDStyle* GetPreset(EPresetType type, int index) const;
    // The first entry equal to the ID in each list becomes -1, and an ID
    // found in some list leaves the registry; the style is not deleted.
    void RemovePresetByID(std::int32_t id);

private:
    std::map<std::int32_t, CQKDStyle*> m_presets;
    std::map<EPresetType, std::vector<std::int32_t>> m_lists;
};
