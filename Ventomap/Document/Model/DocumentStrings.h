#pragma once
// The document object's user-interface texts, registered by name at
// start-up.

class IQKStringManager;

enum class EDocumentString {
    MainIdea,
    FloatingTopic,
    Callout,
    MainTopic,
    Subtopic,
    Loading,
    CantSave,
    MapWasRestored,
    FileIsReadOnly,
    TaskStart,
    TaskFinish,
    TaskDuration,
    TaskComplete,
    UnitMinutes,
    UnitHours,
    UnitDays,
    UnitWeeks,
    UnitMonths,
    ProcessingExport,
    ProcessingSave,
    Count,
};

void RegisterDocumentStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* DocumentString(EDocumentString text);
