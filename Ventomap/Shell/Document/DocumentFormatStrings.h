#pragma once
// The texts opening a document may show, registered by name at start-up.

class IQKStringManager;

enum class EDocumentFormatString {
    UnsupportedVersion,
    MapWasRestored,
    Count,
};

void RegisterDocumentFormatStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* DocumentFormatString(EDocumentFormatString text);
