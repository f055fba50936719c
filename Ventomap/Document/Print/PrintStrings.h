#pragma once
// The printing's user-interface texts, registered by name at start-up.

class IQKStringManager;

enum class EPrintString {
    TextNotesNotFound,
    NoPrinterInfo,
    NoPrintableArea,
    TooManyPages,
    Count,
};

void RegisterPrintStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* PrintString(EPrintString text);
