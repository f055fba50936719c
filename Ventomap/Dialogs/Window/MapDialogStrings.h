#pragma once
// The texts of the map dialogs' windows (Sort Topics, Find & Replace), registered by name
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
    FindTitle,
    FindLabel,
    ReplaceLabel,
    FindInTopic,
    FindInNotes,
    FindInHyperlink,
    FindInResources,
    FindAllPages,
    FindVisibleTopics,
    FindMatchCase,
    FindWholeWords,
    FindNext,
    FindPrevious,
    ReplaceOne,
    ReplaceAll,
    ReplaceAndFind,
    FindComplete,
    FindNotFound,
    Count,
};

void RegisterMapDialogStrings(IQKStringManager& strings);
const wchar_t* MapDialogString(EMapDialogString text);
