#pragma once
// The texts of the map dialogs' windows (Sort Topics), registered by name
// at start-up.

class IQKStringManager;

enum class EMapDialogString {
    SortTitle,
    SortBy,
    SortAlphanumeric,
    SortAlphabetic,
    SortCompletion,
    SortPriority,
    SortDepth,
    SortOneLevel,
    SortAllLevels,
    SortLevels,
    SortOrder,
    SortAscending,
    SortDescending,
    OKButton,
    CancelButton,
    HelpButton,
    Count,
};

void RegisterMapDialogStrings(IQKStringManager& strings);
const wchar_t* MapDialogString(EMapDialogString text);
