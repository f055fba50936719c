#pragma once
// The clipart browser's own texts, registered by name at start-up.

class IQKStringManager;

enum class EClipartString {
    ModeCollections,
    ModePictures,
    ChooseFolder,
    ChooseFolderTitle,
    Count,
};

void RegisterClipartStrings(IQKStringManager& strings);
// The text in the interface language; English before registration.
const wchar_t* ClipartString(EClipartString text);
