#pragma once
// The built-in preset "DefaultPreset": the look a map has when no theme
// file is chosen or the chosen one does not load. Its values are one table
// (an attribute per row, a value per group of preset items), so what a new
// map looks like can be read off in one place.

#include "EKQPresetItem.h"

#include <map>
#include <span>

class CQKDStyle;
class CQKDStyleManager;

namespace KQDefaultPreset {

inline constexpr const wchar_t* kName = L"DefaultPreset";
inline constexpr int kSubCount = 5;

// The groups of items that share their values, as table columns.
enum EColumn { kMain, kLevel1, kLevels, kCallout, kFloating, kRelation, kColumnCount };
EColumn ColumnOf(EKQPresetItem item);

struct SCell {
    enum EKind { kNone, kInteger, kReal, kText, kColour, kMargins };
    EKind kind = kNone;
    double number = 0.0;  // integer, real, margins (each side) or a 0x00BBGGRR colour
    const wchar_t* text = nullptr;
};

struct SRow {
    int attribute;
    SCell cells[kColumnCount];
};

// Every row, in the order the styles are given them.
std::span<const SRow> Table();

// Eleven new styles of the manager (empty, inheriting the default style)
// with the table's values, one per item.
std::map<EKQPresetItem, CQKDStyle*> CreateStyles(CQKDStyleManager& styles);

}  // namespace KQDefaultPreset
