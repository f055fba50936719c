#pragma once
// The application object's user-interface texts, registered by name at
// start-up.

class IQKStringManager;

enum class EApplicationString {
    // The name of the theme a first run selects; also its file's name, so
    // our translation tables leave it as it stands.
    DefaultThemeName,
    Count,
};

void RegisterApplicationStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* ApplicationString(EApplicationString text);
